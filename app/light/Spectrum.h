#pragma once

#include "app/light/SampleHistory.h"
#include "app/light/VisualizerImage.h"
#include "app/light/WindowTables.h"

#include <kissfft/kiss_fftr.h>

#include <array>

// The level each band rises to for the sound in the history: the 64 lowest bins of a 512-point
// real FFT, weighted so the treble is not drowned by the bass, on a compressed scale.
class Spectrum {
public:
    Spectrum();
    ~Spectrum();
    Spectrum(const Spectrum&) = delete;
    Spectrum& operator=(const Spectrum&) = delete;

    // `window` applies to the older half of the history. Levels are in [0, 1].
    void Levels(const HistorySnapshot& history, const WindowTable& window, Bands& levels);

private:
    kiss_fftr_cfg m_fft;
    HistorySnapshot m_input{};
    std::array<kiss_fft_cpx, kHistoryLength / 2 + 1> m_bins{};
};
