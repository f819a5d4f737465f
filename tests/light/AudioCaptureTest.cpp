/*
 * Tests AudioCapture against a fake audio source. Most tests call RunPass directly with a fixed
 * time point, and a proxy keeps every block, format and stop it is sent. The threaded tests set a
 * period, then Start and Stop the capture's own thread and wait on the proxy for blocks. Fake
 * fields that the capture reads, such as the format and a lost stream, are changed under the
 * fake's mutex.
 */
#include "app/light/AudioCapture.h"

#include "app/device/TimerResolution.h"
#include "tests/light/FakeAudioSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = AudioCapture::Clock;

// Lets the capture call Raise and Restore without touching the system timer.
class NoResolution : public TimerResolution {
public:
    void Raise() override {}
    void Restore() override {}
};

// What the capture reported, pass by pass.
class RecordingProxy : public AudioCapture::Proxy {
public:
    // In the threaded tests this runs on the capture thread, so it copies under the mutex and
    // notifies, waking WaitForBlocks.
    void OnData(std::span<const std::int16_t> samples, int blockAlign, int bitsPerSample,
                int channels) override {
        std::lock_guard lock(m_mutex);
        blocks.emplace_back(samples.begin(), samples.end());
        lastBlockAlign = blockAlign;
        lastBits = bitsPerSample;
        lastChannels = channels;
        m_signal.notify_all();
    }
    void OnFormat(const AudioFormat& format) override { formats.push_back(format); }
    void OnStop() override { stopped = true; }
    bool WantsData() override { return wants; }

    // Returns false after 10 s, so a test fails its ASSERT instead of hanging.
    bool WaitForBlocks(std::size_t count) {
        std::unique_lock lock(m_mutex);
        return m_signal.wait_for(lock, 10s, [&] { return blocks.size() >= count; });
    }

    std::vector<std::vector<std::int16_t>> blocks;
    std::vector<AudioFormat> formats;
    int lastBlockAlign = 0;
    int lastBits = 0;
    int lastChannels = 0;
    bool stopped = false;
    bool wants = true;

private:
    std::mutex m_mutex;
    std::condition_variable m_signal;
};

// Stereo float frames with the same value in both channels.
AudioSource::Packet Stereo(std::vector<float> frames, bool silent = false) {
    std::vector<float> values;
    for (float frame : frames) {
        values.push_back(frame);
        values.push_back(frame);
    }
    AudioSource::Packet packet = FloatPacket(values, 2);
    packet.silent = silent;
    return packet;
}

class AudioCaptureTest : public ::testing::Test {
protected:
    // The fake reports two-channel float before any pass, and the proxy is set before the first
    // RunPass.
    void SetUp() override {
        m_fake->format = FloatFormat(2);
        m_capture.SetProxy(&m_proxy);
    }

    FakeAudioSourceFactory m_factory;
    // Shares the factory's capture object. It is declared after m_factory, so it is initialised
    // from it.
    std::shared_ptr<FakeCapture> m_fake = m_factory.capture;
    NoResolution m_timer;
    RecordingProxy m_proxy;
    AudioCapture m_capture{m_factory, m_timer};
    Clock::time_point m_now{};
};

TEST_F(AudioCaptureTest, DrainsEveryPacketAndReportsTheNewest) {
    m_fake->Queue(Stereo({0.1f, 0.1f}));
    m_fake->Queue(Stereo({0.2f, 0.2f}));
    m_fake->Queue(Stereo({0.5f, -0.5f}));
    m_capture.RunPass(m_now);
    ASSERT_EQ(m_proxy.blocks.size(), 1u);
    EXPECT_EQ(m_proxy.blocks[0], (std::vector<std::int16_t>{16384, 16384, -16384, -16384}));
    EXPECT_EQ(m_proxy.lastBlockAlign, 4);
    EXPECT_EQ(m_proxy.lastBits, 16);
    EXPECT_EQ(m_proxy.lastChannels, 2);
    m_capture.RunPass(m_now + 33ms);
    ASSERT_EQ(m_proxy.blocks.size(), 2u);
    EXPECT_TRUE(m_proxy.blocks[1].empty());
}

// The silent flag zeroes the samples whatever they hold: two stereo frames give four zeros.
TEST_F(AudioCaptureTest, SilentPacketsAreReportedAsZeros) {
    m_fake->Queue(Stereo({0.7f, 0.7f}, true));
    m_capture.RunPass(m_now);
    ASSERT_EQ(m_proxy.blocks.size(), 1u);
    EXPECT_EQ(m_proxy.blocks[0], std::vector<std::int16_t>(4, 0));
}

// The same format twice is reported once. After a device change to mono it is reported again, and
// 12 samples of 0.25 become 8192 each.
TEST_F(AudioCaptureTest, TellsTheOwnerEachNewFormatAsSixteenBitPcm) {
    m_fake->Queue(Stereo({0.5f}));
    m_capture.RunPass(m_now);
    m_fake->Queue(Stereo({0.5f}));
    m_capture.RunPass(m_now + 33ms);
    ASSERT_EQ(m_proxy.formats.size(), 1u);
    EXPECT_EQ(m_proxy.formats[0].tag, AudioFormat::kPcmTag);
    EXPECT_EQ(m_proxy.formats[0].bitsPerSample, 16);
    EXPECT_EQ(m_proxy.formats[0].channels, 2);

    {
        std::lock_guard lock(m_fake->mutex);
        m_fake->format = FloatFormat(1);
    }
    m_fake->deviceChanged = true;
    m_fake->Queue(FloatPacket(std::vector<float>(12, 0.25f), 1));
    m_capture.RunPass(m_now + 66ms);
    ASSERT_EQ(m_proxy.formats.size(), 2u);
    EXPECT_EQ(m_proxy.formats[1].channels, 1);
    EXPECT_EQ(m_proxy.lastChannels, 1);
    EXPECT_EQ(m_proxy.blocks.back(), std::vector<std::int16_t>(12, 8192));
}

// The system's audio stream is the costly part of an idle capture: nobody listening, no stream.
TEST_F(AudioCaptureTest, ClosesTheStreamWhileNobodyWantsTheAudioAndOpensItAgainAtOnce) {
    // The first pass opens the stream. A pass with no wanted data returns false, closes the stream
    // and reports nothing, and the next wanted pass opens it again, making two opens.
    m_capture.RunPass(m_now);
    ASSERT_TRUE(m_capture.IsOpen());
    m_proxy.wants = false;
    m_fake->Queue(Stereo({0.5f}));
    EXPECT_FALSE(m_capture.RunPass(m_now + 33ms));
    EXPECT_FALSE(m_capture.IsOpen());
    EXPECT_EQ(m_proxy.blocks.size(), 1u) << "nothing reported while unwanted";

    m_proxy.wants = true;
    m_fake->Queue(Stereo({0.25f}));
    EXPECT_TRUE(m_capture.RunPass(m_now + 66ms));
    EXPECT_TRUE(m_capture.IsOpen());
    EXPECT_EQ(m_fake->Opens(), 2);
    ASSERT_EQ(m_proxy.blocks.size(), 2u);
    EXPECT_FALSE(m_proxy.blocks[1].empty());
}

// After the stream is lost, the pass closes it and reports an empty block rather than repeating
// the earlier samples.
TEST_F(AudioCaptureTest, ALostStreamReportsSilenceNotItsLastBlock) {
    m_fake->Queue(Stereo({0.5f}));
    m_capture.RunPass(m_now);
    {
        std::lock_guard lock(m_fake->mutex);
        m_fake->loseStream = true;
    }
    m_capture.RunPass(m_now + 33ms);
    EXPECT_FALSE(m_capture.IsOpen());
    ASSERT_EQ(m_proxy.blocks.size(), 2u);
    EXPECT_TRUE(m_proxy.blocks[1].empty());
}

// With a 1 ms period, waiting for three blocks shows that the thread keeps reporting. Stop then
// calls OnStop and leaves exactly one open and one close.
TEST_F(AudioCaptureTest, TheThreadReportsUntilStoppedAndClosesTheStream) {
    m_capture.SetPeriod(1ms);
    m_capture.Start();
    m_fake->Queue(Stereo({0.5f}));
    ASSERT_TRUE(m_proxy.WaitForBlocks(3));
    m_capture.Stop();
    EXPECT_FALSE(m_capture.IsRunning());
    EXPECT_TRUE(m_proxy.stopped);
    std::lock_guard lock(m_fake->mutex);
    EXPECT_EQ(m_fake->opens, 1);
    EXPECT_EQ(m_fake->closes, 1);
}

// With an hour-long period, this test hangs unless Stop wakes the thread instead of waiting out
// the period.
TEST_F(AudioCaptureTest, StopReturnsWithoutWaitingOutALongPeriod) {
    m_capture.SetPeriod(1h);
    m_capture.Start();
    ASSERT_TRUE(m_proxy.WaitForBlocks(1));
    m_capture.Stop();
    EXPECT_TRUE(m_proxy.stopped);
}

} // namespace
