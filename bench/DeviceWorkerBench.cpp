// The device worker against the emulated keyboard, with the real waits: how long a light
// change takes from its task being queued until the keyboard has the packet, how many per-key
// frames a report protocol keyboard gets while the worker has nothing else to do, and what one
// re-enumeration of the device list costs.

#include "app/device/HotPlug.h"
#include "bench/WorkerRig.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

// One repetition per measured light change; the aggregates give the median. Each change is
// queued at a different point of the worker's pause, as a user's would be.
void LightTaskToPacket(benchmark::State& state) {
    WorkerRig rig(201);
    static int repetition = 0;
    for (auto _ : state) {
        emulator::ClearReceived();
        std::this_thread::sleep_for(std::chrono::microseconds(400 * (repetition++ % 40)));
        const double queued = SteadySeconds();
        rig.Worker().QueueTask(kTaskLightSettings);
        std::vector<emulator::Report> received;
        while ((received = emulator::Received()).empty()) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        state.SetIterationTime(received.front().time - queued);
        rig.WaitForEmptyQueue();
    }
}
BENCHMARK(LightTaskToPacket)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(40)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Frames a music-light keyboard receives per second while no task is queued.
void KeyFramesWhileIdle(benchmark::State& state) {
    WorkerRig rig(100);
    rig.Host().tab = kLightingTab;
    rig.Host().lightFunctions = 0x200;
    emulator::ClearReceived();
    const double start = SteadySeconds();
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
    const double seconds = SteadySeconds() - start;
    int auxPackets = 0;
    for (const emulator::Report& report : emulator::Received()) {
        auxPackets += report.interface == "cable/aux";
    }
    state.counters["frames_per_s"] = auxPackets / 6 / seconds;
}
BENCHMARK(KeyFramesWhileIdle)->Iterations(3)->Unit(benchmark::kMillisecond);

class SilentDisplay : public ConnectionDisplay {
public:
    void CloseSecondaryWindows() override {}
    void ResetDeviceSelector() override {}
    void MarkDeviceConnected(int) override {}
    void ShowConnectedState() override {}
    void ShowNotConnectedState() override {}
};

// Close everything, enumerate, open the keyboard's interfaces and recompute the state, with
// the cable and the receiver plugged.
void Reenumeration(benchmark::State& state) {
    emulator::Reset();
    emulator::Plug(emulator::Mode::Cable);
    emulator::Plug(emulator::Mode::Wireless1);
    DeviceManager devices;
    std::vector<DeviceEntry> connections = ShippedConnections();
    for (const DeviceEntry& entry : connections) {
        devices.AddKnownDevice(entry.vendorId, entry.productId, L"", entry.deviceType,
                               entry.connectionMode, entry.interfaceFragment);
    }
    SilentDisplay display;
    for (auto _ : state) {
        WorkerQueue tasks;
        HotPlug hotPlug(devices, connections, tasks, display);
        hotPlug.Refresh();
        benchmark::DoNotOptimize(hotPlug.ConnectionKind());
    }
    emulator::Reset();
}
BENCHMARK(Reenumeration)->Unit(benchmark::kMicrosecond);

} // namespace
