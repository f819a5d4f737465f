#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A capture stream's sample format, as the system's wave format record describes it.
struct AudioFormat {
    static constexpr std::uint16_t kPcmTag = 1;
    static constexpr std::uint16_t kFloatTag = 3;
    static constexpr std::uint16_t kExtensibleTag = 0xFFFE;

    std::uint16_t tag = kPcmTag;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t bytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    // The extensible form's valid bits per sample and sub-format (float or integer PCM).
    std::uint16_t validBits = 0;
    bool floatSubFormat = false;

    // True for 32-bit float samples, plain or extensible.
    bool IsFloat() const;
    bool operator==(const AudioFormat&) const = default;
};

// The format the music level reads: the same channels and rate as 16-bit integer PCM.
AudioFormat CapturePcmFormat(const AudioFormat& mix);

// The samples of `frames` frames in `bytes` (interleaved, in `format`) as 16-bit values,
// frames × channels of them; float samples are limited to [-1, 1] first, non-finite ones
// count as 0. Formats that are neither float nor 8, 16, 24 or 32-bit integer give nothing,
// and so does data shorter than the frames claim.
std::vector<std::int16_t> ToPcm16(std::span<const std::uint8_t> bytes, std::uint32_t frames,
                                  const AudioFormat& format);
// The same samples as floats in [-1, 1].
std::vector<float> ToFloat(std::span<const std::uint8_t> bytes, std::uint32_t frames,
                           const AudioFormat& format);
