// The cost of one visualizer frame as its thread draws it every 15 ms: 15 ms of captured stereo
// sound read and down-mixed, the spectrum, both colour schemes, the composed image and its
// publication. The schemes decide most of the cost, so the cheapest pair and the dearest ones
// are measured. At 15 ms a frame, the thread's share of a core is the time per frame / 15 ms.

#include "app/light/Visualizer.h"
#include "tests/light/FakeAudioSource.h"
#include "tests/light/LightFakes.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int kFramesPerDraw = 720; // 15 ms at 48 kHz

// A stream with one packet of noise waiting at every frame, copied out as a real stream's
// packets are.
class NoiseSource : public AudioSource {
public:
    explicit NoiseSource(std::atomic<bool>& opened) : m_opened(opened) {
        std::mt19937 random(5);
        std::uniform_real_distribution<float> sample(-0.5f, 0.5f);
        std::vector<float> values(2 * kFramesPerDraw);
        for (float& value : values) {
            value = sample(random);
        }
        m_packet = FloatPacket(values, 2);
    }
    bool Open() override {
        m_opened = true;
        return true;
    }
    void Close() override {}
    AudioFormat Format() const override { return FloatFormat(2); }
    Status Read(Packet& packet) override {
        m_waiting = !m_waiting;
        if (!m_waiting) {
            return Status::Empty;
        }
        packet = m_packet;
        return Status::Packet;
    }
    bool TakeDeviceChange() override { return false; }

private:
    std::atomic<bool>& m_opened;
    Packet m_packet;
    bool m_waiting = false;
};

class NoiseSourceFactory : public AudioSourceFactory {
public:
    std::unique_ptr<AudioSource> CreateAudioSource() override {
        return std::make_unique<NoiseSource>(opened);
    }
    std::atomic<bool> opened{false};
};

void BM_VisualizerFrame(benchmark::State& state) {
    NoiseSourceFactory factory;
    FakeLightHost host;
    Visualizer visualizer(host);
    VisualizerSettings settings;
    settings.foregroundScheme = static_cast<int>(state.range(0));
    settings.backgroundScheme = static_cast<int>(state.range(1));
    settings.backgroundBrightness = 50;
    settings.hueStep = 150;
    visualizer.SetSettings(settings);
    visualizer.SetActive(true);
    visualizer.Start(factory);
    while (!factory.opened) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(visualizer.RenderFrame());
    }
    visualizer.Stop();
}

} // namespace

BENCHMARK(BM_VisualizerFrame)
    ->Args({1, 0})
    ->Args({13, 7})
    ->Args({15, 16})
    ->Args({17, 18})
    ->Unit(benchmark::kMicrosecond);
