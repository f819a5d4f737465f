#pragma once

#include "app/core/DeviceEntry.h"
#include "app/device/CThreadBasic.h"
#include "app/device/DeviceManager.h"
#include "app/device/DeviceTasks.h"
#include "app/device/HotPlug.h"
#include "app/device/KeyFrameSource.h"
#include "app/device/KeyboardProtocol.h"
#include "app/device/LightData.h"
#include "app/device/MusicLevelSlot.h"
#include "app/device/Sleeper.h"
#include "app/device/TimerResolution.h"
#include "app/device/UpdateWork.h"
#include "app/device/WorkerHost.h"
#include "app/device/WorkerQueue.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The main tab whose keyboard view shows the per-key light.
constexpr int kLightingTab = 3;

// Everything the worker reaches outside the main window.
struct DeviceWorkerParts {
    DeviceManager& devices;
    KeyboardProtocol& protocol;
    LightData& light;    // what the light tasks send
    UpdateWork& updates; // the update tasks' steps
    std::vector<DeviceEntry>& connections;
    KeyFrameSource& frames;      // per-key colours of the music and screen lights
    MusicLevelSlot& musicLevels; // levels from the audio capture, sent between tasks
    Sleeper& sleeper;            // a task's own waits
    Sleeper& pause;              // the pause between passes
    TimerResolution& timer;      // raised for each pass
};

// The one background thread that talks to the keyboard. The user interface queues task codes
// and returns at once; each pass takes at most one task and runs it to the end, and when
// there is none drives the per-key light frame. A second queue holds macros to play. The
// newest music level goes out at the start of a pass, between the sequences of the tasks.
class DeviceWorker : public CThreadBasic {
public:
    DeviceWorker(const DeviceWorkerParts& parts, const WorkerHost& host);
    ~DeviceWorker() override;

    // A light change while the same light task still waits joins it (its wait dialog, if it
    // showed one, is closed when that task ends); one that comes while it runs queues a new
    // one, since the running task may have read the settings before the change.
    void QueueTask(int code, WaitDialog wait = WaitDialog::None) {
        const int waitDialogs = wait == WaitDialog::Shown ? 1 : 0;
        if (JoinsWaitingTask(code)) {
            m_tasks.AppendOrJoin(code, waitDialogs, ChangesKeyboardLight);
        } else {
            m_tasks.Append(code, waitDialogs);
        }
        Wake();
    }
    void QueueMacro(int macroId) {
        m_macros.Append(macroId);
        Wake();
    }
    // The lighting page's preview of a user colour set; only the newest waiting one is sent,
    // at the start of a pass, never inside a task's sequence of reports.
    void QueueLightPreview(const LightSettings& light, int colourSet) {
        {
            std::lock_guard lock(m_previewLock);
            m_preview = LightPreview{light, colourSet};
        }
        Wake();
    }
    // Macros queued for a mapping that changed, or a keyboard that went away, do not play.
    void ClearMacros() { m_macros.Clear(); }
    std::vector<int> PendingTasks() const { return m_tasks.Snapshot(); }
    // PendingTasks without the one under way.
    std::vector<int> WaitingTasks() const { return m_tasks.Waiting(); }
    std::vector<int> PendingMacros() const { return m_macros.Snapshot(); }

    // The main window's device-change handler (user-interface thread).
    bool OnDeviceChange(std::uint32_t event, std::uint32_t broadcastType,
                        const std::wstring& name) {
        const bool queued = m_hotPlug.OnDeviceChange(event, broadcastType, name);
        Wake();
        return queued;
    }

    bool DeviceFound() const { return m_hotPlug.DeviceFound(); }
    bool DeviceDescribed() const { return m_hotPlug.DeviceDescribed(); }
    int ConnectionKind() const { return m_hotPlug.ConnectionKind(); }
    bool FirstConnectionDone() const { return m_firstConnectionDone.load(); }

    // One pass, as the thread runs it every period.
    void RunPass();
    // Queued tasks and macros, and on the lighting tab the music levels and per-key frames,
    // keep the worker at its 16 ms rhythm; otherwise it waits until QueueTask, QueueMacro or a
    // device change wakes it.
    bool HasWork() override;

protected:
    void Pass() override { RunPass(); }

private:
    void RunTask(const WorkerQueue::Entry& task);
    void RunLocalTask(int code);
    void SendLightSettings(int deviceType, int waitDialogs);
    void UploadUserColours(int waitDialogs);
    void RestoreFactorySettings(int deviceType, int waitDialogs);
    void ApplyProfile();
    void ReloadPages();
    void SendMusicLevel();
    // Levels go out only while the lighting tab shows a music mode.
    bool MusicLevelWanted();
    void SendLightPreview();
    void PaintKeyFrame();
    void PlayNextMacro();
    void CloseWaitDialogs(int count);
    void PauseAfterTask(int waitDialogs);

    DeviceWorkerParts m_parts;
    WorkerHost m_host;
    struct LightPreview {
        LightSettings light;
        int colourSet = 0;
    };
    std::mutex m_previewLock;
    std::optional<LightPreview> m_preview;
    WorkerQueue m_tasks;
    WorkerQueue m_macros;
    HotPlug m_hotPlug;
    std::atomic<bool> m_firstConnectionDone{false}; // written by the worker only
};
