#pragma once

#include "app/device/KeyboardPackets.h"
#include "app/light/KeyGridLayout.h"
#include "app/light/LightHost.h"
#include "app/light/ScreenGrabber.h"
#include "app/light/ScreenKeyColours.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// The screen light: a thread of its own grabs the desktop, shrinks it to 18 × 6 colours and
// keeps a colour for every position of the key grid, which the device worker paints onto the
// keys. It grabs only while the screen light is enabled and the lighting tab is shown, paced
// by ScreenPacing.h. The thread starts at the first key-grid set-up and is joined by Stop or
// the destructor.
class ScreenLight {
public:
    ScreenLight(ScreenGrabberFactory& grabbers, LightHost& host);
    ~ScreenLight();
    ScreenLight(const ScreenLight&) = delete;
    ScreenLight& operator=(const ScreenLight&) = delete;

    // Takes the key grid to colour; an empty grid is ignored. The first one starts the thread.
    void SetUpKeyGrid(const KeyGridLayout& layout);
    // On while the selected light mode is the screen light; wakes an idle thread at once.
    void SetEnabled(bool enabled);
    bool Enabled() const { return m_enabled; }
    // Ends the thread and waits for it. The last colours stay readable.
    void Stop();
    // For the device worker's thread: the last sampled colour of every key of the grid; false
    // before the first sample and without a grid.
    bool KeyColours(std::vector<KeyColour>& keys);

private:
    void Run();
    // One grab and its reduction; false when the screen could not be read.
    bool Sample(ScreenGrabber* grabber, ScreenImage& image);
    // Waits `time` or until Stop; with `wakeOnSwitch` also until SetEnabled is called after
    // the thread read wake count `seen`.
    void Wait(std::chrono::microseconds time, bool wakeOnSwitch, std::uint64_t seen);

    ScreenGrabberFactory& m_grabbers;
    LightHost& m_host;
    std::atomic<bool> m_enabled{false};

    std::mutex m_wakeMutex; // guards m_stopping and m_wakeCount
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::uint64_t m_wakeCount = 0;

    std::mutex m_coloursMutex; // guards m_layout, m_colours and m_sampled
    KeyGridLayout m_layout;
    KeyGridColours m_colours{};
    bool m_sampled = false;

    std::mutex m_threadMutex; // guards m_thread: set-up and Stop may come from different threads
    std::thread m_thread;
};
