#include "ToolkitFixture.h"

#include "toolkit/core/MPanel.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <thread>

namespace toolkit_test {
namespace {

using OrvixUI::PaintManager;

// Runs each job on a thread of its own while this thread serves its windows' messages, until
// all jobs have ended. Jobs stuck on each other's locks can be neither joined nor left behind,
// so then the whole program ends as failed.
void RunTogether(const std::vector<std::function<void()>>& jobs, std::chrono::seconds limit) {
    std::atomic<size_t> finished = 0;
    std::vector<std::thread> threads;
    for (const auto& job : jobs) {
        threads.emplace_back([&finished, job] {
            job();
            ++finished;
        });
    }
    const auto end = std::chrono::steady_clock::now() + limit;
    while (finished < jobs.size()) {
        if (std::chrono::steady_clock::now() > end) {
            ADD_FAILURE() << "deadlock: " << jobs.size() - finished << " of " << jobs.size()
                          << " threads still blocked after " << limit.count() << " s";
            std::fflush(stdout);
            std::_Exit(1);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// Joins the shared timer as soon as it gets a manager, and repaints itself through its parent
// on every tick. It announces its ticks on `ticked`; given `joinAfter`, it joins only once that
// event is set (or a few seconds have passed).
class TimerChild : public Probe {
public:
    TimerChild(OrvixUI::MObject* parent, UINT id, HANDLE ticked, HANDLE joinAfter)
        : Probe(parent, id, RECT{0, 0, 10, 10}), m_ticked(ticked), m_joinAfter(joinAfter) {
        SetRunTimer(TRUE);
    }
    void InitControl(PaintManager* manager) override {
        if (!manager) {
            return;
        }
        if (m_joinAfter) {
            WaitForSingleObject(m_joinAfter, 5000);
        }
        manager->AddMTimer(this);
    }

protected:
    BOOL OnControlTimer() override {
        SetEvent(m_ticked);
        UpdateControl(TRUE, FALSE);
        return TRUE;
    }

private:
    HANDLE m_ticked;
    HANDLE m_joinAfter;
};

TEST(WindowTimers, IdsAreUniqueAndNeverReserved) {
    HostWindow host;
    std::vector<Probe*> probes;
    std::set<UINT> ids;
    int started = 0;
    for (UINT i = 0; i < 250; ++i) {
        Probe* probe = host.AddProbe(100 + i, RECT{0, 0, 1, 1});
        probes.push_back(probe);
        if (host.manager().SetTimer(probe, 5, 1000)) {
            ++started;
            UINT id = host.manager().GetTimerID(probe, 5);
            EXPECT_TRUE(ids.insert(id).second) << "id " << id << " given twice";
            EXPECT_NE(id, 0u);
            EXPECT_NE(id, +PaintManager::kOverlayHoldTimer);
            EXPECT_NE(id, +PaintManager::kOverlayFadeTimer);
            EXPECT_NE(id, +PaintManager::kProgressTimer);
        }
    }
    EXPECT_EQ(started, 236) << "ids 1 ... 239 without the three reserved ones";

    // A stopped timer keeps its id for a restart; a deleted one frees it for the next control.
    UINT kept = host.manager().GetTimerID(probes[0], 5);
    EXPECT_TRUE(host.manager().KillTimer(probes[0], 5));
    EXPECT_FALSE(host.manager().SetTimer(probes[240], 5, 1000)) << "stopped records keep ids";
    EXPECT_TRUE(host.manager().SetTimer(probes[0], 5, 1000));
    EXPECT_EQ(host.manager().GetTimerID(probes[0], 5), kept);
    EXPECT_FALSE(host.manager().SetTimer(probes[0], 5, 1000)) << "already running";
    host.manager().KillTimer(probes[1]);
    EXPECT_TRUE(host.manager().SetTimer(probes[240], 5, 1000));
}

TEST(WindowTimers, TimerMessagesReachTheControlsOfThatId) {
    HostWindow host;
    Probe* one = host.AddProbe(10, RECT{0, 0, 1, 1});
    Probe* two = host.AddProbe(20, RECT{0, 0, 1, 1});
    ASSERT_TRUE(host.manager().SetTimer(one, 1, 100000));
    ASSERT_TRUE(host.manager().SetTimer(two, 1, 100000));
    host.Send(WM_TIMER, host.manager().GetTimerID(one, 1), 0);
    EXPECT_EQ(one->Ticks(), 1);
    EXPECT_EQ(two->Ticks(), 0);
    host.manager().KillTimer(one, 1);
    host.Send(WM_TIMER, host.manager().GetTimerID(one, 1), 0);
    EXPECT_EQ(one->Ticks(), 1) << "a stopped timer calls nobody";
    host.Send(WM_TIMER, +PaintManager::kOverlayFadeTimer, 0);
    EXPECT_EQ(one->Ticks() + two->Ticks(), 1) << "reserved ids are the manager's own";
}

TEST(WindowTimers, DestroyedControlsLeaveNoTimers) {
    HostWindow host;
    Probe* probe = host.AddProbe(10, RECT{0, 0, 1, 1});
    ASSERT_TRUE(host.manager().SetTimer(probe, 1, 100000));
    UINT id = host.manager().GetTimerID(probe, 1);
    host.manager().RemoveControl(probe);
    host.Send(WM_TIMER, id, 0);
    EXPECT_EQ(host.manager().GetHoverControl(), nullptr);
}

TEST(SharedTimer, TicksReachRegisteredRunningControls) {
    HostWindow host;
    Probe* running = host.AddProbe(10, RECT{0, 0, 1, 1});
    Probe* idle = host.AddProbe(20, RECT{0, 0, 1, 1});
    running->SetRunTimer(TRUE);
    running->AddMTimer();
    idle->AddMTimer();
    ASSERT_NE(host.manager().SetMTimer(10), 0u);
    for (int i = 0; i < 200 && running->Ticks() < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    host.manager().KillMTimer();
    EXPECT_GE(running->Ticks(), 3);
    EXPECT_EQ(idle->Ticks(), 0) << "not running on the timer";
    EXPECT_TRUE(host.manager().DeleteFSTimer(running));
    EXPECT_FALSE(host.manager().DeleteFSTimer(running));
}

// A page built aside and then put into the window: its first child already ticks and repaints
// through the page while the second is still joining the timer.
TEST(SharedTimer, ChildrenJoiningWhileATickRepaintsThroughTheirPanelDoNotDeadlock) {
    HostWindow host;
    const UINT timer = host.manager().SetMTimer(60000);
    HANDLE ticked = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    auto* page = new OrvixUI::MPanel(&host.recorder(), 900, RECT{0, 0, 200, 100}, TRUE, TRUE);
    auto* first = new TimerChild(page, 901, ticked, nullptr);
    page->AddControl(first);
    page->AddControl(new TimerChild(page, 902, ticked, ticked));

    RunTogether({[&] { host.manager().AddControl(page); },
                 [&] {
                     while (WaitForSingleObject(ticked, 0) != WAIT_OBJECT_0) {
                         host.manager().OnMTimer(timer);
                         std::this_thread::yield();
                     }
                 }},
                std::chrono::seconds(10));
    CloseHandle(ticked);
    host.manager().KillMTimer();
    EXPECT_TRUE(host.manager().DeleteFSTimer(first));
    EXPECT_TRUE(host.manager().DeleteFSTimer(host.manager().GetControl(902)));
}

// Serves the window's messages until `done` holds or the limit passes.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
    return true;
}

// An idle window must not wake a hundred times a second: with nothing to animate the timer
// rests, and whatever may need it again (a control shown, a control set running) starts it.
TEST(SharedTimer, RestsWhileNothingAnimatesAndWakesForAControlThatMay) {
    struct Case {
        const char* name;
        std::function<void(Probe&)> quiet;
        std::function<void(Probe&)> wake;
    };
    const Case cases[] = {
        {"hidden, then shown", [](Probe& p) { p.SetVisible(FALSE); },
         [](Probe& p) { p.SetVisible(TRUE); }},
        {"stopped, then running", [](Probe& p) { p.SetRunTimer(FALSE); },
         [](Probe& p) { p.SetRunTimer(TRUE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostWindow host;
        Probe* probe = host.AddProbe(10, RECT{0, 0, 1, 1});
        probe->SetRunTimer(TRUE);
        probe->AddMTimer();
        c.quiet(*probe);
        const UINT timer = host.manager().SetMTimer(5);
        ASSERT_NE(timer, 0u);
        ASSERT_TRUE(PumpUntil([&] { return host.manager().IsMTimerResting() != FALSE; },
                              std::chrono::seconds(5)));
        c.wake(*probe);
        EXPECT_FALSE(host.manager().IsMTimerResting());
        EXPECT_TRUE(PumpUntil([&] { return probe->Ticks() >= 3; }, std::chrono::seconds(5)));

        // The id SetMTimer gave still stops the timer that woke under another system id.
        host.manager().KillMTimer(timer);
        const int ticks = probe->Ticks();
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        EXPECT_EQ(probe->Ticks(), ticks);
    }
}

} // namespace
} // namespace toolkit_test
