#include "app/light/Spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

struct Tone {
    int bin;      // turns in the 512 values of the history
    float cosine; // amplitude of the cosine term
    float sine;   // amplitude of the sine term
};

HistorySnapshot Tones(std::initializer_list<Tone> tones) {
    HistorySnapshot history{};
    for (int n = 0; n < kHistoryLength; ++n) {
        for (const Tone& tone : tones) {
            const double angle = 2.0 * std::numbers::pi * tone.bin * n / kHistoryLength;
            history[n] +=
                static_cast<float>(tone.cosine * std::cos(angle) + tone.sine * std::sin(angle));
        }
    }
    return history;
}

// Worked out by hand from the tones' amplitudes: a tone of amplitude a at bin k gives a / 2 in
// its bin's real (cosine) or imaginary (sine) value, weighted by 0.04 + 0.5 i / 256 at that
// value's place i; band 0 reads bin 1 in place of the constant offset.
TEST(SpectrumTest, KnownTonesGiveTheirBandsExactLevels) {
    const HistorySnapshot history = Tones({{1, 45.0f, 0.0f},
                                           {10, 24.0f, 0.0f},
                                           {25, 4.0f, 3.0f},
                                           {40, 0.0f, 6.0f},
                                           {63, 800.0f, 0.0f}});
    struct Expected {
        int band;
        float level;
    };
    const Expected expected[] = {{0, 0.8078176f},  {1, 0.9071523f},  {10, 0.8631472f},
                                 {25, 0.1014914f}, {40, 0.4429607f}, {63, 1.0f}};

    Spectrum spectrum;
    Bands levels{};
    spectrum.Levels(history, MakeWindowTable(WindowKind::None), levels);
    for (int k = 0; k < kBandCount; ++k) {
        float wanted = 0.0f;
        for (const Expected& e : expected) {
            wanted = e.band == k ? e.level : wanted;
        }
        EXPECT_NEAR(levels[k], wanted, 1e-4) << "band " << k;
    }
}

} // namespace
