// A user dragging through light settings: a change every 16 ms for two seconds, each saving
// the row and queueing task 7, against the worker and the emulated keyboard on real time with
// the protocol's own waits. Reports the most light tasks ever waiting (not yet started; one is
// the aim however fast the changes come), the light packets the keyboard got, and how long
// after the last change the keyboard had its last packet.

#include "app/core/TextCodec.h"
#include "app/device/DeviceWorker.h"
#include "app/device/KeyboardProtocol.h"
#include "app/store/ProfileStore.h"
#include "app/ui/StoreLightData.h"
#include "emulator/Emulator.h"
#include "tests/device/WorkerFakes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool IsLightPacket(const emulator::Report& report) {
    return report.kind == "feature-send" && report.bytes.size() > 1 && report.bytes[0] == 0x07 &&
           report.bytes[1] == 0xF7;
}

// A cable keyboard, a profile database with one light row and a running worker on real time.
class BurstRig {
public:
    BurstRig()
        : m_folder(std::filesystem::temp_directory_path() /
                   ("clavira-bench-burst-" + std::to_string(getpid()))) {
        emulator::Reset();
        emulator::SetClock(SteadySeconds);
        std::filesystem::remove_all(m_folder);
        m_store.Open(Utf8ToWide(m_folder.string()), L"M614-RGB");
        LightSetting row;
        row.profile = 1;
        row.mode = 1;
        row.brightness = 1;
        m_store.AddLightSetting(row);
        for (const DeviceEntry& entry : m_connections) {
            m_devices.AddKnownDevice(entry.vendorId, entry.productId, L"", entry.deviceType,
                                     entry.connectionMode, entry.interfaceFragment);
        }
        m_worker.emplace(DeviceWorkerParts{m_devices, m_protocol, m_light, m_updates, m_connections,
                                           m_frames, m_musicLevels, ThreadSleeper(),
                                           ThreadSleeper(), m_timer},
                         m_host.Hosts());
        emulator::Plug(emulator::Mode::Cable);
        m_worker->QueueTask(kTaskFirstConnection);
        m_worker->Start();
        WaitForEmptyQueue();
    }
    ~BurstRig() {
        m_worker.reset();
        m_store.Close();
        std::filesystem::remove_all(m_folder);
        emulator::SetClock(nullptr);
        emulator::Reset();
    }
    void WaitForEmptyQueue() {
        while (!m_worker->PendingTasks().empty()) {
            std::this_thread::sleep_for(200us);
        }
    }
    // What the lighting page does for a slider change.
    void Change(int brightness) {
        LightSetting row;
        row.profile = 1;
        row.mode = 1;
        row.brightness = brightness;
        m_store.UpdateLightSetting(1, 1, row);
        m_worker->QueueTask(kTaskLightSettings);
    }
    int WaitingLightTasks() const {
        const std::vector<int> waiting = m_worker->WaitingTasks();
        return static_cast<int>(std::count(waiting.begin(), waiting.end(), kTaskLightSettings));
    }

private:
    std::filesystem::path m_folder;
    DeviceManager m_devices;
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

void LightChangeBurst(benchmark::State& state) {
    BurstRig rig;
    int mostWaiting = 0;
    int packets = 0;
    int changes = 0;
    double settleSeconds = 0;
    for (auto _ : state) {
        emulator::ClearReceived();
        const auto start = std::chrono::steady_clock::now();
        auto next = start;
        int brightness = 1;
        double lastChange = 0;
        while (next - start < 2s) {
            std::this_thread::sleep_until(next);
            brightness = brightness % 4 + 1;
            rig.Change(brightness);
            lastChange = SteadySeconds();
            mostWaiting = std::max(mostWaiting, rig.WaitingLightTasks());
            ++changes;
            next += 16ms;
        }
        rig.WaitForEmptyQueue();
        const std::vector<emulator::Report> received = emulator::Received();
        double lastPacket = lastChange;
        for (const emulator::Report& report : received) {
            if (IsLightPacket(report)) {
                ++packets;
                lastPacket = report.time;
            }
        }
        settleSeconds = std::max(settleSeconds, lastPacket - lastChange);
        state.SetIterationTime(lastPacket - lastChange);
    }
    state.counters["most_waiting_light_tasks"] = mostWaiting;
    state.counters["changes"] = changes;
    state.counters["light_packets"] = packets;
    state.counters["worst_last_change_to_last_packet_ms"] = settleSeconds * 1000;
}
BENCHMARK(LightChangeBurst)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
