/*
 * Averages a 0x00RRGGBB image down to the 18 × 6 screen grid. Column edges are computed once, row
 * edges once per grid row. Each grid row's pixels are summed line by line into per-column channel
 * sums, and each sum is then divided by its box's pixel count.
 */
#include "app/light/ScreenReduction.h"

#include <algorithm>
#include <cstddef>

namespace {

// Where box `index` of `count` boxes starts along `length` pixels.
int BoxStart(int index, int length, int count) {
    // The 64-bit product keeps index × length from overflowing int; for example, column 1 of 1920
    // pixels starts at 1920 / 18 = 106.
    return static_cast<int>(static_cast<std::int64_t>(index) * length / count);
}

struct ChannelSums {
    std::uint64_t red = 0;
    std::uint64_t green = 0;
    std::uint64_t blue = 0;

    void Add(std::uint32_t pixel) {
        red += pixel >> 16 & 0xFF;
        green += pixel >> 8 & 0xFF;
        blue += pixel & 0xFF;
    }
    std::uint32_t Mean(std::uint64_t count) const {
        const auto mean = [count](std::uint64_t sum) {
            // Adding half the count before dividing rounds to nearest: a sum of 5 over 2 pixels
            // gives 3.
            return static_cast<std::uint32_t>((sum + count / 2) / count);
        };
        return mean(red) << 16 | mean(green) << 8 | mean(blue);
    }
};

} // namespace

ScreenGrid ReduceScreen(const ScreenImage& image) {
    ScreenGrid grid{};
    const int width = image.width;
    const int height = image.height;
    if (width <= 0 || height <= 0 ||
        image.pixels.size() / static_cast<std::size_t>(width) < static_cast<std::size_t>(height)) {
        return grid;
    }
    std::array<int, kScreenGridColumns> left{};
    std::array<int, kScreenGridColumns> right{};
    for (int column = 0; column < kScreenGridColumns; ++column) {
        left[column] = BoxStart(column, width, kScreenGridColumns);
        // The max keeps every box at least one pixel wide and never past the width: at width 9,
        // columns 0 and 1 both read only pixel 0.
        right[column] = std::max(BoxStart(column + 1, width, kScreenGridColumns), left[column] + 1);
    }
    for (int row = 0; row < kScreenGridRows; ++row) {
        const int top = BoxStart(row, height, kScreenGridRows);
        const int bottom = std::max(BoxStart(row + 1, height, kScreenGridRows), top + 1);
        std::array<ChannelSums, kScreenGridColumns> sums{};
        for (int y = top; y < bottom; ++y) {
            const std::uint32_t* line = image.pixels.data() + static_cast<std::size_t>(y) * width;
            for (int column = 0; column < kScreenGridColumns; ++column) {
                for (int x = left[column]; x < right[column]; ++x) {
                    sums[column].Add(line[x]);
                }
            }
        }
        for (int column = 0; column < kScreenGridColumns; ++column) {
            // The count is the exact number of pixels summed for this box, and is at least 1, so
            // Mean never divides by zero.
            const auto count = static_cast<std::uint64_t>(right[column] - left[column]) *
                               static_cast<std::uint64_t>(bottom - top);
            grid[row * kScreenGridColumns + column] = sums[column].Mean(count);
        }
    }
    return grid;
}
