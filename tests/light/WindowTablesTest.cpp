/*
 * Checks the window tables at sample points, including settings 7 and -1.
 */
#include "app/light/WindowTables.h"

#include <gtest/gtest.h>

namespace {

struct WindowPoint {
    int window;
    int index;
    float value;
};

TEST(WindowTablesTest, TablesTakeTheirShapeAtSamplePoints) {
    const WindowPoint points[] = {
        {0, 0, 1.0f},    {0, 200, 1.0f}, {1, 0, 0.0f},    {1, 64, 0.5f},
        {1, 128, 1.0f},  {1, 192, 0.5f}, {2, 0, 0.08f},   {2, 64, 0.54f},
        {2, 128, 1.0f},  {3, 0, 0.0f},   {3, 64, 0.34f},  {3, 128, 1.0f},
        {3, 192, 0.34f}, {7, 0, 1.0f},   {-1, 128, 1.0f}, {1, 32, 0.1464466f},
    };
    const WindowTables tables;
    for (const WindowPoint& point : points) {
        // Each value is checked to within 1e-5. For example, 0.1464466 at index 32 of window 1 is
        // 0.5·(1 − cos(2π·32/256)).
        EXPECT_NEAR(tables.ForSetting(point.window)[point.index], point.value, 1e-5)
            << "window " << point.window << " at " << point.index;
    }
}

} // namespace
