#include "app/ui/dialogs/WaitDialogCount.h"
#include "tests/device/WorkerFixture.h"

#include <condition_variable>
#include <mutex>
#include <thread>

using emulator::Mode;

namespace {

bool IsLightPacket(const std::string& report) {
    return report.find("feature-send[8] 07f7") != std::string::npos;
}

std::vector<std::string> LightPacketsArrived() {
    std::vector<std::string> packets;
    for (const std::string& report : Arrived()) {
        if (IsLightPacket(report)) {
            packets.push_back(report);
        }
    }
    return packets;
}

bool IsUserColourReport(const std::string& report) {
    return report.find("output[65] 008b") != std::string::npos;
}

} // namespace

// The lighting page over the worker: a change saves the row and queues task 7, most with a
// wait dialog, a colour picked on the wheel without one; the worker's closes reach the same
// dialog count the main window keeps.
class LightTaskTest : public WorkerTest {
protected:
    void SetUp() override {
        WorkerTest::SetUp();
        StoreLightRow(1, 1, 2);
        m_host.duringClose = [this] {
            {
                std::lock_guard lock(m_dialogsLock);
                m_dialogs.Close();
            }
            if (const std::function<void()> then = std::exchange(m_duringFirstClose, nullptr)) {
                then();
            }
        };
    }
    void ChangeBrightness(int brightness) {
        StoreBrightness(brightness);
        m_worker->QueueTask(kTaskLightSettings, WaitDialog::Shown);
        ShowWaitDialog();
    }
    void StoreBrightness(int brightness) {
        LightSetting row;
        row.profile = 1;
        row.mode = 1;
        row.brightness = brightness;
        row.speed = 2;
        ASSERT_TRUE(m_store.UpdateLightSetting(1, 1, row));
    }
    void PickColour() { m_worker->QueueTask(kTaskLightSettings); }
    void PaintKeys() {
        m_worker->QueueTask(kTaskUserColours, WaitDialog::Shown);
        ShowWaitDialog();
    }
    // The lighting tab shows a music mode: the worker sends the levels the capture posts.
    void ShowMusicMode() {
        m_host.tab = kLightingTab;
        m_host.lightFunctions = 0x200;
    }
    WaitDialogCount::Request ShowWaitDialog() {
        std::lock_guard lock(m_dialogsLock);
        return m_dialogs.Show();
    }
    bool WaitDialogOpen() {
        std::lock_guard lock(m_dialogsLock);
        return m_dialogs.IsOpen();
    }
    // The packet the keyboard gets for brightness b of the stored row, as sent on its own.
    std::string PacketFor(int brightness) {
        ChangeBrightness(brightness);
        emulator::ClearReceived();
        EXPECT_TRUE(Drain());
        const std::vector<std::string> packets = LightPacketsArrived();
        emulator::ClearReceived();
        m_host.ClearCalls();
        return packets.size() == 1 ? packets[0] : "";
    }

    // The worker's closes come from its own thread in the threaded tests.
    std::mutex m_dialogsLock;
    WaitDialogCount m_dialogs;
    std::function<void()> m_duringFirstClose;
};

TEST_F(LightTaskTest, BurstOfChangesSendsTheLastValueOnceAndClosesEveryWaitDialog) {
    Attach({Mode::Cable});
    const std::string last = PacketFor(4);
    ASSERT_NE(last, PacketFor(1));
    for (int brightness : {2, 3, 1, 4}) {
        ChangeBrightness(brightness);
        EXPECT_EQ(m_worker->PendingTasks(), std::vector<int>{kTaskLightSettings});
    }
    ASSERT_TRUE(Drain());
    EXPECT_EQ(LightPacketsArrived(), std::vector<std::string>{last});
    EXPECT_EQ(m_host.Count("close wait"), 4);
    EXPECT_FALSE(WaitDialogOpen());
    EXPECT_FALSE(m_dialogs.HasEarlyClose()) << "no close left over to swallow the next dialog";
}

TEST_F(LightTaskTest, ChangeWhileTheTaskRunsQueuesAnotherSoTheKeyboardEndsWithIt) {
    Attach({Mode::Cable});
    const std::string first = PacketFor(1);
    const std::string second = PacketFor(4);
    ChangeBrightness(1);
    // The running task has read and sent brightness 1 when the user moves the slider again.
    m_duringFirstClose = [&] {
        ChangeBrightness(4);
        EXPECT_EQ(m_worker->PendingTasks(),
                  (std::vector<int>{kTaskLightSettings, kTaskLightSettings}));
    };
    ASSERT_TRUE(Drain());
    EXPECT_EQ(LightPacketsArrived(), (std::vector<std::string>{first, second}));
    EXPECT_FALSE(WaitDialogOpen());
}

TEST_F(LightTaskTest, JoinedRequestsDroppedWithoutAKeyboardCloseEveryWaitDialog) {
    for (int brightness : {2, 3, 4}) {
        ChangeBrightness(brightness);
    }
    PaintKeys();
    PaintKeys();
    ASSERT_TRUE(Drain());
    EXPECT_EQ(m_host.Count("close wait"), 5);
    EXPECT_FALSE(WaitDialogOpen());
    EXPECT_FALSE(m_dialogs.HasEarlyClose());
}

// A colour picked on the wheel shows no wait dialog; its task closes none, so every later
// change still shows its own.
TEST_F(LightTaskTest, AChangeWithoutAWaitDialogLeavesTheNextDialogsTheirOwn) {
    Attach({Mode::Cable});
    PickColour();
    ASSERT_TRUE(Drain());
    for (int brightness : {2, 3, 4}) {
        StoreBrightness(brightness);
        m_worker->QueueTask(kTaskLightSettings, WaitDialog::Shown);
        EXPECT_EQ(ShowWaitDialog(), WaitDialogCount::Request::Open) << brightness;
        ASSERT_TRUE(Drain());
        EXPECT_FALSE(WaitDialogOpen()) << brightness;
    }
    EXPECT_EQ(m_host.Count("close wait"), 3);
    EXPECT_FALSE(m_dialogs.HasEarlyClose());
}

// Whichever came first, a joined entry closes the one dialog that was shown, and the next
// change opens its own.
TEST_F(LightTaskTest, ARequestWithoutADialogJoinsOneWithADialog) {
    Attach({Mode::Cable});
    for (const bool dialogFirst : {true, false}) {
        m_host.ClearCalls();
        if (dialogFirst) {
            ChangeBrightness(3);
            PickColour();
        } else {
            PickColour();
            ChangeBrightness(3);
        }
        EXPECT_EQ(m_worker->PendingTasks(), std::vector<int>{kTaskLightSettings});
        ASSERT_TRUE(Drain());
        EXPECT_EQ(m_host.Count("close wait"), 1) << dialogFirst;
        EXPECT_FALSE(WaitDialogOpen()) << dialogFirst;
        EXPECT_EQ(ShowWaitDialog(), WaitDialogCount::Request::Open)
            << "the next change shows its dialog " << dialogFirst;
        m_dialogs.Close();
    }
}

TEST_F(LightTaskTest, TheNewestRowGoesAfterColoursPaintedSinceTheRowWasQueued) {
    Attach({Mode::Cable});
    const std::string last = PacketFor(3);
    ChangeBrightness(2);
    PaintKeys();
    ChangeBrightness(3);
    EXPECT_EQ(m_worker->PendingTasks(), (std::vector<int>{kTaskUserColours, kTaskLightSettings}));
    ASSERT_TRUE(Drain());
    const std::vector<std::string> arrived = Arrived();
    ASSERT_EQ(arrived.size(), 9u) << "eight colour reports and one light packet";
    EXPECT_TRUE(std::all_of(arrived.begin(), arrived.end() - 1, IsUserColourReport));
    EXPECT_EQ(arrived.back(), last);
    EXPECT_FALSE(WaitDialogOpen());
}

// A level or preview that comes while a task's reports go out waits for the next pass: sent
// from inside the task it would split the task's sequence, or trail it within the same pass.
TEST_F(LightTaskTest, LevelAndPreviewPostedDuringATaskGoOutOnlyAtTheNextPass) {
    Attach({Mode::Cable});
    m_host.deviceType = 100; // a keyboard that takes the preview
    ShowMusicMode();
    m_frames.result = false; // no per-key frame in between
    int waits = 0;
    m_clock.duringSleep = [&] {
        if (++waits == 3) {
            m_musicLevels.Post({2, 6, 200});
            m_worker->QueueLightPreview({6, 3, 2, 0, 0, 0, 0, 0x100}, 1);
        }
    };
    PaintKeys();
    m_worker->RunPass();
    m_clock.duringSleep = nullptr;
    ASSERT_GE(waits, 3) << "the posts must land in the middle of the sequence";
    const std::vector<std::string> during = Arrived();
    ASSERT_EQ(during.size(), 8u);
    EXPECT_TRUE(std::all_of(during.begin(), during.end(), IsUserColourReport));

    m_worker->RunPass();
    const std::vector<std::string> after = Arrived();
    ASSERT_EQ(after.size(), 10u);
    EXPECT_EQ(after[8], "cable/command feature-send[8] " + Hex("07 23 45 67 89 02 06 c8"));
    EXPECT_NE(after[9].find("feature-send"), std::string::npos) << after[9];
}

class LightTaskThreadTest : public LightTaskTest {
protected:
    LightTaskThreadTest() { m_pause = &ThreadSleeper(); }
};

// The page's calls return while the worker is held in the middle of a task's reports: they take
// no lock the worker keeps across its pacing. Were one to, this test would hang.
TEST_F(LightTaskThreadTest, PageCallsReturnWhileTheWorkerPacesATask) {
    Attach({Mode::Cable});
    std::mutex mutex;
    std::condition_variable changed;
    bool inside = false;
    bool release = false;
    m_clock.duringSleep = [&] {
        std::unique_lock lock(mutex);
        if (inside) {
            return;
        }
        inside = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
    };
    ShowMusicMode();
    PaintKeys();
    m_worker->Start();
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return inside; });
    }
    ChangeBrightness(3);
    ChangeBrightness(4);
    m_musicLevels.Post({2, 6, 200});
    m_worker->QueueLightPreview({6, 3, 2, 0, 0, 0, 0, 0x100}, 1);
    EXPECT_EQ(m_worker->PendingTasks(), (std::vector<int>{kTaskUserColours, kTaskLightSettings}));
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    while (!m_worker->PendingTasks().empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(m_worker->Stop());
    m_clock.duringSleep = nullptr;
    const std::vector<std::string> arrived = Arrived();
    ASSERT_EQ(arrived.size(), 10u) << "colours, level, light";
    EXPECT_TRUE(std::all_of(arrived.begin(), arrived.begin() + 8, IsUserColourReport));
    EXPECT_EQ(arrived[8], "cable/command feature-send[8] " + Hex("07 23 45 67 89 02 06 c8"));
    EXPECT_TRUE(IsLightPacket(arrived[9]));
    EXPECT_FALSE(WaitDialogOpen());
}
