#include "app/light/MusicLevel.h"

#include <cstdlib>

namespace {
constexpr std::size_t kSampleFromEnd = 10;
}

int BlockLevel(std::span<const std::int16_t> samples) {
    if (samples.size() < kSampleFromEnd) {
        return 0;
    }
    // Widened first: the magnitude of -32768 does not fit 16 bits.
    const int sample = samples[samples.size() - kSampleFromEnd];
    return std::abs(sample) >> 8;
}
