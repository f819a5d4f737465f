/*
 * Drives the keyboard from the worker thread. Each pass raises the timer resolution, sends the
 * newest music level and light preview when a keyboard is present, and then takes at most one task
 * from m_tasks. Local tasks run even without a keyboard. Any task is dropped, with its wait
 * dialogs closed, unless the keyboard is found and described; otherwise it runs with the main
 * window disabled, except for light settings. A pass with no task paints the per-key frame, and a
 * pass that reaches its end plays at most one queued macro.
 */
#include "app/device/DeviceWorker.h"

#include "app/core/DeviceDescription.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// The per-key frame and the light preview are for report protocol keyboards below this type.
constexpr int kPerKeyTypeLimit = 200;
// Bits of SelectedLightFunctions for the music and screen lights, whose per-key colours the frame
// source supplies.
constexpr std::uint32_t kMusicLight = 0x200;
constexpr std::uint32_t kScreenLight = 0x400;
// Colour values of 0 and 1 are what an idle engine paints; a frame of only those is not sent.
constexpr std::uint32_t kIdleColour = 1;
// The wait after each light settings, user colours or factory reset task, taken after its dialogs
// are closed.
constexpr auto kAfterLightTask = 100ms;

// Tasks that run whether or not a keyboard is there.
bool IsLocalTask(int code) {
    return code == kTaskFirstConnection || code == kTaskArrival || code == kTaskRemoval ||
           code == kTaskProgramCheck;
}

// Holds the raised timer resolution for the length of a pass.
class RaisedResolution {
public:
    // Restore runs in the destructor, so every return out of RunPass lowers the resolution again.
    explicit RaisedResolution(TimerResolution& timer) : m_timer(timer) { m_timer.Raise(); }
    ~RaisedResolution() { m_timer.Restore(); }
    RaisedResolution(const RaisedResolution&) = delete;
    RaisedResolution& operator=(const RaisedResolution&) = delete;

private:
    TimerResolution& m_timer;
};

} // namespace

DeviceWorker::DeviceWorker(const DeviceWorkerParts& parts, const WorkerHost& host)
    : CThreadBasic(parts.pause), m_parts(parts), m_host(host),
      m_hotPlug(parts.devices, parts.connections, m_tasks, host.connection) {}

DeviceWorker::~DeviceWorker() { Join(); }

void DeviceWorker::RunPass() {
    RaisedResolution resolution(m_parts.timer);
    if (DeviceFound()) {
        SendMusicLevel();
        SendLightPreview();
    }
    // StartFront leaves the task at the front while it runs, so WaitingTasks leaves it out and a
    // new light request queues behind it instead of joining it. TakeFront removes it only once it
    // is done or dropped.
    if (const std::optional<WorkerQueue::Entry> task = m_tasks.StartFront()) {
        if (IsLocalTask(task->code)) {
            RunLocalTask(task->code);
        }
        // Checked after the local task, since a refresh may just have found or lost the keyboard.
        // A local task that passes this check also reaches RunTask, where its code falls to the
        // default case.
        if (!DeviceFound() || !DeviceDescribed()) {
            m_tasks.TakeFront();
            // Only the task's own end closes the wait dialogs its requests showed: without this
            // one would stay up over a window that waits for nothing.
            CloseWaitDialogs(task->waitDialogs);
            return;
        }
        // Disabling and enabling bracket only the task itself; a light settings task leaves the
        // window taking input.
        const bool disables = DisablesWindow(task->code);
        if (disables) {
            m_host.busy.EnableMainWindow(false);
        }
        RunTask(*task);
        if (disables) {
            m_host.busy.EnableMainWindow(true);
        }
        m_tasks.TakeFront();
        PlayNextMacro();
        return;
    }
    if (!DeviceFound()) {
        return;
    }
    // Only a pass without a task paints a frame.
    PaintKeyFrame();
    PlayNextMacro();
}

bool DeviceWorker::HasWork() {
    {
        std::lock_guard lock(m_previewLock);
        if (m_preview) {
            return true;
        }
    }
    return !m_tasks.Empty() || !m_macros.Empty() ||
           (DeviceFound() && m_host.window.CurrentTab() == kLightingTab);
}

void DeviceWorker::RunLocalTask(int code) {
    switch (code) {
    case kTaskFirstConnection:
        // exchange lets the first refresh and the visualizer start happen once, even when the task
        // is queued more than once.
        if (!m_firstConnectionDone.exchange(true)) {
            m_hotPlug.Refresh();
            m_parts.frames.StartVisualizer();
        }
        break;
    case kTaskArrival:
    case kTaskRemoval:
        m_hotPlug.Refresh();
        break;
    case kTaskProgramCheck:
        m_parts.updates.CheckProgram();
        break;
    default:
        break;
    }
}

void DeviceWorker::RunTask(const WorkerQueue::Entry& task) {
    switch (task.code) {
    case kTaskApplyProfile:
        ApplyProfile();
        break;
    case kTaskLightSettings:
        // The device type is read from the window when the task runs, not when it was queued.
        SendLightSettings(m_host.window.DeviceType(), task.waitDialogs);
        break;
    case kTaskUserColours:
        UploadUserColours(task.waitDialogs);
        break;
    case kTaskFactoryReset:
        RestoreFactorySettings(m_host.window.DeviceType(), task.waitDialogs);
        break;
    case kTaskFirmwareCheck:
        m_parts.updates.CheckFirmware();
        break;
    case kTaskProgramInstall:
        m_parts.updates.InstallProgram();
        break;
    case kTaskFirmwareInstall:
        m_parts.updates.InstallFirmware();
        break;
    default:
        break;
    }
}

void DeviceWorker::SendLightSettings(int deviceType, int waitDialogs) {
    m_parts.protocol.SendLightSettings(deviceType, ConnectionKind(),
                                       m_parts.light.LightRow(m_host.window.SelectedLightMode()),
                                       m_host.window.SelectedColourSet());
    PauseAfterTask(waitDialogs);
}

void DeviceWorker::UploadUserColours(int waitDialogs) {
    m_parts.protocol.UploadUserColours(m_parts.light.UserColourSet(),
                                       m_host.window.KeyLightPositions());
    PauseAfterTask(waitDialogs);
}

void DeviceWorker::RestoreFactorySettings(int deviceType, int waitDialogs) {
    m_parts.protocol.RestoreFactorySettings(deviceType, ConnectionKind());
    // Pages are reloaded after the reset, so they show the restored settings before the wait
    // dialogs close.
    ReloadPages();
    PauseAfterTask(waitDialogs);
}

// The macro page loads only with the macro feature, and the light page and music set-up only with
// lighting. The profile list and key filter are reloaded for every profile.
void DeviceWorker::ApplyProfile() {
    const std::uint32_t features = m_host.window.FeatureMask();
    if (features & kFeatureMacros) {
        m_host.pages.LoadMacroPage();
    }
    m_host.pages.LoadProfileList();
    m_host.pages.ReprogramKeyFilter();
    if (features & kFeatureLighting) {
        m_host.pages.LoadLightPage();
        m_host.pages.SetUpMusic();
    }
}

void DeviceWorker::ReloadPages() {
    m_host.pages.LoadMacroPage();
    m_host.pages.LoadProfileList();
    m_host.pages.LoadLightPage();
}

// One close per request that showed a wait dialog: the dialogs count requests and closes.
void DeviceWorker::CloseWaitDialogs(int count) {
    for (int i = 0; i < count; ++i) {
        m_host.busy.CloseWaitDialog();
    }
}

void DeviceWorker::PauseAfterTask(int waitDialogs) {
    CloseWaitDialogs(waitDialogs);
    m_parts.sleeper.SleepFor(kAfterLightTask);
}

// Paints only while the window is visible on the lighting tab, with a device type below
// kPerKeyTypeLimit and a music or screen function selected. The view always shows the colours, but
// the keyboard gets them only when one exceeds kIdleColour: {0, 1, 1} is shown and not sent, while
// {0, 5} is also sent.
void DeviceWorker::PaintKeyFrame() {
    if (!m_host.window.IsMainWindowVisible() || m_host.window.CurrentTab() != kLightingTab) {
        return;
    }
    const int deviceType = m_host.window.DeviceType();
    if (deviceType >= kPerKeyTypeLimit) {
        return;
    }
    const std::uint32_t functions =
        m_host.window.SelectedLightFunctions() & (kMusicLight | kScreenLight);
    if (!functions) {
        return;
    }
    std::vector<KeyColour> keys;
    if (!m_parts.frames.KeyColours(functions, keys)) {
        return;
    }
    m_host.keyView.ShowKeyColours(keys);
    if (std::any_of(keys.begin(), keys.end(),
                    [](const KeyColour& key) { return key.colour > kIdleColour; })) {
        m_parts.protocol.SendKeyFrame(deviceType, ConnectionKind(), keys,
                                      m_host.window.KeyLightPositions());
    }
}

// The capture may have posted the level just before the user left the music mode, after the
// window emptied the slot: taken and not sent, it cannot follow the new mode's settings on a
// later pass.
void DeviceWorker::SendMusicLevel() {
    // Take empties the slot, so each level is sent at most once.
    const std::optional<MusicLevelSlot::Level> level = m_parts.musicLevels.Take();
    if (level && MusicLevelWanted()) {
        m_parts.protocol.SendMusicLevel(level->option, level->colourIndex, level->level);
    }
}

bool DeviceWorker::MusicLevelWanted() {
    return m_host.window.CurrentTab() == kLightingTab &&
           (m_host.window.SelectedLightFunctions() & kMusicLight) != 0;
}

void DeviceWorker::SendLightPreview() {
    std::optional<LightPreview> preview;
    {
        std::lock_guard lock(m_previewLock);
        // The swap takes the newest preview and empties the slot under the lock. The report is
        // sent after the lock is released, so QueueLightPreview never waits on the keyboard.
        preview.swap(m_preview);
    }
    if (preview) {
        m_parts.protocol.SendLightPreview(m_host.window.DeviceType(), preview->light,
                                          preview->colourSet);
    }
}

void DeviceWorker::PlayNextMacro() {
    // At most one macro per pass; the rest wait for later passes.
    if (const std::optional<int> macroId = m_macros.TakeFront()) {
        m_host.macros.PlayMacro(*macroId);
    }
}
