#include "app/light/ColumnSmoothing.h"

#include <gtest/gtest.h>

namespace {

Columns Ramp() {
    Columns columns;
    for (int x = 0; x < kImageWidth; ++x) {
        columns[x] = static_cast<float>(x);
    }
    return columns;
}

struct SmoothedPoint {
    int mode;
    int width;
    int x;
    float value; // of the ramp 0, 1, ... 255 after smoothing
};

TEST(ColumnSmoothingTest, RampAtSamplePoints) {
    const SmoothedPoint points[] = {
        // Blocks: each column takes its block's mean; the last block may be short.
        {0, 8, 0, 3.5f},
        {0, 8, 7, 3.5f},
        {0, 8, 8, 11.5f},
        {0, 8, 255, 251.5f},
        {0, 10, 249, 244.5f},
        {0, 10, 250, 252.5f},
        {0, 1, 77, 77.0f},
        {0, 0, 77, 77.0f},
        {0, -4, 77, 77.0f},
        {0, 1000, 3, 127.5f},
        // Moving: the mean within the radius, fewer columns at the ends.
        {1, 2, 100, 100.0f},
        {1, 2, 0, 1.0f},
        {1, 2, 1, 1.5f},
        {1, 2, 255, 254.0f},
        {1, 0, 77, 77.0f},
        {1, -4, 77, 77.0f},
        {1, 1000, 3, 127.5f},
        // No such mode.
        {2, 8, 3, 3.0f},
        {-1, 8, 3, 3.0f},
    };
    for (const SmoothedPoint& point : points) {
        Columns columns = Ramp();
        SmoothColumns(columns, point.mode, point.width);
        EXPECT_NEAR(columns[point.x], point.value, 1e-3)
            << "mode " << point.mode << " width " << point.width << " column " << point.x;
    }
}

TEST(ColumnSmoothingTest, MovingMeanSpreadsAPeakEvenly) {
    Columns columns{};
    columns[100] = 1.0f;
    SmoothColumns(columns, 1, 3);
    for (int x = 95; x <= 105; ++x) {
        EXPECT_NEAR(columns[x], x >= 97 && x <= 103 ? 1.0f / 7 : 0.0f, 1e-6) << "column " << x;
    }
}

} // namespace
