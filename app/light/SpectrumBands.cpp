/*
 * Does the per-frame band arithmetic: decaying peaks, spreading bands over image columns and
 * easing the shown columns towards them. Every stored value is held to [0, 1], and NaN or infinity
 * becomes 0.
 */
#include "app/light/SpectrumBands.h"

#include <algorithm>
#include <cmath>

namespace {

float Level(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

} // namespace

void UpdateBands(Bands& bands, const Bands& levels, int decayPercent) {
    const float kept = static_cast<float>(std::clamp(decayPercent, 0, 100)) / 100.0f;
    for (int k = 0; k < kBandCount; ++k) {
        // With decay 90, a band at 0.8 and a new level of 0.5 becomes max(0.72, 0.5) = 0.72.
        bands[k] = std::max(Level(bands[k] * kept), Level(levels[k]));
    }
}

void SpreadBands(const Bands& bands, Columns& columns) {
    for (int x = 0; x < kImageWidth; ++x) {
        columns[x] = bands[x / kColumnsPerBand];
    }
}

void FollowColumns(Columns& shown, const Columns& target, float follow) {
    // A non-finite follow jumps straight to the target.
    const float step = std::isfinite(follow) ? std::clamp(follow, 0.0f, 1.0f) : 1.0f;
    for (int x = 0; x < kImageWidth; ++x) {
        shown[x] = Level(shown[x] + (target[x] - shown[x]) * step);
    }
}
