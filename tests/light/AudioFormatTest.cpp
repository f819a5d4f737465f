/*
 * Checks the sample-format helpers through table-driven gtest cases. CapturePcmFormat must turn
 * any mix format into 16-bit integer PCM with the same channels and rate. ToPcm16 and ToFloat must
 * decode packet bytes of each supported encoding, and BlockLevel must report the level of one
 * sample of a block. Format builds each AudioFormat at 44100 Hz with matching block and byte
 * rates, while Bytes and Bytes24 lay samples out as a capture buffer holds them. Each case's name
 * becomes its test name through the lambda given to INSTANTIATE_TEST_SUITE_P.
 */
#include "app/light/AudioFormat.h"
#include "app/light/MusicLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Builds a format from a tag, a channel count and a sample width, with derived sizes; only the
// extensible-tag cases pass floatSub and validBits.
AudioFormat Format(std::uint16_t tag, std::uint16_t channels, std::uint16_t bits,
                   bool floatSub = false, std::uint16_t validBits = 0) {
    AudioFormat format;
    format.tag = tag;
    format.channels = channels;
    format.samplesPerSecond = 44100;
    format.bitsPerSample = bits;
    // For example, 2 channels of 32 bits give blockAlign 8 and bytesPerSecond 8 * 44100 = 352800.
    format.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    format.bytesPerSecond = format.blockAlign * 44100u;
    format.floatSubFormat = floatSub;
    format.validBits = validBits;
    return format;
}

// Copies the values in the machine's byte order, so each sample appears exactly as a buffer of
// that type would hold it.
template <typename T> std::vector<std::uint8_t> Bytes(const std::vector<T>& values) {
    std::vector<std::uint8_t> bytes(values.size() * sizeof(T));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// Packs the low three bytes of each value, least significant first. For example, -0x800000 gives
// 00 00 80 and 0x000100 gives 00 01 00, so the sign lives in the top byte.
std::vector<std::uint8_t> Bytes24(const std::vector<std::int32_t>& values) {
    std::vector<std::uint8_t> bytes;
    for (std::int32_t v : values) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        bytes.push_back(static_cast<std::uint8_t>(v >> 16));
    }
    return bytes;
}

struct CaptureFormatCase {
    const char* name;
    AudioFormat mix;
    std::uint16_t tag;
    bool floatSub;
    std::uint16_t validBits;
};

class CaptureFormatTest : public ::testing::TestWithParam<CaptureFormatCase> {};

// Whatever the mix format, the result must be 16-bit integer PCM with the same channels and rate,
// and its sizes recomputed for two bytes per sample; 2 channels at 44100 Hz give blockAlign 4 and
// 176400 bytes per second.
TEST_P(CaptureFormatTest, BecomesSixteenBitPcm) {
    const CaptureFormatCase& c = GetParam();
    const AudioFormat pcm = CapturePcmFormat(c.mix);
    EXPECT_EQ(pcm.tag, c.tag);
    EXPECT_EQ(pcm.floatSubFormat, c.floatSub);
    EXPECT_EQ(pcm.validBits, c.validBits);
    EXPECT_EQ(pcm.bitsPerSample, 16);
    EXPECT_EQ(pcm.channels, c.mix.channels);
    EXPECT_EQ(pcm.samplesPerSecond, c.mix.samplesPerSecond);
    EXPECT_EQ(pcm.blockAlign, c.mix.channels * 2);
    EXPECT_EQ(pcm.bytesPerSecond, c.mix.channels * 2u * c.mix.samplesPerSecond);
    EXPECT_FALSE(pcm.IsFloat());
}

// A plain float tag becomes the plain PCM tag. Extensible formats keep their tag, with the float
// subformat cleared and validBits set to 16, and 16-bit PCM passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureFormatTest,
    ::testing::Values(CaptureFormatCase{"float", Format(AudioFormat::kFloatTag, 2, 32),
                                        AudioFormat::kPcmTag, false, 0},
                      CaptureFormatCase{"extensibleFloat",
                                        Format(AudioFormat::kExtensibleTag, 2, 32, true, 32),
                                        AudioFormat::kExtensibleTag, false, 16},
                      CaptureFormatCase{"extensibleInt32",
                                        Format(AudioFormat::kExtensibleTag, 6, 32, false, 24),
                                        AudioFormat::kExtensibleTag, false, 16},
                      CaptureFormatCase{"pcm16", Format(AudioFormat::kPcmTag, 1, 16),
                                        AudioFormat::kPcmTag, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ConversionCase {
    const char* name;
    AudioFormat format;
    std::vector<std::uint8_t> bytes;
    std::uint32_t frames;
    std::vector<std::int16_t> expected;
};

class ToPcm16Test : public ::testing::TestWithParam<ConversionCase> {};

// ToPcm16 decodes c.frames frames of interleaved samples, and an empty result stands for input it
// refuses.
TEST_P(ToPcm16Test, Converts) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(ToPcm16(c.bytes, c.frames, c.format), c.expected);
}

// Non-finite floats are expected to decode to 0 rather than be clamped like 2.0 and -3.0.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Expected values come from scaling to 16 bits. Float 0.5 * 32768 = 16384, and 1.0 clamps to
// 32767. 24-bit 0x7FFFFF keeps its top 16 bits, 0x7FFF. 32-bit 0x40000000 >> 16 = 16384. Unsigned
// 8-bit 0xC0 lies 0x40 above the midpoint 0x80 and becomes 0x4000. Stereo 16-bit needs 8 bytes for
// 2 frames, so 6 bytes give an empty result, as do an unknown tag, 64-bit floats and zero
// channels.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToPcm16Test,
    ::testing::Values(
        ConversionCase{"floatStereo",
                       Format(AudioFormat::kFloatTag, 2, 32),
                       Bytes<float>({0.5f, -0.5f, 1.0f, -1.0f}),
                       2,
                       {16384, -16384, 32767, -32768}},
        ConversionCase{"floatOutOfRangeAndNonFinite",
                       Format(AudioFormat::kFloatTag, 1, 32),
                       Bytes<float>({2.0f, -3.0f, kNaN, kInf}),
                       4,
                       {32767, -32768, 0, 0}},
        ConversionCase{"extensibleFloat",
                       Format(AudioFormat::kExtensibleTag, 1, 32, true, 32),
                       Bytes<float>({0.25f}),
                       1,
                       {8192}},
        ConversionCase{"int16",
                       Format(AudioFormat::kPcmTag, 2, 16),
                       Bytes<std::int16_t>({-32768, 32767, 5, -5}),
                       2,
                       {-32768, 32767, 5, -5}},
        ConversionCase{"int24",
                       Format(AudioFormat::kPcmTag, 1, 24),
                       Bytes24({0x7FFFFF, -0x800000, 0x000100}),
                       3,
                       {32767, -32768, 1}},
        ConversionCase{"int32",
                       Format(AudioFormat::kExtensibleTag, 1, 32, false, 32),
                       Bytes<std::int32_t>({0x40000000, -0x7FFFFFFF - 1}),
                       2,
                       {16384, -32768}},
        ConversionCase{
            "int8", Format(AudioFormat::kPcmTag, 1, 8), {0x80, 0xC0, 0x00}, 3, {0, 16384, -32768}},
        // Only the frames the packet claims are read, even when more bytes follow.
        ConversionCase{"framesCounted",
                       Format(AudioFormat::kPcmTag, 1, 16),
                       Bytes<std::int16_t>({1, 2, 3}),
                       2,
                       {1, 2}},
        ConversionCase{"shorterThanClaimed",
                       Format(AudioFormat::kPcmTag, 2, 16),
                       Bytes<std::int16_t>({1, 2, 3}),
                       2,
                       {}},
        ConversionCase{"unknownTag", Format(2, 1, 16), Bytes<std::int16_t>({1}), 1, {}},
        ConversionCase{"float64",
                       Format(AudioFormat::kFloatTag, 1, 64),
                       std::vector<std::uint8_t>(8),
                       1,
                       {}},
        ConversionCase{"noChannels", Format(AudioFormat::kPcmTag, 0, 16), {}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ToFloat scales 16-bit samples by 1/32768, so 16384 gives 0.5 and -32768 gives -1.0, and all
// three mono frames must come out.
TEST(ToFloatTest, ReadsEverySampleOfAMonoPacket) {
    const AudioFormat mono = Format(AudioFormat::kPcmTag, 1, 16);
    const std::vector<float> samples = ToFloat(Bytes<std::int16_t>({16384, -32768, 0}), 3, mono);
    EXPECT_EQ(samples, (std::vector<float>{0.5f, -1.0f, 0.0f}));
}

struct LevelCase {
    const char* name;
    std::vector<std::int16_t> samples;
    int level;
};

class BlockLevelTest : public ::testing::TestWithParam<LevelCase> {};

// BlockLevel is expected to read only the tenth sample from the end and divide its magnitude by
// 256. So 0x4000 gives 64, -512 gives 2, 255 gives 0 and -32768 gives 128.
TEST_P(BlockLevelTest, IsTheMagnitudeTenFromTheEnd) {
    EXPECT_EQ(BlockLevel(GetParam().samples), GetParam().level);
}

// The filler 1000 would read as level 3, so reading the wrong sample fails the test; with the
// default 12 samples the tested value sits at index 2.
std::vector<std::int16_t> TenFromEnd(std::int16_t value, std::size_t count = 12) {
    std::vector<std::int16_t> samples(count, 1000);
    samples[count - 10] = value;
    return samples;
}

// Nine full-scale samples still give 0, so a block must hold at least ten samples before any is
// measured.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockLevelTest,
    ::testing::Values(LevelCase{"empty", {}, 0},
                      LevelCase{"five", std::vector<std::int16_t>(5, 30000), 0},
                      LevelCase{"nine", std::vector<std::int16_t>(9, 30000), 0},
                      LevelCase{"exactlyTen", TenFromEnd(0x4000, 10), 64},
                      LevelCase{"fullScale", TenFromEnd(32767), 127},
                      LevelCase{"mostNegative", TenFromEnd(-32768), 128},
                      LevelCase{"negative", TenFromEnd(-512), 2},
                      LevelCase{"belowOneStep", TenFromEnd(255), 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
