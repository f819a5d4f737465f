#pragma once

#include <array>
#include <cstdint>

// The spectrum image the keys are sampled from: columns are frequencies (low at the left), rows
// are heights (row 0 at the top), pixels are 0x00BBGGRR.
constexpr int kImageWidth = 256;
constexpr int kImageHeight = 64;
using VisualizerImage = std::array<std::uint32_t, kImageWidth * kImageHeight>;

// The spectrum's bands, and the image columns they are spread over, as levels in [0, 1].
constexpr int kBandCount = 64;
constexpr int kColumnsPerBand = kImageWidth / kBandCount;
using Bands = std::array<float, kBandCount>;
using Columns = std::array<float, kImageWidth>;
