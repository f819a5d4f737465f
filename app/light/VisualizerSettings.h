#pragma once

// What the lighting page's music controls and the stored music layer set for the visualizer.
// Values out of range are taken in: schemes outside 0..20 draw black, the rest is limited.
struct VisualizerSettings {
    int foregroundScheme = 0;
    int backgroundScheme = 0;
    int backgroundBrightness = 0; // 0..100; the foreground is always drawn at 100
    int hueStep = 0;              // added to the hue angle each frame, in 1/100 degree
    int inputGain = 270;          // multiplies the down-mixed samples
    int decay = 80;               // percent of a band kept from one frame to the next
    int smoothingMode = 1;        // 0 block average, 1 centred moving average
    int smoothingWidth = 8;       // block width or radius, in columns
    int window = 1;               // 0 none, 1 Hann, 2 Hamming, 3 Blackman
    float followFactor = 1.0f;    // how far the shown columns move towards the new ones
    int deviceIndex = 0;          // capture device; the default playback device is the only one
};

// The four music values the lighting page sets and the stored music layer keeps. The
// amplitude is the foreground's, stored as the slider position × 5, and drives the input gain.
struct MusicControls {
    int foregroundScheme = 0;
    int amplitude = 300;
    int backgroundScheme = 0;
    int backgroundBrightness = 100;
};
