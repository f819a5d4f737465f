// The screen light's own arithmetic for one sample of a 1920 × 1080 desktop: the box averaging
// down to 18 × 6 colours, and the key colours of a full 32 × 8 grid from them.

#include "app/light/ScreenKeyColours.h"
#include "app/light/ScreenReduction.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

ScreenImage Desktop() {
    ScreenImage image{1920, 1080, {}};
    image.pixels.reserve(1920 * 1080);
    std::uint32_t value = 0x12345678;
    for (int pixel = 0; pixel < 1920 * 1080; ++pixel) {
        value = value * 1664525u + 1013904223u;
        image.pixels.push_back(value);
    }
    return image;
}

void BM_ReduceFullHdScreen(benchmark::State& state) {
    const ScreenImage image = Desktop();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReduceScreen(image));
    }
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(BM_ReduceFullHdScreen)->Unit(benchmark::kMillisecond);

void BM_KeyColoursOfAFullGrid(benchmark::State& state) {
    const ScreenGrid grid = ReduceScreen(Desktop());
    for (auto _ : state) {
        benchmark::DoNotOptimize(KeyColoursFromScreen(grid, 32, 8));
    }
}
BENCHMARK(BM_KeyColoursOfAFullGrid);

} // namespace
