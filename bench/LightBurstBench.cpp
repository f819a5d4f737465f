// A user dragging through light settings: a change every 16 ms for two seconds, each saving
// the row and queueing task 7, against the worker and the emulated keyboard on real time with
// the protocol's own waits. Reports the most light tasks ever waiting (not yet started; one is
// the aim however fast the changes come), the light packets the keyboard got, and how long
// after the last change the keyboard had its last packet.

#include "bench/WorkerRig.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

bool IsLightPacket(const emulator::Report& report) {
    return report.kind == "feature-send" && report.bytes.size() > 1 && report.bytes[0] == 0x07 &&
           report.bytes[1] == 0xF7;
}

void LightChangeBurst(benchmark::State& state) {
    WorkerRig rig(201, 1);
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
            rig.ChangeBrightness(brightness);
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
