/*
 * Drives ReopeningCapture over a FakeCapture with explicit times: Maintain opens and reopens the
 * source, and Drain hands waiting packets to a callback while the stream is open. A changed device
 * is closed and reopened in the same Maintain, even during a retry wait. A stream lost while
 * draining is closed, and a failed or lost stream is retried no sooner than a second later. A null
 * source stays closed.
 */
#include "app/light/ReopeningCapture.h"
#include "tests/light/FakeAudioSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = ReopeningCapture::Clock;

class ReopeningCaptureTest : public ::testing::Test {
protected:
    // Every packet's frame count, in the order Drain handed them over.
    std::vector<std::uint32_t> Drain(Clock::time_point now) {
        std::vector<std::uint32_t> frames;
        m_capture.Drain(now, [&](const AudioFormat& format, const AudioSource::Packet& packet) {
            EXPECT_EQ(format.channels, 2);
            frames.push_back(packet.frames);
        });
        return frames;
    }
    void QueuePacket(std::uint32_t frames) {
        AudioSource::Packet packet;
        packet.frames = frames;
        m_fake->Queue(std::move(packet));
    }

    // Shared with the FakeAudioSource the capture owns, so the tests can still queue packets and
    // flip the fake's flags afterwards.
    std::shared_ptr<FakeCapture> m_fake = [] {
        auto fake = std::make_shared<FakeCapture>();
        fake->format = FloatFormat(2);
        return fake;
    }();
    // Declared after m_fake, which must be built first since this initialiser reads it.
    ReopeningCapture m_capture{std::make_unique<FakeAudioSource>(m_fake)};
    const Clock::time_point m_start = Clock::now();
};

TEST_F(ReopeningCaptureTest, DrainHandsOverEveryWaitingPacketInOrder) {
    QueuePacket(1);
    // Nothing is read before Maintain opens the stream; the packet waits and comes out first in
    // the next drain.
    EXPECT_TRUE(Drain(m_start).empty()) << "read before the stream was opened";
    m_capture.Maintain(m_start);
    ASSERT_TRUE(m_capture.IsOpen());
    QueuePacket(2);
    QueuePacket(3);
    EXPECT_EQ(Drain(m_start), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_TRUE(Drain(m_start).empty());
}

TEST_F(ReopeningCaptureTest, OneDrainTakesABoundedNumberOfPackets) {
    m_capture.Maintain(m_start);
    // The limit plus 10 are queued: the first drain stops at the limit and the rest come out in
    // the next one.
    for (int i = 0; i < ReopeningCapture::kMaxPacketsPerDrain + 10; ++i) {
        QueuePacket(1);
    }
    EXPECT_EQ(Drain(m_start).size(), std::size_t{ReopeningCapture::kMaxPacketsPerDrain});
    EXPECT_EQ(Drain(m_start).size(), 10u);
}

TEST_F(ReopeningCaptureTest, DeviceChangeReopensAtOnce) {
    m_capture.Maintain(m_start);
    m_capture.Maintain(m_start + 10ms);
    EXPECT_EQ(m_fake->Opens(), 1);

    m_fake->deviceChanged = true;
    m_capture.Maintain(m_start + 20ms);
    EXPECT_EQ(m_fake->closes, 1);
    EXPECT_EQ(m_fake->Opens(), 2);
    EXPECT_TRUE(m_capture.IsOpen());
}

TEST_F(ReopeningCaptureTest, LostStreamIsClosedAndReopenedASecondLater) {
    m_capture.Maintain(m_start);
    m_fake->loseStream = true;
    QueuePacket(1);
    // The loss shows during this drain at 100 ms; the queued packet stays in the fake and arrives
    // after the reopen.
    EXPECT_TRUE(Drain(m_start + 100ms).empty());
    EXPECT_FALSE(m_capture.IsOpen());
    EXPECT_EQ(m_fake->closes, 1);

    m_fake->loseStream = false;
    // The wait counts from the loss at 100 ms: 1099 ms is one short of a second, 1100 ms is
    // exactly one.
    m_capture.Maintain(m_start + 1099ms);
    EXPECT_EQ(m_fake->Opens(), 1);
    m_capture.Maintain(m_start + 1100ms);
    EXPECT_EQ(m_fake->Opens(), 2);
    EXPECT_EQ(Drain(m_start + 1100ms), (std::vector<std::uint32_t>{1}));
}

TEST_F(ReopeningCaptureTest, FailedOpenIsTriedOncePerSecond) {
    m_fake->opensSucceed = false;
    struct Step {
        std::chrono::milliseconds at;
        int opens;
    };
    // Attempts come at 0, 1000 and 2000 ms: a retry falls due exactly one second after the
    // previous one.
    const Step steps[] = {{0ms, 1}, {500ms, 1}, {999ms, 1}, {1000ms, 2}, {1500ms, 2}, {2000ms, 3}};
    for (const Step& step : steps) {
        m_capture.Maintain(m_start + step.at);
        EXPECT_EQ(m_fake->Opens(), step.opens) << step.at.count() << " ms";
        EXPECT_FALSE(m_capture.IsOpen());
    }
    m_fake->opensSucceed = true;
    m_capture.Maintain(m_start + 3000ms);
    EXPECT_TRUE(m_capture.IsOpen());
}

TEST_F(ReopeningCaptureTest, DeviceChangeDoesNotWaitForARetry) {
    m_fake->opensSucceed = false;
    m_capture.Maintain(m_start);
    m_fake->opensSucceed = true;
    m_fake->deviceChanged = true;
    m_capture.Maintain(m_start + 10ms);
    EXPECT_TRUE(m_capture.IsOpen());
}

TEST(ReopeningCaptureWithoutSource, StaysClosedAndSilent) {
    ReopeningCapture capture(nullptr);
    capture.Maintain(ReopeningCapture::Clock::now());
    int packets = 0;
    capture.Drain(ReopeningCapture::Clock::now(),
                  [&](const AudioFormat&, const AudioSource::Packet&) { ++packets; });
    EXPECT_FALSE(capture.IsOpen());
    EXPECT_EQ(packets, 0);
}

} // namespace
