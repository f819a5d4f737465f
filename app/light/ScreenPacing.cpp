/*
 * Computes the pause after a sample: a 2 ms grab waits 31.334 ms, a 5 ms grab 45 ms.
 */
#include "app/light/ScreenPacing.h"

#include <algorithm>

std::chrono::microseconds PauseAfterSample(std::chrono::microseconds took) {
    const auto spent = std::max(took, std::chrono::microseconds::zero());
    return std::max(kScreenSamplePeriod - spent, 9 * spent);
}
