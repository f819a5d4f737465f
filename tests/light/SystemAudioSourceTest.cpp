// Under Wine these tests need the sound server of scripts/wine-session --audio: a null sink whose
// monitor is the default recording device, next to a microphone that hears a tone of its own.
#include "TonePlayer_win.h"

#include "app/light/SystemAudioSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace {
constexpr const char* kNoServer = "no sound server: run the test in scripts/wine-session --audio";
constexpr float kTolerance = 0.02f;
// A bound on the reads when nothing audible arrives, so that a broken capture fails the test
// instead of holding it.
constexpr int kMostReads = 3000;
constexpr DWORD kReadPauseMs = 5;

// The largest sample the source reads over half a second, from the first audible packet on, as
// a fraction of full scale; negative when the stream is lost or stays silent.
float MeasurePeak(AudioSource& source) {
    const AudioFormat format = source.Format();
    const std::uint32_t wanted = format.samplesPerSecond / 2;
    std::uint32_t frames = 0;
    int peak = 0;
    AudioSource::Packet packet;
    for (int read = 0; read < kMostReads && frames < wanted; ++read) {
        const AudioSource::Status status = source.Read(packet);
        if (status == AudioSource::Status::Lost) {
            return -1.0f;
        }
        if (status == AudioSource::Status::Empty) {
            Sleep(kReadPauseMs);
            continue;
        }
        for (const std::int16_t sample : ToPcm16(packet.bytes, packet.frames, format)) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        if (peak > 0) {
            frames += packet.frames;
        }
    }
    return frames >= wanted ? peak / 32768.0f : -1.0f;
}

// Runs `body` on a thread of its own, whose COM state nothing else touched.
template <typename Body> void OnFreshThread(Body body) { std::thread(body).join(); }
} // namespace

TEST(SystemAudioSourceTest, TheStreamHasTheMixFormatOfFloatSamples) {
    SystemAudioSource source;
    ASSERT_TRUE(source.Open()) << kNoServer;
    const AudioFormat format = source.Format();
    EXPECT_TRUE(format.IsFloat());
    EXPECT_EQ(format.bitsPerSample, 32);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.samplesPerSecond, 44100u);
    EXPECT_EQ(format.blockAlign, 8);
    EXPECT_EQ(format.bytesPerSecond, 352800u);
}

TEST(SystemAudioSourceTest, WhatIsPlayedIsReadAtTheLoudnessItIsPlayed) {
    for (const float amplitude : {0.25f, 0.5f}) {
        TonePlayer tone;
        ASSERT_TRUE(tone.Start(amplitude)) << kNoServer;
        SystemAudioSource source;
        ASSERT_TRUE(source.Open()) << kNoServer;
        EXPECT_NEAR(MeasurePeak(source), amplitude, kTolerance) << "played at " << amplitude;
    }
}

// Wine's default recording endpoint records whatever PulseAudio's default source is, which on
// a desktop is a microphone; only a monitor of playback may stand in for the loopback stream.
TEST(SystemAudioSourceTest, UnderWineTheStreamReadsAMonitorOfPlayback) {
    SystemAudioSource source;
    ASSERT_TRUE(source.Open()) << kNoServer;
    EXPECT_TRUE(source.EndpointName().starts_with(L"Monitor of ")) << source.EndpointName();
}

TEST(SystemAudioSourceTest, ClosingLeavesTheThreadWithoutCom) {
    OnFreshThread([] {
        SystemAudioSource source;
        ASSERT_TRUE(source.Open()) << kNoServer;
        source.Close();
        // Any other answer means COM is still initialised on the thread.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        CoUninitialize();
    });
}

// As on the window's thread: its COM was set up single-threaded before.
TEST(SystemAudioSourceTest, OnAThreadWithComOfItsOwnTheStreamLeavesItAsItWas) {
    OnFreshThread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        {
            SystemAudioSource source;
            EXPECT_TRUE(source.Open()) << kNoServer;
            AudioSource::Packet packet;
            EXPECT_NE(source.Read(packet), AudioSource::Status::Lost);
        }
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
        CoUninitialize();
        CoUninitialize();
    });
}
