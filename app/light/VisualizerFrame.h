#pragma once

#include "app/light/AudioCoverage.h"
#include "app/light/AudioSource.h"
#include "app/light/ColourSchemes.h"
#include "app/light/SampleHistory.h"
#include "app/light/Spectrum.h"
#include "app/light/VisualizerImage.h"
#include "app/light/VisualizerSettings.h"
#include "app/light/WindowTables.h"

// The visualizer's picture of the sound, without its thread: takes captured packets, and turns
// the latest sound into one image per frame. Used by one thread at a time.
class VisualizerFrame {
public:
    void AddPacket(const AudioFormat& format, const AudioSource::Packet& packet, int inputGain);
    // Time up to `now` that no packet covered goes into the history as silence, so the bands
    // fall when the sound stops coming instead of showing the last sound for ever.
    void AddUncoveredTime(AudioCoverage::Clock::time_point now);
    // One frame: the bands follow the sound, the hue turns, and `image` gets the spectrum over
    // the background.
    void Render(const VisualizerSettings& settings, VisualizerImage& image);

    const Bands& BandLevels() const { return m_bands; }
    const Columns& ShownColumns() const { return m_shown; }

private:
    WindowTables m_windows;
    ColourSchemes m_schemes;
    Spectrum m_spectrum;
    SampleHistory m_history;
    AudioCoverage m_coverage;
    std::uint32_t m_rate = 0; // frames per second of the latest packet
    HistorySnapshot m_snapshot{};
    Bands m_levels{};
    Bands m_bands{};
    Columns m_columns{};
    Columns m_shown{};
    float m_hue = 0.0f; // degrees
    VisualizerImage m_background{};
    VisualizerImage m_foreground{};
};
