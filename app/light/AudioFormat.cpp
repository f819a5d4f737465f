/*
 * Converts interleaved capture data, in any of the wave formats the system reports, into 16-bit
 * integers or floats in [-1, 1]. KindOf maps a format to one of the sample layouts ReadSample can
 * decode. EachSample checks the buffer against the format and walks it frame by frame, handing
 * each sample's address and kind to a callback. ToPcm16 and ToFloat collect what the callback
 * produces and return empty vectors when that check fails.
 */
#include "app/light/AudioFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

enum class SampleKind { Float32, Int8, Int16, Int24, Int32, Unknown };

SampleKind KindOf(const AudioFormat& format) {
    if (format.IsFloat()) {
        // Float data is read only at 32 bits; any other float width counts as unreadable.
        return format.bitsPerSample == 32 ? SampleKind::Float32 : SampleKind::Unknown;
    }
    if (format.tag != AudioFormat::kPcmTag && format.tag != AudioFormat::kExtensibleTag) {
        return SampleKind::Unknown;
    }
    switch (format.bitsPerSample) {
    case 8:
        return SampleKind::Int8;
    case 16:
        return SampleKind::Int16;
    case 24:
        return SampleKind::Int24;
    case 32:
        return SampleKind::Int32;
    default:
        return SampleKind::Unknown;
    }
}

// One sample as a float in [-1, 1]; `p` points at its first (least significant) byte.
float ReadSample(const std::uint8_t* p, SampleKind kind) {
    switch (kind) {
    case SampleKind::Float32: {
        float value;
        std::memcpy(&value, p, sizeof value);
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    case SampleKind::Int8:
        // Eight-bit samples are unsigned around 128: byte 0 gives -1, 128 gives 0 and 255 gives
        // 127/128.
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case SampleKind::Int16:
        return static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0f;
    case SampleKind::Int24:
        // The three bytes go into the top of a 32-bit word so that the sign lands in bit 31. For
        // example, bytes 00 00 80 give 0x80000000, which becomes -1 after the division by 2^31.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                         static_cast<std::uint32_t>(p[1]) << 16 |
                                         static_cast<std::uint32_t>(p[2]) << 24) /
               2147483648.0f;
    case SampleKind::Int32: {
        std::int32_t value;
        std::memcpy(&value, p, sizeof value);
        return static_cast<float>(value / 2147483648.0);
    }
    case SampleKind::Unknown:
        break;
    }
    return 0.0f;
}

// Calls `take(p)` for each of the frames × channels samples; false when the data cannot hold
// them or the format is not one we read.
template <typename Take>
bool EachSample(std::span<const std::uint8_t> bytes, std::uint32_t frames,
                const AudioFormat& format, Take take) {
    const SampleKind kind = KindOf(format);
    const std::size_t sampleBytes = format.bitsPerSample / 8;
    // The order of these tests matters. With a known kind and at least one channel, blockAlign is
    // at least one byte, so the division in the last test cannot be by zero.
    if (kind == SampleKind::Unknown || format.channels == 0 ||
        format.blockAlign < format.channels * sampleBytes ||
        bytes.size() / format.blockAlign < frames) {
        return false;
    }
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        // Frames are blockAlign bytes apart, and any bytes in a frame past channels × sample size
        // are skipped.
        const std::uint8_t* p = bytes.data() + std::size_t{frame} * format.blockAlign;
        for (int channel = 0; channel < format.channels; ++channel) {
            take(p + channel * sampleBytes, kind);
        }
    }
    return true;
}

} // namespace

bool AudioFormat::IsFloat() const {
    return tag == kFloatTag || (tag == kExtensibleTag && floatSubFormat);
}

AudioFormat CapturePcmFormat(const AudioFormat& mix) {
    AudioFormat pcm = mix;
    if (pcm.tag == AudioFormat::kFloatTag) {
        pcm.tag = AudioFormat::kPcmTag;
    }
    if (pcm.tag == AudioFormat::kExtensibleTag) {
        // An integer mix of 24 or 32 bits keeps no more valid bits than the 16 it becomes.
        pcm.floatSubFormat = false;
        pcm.validBits = 16;
    }
    pcm.bitsPerSample = 16;
    // Example: a stereo 48000 Hz mix gives blockAlign 4 and 192000 bytes per second.
    pcm.blockAlign = static_cast<std::uint16_t>(pcm.channels * 2);
    pcm.bytesPerSecond = pcm.blockAlign * pcm.samplesPerSecond;
    return pcm;
}

std::vector<std::int16_t> ToPcm16(std::span<const std::uint8_t> bytes, std::uint32_t frames,
                                  const AudioFormat& format) {
    std::vector<std::int16_t> samples;
    samples.reserve(std::size_t{frames} * format.channels);
    const bool read =
        EachSample(bytes, frames, format, [&](const std::uint8_t* p, SampleKind kind) {
            // 16-bit input is copied bit for bit, skipping the trip through float.
            if (kind == SampleKind::Int16) {
                samples.push_back(static_cast<std::int16_t>(p[0] | p[1] << 8));
            } else {
                const float value = ReadSample(p, kind);
                // Scaling by 32768 maps -1 to -32768; +1 gives 32768, which the clamp lowers to
                // 32767.
                samples.push_back(static_cast<std::int16_t>(
                    std::clamp(std::lround(value * 32768.0f), -32768L, 32767L)));
            }
        });
    if (!read) {
        samples.clear();
    }
    return samples;
}

std::vector<float> ToFloat(std::span<const std::uint8_t> bytes, std::uint32_t frames,
                           const AudioFormat& format) {
    std::vector<float> samples;
    samples.reserve(std::size_t{frames} * format.channels);
    if (!EachSample(bytes, frames, format, [&](const std::uint8_t* p, SampleKind kind) {
            samples.push_back(ReadSample(p, kind));
        })) {
        samples.clear();
    }
    return samples;
}
