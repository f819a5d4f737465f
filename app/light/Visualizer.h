#pragma once

#include "app/device/KeyboardPackets.h"
#include "app/light/AudioSource.h"
#include "app/light/KeyGridLayout.h"
#include "app/light/LightHost.h"
#include "app/light/ReopeningCapture.h"
#include "app/light/VisualizerFrame.h"
#include "app/light/VisualizerImage.h"
#include "app/light/VisualizerSettings.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The music light drawn per key: captures what the computer plays, draws its spectrum into a
// 256 × 64 image on its own thread every 15 ms while active and the lighting tab is shown, and
// gives the device worker each key's colour from that image. Otherwise it is idle: it draws
// nothing, since nothing would show it, and holds no capture stream, since an open stream costs
// the system's audio service CPU time even when nobody reads it.
class Visualizer {
public:
    static constexpr std::chrono::milliseconds kActivePause{15};
    static constexpr std::chrono::milliseconds kIdlePause{500};

    explicit Visualizer(LightHost& host);
    ~Visualizer();
    Visualizer(const Visualizer&) = delete;
    Visualizer& operator=(const Visualizer&) = delete;

    void SetSettings(const VisualizerSettings& settings);
    VisualizerSettings Settings() const;
    // The lighting page's music controls, from the user-interface thread while the visualizer's
    // thread draws. Each takes the settings lock and nothing else, so the page never waits for
    // a frame and a frame reads either the old values or the new ones, never half of a change.
    void SetForegroundScheme(int scheme);
    void SetForegroundAmplitude(int amplitude);
    void SetBackgroundScheme(int scheme);
    void SetBackgroundBrightness(int brightness);
    void SetMusicControls(const MusicControls& controls);
    // Set while the selected light mode is the music light; takes effect at once, and makes an
    // idle thread look again whether the lighting tab is shown.
    void SetActive(bool active);
    bool Active() const { return m_active; }

    // Starts from silence with a new capture stream, opened on the visualizer's thread while
    // active, and starts that thread; false when it runs already.
    bool Start(AudioSourceFactory& factory);
    // Ends the thread and closes the capture; the keys have no colours until the next Start.
    void Stop();

    // The grid whose keys KeyColours gives; a layout without rows or columns gives none.
    void SetUpKeyGrid(const KeyGridLayout& layout);
    // Every key of the grid with its colour in the latest image; false before the first frame
    // after Start, and without a grid.
    bool KeyColours(std::vector<KeyColour>& keys);

    // Draws and publishes one frame from the sound captured so far; what the thread does every
    // 15 ms while active. False when not started.
    bool RenderFrame();

private:
    void ThreadFunction();
    // While active, looks after the capture and draws a frame; while idle, closes the capture.
    void Pass(bool active);
    void RenderLocked();
    template <typename Change> void ChangeSettings(Change change) {
        std::lock_guard lock(m_settingsMutex);
        change(m_settings);
    }

    LightHost& m_host;
    std::atomic<bool> m_active{false};

    mutable std::mutex m_settingsMutex; // guards m_settings
    VisualizerSettings m_settings;

    // Guards the frame's state, the capture and the image being drawn: the thread's pass and
    // RenderFrame take it for a whole frame.
    std::mutex m_frameMutex;
    std::unique_ptr<VisualizerFrame> m_frame;
    std::unique_ptr<ReopeningCapture> m_capture;
    std::unique_ptr<VisualizerImage> m_drawing;

    // Guards what KeyColours reads: the published image and the key grid with its index tables.
    std::mutex m_keysMutex;
    std::unique_ptr<VisualizerImage> m_published;
    bool m_hasFrame = false;
    KeyGridLayout m_grid;
    std::vector<int> m_rowIndex;
    std::vector<int> m_columnIndex;

    std::mutex m_runMutex; // guards m_running and m_wakes; m_wake tells the thread to look
    std::condition_variable m_wake;
    bool m_running = false;
    std::uint64_t m_wakes = 0; // counts SetActive calls
    std::thread m_thread;      // started and joined by the caller of Start and Stop
};
