#pragma once

#include <chrono>

// The screen sampler's waits. Grabbing the desktop is costly (tens of ms under Wine), so the
// sampler never runs flat out: at most 30 samples a second, and never more than a tenth of a
// core of its own.

// Between checks while the screen light is off or the lighting tab is not shown.
constexpr std::chrono::milliseconds kScreenIdleWait{1000};
// After a grab that failed: the desktop may be locked or switching modes.
constexpr std::chrono::milliseconds kScreenRetryWait{1000};
// A thirtieth of a second, rounded up.
constexpr std::chrono::microseconds kScreenSamplePeriod{33'334};

// The wait after a sample that took `took`: the rest of the period, and at least nine times
// the sample's own time.
std::chrono::microseconds PauseAfterSample(std::chrono::microseconds took);
