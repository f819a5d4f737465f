#pragma once

#include "app/device/KeyFrameSource.h"
#include "app/device/MusicLevelSlot.h"
#include "app/light/AudioCapture.h"
#include "app/light/AudioSource.h"
#include "app/light/KeyGridLayout.h"
#include "app/light/LightHost.h"
#include "app/light/MusicLevel.h"
#include "app/light/ScreenGrabber.h"
#include "app/light/ScreenLight.h"
#include "app/light/Visualizer.h"

#include <chrono>
#include <cstdint>
#include <vector>

class TimerResolution;

// The system services the engines read from.
struct LightPlatform {
    AudioSourceFactory& audio;
    ScreenGrabberFactory& screen;
    TimerResolution& timer;
};

// Owner of the three light engines and their threads: the audio capture that feeds the
// keyboard's music level, the music visualizer and the screen light. They start at three
// moments of the run (capture with the window, the visualizer at the first connection, the
// screen light when a profile is applied) and all stop together, in the reverse order, on
// every exit. To the device worker they are the source of per-key colours.
class LightEngines : public KeyFrameSource, private AudioCapture::Proxy {
public:
    // Until the first pass reads the period the user picked.
    static constexpr std::chrono::milliseconds kCapturePeriod{33};

    LightEngines(const LightPlatform& platform, LightHost& host, MusicLevelSlot& levels);
    ~LightEngines() override;
    LightEngines(const LightEngines&) = delete;
    LightEngines& operator=(const LightEngines&) = delete;

    // With the main window: the capture, whose blocks become music levels while the music
    // light is on the lighting tab.
    void StartCapture();
    // The first connection.
    void StartVisualizer() override;
    // A profile was applied: the key grid for the visualizer's sampling and the screen
    // light, whose thread starts with its first grid.
    void SetUpKeyGrid(const KeyGridLayout& layout);
    // The lighting page's mode: the per-key streams run only for a keyboard that takes per-key
    // colours, since for any other the worker paints nothing from them.
    void SetLightStreams(bool music, bool screen, int deviceType);
    // Joins every engine thread; safe to call more than once.
    void Stop();

    // The lighting page sets what the engines draw through these.
    Visualizer& MusicVisualizer() { return m_visualizer; }
    ScreenLight& Screen() { return m_screen; }

    bool KeyColours(std::uint32_t functions, std::vector<KeyColour>& keys) override;

private:
    void OnData(std::span<const std::int16_t> samples, int blockAlign, int bitsPerSample,
                int channels) override;
    bool WantsData() override { return m_levels.Wanted(); }

    LightPlatform m_platform;
    MusicLevelSender m_levels;
    AudioCapture m_capture;
    Visualizer m_visualizer;
    ScreenLight m_screen;
};
