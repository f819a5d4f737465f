#include "app/light/Spectrum.h"

#include <algorithm>
#include <cmath>

namespace {

// Re and im of bins 0 to 127 side by side: the values the weighting below counts in.
constexpr int kWeightedValues = 256;
using PackedBins = std::array<float, kWeightedValues>;

float Level(float re, float im) {
    const float magnitude = std::sqrt(re * re + im * im);
    const float level = 0.5f * std::log10(1.1f * magnitude) + 0.9f * magnitude;
    // Silence gives -inf; anything not above 0 is no level at all.
    if (!(level > 0.0f)) {
        return 0.0f;
    }
    return std::min(level, 1.0f);
}

} // namespace

Spectrum::Spectrum() : m_fft(kiss_fftr_alloc(kHistoryLength, 0, nullptr, nullptr)) {}

Spectrum::~Spectrum() { kiss_fftr_free(m_fft); }

void Spectrum::Levels(const HistorySnapshot& history, const WindowTable& window, Bands& levels) {
    m_input = history;
    for (int i = 0; i < kWindowLength; ++i) {
        m_input[i] *= window[i];
    }
    kiss_fftr(m_fft, m_input.data(), m_bins.data());

    // A real input has no imaginary part at bin 0, so its place holds 0.
    PackedBins packed;
    constexpr float kScale = 1.0f / kHistoryLength;
    for (int k = 0; k < kWeightedValues / 2; ++k) {
        packed[2 * k] = m_bins[k].r * kScale;
        packed[2 * k + 1] = m_bins[k].i * kScale;
    }
    // The first bin's neighbour stands in for the constant offset, which says nothing of sound.
    packed[0] = packed[2];
    for (int i = 0; i < kWeightedValues; ++i) {
        packed[i] *= 0.04f + 0.5f * static_cast<float>(i) / kWeightedValues;
    }
    for (int k = 0; k < kBandCount; ++k) {
        levels[k] = Level(packed[2 * k], packed[2 * k + 1]);
    }
}
