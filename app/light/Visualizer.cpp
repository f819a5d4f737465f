/*
 * Runs the music visualizer's thread. Start launches ThreadFunction, and each pass decides from
 * the active flag and the lighting tab whether Pass maintains the capture and draws a frame or
 * suspends it. The thread then waits 15 ms or 500 ms unless SetActive or Stop wakes it.
 * RenderLocked drains packets into the frame, draws into m_drawing and swaps it with m_published
 * under the keys lock, so KeyColours reads only finished images. Three locks split the state: the
 * settings, the frame with its capture, and the published image with the key grid.
 */
#include "app/light/Visualizer.h"

#include "app/device/TimerResolution.h"
#include "app/light/KeyGridIndex.h"

#include <algorithm>
#include <utility>

Visualizer::Visualizer(LightHost& host)
    : m_host(host), m_published(std::make_unique<VisualizerImage>()) {}

Visualizer::~Visualizer() { Stop(); }

void Visualizer::SetSettings(const VisualizerSettings& settings) {
    std::lock_guard lock(m_settingsMutex);
    m_settings = settings;
}

VisualizerSettings Visualizer::Settings() const {
    std::lock_guard lock(m_settingsMutex);
    return m_settings;
}

void Visualizer::SetForegroundScheme(int scheme) {
    ChangeSettings([&](VisualizerSettings& settings) { settings.foregroundScheme = scheme; });
}

void Visualizer::SetForegroundAmplitude(int amplitude) {
    ChangeSettings([&](VisualizerSettings& settings) { settings.inputGain = amplitude; });
}

void Visualizer::SetBackgroundScheme(int scheme) {
    ChangeSettings([&](VisualizerSettings& settings) { settings.backgroundScheme = scheme; });
}

void Visualizer::SetBackgroundBrightness(int brightness) {
    ChangeSettings(
        [&](VisualizerSettings& settings) { settings.backgroundBrightness = brightness; });
}

void Visualizer::SetMusicControls(const MusicControls& controls) {
    ChangeSettings([&](VisualizerSettings& settings) {
        settings.foregroundScheme = controls.foregroundScheme;
        settings.inputGain = controls.amplitude;
        settings.backgroundScheme = controls.backgroundScheme;
        settings.backgroundBrightness = controls.backgroundBrightness;
    });
}

void Visualizer::SetActive(bool active) {
    {
        std::lock_guard run(m_runMutex);
        m_active = active;
        ++m_wakes;
    }
    m_wake.notify_all();
}

bool Visualizer::Start(AudioSourceFactory& factory) {
    if (m_thread.joinable()) {
        return false;
    }
    {
        std::lock_guard frame(m_frameMutex);
        // Fresh frame state makes each Start begin from silence, with no bands carried over from
        // the previous run; the frame lock keeps RenderFrame from seeing half of the set.
        m_frame = std::make_unique<VisualizerFrame>();
        m_capture = std::make_unique<ReopeningCapture>(factory.CreateAudioSource());
        m_drawing = std::make_unique<VisualizerImage>();
    }
    {
        std::lock_guard run(m_runMutex);
        m_running = true;
    }
    m_thread = std::thread(&Visualizer::ThreadFunction, this);
    return true;
}

void Visualizer::Stop() {
    {
        std::lock_guard run(m_runMutex);
        m_running = false;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    // Cleared after the join, so no pass can set it again; KeyColours then returns false until a
    // frame after the next Start.
    std::lock_guard keys(m_keysMutex);
    m_hasFrame = false;
}

void Visualizer::SetUpKeyGrid(const KeyGridLayout& layout) {
    KeyGridLayout grid = layout;
    // Held to the largest key grid before the index tables are built, so every table fits the key
    // grid's bounds.
    grid.rows = std::min(grid.rows, kKeyGridRows);
    grid.columns = std::min(grid.columns, kKeyGridColumns);
    std::vector<int> rowIndex = RowIndexTable(grid.rows);
    std::vector<int> columnIndex = ColumnIndexTable(grid.columns);

    // The tables are built before the lock is taken, so KeyColours waits only for the copy and the
    // moves.
    std::lock_guard keys(m_keysMutex);
    m_grid = grid;
    m_rowIndex = std::move(rowIndex);
    m_columnIndex = std::move(columnIndex);
}

bool Visualizer::KeyColours(std::vector<KeyColour>& keys) {
    std::lock_guard lock(m_keysMutex);
    if (!m_hasFrame || m_grid.Empty()) {
        return false;
    }
    keys.clear();
    const VisualizerImage& image = *m_published;
    m_grid.ForEachKey([&](int row, int column, int keyCode) {
        // The index tables map each key row and column to an image row and column; the published
        // image is read under the same lock that guards the swap.
        keys.push_back({keyCode, image[m_rowIndex[row] * kImageWidth + m_columnIndex[column]]});
    });
    return true;
}

bool Visualizer::RenderFrame() {
    std::lock_guard frame(m_frameMutex);
    // Start sets m_frame and m_capture together, and the thread's end resets them together, so a
    // non-null frame means RenderLocked has a capture to drain.
    if (!m_frame) {
        return false;
    }
    RenderLocked();
    return true;
}

void Visualizer::ThreadFunction() {
    // Waits of 15 ms need a finer system timer than Windows keeps by default.
    TimerResolution& timer = SystemTimerResolution();
    bool raised = false;
    std::unique_lock run(m_runMutex);
    while (m_running) {
        // The count is read under the run lock before unlocking, so a SetActive made during the
        // pass changes it, and the wait below returns at once instead of sleeping through the
        // change.
        const std::uint64_t seen = m_wakes;
        run.unlock();
        // Nothing but the lighting tab shows the frames: off it, or with the window hidden or
        // minimised, a frame would be work for nobody.
        const bool active = m_active && m_host.LightingTabShown();
        // `raised` tracks whether this thread holds a raised timer, so Raise and Restore are
        // called once per change of state and always in pairs.
        if (active && !raised) {
            timer.Raise();
        } else if (!active && raised) {
            timer.Restore();
        }
        raised = active;
        Pass(active);
        run.lock();
        m_wake.wait_for(run, active ? kActivePause : kIdlePause,
                        [&] { return !m_running || m_wakes != seen; });
    }
    run.unlock();
    // A thread stopped while active gives back the finer timer it raised.
    if (raised) {
        timer.Restore();
    }
    // The capture was opened on this thread and is closed on it too.
    std::lock_guard frame(m_frameMutex);
    m_capture.reset();
    m_frame.reset();
}

void Visualizer::Pass(bool active) {
    std::lock_guard frame(m_frameMutex);
    if (active) {
        m_capture->Maintain(ReopeningCapture::Clock::now());
        RenderLocked();
    } else {
        m_capture->Suspend();
    }
}

void Visualizer::RenderLocked() {
    // Copied once, so the whole frame uses one consistent set even if the page changes the
    // settings mid-frame.
    const VisualizerSettings settings = Settings();
    const ReopeningCapture::Clock::time_point now = ReopeningCapture::Clock::now();
    m_capture->Drain(now, [&](const AudioFormat& format, const AudioSource::Packet& packet) {
        m_frame->AddPacket(format, packet, settings.inputGain);
    });
    m_frame->AddUncoveredTime(now);
    m_frame->Render(settings, *m_drawing);
    std::lock_guard keys(m_keysMutex);
    // Only the pointer swap happens under the keys lock; the next frame draws over the image
    // published before, which is now m_drawing.
    std::swap(m_drawing, m_published);
    m_hasFrame = true;
}
