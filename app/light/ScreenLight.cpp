/*
 * Runs the screen light's own thread. Run checks the stop flag, the lighting tab and the enabled
 * flag on each pass, creates the grabber lazily and hands each grab to Sample. Sample stores key
 * colours under the colours lock for KeyColours. SetEnabled and Stop wake the thread through a
 * counter and a flag under the wake lock. The first non-empty SetUpKeyGrid starts the thread.
 */
#include "app/light/ScreenLight.h"

#include "app/light/ScreenPacing.h"
#include "app/light/ScreenReduction.h"

#include <memory>

ScreenLight::ScreenLight(ScreenGrabberFactory& grabbers, LightHost& host)
    : m_grabbers(grabbers), m_host(host) {}

ScreenLight::~ScreenLight() { Stop(); }

void ScreenLight::SetUpKeyGrid(const KeyGridLayout& layout) {
    if (layout.Empty()) {
        return;
    }
    {
        std::lock_guard lock(m_coloursMutex);
        m_layout = layout;
    }
    // When a thread already runs, a later grid only replaces the layout, and the thread's next
    // sample reads it.
    std::lock_guard lock(m_threadMutex);
    if (m_thread.joinable()) {
        return;
    }
    {
        std::lock_guard wakeLock(m_wakeMutex);
        // Clears the flag a previous Stop left set; otherwise a thread started after Stop would
        // return at once.
        m_stopping = false;
    }
    m_thread = std::thread([this] { Run(); });
}

void ScreenLight::SetEnabled(bool enabled) {
    m_enabled = enabled;
    {
        std::lock_guard lock(m_wakeMutex);
        // Wait compares this count rather than m_enabled, so a switch made between the thread
        // reading the count and starting its wait still cuts that wait short.
        ++m_wakeCount;
    }
    m_wake.notify_all();
}

void ScreenLight::Stop() {
    // Holding the thread lock through the join keeps SetUpKeyGrid from starting a thread while
    // this one is being stopped.
    std::lock_guard lock(m_threadMutex);
    {
        std::lock_guard wakeLock(m_wakeMutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

bool ScreenLight::KeyColours(std::vector<KeyColour>& keys) {
    std::lock_guard lock(m_coloursMutex);
    if (!m_sampled || m_layout.Empty()) {
        return false;
    }
    keys.clear();
    m_layout.ForEachKey([&](int row, int column, int keyCode) {
        keys.push_back({keyCode, m_colours[column * kKeyGridRows + row]});
    });
    return true;
}

void ScreenLight::Run() {
    std::unique_ptr<ScreenGrabber> grabber;
    ScreenImage image;
    while (true) {
        std::uint64_t seen = 0;
        {
            std::lock_guard lock(m_wakeMutex);
            if (m_stopping) {
                return;
            }
            seen = m_wakeCount;
        }
        // The window is asked first, on every pass: a minimised window or another tab stops
        // the grabs within one pass, whatever the light mode.
        const bool shown = m_host.LightingTabShown();
        if (!shown || !m_enabled) {
            Wait(kScreenIdleWait, true, seen);
            continue;
        }
        if (!grabber) {
            // A null grabber makes Sample fail and the loop wait the retry time; creation is tried
            // again on the next pass.
            grabber = m_grabbers.CreateScreenGrabber();
        }
        const auto start = std::chrono::steady_clock::now();
        if (!Sample(grabber.get(), image)) {
            // Only Stop ends this wait early, since wakeOnSwitch is false; the same holds for the
            // pause after a sample.
            Wait(kScreenRetryWait, false, seen);
            continue;
        }
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
        Wait(PauseAfterSample(took), false, seen);
    }
}

bool ScreenLight::Sample(ScreenGrabber* grabber, ScreenImage& image) {
    if (grabber == nullptr || !grabber->Grab(image)) {
        return false;
    }
    const ScreenGrid screen = ReduceScreen(image);
    // The layout is copied out under the lock and mapped without it, so KeyColours waits only for
    // the final copy.
    int columns = 0;
    int rows = 0;
    {
        std::lock_guard lock(m_coloursMutex);
        columns = m_layout.columns;
        rows = m_layout.rows;
    }
    const KeyGridColours colours = KeyColoursFromScreen(screen, columns, rows);
    std::lock_guard lock(m_coloursMutex);
    m_colours = colours;
    m_sampled = true;
    return true;
}

void ScreenLight::Wait(std::chrono::microseconds time, bool wakeOnSwitch, std::uint64_t seen) {
    std::unique_lock lock(m_wakeMutex);
    m_wake.wait_for(lock, time,
                    [&] { return m_stopping || (wakeOnSwitch && m_wakeCount != seen); });
}
