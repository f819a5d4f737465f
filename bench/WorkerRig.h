/*
 * Sets up a live device worker against the emulated keyboard. The constructor puts the emulator on
 * SteadySeconds, opens a fresh store in a temp folder named by the process id, registers the
 * shipped connections, builds the worker, plugs the keyboard by cable and waits for the first
 * connection task to drain. Benchmarks then call ChangeBrightness and poll WaitingLightTasks or
 * WaitForEmptyQueue. The destructor drops the worker before closing the store and undoes the
 * emulator clock.
 */
#pragma once

// The device worker on real time against the emulated keyboard: a cable keyboard of the given
// type, a profile database with one light row (profile 1, mode 1) and a running worker that has
// made its first connection. Shared by the benchmarks that time what reaches the keyboard.

#include "app/core/TextCodec.h"
#include "app/device/DeviceWorker.h"
#include "app/device/KeyboardProtocol.h"
#include "app/store/ProfileStore.h"
#include "app/ui/StoreLightData.h"
#include "emulator/Emulator.h"
#include "tests/device/WorkerFakes.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

// Emulator report times come from this same clock once SetClock is called, so a report's time can
// be subtracted directly from a value read here.
inline double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

class WorkerRig {
public:
    explicit WorkerRig(int hostDeviceType = 201, int brightness = 3)
        : m_folder(std::filesystem::temp_directory_path() /
                   ("clavira-bench-worker-" + std::to_string(getpid()))) {
        emulator::Reset();
        emulator::SetClock(SteadySeconds);
        // Clears anything left in the folder by an earlier run with the same process id before the
        // store opens it.
        std::filesystem::remove_all(m_folder);
        m_store.Open(Utf8ToWide(m_folder.string()), L"M614-RGB");
        m_store.AddLightSetting(Row(brightness));
        for (const DeviceEntry& entry : m_connections) {
            m_devices.AddKnownDevice(entry.vendorId, entry.productId, L"", entry.deviceType,
                                     entry.connectionMode, entry.interfaceFragment);
        }
        m_host.deviceType = hostDeviceType;
        // The worker is held in an optional so it is built only after the store, devices and host
        // are ready, and reset first in the destructor, before the store closes.
        m_worker.emplace(DeviceWorkerParts{m_devices, m_protocol, m_light, m_updates, m_connections,
                                           m_frames, m_musicLevels, ThreadSleeper(),
                                           ThreadSleeper(), m_timer},
                         m_host.Hosts());
        // The keyboard is plugged before the first connection task is queued, so that task finds
        // it.
        emulator::Plug(emulator::Mode::Cable);
        m_worker->QueueTask(kTaskFirstConnection);
        m_worker->Start();
        WaitForEmptyQueue();
    }
    ~WorkerRig() {
        m_worker.reset();
        m_store.Close();
        std::filesystem::remove_all(m_folder);
        emulator::SetClock(nullptr);
        emulator::Reset();
    }
    WorkerRig(const WorkerRig&) = delete;
    WorkerRig& operator=(const WorkerRig&) = delete;

    void WaitForEmptyQueue() {
        // Polls every 200 µs with no time limit.
        while (!m_worker->PendingTasks().empty()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // What the lighting page does for a slider change: the row first, then task 7.
    void ChangeBrightness(int brightness) {
        // The row is written before task 7 is queued, so whenever the task runs it reads a
        // brightness at least this new.
        m_store.UpdateLightSetting(1, 1, Row(brightness));
        m_worker->QueueTask(kTaskLightSettings);
    }
    int WaitingLightTasks() const {
        const std::vector<int> waiting = m_worker->WaitingTasks();
        return static_cast<int>(std::count(waiting.begin(), waiting.end(), kTaskLightSettings));
    }
    DeviceWorker& Worker() { return *m_worker; }
    FakeWorkerHost& Host() { return m_host; }

private:
    static LightSetting Row(int brightness) {
        LightSetting row;
        row.profile = 1;
        row.mode = 1;
        row.brightness = brightness;
        return row;
    }

    std::filesystem::path m_folder;
    DeviceManager m_devices;
    // Built from m_devices, which is declared above it, so these two declarations must keep their
    // order.
    KeyboardProtocol m_protocol{m_devices};
    ProfileStore m_store;
    StoreLightData m_light{m_store};
    FakeUpdateWork m_updates;
    std::vector<DeviceEntry> m_connections = ShippedConnections();
    FakeWorkerHost m_host;
    FakeKeyFrameSource m_frames;
    MusicLevelSlot m_musicLevels;
    CountingResolution m_timer;
    std::optional<DeviceWorker> m_worker;
};
