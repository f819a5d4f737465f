/*
 * Runs a derived class's Pass() on its own thread. Between passes it pauses m_period ms while
 * HasWork() holds, and otherwise waits up to m_idlePause. m_running tells the loop to go on.
 * m_done, under m_doneMutex, tells Stop and HasEnded that the function has returned. m_woken,
 * under m_wakeMutex, cuts an idle wait short.
 */
#include "app/device/CThreadBasic.h"

CThreadBasic::~CThreadBasic() { Join(); }

void CThreadBasic::Start() {
    if (m_running.load()) {
        return;
    }
    // A thread that did not end in time when it was last stopped is finished off first.
    if (m_thread.joinable()) {
        m_thread.join();
    }
    m_period = 16;
    m_loop = 1;
    m_startTick =
        static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count());
    {
        std::lock_guard lock(m_doneMutex);
        // Reset before the thread starts, so Stop or HasEnded right after Start cannot report the
        // previous run's end.
        m_done = false;
    }
    // Set before the thread exists, so the loop's first check sees 1 instead of ending at once.
    m_running = 1;
    m_thread = std::thread(&CThreadBasic::ThreadFunction, this);
}

bool CThreadBasic::Stop() {
    RequestStop();
    std::unique_lock lock(m_doneMutex);
    return m_doneSignal.wait_for(lock, std::chrono::milliseconds(1000), [this] { return m_done; });
}

bool CThreadBasic::HasEnded() {
    std::lock_guard lock(m_doneMutex);
    return m_done;
}

void CThreadBasic::Join() {
    RequestStop();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void CThreadBasic::Wake() {
    std::lock_guard lock(m_wakeMutex);
    m_woken = true;
    m_wakeSignal.notify_all();
}

// A wake that came during the pass ends the wait at once.
void CThreadBasic::WaitIdle() {
    std::unique_lock lock(m_wakeMutex);
    m_wakeSignal.wait_for(lock, m_idlePause, [this] { return m_woken || !m_running.load(); });
    // Cleared after the wait, so one Wake ends only one idle wait.
    m_woken = false;
}

void CThreadBasic::ThreadFunction() {
    if (m_loop) {
        while (m_running.load()) {
            Pass();
            if (HasWork()) {
                m_pause.SleepFor(std::chrono::milliseconds(m_period));
            } else {
                WaitIdle();
            }
        }
    } else {
        Pass();
    }
    std::lock_guard lock(m_doneMutex);
    m_done = true;
    m_doneSignal.notify_all();
}
