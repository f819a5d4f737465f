/*
 * Tests a base class that runs overridden passes on its own thread. RecordingThread overrides
 * HasWork and Pass. Each pass records the id of the thread it ran on and counts itself. It can be
 * held in a sleep loop until released, so a test can keep a pass running. The tests drive Start,
 * Stop, RequestStop and Wake from the test thread and check pass counts, thread ids and timing.
 */
#include "app/device/CThreadBasic.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Records the threads its passes ran on; a pass can be held until released.
class RecordingThread : public CThreadBasic {
public:
    RecordingThread() = default;
    // A thread that is idle after every pass and would wait an hour unless woken.
    explicit RecordingThread(bool idle)
        : CThreadBasic(ThreadSleeper(), std::chrono::hours(1)), m_idle(idle) {}
    // Release has to come before Join. Otherwise a pass still held would spin forever and Join
    // would never return.
    ~RecordingThread() override {
        Release();
        Join();
    }
    void Hold() { m_held = true; }
    void Release() { m_held = false; }
    int Passes() const { return m_passes; }
    std::size_t Threads() {
        std::lock_guard lock(m_mutex);
        return m_threads.size();
    }

protected:
    // The idle thread reports no work, so after each pass the base class goes into its pause
    // instead of starting another pass.
    bool HasWork() override { return !m_idle; }
    void Pass() override {
        {
            std::lock_guard lock(m_mutex);
            // The test thread reads the set through Threads while passes write to it, so both
            // sides take the mutex.
            m_threads.insert(std::this_thread::get_id());
        }
        ++m_passes;
        // m_held is atomic because the test thread flips it while this loop polls it every
        // millisecond.
        while (m_held) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    bool m_idle = false;
    std::atomic<bool> m_held{false};
    std::atomic<int> m_passes{0};
    std::mutex m_mutex;
    std::set<std::thread::id> m_threads;
};

// Polls for up to about 1000 ms and returns quietly on timeout. Callers therefore check the count
// themselves afterwards.
void WaitForPasses(const RecordingThread& thread, int passes) {
    for (int i = 0; i < 1000 && thread.Passes() < passes; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

TEST(CThreadBasicTest, StartWhileRunningStartsNoSecondThread) {
    RecordingThread thread;
    thread.Start();
    thread.Start();
    WaitForPasses(thread, 3);
    EXPECT_TRUE(thread.Stop());
    EXPECT_GE(thread.Passes(), 3);
    EXPECT_EQ(thread.Threads(), 1u);
}

TEST(CThreadBasicTest, StopGivesUpOnAStuckPassAndTheThreadEndsLater) {
    RecordingThread thread;
    thread.Hold();
    thread.Start();
    WaitForPasses(thread, 1);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(thread.Stop());
    // Stop reports false only after waiting at least a second for the held pass.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1000));
    thread.Release();
    // Started again once the old thread is done with its pass.
    thread.Start();
    WaitForPasses(thread, 2);
    EXPECT_TRUE(thread.Stop());
}

TEST(CThreadBasicTest, RequestStopEndsTheThreadAfterItsCurrentPass) {
    RecordingThread thread;
    EXPECT_TRUE(thread.HasEnded()) << "never started";
    thread.Hold();
    thread.Start();
    WaitForPasses(thread, 1);
    thread.RequestStop();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(thread.HasEnded()) << "the pass it is in runs to its end";
    thread.Release();
    for (int i = 0; i < 1000 && !thread.HasEnded(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(thread.HasEnded());
    // Exactly one pass ran, so no new pass began after RequestStop.
    EXPECT_EQ(thread.Passes(), 1);
}

TEST(CThreadBasicTest, AnIdleThreadWaitsUntilWokenAndStopsAtOnce) {
    RecordingThread thread(true);
    thread.Start();
    WaitForPasses(thread, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(thread.Passes(), 1) << "nothing to do: no pass before the idle pause ends";
    thread.Wake();
    WaitForPasses(thread, 2);
    EXPECT_EQ(thread.Passes(), 2);
    // Stop gives a thread one second; an idle wait must not hold it up.
    EXPECT_TRUE(thread.Stop());
}
