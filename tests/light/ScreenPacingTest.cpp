/*
 * Checks that the pause after a screen sample is the larger of 33 334 µs minus the sample's time
 * and nine times that time.
 */
#include "app/light/ScreenPacing.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenPacing, WaitsOutTheRestOfAThirtiethAndNineTimesTheSample) {
    using std::chrono::microseconds;
    struct Case {
        long long took;
        long long pause;
    };
    // At 3 333 µs the remainder, 30 001, still wins; at 3 334 µs nine times, 30 006, does.
    for (const Case& c :
         {Case{0, 33'334}, Case{3'000, 30'334}, Case{3'333, 30'001}, Case{3'334, 30'006},
          Case{10'000, 90'000}, Case{29'000, 261'000}, Case{50'000, 450'000}}) {
        EXPECT_EQ(PauseAfterSample(microseconds(c.took)), microseconds(c.pause)) << c.took;
    }
}

} // namespace
