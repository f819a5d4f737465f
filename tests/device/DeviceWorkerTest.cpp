/*
 * Tests the device worker through the WorkerFixture harness. Tasks are queued with a code and a
 * wait-dialog flag, and macros by number. RunPass handles at most one task per pass, alongside
 * macros, music levels and per-key frames; Drain runs passes until the queue is handled. The tests
 * check device reports through Arrived, host calls through m_host, update steps through
 * m_updateWork and frame requests through m_frames. Together they cover dropping tasks without a
 * keyboard, wait-dialog closing, window enabling, light and colour reports, update order, frame
 * conditions and music-level timing.
 */
#include "tests/device/WorkerFixture.h"

#include <thread>

using emulator::Mode;

namespace {

// Each arrived report containing the music-level header adds one, since the bool converts to 0 or
// 1.
int MusicLevelPackets() {
    const std::string level = Hex("07 23 45 67 89");
    int count = 0;
    for (const std::string& report : Arrived()) {
        count += report.find(level) != std::string::npos;
    }
    return count;
}

// Counts arrived light-settings feature reports the same way.
int LightPackets() {
    int count = 0;
    for (const std::string& report : Arrived()) {
        count += report.find("feature-send[8] 07f7") != std::string::npos;
    }
    return count;
}

} // namespace

TEST_F(WorkerTest, LightChangeWithoutKeyboardIsDroppedAndNotSentLater) {
    StoreLightRow(1, 3, 2);
    m_worker->QueueTask(kTaskLightSettings, WaitDialog::Shown);
    // With no keyboard, a single pass takes the task off the queue rather than keeping it.
    m_worker->RunPass();
    EXPECT_TRUE(m_worker->PendingTasks().empty());

    emulator::Plug(Mode::Cable);
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(m_worker->DeviceDescribed());
    // Once the keyboard is plugged in, the dropped task is not replayed, so no light report goes
    // out.
    EXPECT_EQ(LightPackets(), 0);
    EXPECT_EQ(m_host.Count("close wait"), 1) << "once, when it was dropped";
}

// Only the worker closes the wait dialogs the pages open; a task taken off the queue without
// work closes those its requests showed, and no more: a close too many would be taken for the
// next dialog's.
TEST_F(WorkerTest, DroppedTaskClosesTheWaitDialogsItsRequestsShowed) {
    constexpr WaitDialog kShown = WaitDialog::Shown;
    constexpr WaitDialog kNone = WaitDialog::None;
    struct Case {
        int code;
        std::vector<WaitDialog> requests; // queued one after another, joined where they may be
        // closes is the number of Shown requests in the row. For example, {None, Shown, None,
        // Shown} expects 2 closes, however the requests are joined.
        int closes;
    };
    const Case cases[] = {{kTaskLightSettings, {kShown}, 1},
                          {kTaskLightSettings, {kNone}, 0},
                          {kTaskLightSettings, {kNone, kShown, kNone, kShown}, 2},
                          {kTaskUserColours, {kShown, kNone}, 1},
                          {kTaskFactoryReset, {kShown}, 1},
                          {kTaskApplyProfile, {kNone}, 0},
                          {kTaskFirmwareCheck, {kNone}, 0},
                          {kTaskProgramInstall, {kNone}, 0},
                          {kTaskFirmwareInstall, {kNone}, 0},
                          {kTaskOtherKeyboard, {kNone}, 0}};
    // Runs every case against whatever keyboard state holds at the time. The host calls are
    // cleared per case so each comparison sees only that case's calls.
    const auto dropEach = [&](const char* keyboard) {
        for (const Case& c : cases) {
            m_host.ClearCalls();
            for (WaitDialog wait : c.requests) {
                m_worker->QueueTask(c.code, wait);
            }
            EXPECT_TRUE(Drain()) << keyboard << " " << c.code;
            // The host must see exactly closes copies of "close wait" and no other call.
            EXPECT_EQ(m_host.Calls(),
                      std::vector<std::string>(static_cast<std::size_t>(c.closes), "close wait"))
                << keyboard << " " << c.code << " " << c.requests.size();
        }
    };
    dropEach("no keyboard");

    m_connections[0].productId = 0x9999; // the cable matches no description
    Attach({Mode::Cable});
    ASSERT_TRUE(m_worker->DeviceFound());
    ASSERT_FALSE(m_worker->DeviceDescribed());
    dropEach("undescribed keyboard");
    // Even a found but undescribed keyboard receives nothing, and no update step runs.
    EXPECT_TRUE(Arrived().empty());
    EXPECT_TRUE(m_updateWork.Calls().empty());
}

TEST_F(WorkerTest, FirstConnectionRunsOnce) {
    emulator::SetInterfaceListener(nullptr);
    emulator::Plug(Mode::Cable);
    // Queued twice, but the host sees "connected" once and the frames see one visualizer call.
    m_worker->QueueTask(kTaskFirstConnection);
    m_worker->QueueTask(kTaskFirstConnection);
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(m_worker->FirstConnectionDone());
    EXPECT_EQ(m_host.Count("connected"), 1);
    EXPECT_EQ(m_frames.Count("visualizer"), 1);
}

TEST_F(WorkerTest, UnknownCodesAreRemovedWithoutTraffic) {
    Attach({Mode::Cable});
    const std::vector<std::string> updateSteps = m_updateWork.Calls();
    // None of these is a task code. Each is removed in a single pass, sends no report and adds no
    // update step.
    for (int code : {0, 4, 6, 9, 11, 16, -1, 1000}) {
        m_worker->QueueTask(code);
        m_worker->RunPass();
        EXPECT_TRUE(m_worker->PendingTasks().empty()) << code;
    }
    EXPECT_TRUE(Arrived().empty());
    EXPECT_EQ(m_updateWork.Calls(), updateSteps);
}

TEST_F(WorkerTest, KeepsItsRhythmOnlyWhileThereIsWork) {
    // HasWork is true for a queued macro or task. On the lighting tab it is true only once a
    // keyboard is attached, and it turns false again when the tab changes.
    EXPECT_FALSE(m_worker->HasWork()) << "no keyboard, nothing queued";
    m_worker->QueueMacro(3);
    EXPECT_TRUE(m_worker->HasWork());
    m_worker->ClearMacros();
    m_worker->QueueTask(kTaskLightSettings);
    EXPECT_TRUE(m_worker->HasWork());
    ASSERT_TRUE(Drain());
    m_host.tab = kLightingTab;
    EXPECT_FALSE(m_worker->HasWork()) << "the lighting tab without a keyboard";
    Attach({Mode::Cable});
    EXPECT_TRUE(m_worker->HasWork()) << "music levels and per-key frames";
    m_host.tab = 1;
    EXPECT_FALSE(m_worker->HasWork());
}

TEST_F(WorkerTest, MacroWaitsUntilKeyboardIsFound) {
    m_worker->QueueMacro(7);
    for (int i = 0; i < 3; ++i) {
        m_worker->RunPass();
    }
    EXPECT_EQ(m_worker->PendingMacros(), std::vector<int>{7});
    // The macro stays queued through passes without a keyboard and plays only after the plug and a
    // further pass.
    EXPECT_EQ(m_host.Count("play 7"), 0);

    emulator::Plug(Mode::Cable);
    ASSERT_TRUE(Drain());
    m_worker->RunPass();
    EXPECT_TRUE(m_worker->PendingMacros().empty());
    EXPECT_EQ(m_host.Count("play 7"), 1);
}

TEST_F(WorkerTest, OneTaskPerPass) {
    StoreLightRow(1, 3, 2);
    Attach({Mode::Cable});
    const std::size_t stepsBefore = m_updateWork.Calls().size();
    m_worker->QueueTask(kTaskLightSettings, WaitDialog::Shown);
    for (int code : {kTaskFirmwareCheck, kTaskProgramInstall}) {
        m_worker->QueueTask(code);
    }
    m_worker->QueueMacro(5);
    const long long before = m_clock.NowMs();
    // This one pass sends the light report, closes its wait dialog and plays the macro, leaving
    // both update tasks queued.
    m_worker->RunPass();
    EXPECT_EQ(LightPackets(), 1);
    EXPECT_EQ(m_worker->PendingTasks().size(), 2u);
    // The feature report's own 16 ms wait, then the 100 ms after the task.
    EXPECT_EQ(m_clock.NowMs() - before, 116);
    // The order shows the task's dialog is closed before the macro plays within the same pass.
    EXPECT_EQ(m_host.Calls(), (std::vector<std::string>{"close wait", "play 5"}));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(LightPackets(), 1);
    const std::vector<std::string> steps = m_updateWork.Calls();
    EXPECT_EQ(std::vector<std::string>(steps.begin() + stepsBefore, steps.end()),
              (std::vector<std::string>{"check firmware", "install program"}));
    // Every raise of the timer has been matched by a restore once the queue is drained.
    EXPECT_EQ(m_timer.raised, m_timer.restored);
}

TEST_F(WorkerTest, LightSettingsTakeTheSelectedRowAndConnection) {
    StoreLightRow(1, 3, 2);
    StoreLightRow(4, 5, 0);
    Attach({Mode::Cable, Mode::Wireless1});
    m_host.lightMode = 4;
    m_worker->QueueTask(kTaskLightSettings);
    m_worker->RunPass();
    // Only the cable connection receives the report, though a wireless one is attached too.
    EXPECT_EQ(Arrived(), std::vector<std::string>{"cable/command feature-send[8] " +
                                                  Hex("07 f7 03 00 00 00 04")});
}

TEST_F(WorkerTest, LightSettingsComeFromTheLightingProfileWhicheverProfileHasTheMode) {
    StoreLightRow(4, 1, 1, 2);
    StoreLightRow(4, 5, 0);
    StoreLightRow(4, 2, 2, 3);
    Attach({Mode::Cable});
    m_host.lightMode = 4;
    m_worker->QueueTask(kTaskLightSettings);
    m_worker->RunPass();
    // Three rows share mode 4, yet the report matches the single-row case above byte for byte.
    EXPECT_EQ(Arrived(), std::vector<std::string>{"cable/command feature-send[8] " +
                                                  Hex("07 f7 03 00 00 00 04")});
}

TEST_F(WorkerTest, MissingLightRowSendsNothingButClosesTheWaitDialog) {
    Attach({Mode::Cable});
    // No row exists for mode 9. The task sends nothing but still closes the dialog its request
    // showed.
    m_host.lightMode = 9;
    m_worker->QueueTask(kTaskLightSettings, WaitDialog::Shown);
    m_worker->RunPass();
    EXPECT_TRUE(Arrived().empty());
    EXPECT_EQ(m_host.Count("close wait"), 1);
}

// A light change leaves the window taking input, so a drag across the colour wheel goes on
// while its colours are sent; every other task disables the window around it.
TEST_F(WorkerTest, OnlyALightChangeRunsWithTheWindowTakingInput) {
    struct Case {
        int code;
        std::vector<std::string> enables;
    };
    const Case cases[] = {
        {kTaskLightSettings, {}},
        {kTaskUserColours, {"enable 0", "enable 1"}},
        {kTaskFactoryReset, {"enable 0", "enable 1"}},
        {kTaskFirmwareCheck, {"enable 0", "enable 1"}},
    };
    StoreLightRow(1, 3, 2);
    Attach({Mode::Cable});
    for (const Case& c : cases) {
        m_host.ClearCalls();
        m_worker->QueueTask(c.code);
        m_worker->RunPass();
        std::vector<std::string> enables = m_host.Calls();
        // Keeps only the enable calls, so each case compares just the window toggling.
        std::erase_if(enables, [](const std::string& call) { return !call.starts_with("enable"); });
        EXPECT_EQ(enables, c.enables) << c.code;
    }
}

TEST_F(WorkerTest, ApplyingTheProfileReloadsThePagesTheLayoutEnables) {
    struct Case {
        std::uint32_t mask;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0x47,
         {"enable 0", "macro page", "key page", "key filter", "light page", "music set-up",
          "enable 1"}},
        {0x01, {"enable 0", "key page", "key filter", "enable 1"}},
    };
    Attach({Mode::Cable});
    for (const Case& c : cases) {
        m_host.ClearCalls();
        m_host.featureMask = c.mask;
        m_worker->QueueTask(kTaskApplyProfile);
        m_worker->RunPass();
        EXPECT_EQ(m_host.Calls(), c.calls) << c.mask;
    }
}

TEST_F(WorkerTest, FactoryResetReloadsPagesThenClosesTheWaitDialog) {
    Attach({Mode::Cable});
    m_worker->QueueTask(kTaskFactoryReset, WaitDialog::Shown);
    m_worker->RunPass();
    EXPECT_EQ(Arrived(),
              std::vector<std::string>{"cable/command feature-send[8] " + Hex("07 f0 aa")});
    // The dialog closes after the pages reload, while the window is still disabled.
    EXPECT_EQ(m_host.Calls(), (std::vector<std::string>{"enable 0", "macro page", "key page",
                                                        "light page", "close wait", "enable 1"}));
}

TEST_F(WorkerTest, UserColoursGoOutAsEightReports) {
    // Key 41 has a colour only in another set, which is not the user's.
    ASSERT_EQ(m_store.AddKeyLights(
                  {{0, 1, kCustomKeyLightSet, 42, 0x00FF0000}, {0, 1, 1, 41, 0x0000FF00}}),
              2);
    Attach({Mode::Cable});
    m_worker->QueueTask(kTaskUserColours);
    m_worker->RunPass();
    const std::vector<std::string> arrived = Arrived();
    // The user colours go out as eight output reports on the command interface.
    ASSERT_EQ(arrived.size(), 8u);
    EXPECT_EQ(arrived[0], "cable/command output[65] " + Hex("00 8b 3c 00 00 {4} 00 00 ff ff"));
}

// The program check runs without a keyboard. The firmware check and both installs are dropped
// without a step until one is attached.
TEST_F(WorkerTest, UpdateTasksRunTheirOwnStepInTaskOrder) {
    m_worker->QueueTask(kTaskProgramCheck);
    m_worker->RunPass();
    EXPECT_EQ(m_updateWork.Calls(), std::vector<std::string>{"check program"})
        << "the program check needs no keyboard";
    for (int code : {kTaskFirmwareCheck, kTaskProgramInstall, kTaskFirmwareInstall}) {
        m_worker->QueueTask(code);
        m_worker->RunPass();
    }
    EXPECT_EQ(m_updateWork.Calls().size(), 1u) << "the others are dropped without one";
    Attach({Mode::Cable});
    const std::size_t afterAttach = m_updateWork.Calls().size();
    for (int code : {kTaskFirmwareInstall, kTaskFirmwareCheck, kTaskProgramInstall}) {
        m_worker->QueueTask(code);
    }
    ASSERT_TRUE(Drain());
    const std::vector<std::string> calls = m_updateWork.Calls();
    // Queued in the order install firmware, check firmware, install program, they run in that same
    // order rather than by code.
    EXPECT_EQ(std::vector<std::string>(calls.begin() + afterAttach, calls.end()),
              (std::vector<std::string>{"install firmware", "check firmware", "install program"}));
}

// One frame scenario, named for the test output. painted says whether a frame should be requested,
// shown and sent.
struct FrameCase {
    const char* name;
    bool visible;
    int tab;
    int deviceType;
    std::uint32_t functions;
    bool painted;
};

class KeyFrameTest : public WorkerTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(KeyFrameTest, FrameOnlyForAVisibleLightingTab) {
    const FrameCase& c = GetParam();
    Attach({Mode::Cable});
    m_host.visible = c.visible;
    m_host.tab = c.tab;
    m_host.deviceType = c.deviceType;
    m_host.lightFunctions = c.functions;
    m_worker->RunPass();
    // Adds the two colour-request sizes the worker can ask for, so a case passes whichever one it
    // uses.
    const int asked = m_frames.Count("colours 512") + m_frames.Count("colours 1024");
    EXPECT_EQ(asked, c.painted ? 1 : 0);
    EXPECT_EQ(m_host.Count("show 2 keys"), c.painted ? 1 : 0);
    // The stream start, then six packets on the auxiliary interface.
    EXPECT_EQ(Arrived().size(), c.painted ? 7u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyFrameTest,
    ::testing::Values(FrameCase{"music", true, kLightingTab, 100, 0x200 | 0x100, true},
                      FrameCase{"screen", true, kLightingTab, 100, 0x400, true},
                      FrameCase{"hidden", false, kLightingTab, 100, 0x200, false},
                      FrameCase{"otherTab", true, 1, 100, 0x200, false},
                      FrameCase{"featureProtocol", true, kLightingTab, 201, 0x200, false},
                      FrameCase{"typeLimit", true, kLightingTab, 200, 0x200, false},
                      FrameCase{"plainMode", true, kLightingTab, 100, 0x100, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkerTest, NothingSentWhenNoPaintedColourCounts) {
    Attach({Mode::Cable});
    m_host.tab = kLightingTab;
    m_host.deviceType = 100;
    m_host.lightFunctions = 0x200;
    // Each key colour here counts as unpainted, so the keys are still shown but nothing is sent.
    m_frames.keys = {{41, 0}, {42, 1}};
    m_worker->RunPass();
    EXPECT_EQ(m_host.Count("show 2 keys"), 1);
    EXPECT_TRUE(Arrived().empty());
}

TEST_F(WorkerTest, NothingShownWithoutColours) {
    Attach({Mode::Cable});
    m_host.tab = kLightingTab;
    m_host.deviceType = 100;
    m_host.lightFunctions = 0x200;
    // When the frame source returns no colours, nothing is shown or sent, though the request was
    // made once.
    m_frames.result = false;
    m_worker->RunPass();
    EXPECT_EQ(m_frames.Count("colours 512"), 1);
    EXPECT_EQ(m_host.Count("show 2 keys"), 0);
    EXPECT_TRUE(Arrived().empty());
}

TEST_F(WorkerTest, NoFrameWhileATaskIsWaiting) {
    Attach({Mode::Cable});
    m_host.tab = kLightingTab;
    m_host.deviceType = 100;
    m_host.lightFunctions = 0x200;
    // A queued task takes the pass, so no frame is requested.
    m_worker->QueueTask(kTaskOtherKeyboard);
    m_worker->RunPass();
    EXPECT_EQ(m_frames.Count("colours 512"), 0);
}

class WorkerThreadTest : public WorkerTest {
protected:
    // Switches to the real sleeper so the worker thread actually waits between passes.
    WorkerThreadTest() { m_pause = &ThreadSleeper(); }
};

TEST_F(WorkerThreadTest, RunsQueuedTasksAndStops) {
    StoreLightRow(1, 3, 2);
    Attach({Mode::Cable});
    m_worker->Start();
    EXPECT_TRUE(m_worker->IsRunning());
    EXPECT_EQ(m_worker->Period(), 16);
    m_worker->QueueTask(kTaskLightSettings);
    // Polls for up to about a second for the worker thread to take the task off the queue.
    for (int i = 0; i < 500 && !m_worker->PendingTasks().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(m_worker->Stop());
    EXPECT_FALSE(m_worker->IsRunning());
    EXPECT_EQ(LightPackets(), 1);
}

TEST_F(WorkerTest, OnlyTheNewestMusicLevelGoesOutAndBeforeTheTask) {
    StoreLightRow(1, 3, 2);
    m_host.tab = kLightingTab;
    m_host.lightFunctions = 0x200;
    Attach({Mode::Cable});
    m_musicLevels.Post({1, 2, 40});
    m_musicLevels.Post({2, 6, 200});
    m_worker->QueueTask(kTaskLightSettings);
    m_worker->RunPass();
    const std::vector<std::string> arrived = Arrived();
    ASSERT_GE(arrived.size(), 2u);
    // The posted 2, 6, 200 appear as the last three bytes, 02 06 c8, of the newest level; the
    // older post is discarded.
    const std::string level = "cable/command feature-send[8] " + Hex("07 23 45 67 89 02 06 c8");
    EXPECT_EQ(arrived[0], level);
    EXPECT_EQ(std::count(arrived.begin(), arrived.end(), level), 1);
    // A second pass sends nothing more, so the level was consumed and not resent.
    m_worker->RunPass();
    EXPECT_EQ(Arrived().size(), arrived.size());
}

// A level waiting when the user has left the lighting tab or its music mode is dropped, not
// kept for later.
TEST_F(WorkerTest, AMusicLevelGoesOutOnlyWhileTheLightingTabShowsAMusicMode) {
    struct Case {
        int tab;
        std::uint32_t functions;
        int sent;
    };
    // Modes 0x200 and 0x300 on the lighting tab send the level. Another tab, mask 0x400 and mask 0
    // do not.
    const Case cases[] = {{kLightingTab, 0x200, 1},
                          {kLightingTab, 0x300, 1},
                          {1, 0x200, 0},
                          {kLightingTab, 0x400, 0},
                          {kLightingTab, 0, 0}};
    Attach({Mode::Cable});
    for (const Case& c : cases) {
        emulator::ClearReceived();
        m_host.tab = c.tab;
        m_host.lightFunctions = c.functions;
        m_musicLevels.Post({2, 6, 200});
        m_worker->RunPass();
        EXPECT_EQ(MusicLevelPackets(), c.sent) << c.tab << " " << c.functions;
        // Restores a music mode and runs again. An unchanged count proves the earlier level was
        // dropped, not held.
        m_host.tab = kLightingTab;
        m_host.lightFunctions = 0x200;
        m_worker->RunPass();
        EXPECT_EQ(MusicLevelPackets(), c.sent) << "not sent later " << c.tab << " " << c.functions;
    }
}

// The capture saw the music mode a moment before the user picked another one, and posts its
// level while the new mode's settings go out: the level must not follow them.
TEST_F(WorkerTest, ALevelPostedAsTheUserLeavesTheMusicModeNeverFollowsTheNewMode) {
    StoreLightRow(1, 3, 2);
    m_host.tab = kLightingTab;
    Attach({Mode::Cable});
    m_host.lightFunctions = 0;
    // The level is posted from inside the dialog close, after the new mode of 0 has been set.
    m_host.duringClose = [this] { m_musicLevels.Post({2, 6, 200}); };
    m_worker->QueueTask(kTaskLightSettings, WaitDialog::Shown);
    ASSERT_TRUE(Drain());
    // The extra pass gives a held-back level its chance to go out, yet none does.
    m_worker->RunPass();
    EXPECT_EQ(LightPackets(), 1);
    EXPECT_EQ(MusicLevelPackets(), 0);
}
