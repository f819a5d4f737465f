/*
 * Smooths the spectrum's columns in place either in equal blocks, each taking its mean, or with a
 * moving window built from prefix sums. SmoothColumns limits the width before either helper sees
 * it, so neither helper ever divides by zero.
 */
#include "app/light/ColumnSmoothing.h"

#include <algorithm>

namespace {

void SmoothBlocks(Columns& columns, int width) {
    for (int start = 0; start < kImageWidth; start += width) {
        // The last block is cut at the image's edge and averaged over its own column count.
        const int end = std::min(start + width, kImageWidth);
        float sum = 0.0f;
        for (int x = start; x < end; ++x) {
            sum += columns[x];
        }
        std::fill(columns.begin() + start, columns.begin() + end, sum / (end - start));
    }
}

void SmoothMoving(Columns& columns, int radius) {
    // Running sums keep the cost the same whatever the radius.
    std::array<double, kImageWidth + 1> prefix{};
    for (int x = 0; x < kImageWidth; ++x) {
        prefix[x + 1] = prefix[x] + columns[x];
    }
    for (int x = 0; x < kImageWidth; ++x) {
        // Near the edges the window is cut, so the mean divides by the columns actually inside it:
        // radius 2 at x = 0 averages columns 0..2 over 3.
        const int first = std::max(x - radius, 0);
        const int last = std::min(x + radius, kImageWidth - 1);
        columns[x] = static_cast<float>((prefix[last + 1] - prefix[first]) / (last - first + 1));
    }
}

} // namespace

void SmoothColumns(Columns& columns, int mode, int width) {
    switch (mode) {
    case static_cast<int>(SmoothingMode::Blocks):
        SmoothBlocks(columns, std::clamp(width, 1, kImageWidth));
        break;
    case static_cast<int>(SmoothingMode::Moving):
        SmoothMoving(columns, std::clamp(width, 0, kImageWidth));
        break;
    default:
        break;
    }
}
