/*
 * Checks that ToAudioFormat reads a Windows wave-format record into AudioFormat. It tells float
 * from integer samples, both by the extensible record's subformat and by the plain float tag. It
 * also checks that ToPcm16 turns one frame of either kind into 16-bit samples.
 */
#include "app/light/WaveFormat.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
constexpr GUID kFloatSubFormat = {
    0x00000003, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr GUID kPcmSubFormat = {
    0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// Builds a stereo 44100 Hz extensible record around the given container size, valid bits and
// subformat. Block align and byte rate follow from the bits: 32 bits gives 2·32/8 = 8 bytes per
// frame and 44100·8 = 352800 bytes per second.
WAVEFORMATEXTENSIBLE Extensible(WORD bits, WORD validBits, const GUID& subFormat) {
    WAVEFORMATEXTENSIBLE wave = {};
    wave.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    wave.Format.nChannels = 2;
    wave.Format.nSamplesPerSec = 44100;
    wave.Format.nBlockAlign = static_cast<WORD>(2 * bits / 8);
    wave.Format.nAvgBytesPerSec = 44100 * wave.Format.nBlockAlign;
    wave.Format.wBitsPerSample = bits;
    // cbSize counts the bytes that follow the base record, here the extensible part.
    wave.Format.cbSize = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
    wave.Samples.wValidBitsPerSample = validBits;
    wave.dwChannelMask = SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT;
    wave.SubFormat = subFormat;
    return wave;
}
} // namespace

// The mix format of Wine with PulseAudio, and of most Windows systems.
TEST(WaveFormatTest, TheExtensibleFloatMixIsReadAsFloat) {
    const WAVEFORMATEXTENSIBLE wave = Extensible(32, 32, kFloatSubFormat);
    const AudioFormat format = ToAudioFormat(wave.Format);
    EXPECT_EQ(format.tag, AudioFormat::kExtensibleTag);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.samplesPerSecond, 44100u);
    EXPECT_EQ(format.bytesPerSecond, 352800u);
    EXPECT_EQ(format.blockAlign, 8);
    EXPECT_EQ(format.bitsPerSample, 32);
    EXPECT_EQ(format.validBits, 32);
    EXPECT_TRUE(format.IsFloat());

    const float half[2] = {0.5f, -0.5f};
    std::uint8_t bytes[sizeof half];
    std::memcpy(bytes, half, sizeof half);
    // One stereo frame gives two samples, and 0.5 scales to 0.5·32768 = 16384.
    EXPECT_EQ(ToPcm16(bytes, 1, format), (std::vector<std::int16_t>{16384, -16384}));
}

TEST(WaveFormatTest, AnExtensibleIntegerMixIsNotFloat) {
    // A 32-bit container with 24 valid bits, under the integer subformat.
    const WAVEFORMATEXTENSIBLE wave = Extensible(32, 24, kPcmSubFormat);
    const AudioFormat format = ToAudioFormat(wave.Format);
    EXPECT_EQ(format.validBits, 24);
    EXPECT_FALSE(format.IsFloat());

    const std::int32_t half[2] = {0x40000000, -0x40000000};
    std::uint8_t bytes[sizeof half];
    std::memcpy(bytes, half, sizeof half);
    // 16384 equals 0x40000000 >> 16, the top half of the 32-bit container. Marking only 24 bits
    // valid does not change the scale.
    EXPECT_EQ(ToPcm16(bytes, 1, format), (std::vector<std::int16_t>{16384, -16384}));
}

TEST(WaveFormatTest, APlainFloatRecordIsFloat) {
    WAVEFORMATEX wave = {};
    wave.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    wave.nChannels = 1;
    wave.nSamplesPerSec = 48000;
    wave.nAvgBytesPerSec = 192000;
    wave.nBlockAlign = 4;
    wave.wBitsPerSample = 32;
    // This record has no extension and no subformat: the tag alone marks it as float.
    const AudioFormat format = ToAudioFormat(wave);
    EXPECT_EQ(format.tag, AudioFormat::kFloatTag);
    EXPECT_TRUE(format.IsFloat());
}
