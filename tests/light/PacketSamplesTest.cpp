/*
 * Checks AddPacketSamples, which down-mixes each frame of a capture packet to one sample and
 * pushes it onto a SampleHistory. Each sample is the mean of the frame's channels times twice the
 * scale: a mono 0.1 at scale 270 gives 54, and stereo 0.5 and 0.1 give 0.3 × 540 = 162. Silent
 * packets push zeros, non-finite values become zero, and a packet with fewer bytes than its frames
 * need pushes nothing.
 */
#include "app/light/PacketSamples.h"
#include "tests/light/FakeAudioSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// A value no packet here produces, so a sample still holding it was not written by the packet.
constexpr float kMarker = -7.0f;

// A history full of markers, so what a packet added is told apart from what was there.
SampleHistory MarkedHistory() {
    SampleHistory history;
    for (int i = 0; i < kHistoryLength; ++i) {
        history.Push(kMarker);
    }
    return history;
}

// The newest `count` samples, oldest first, and the one before them.
std::vector<float> Newest(const SampleHistory& history, int count) {
    HistorySnapshot snapshot;
    history.CopyTo(snapshot);
    // Returns count + 1 values: the oldest one must still be a marker, which shows the packet
    // added exactly its frames and no more.
    return std::vector<float>(snapshot.end() - count - 1, snapshot.end());
}

void ExpectNewest(const SampleHistory& history, const std::vector<float>& expected) {
    // The expected list starts with that marker, so one fewer sample is asked of Newest.
    const std::vector<float> newest = Newest(history, static_cast<int>(expected.size()) - 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(newest[i], expected[i], 1e-3) << "sample " << i;
    }
}

TEST(PacketSamplesTest, MonoPacketGivesOneSamplePerFrame) {
    for (const int frames : {1, 2, 5, 7}) {
        std::vector<float> values;
        for (int i = 0; i < frames; ++i) {
            values.push_back(0.1f * static_cast<float>(i + 1));
        }
        SampleHistory history = MarkedHistory();
        AddPacketSamples(FloatFormat(1), FloatPacket(values, 1), 270, history);

        const std::vector<float> newest = Newest(history, frames);
        EXPECT_EQ(newest[0], kMarker) << frames << " frames";
        for (int i = 0; i < frames; ++i) {
            EXPECT_NEAR(newest[i + 1], values[i] * 2 * 270, 1e-3) << frames << " frames";
        }
    }
}

TEST(PacketSamplesTest, FramesAreDownMixedToTheirMean) {
    const float stereo[] = {0.5f, 0.1f, -0.2f, -0.4f};
    SampleHistory history = MarkedHistory();
    AddPacketSamples(FloatFormat(2), FloatPacket(stereo, 2), 270, history);
    ExpectNewest(history, {kMarker, 162.0f, -162.0f});

    // Six channels, half of them 1, average 0.5: 0.5 × 2 × 100 = 100.
    const float sixChannels[] = {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f};
    history = MarkedHistory();
    AddPacketSamples(FloatFormat(6), FloatPacket(sixChannels, 6), 100, history);
    ExpectNewest(history, {kMarker, 100.0f});
}

TEST(PacketSamplesTest, IntegerSamplesAreReadInTheirOwnFormat) {
    AudioFormat pcm;
    pcm.channels = 2;
    pcm.bitsPerSample = 16;
    pcm.blockAlign = 4;
    AudioSource::Packet packet;
    packet.frames = 1;
    packet.bytes = {0x00, 0x40, 0x00, 0x00}; // 16384 and 0: 0.5 and 0
    SampleHistory history = MarkedHistory();
    AddPacketSamples(pcm, packet, 270, history);
    // (0.5 + 0) / 2 × 2 × 270 = 135, the same rule as for float samples.
    ExpectNewest(history, {kMarker, 135.0f});
}

TEST(PacketSamplesTest, SilentPacketAddsSilenceWhateverItsBytes) {
    const float loud[] = {1.0f, 1.0f, 1.0f};
    AudioSource::Packet packet = FloatPacket(loud, 1);
    packet.silent = true;
    SampleHistory history = MarkedHistory();
    AddPacketSamples(FloatFormat(1), packet, 270, history);
    ExpectNewest(history, {kMarker, 0.0f, 0.0f, 0.0f});
}

TEST(PacketSamplesTest, PacketShorterThanItsFramesAddsNothing) {
    const float values[] = {0.5f, 0.5f};
    AudioSource::Packet packet = FloatPacket(values, 1);
    // The bytes hold two frames but three are claimed.
    packet.frames = 3;
    SampleHistory history = MarkedHistory();
    AddPacketSamples(FloatFormat(1), packet, 270, history);
    ExpectNewest(history, {kMarker});
}

TEST(PacketSamplesTest, NonFiniteValuesBecomeSilence) {
    const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), 0.25f};
    SampleHistory history = MarkedHistory();
    AddPacketSamples(FloatFormat(1), FloatPacket(values, 1), 270, history);
    ExpectNewest(history, {kMarker, 0.0f, 0.0f, 135.0f});
}

} // namespace
