/*
 * Feeds mono float packets to VisualizerFrame through a fixture and checks its band levels, shown
 * columns and drawn image. Play adds a packet at a given input gain, Render draws with given
 * settings into m_image, and Pixel reads that image row by row. PlainSettings turns off smoothing
 * and following, so each shown column equals its band's level and the effects of decay, timing,
 * window and colour can be seen one at a time. Tests that loop over cases start each case with a
 * new frame so that no level carries over.
 */
#include "app/light/VisualizerFrame.h"
#include "tests/light/FakeAudioSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <span>
#include <vector>

namespace {

constexpr std::uint32_t kWhite = 0xFDFDFD; // scheme 1 at brightness 100

// Full-scale noise: some sound in every band at a gain of 800, every band full at 100000.
std::vector<float> Noise(int frames) {
    // A fixed seed makes every run draw the same noise, so expected levels do not vary.
    std::mt19937 random(1106);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    std::vector<float> values(frames);
    for (float& value : values) {
        value = sample(random);
    }
    return values;
}

AudioSource::Packet SilentPacket(int frames) {
    AudioSource::Packet packet;
    // A silent packet has a frame count and no samples.
    packet.frames = static_cast<std::uint32_t>(frames);
    packet.silent = true;
    return packet;
}

// White spectrum over black, nothing smoothed, the shown columns at the new values at once.
VisualizerSettings PlainSettings() {
    VisualizerSettings settings;
    settings.foregroundScheme = 1;
    settings.backgroundScheme = 0;
    settings.smoothingMode = 1;
    settings.smoothingWidth = 0;
    settings.followFactor = 1.0f;
    return settings;
}

class VisualizerFrameTest : public ::testing::Test {
protected:
    void Play(const std::vector<float>& mono, int inputGain = 270) {
        m_frame->AddPacket(FloatFormat(1), FloatPacket(mono, 1), inputGain);
    }
    void Render(const VisualizerSettings& settings) { m_frame->Render(settings, *m_image); }
    std::uint32_t Pixel(int x, int y) const { return (*m_image)[y * kImageWidth + x]; }
    void ExpectLevelsInRange() const {
        for (const float band : m_frame->BandLevels()) {
            // Both band levels and shown columns must stay within 0 to 1.
            ASSERT_TRUE(band >= 0.0f && band <= 1.0f) << band;
        }
        for (const float column : m_frame->ShownColumns()) {
            ASSERT_TRUE(column >= 0.0f && column <= 1.0f) << column;
        }
    }

    std::unique_ptr<VisualizerFrame> m_frame = std::make_unique<VisualizerFrame>();
    std::unique_ptr<VisualizerImage> m_image = std::make_unique<VisualizerImage>();
};

TEST_F(VisualizerFrameTest, SilenceKeepsTheDecayShareOfEveryBand) {
    struct Case {
        int decay;
        float kept;
    };
    // Decay is treated as a percentage kept each frame and clamped to 0–100, so 300 keeps
    // everything and -50 keeps nothing.
    const Case cases[] = {{80, 0.8f}, {50, 0.5f}, {100, 1.0f}, {0, 0.0f}, {300, 1.0f}, {-50, 0.0f}};
    for (const Case c : cases) {
        m_frame = std::make_unique<VisualizerFrame>();
        VisualizerSettings settings = PlainSettings();
        settings.decay = c.decay;
        // Gain 800 puts sound in every band, which the next assertion requires so that each band's
        // decay is visible.
        Play(Noise(kHistoryLength), 800);
        Render(settings);
        Bands previous = m_frame->BandLevels();
        ASSERT_GT(*std::min_element(previous.begin(), previous.end()), 0.0f);

        // A whole history of silence, so after this only the decay changes the levels; for
        // example, with decay 80 a band at 0.5 reads 0.4, then 0.32, then 0.256.
        m_frame->AddPacket(FloatFormat(1), SilentPacket(kHistoryLength), 270);
        for (int frame = 0; frame < 3; ++frame) {
            Render(settings);
            for (int k = 0; k < kBandCount; ++k) {
                EXPECT_NEAR(m_frame->BandLevels()[k], previous[k] * c.kept, 1e-6)
                    << "decay " << c.decay << " band " << k << " frame " << frame;
            }
            previous = m_frame->BandLevels();
        }
    }
}

TEST_F(VisualizerFrameTest, LongSilenceShowsOnlyTheBackground) {
    VisualizerSettings settings = PlainSettings();
    settings.backgroundScheme = 2;
    settings.backgroundBrightness = 100;
    // Gain 100000 fills every band, so pixel (100, 40) belongs to the spectrum.
    Play(Noise(kHistoryLength), 100000);
    Render(settings);
    ASSERT_EQ(Pixel(100, 40), kWhite);

    m_frame->AddPacket(FloatFormat(1), SilentPacket(kHistoryLength), 270);
    for (int frame = 0; frame < 30; ++frame) {
        Render(settings);
    }
    // After 30 frames of decay no column shows, and every pixel is the scheme 2 background at
    // brightness 100.
    EXPECT_TRUE(std::all_of(m_image->begin(), m_image->end(),
                            [](std::uint32_t pixel) { return pixel == 0x0000FD; }));
}

// The count of uncovered time starts at the first frame; frames follow every 15 ms.
AudioCoverage::Clock::time_point FrameTime(int frame) {
    // Frame 20 comes 300 ms after frame 0.
    return AudioCoverage::Clock::time_point{} + std::chrono::hours(1) +
           frame * std::chrono::milliseconds(15);
}

TEST_F(VisualizerFrameTest, SoundThatStopsComingDecaysLikeSilence) {
    const VisualizerSettings settings = PlainSettings();
    // Frame 0 starts the count of uncovered time before any packet arrives.
    m_frame->AddUncoveredTime(FrameTime(0));
    Play(Noise(kHistoryLength), 800);
    Render(settings);
    const Bands loud = m_frame->BandLevels();
    ASSERT_GT(*std::min_element(loud.begin(), loud.end()), 0.0f);

    // No packet comes any more: after the grace and a history's length, only the decay is left.
    Bands previous = loud;
    for (int frame = 1; frame <= 20; ++frame) {
        m_frame->AddUncoveredTime(FrameTime(frame));
        Render(settings);
        // Only from frame 7 on must each frame keep exactly the decay share; the earlier frames
        // fall within the grace and the history's length.
        if (frame > 6) {
            for (int k = 0; k < kBandCount; ++k) {
                // 0.8 is the share the default decay of PlainSettings keeps, as decay 80 does
                // above.
                ASSERT_NEAR(m_frame->BandLevels()[k], previous[k] * 0.8f, 1e-6)
                    << "band " << k << " frame " << frame;
            }
        }
        previous = m_frame->BandLevels();
    }
    // Frames 7–20 are 14 frames of decay: 0.8^14 is about 0.044, well under a tenth.
    EXPECT_LT(previous[10], loud[10] * 0.1f);
}

// Packets of 10 ms come late or in bursts around the 15 ms frames, up to two frames in a row
// get none; all the time is covered, so the history holds exactly the sound, as without any count
// of time.
TEST_F(VisualizerFrameTest, JitteredPacketsAddNoSilence) {
    // The pattern sums to 18 packets per 12 frames, that is 180 ms of 10 ms packets over 180 ms of
    // 15 ms frames, so the sound keeps pace with the clock.
    const int packetsPerFrame[] = {1, 2, 0, 2, 1, 0, 3, 0, 2, 2, 2, 3};
    const VisualizerSettings settings = PlainSettings();
    // Enough for 60 packets; the 36 frames use 54.
    const std::vector<float> noise = Noise(480 * 60);
    VisualizerFrame timed;
    // untimed never gets a time, so its levels are the reference for the sound alone.
    VisualizerFrame untimed;
    timed.AddUncoveredTime(FrameTime(0));
    int next = 0;
    for (int frame = 1; frame <= 36; ++frame) {
        for (int p = 0; p < packetsPerFrame[(frame - 1) % std::size(packetsPerFrame)]; ++p) {
            const AudioSource::Packet packet = FloatPacket(
                std::span<const float>(noise).subspan(480 * static_cast<std::size_t>(next++), 480),
                1);
            timed.AddPacket(FloatFormat(1), packet, 270);
            untimed.AddPacket(FloatFormat(1), packet, 270);
        }
        timed.AddUncoveredTime(FrameTime(frame));
        timed.Render(settings, *m_image);
        untimed.Render(settings, *m_image);
        // Any silence added for uncovered time would make the timed levels differ from the untimed
        // ones.
        ASSERT_EQ(timed.BandLevels(), untimed.BandLevels()) << "frame " << frame;
    }
}

TEST_F(VisualizerFrameTest, SineRaisesItsOwnBandTheMost) {
    struct Case {
        int bin;
        float amplitude;
    };
    for (const Case c : {Case{3, 0.06f}, Case{10, 0.03f}, Case{25, 0.015f}, Case{50, 0.01f}}) {
        m_frame = std::make_unique<VisualizerFrame>();
        Play(Sine(kHistoryLength, c.bin, c.amplitude));
        Render(PlainSettings());

        const Bands& bands = m_frame->BandLevels();
        ASSERT_GT(bands[c.bin], 0.0f) << "bin " << c.bin;
        ASSERT_LT(bands[c.bin], 1.0f) << "bin " << c.bin;
        const Columns& shown = m_frame->ShownColumns();
        for (int x = 0; x < kImageWidth; ++x) {
            // Column x shows band x / kColumnsPerBand. With smoothing off, the tone's own columns
            // equal its band exactly and every other column is lower.
            if (x / kColumnsPerBand == c.bin) {
                EXPECT_EQ(shown[x], bands[c.bin]) << "bin " << c.bin << " column " << x;
            } else {
                EXPECT_LT(shown[x], bands[c.bin]) << "bin " << c.bin << " column " << x;
            }
        }
    }
}

TEST_F(VisualizerFrameTest, ConstantOffsetLightsNoBand) {
    VisualizerSettings settings = PlainSettings();
    // Window 0, so nothing reshapes the constant. Even at gain 100000, a constant 0.5 lies wholly
    // in the offset, which no band shows.
    settings.window = 0;
    Play(std::vector<float>(kHistoryLength, 0.5f), 100000);
    Render(settings);
    for (int k = 0; k < kBandCount; ++k) {
        EXPECT_EQ(m_frame->BandLevels()[k], 0.0f) << "band " << k;
    }
}

TEST_F(VisualizerFrameTest, TopRowNeverShowsTheSpectrum) {
    Play(Noise(kHistoryLength), 100000);
    Render(PlainSettings());
    for (int x = 0; x < kImageWidth; ++x) {
        // Every column is full, yet row 0 stays black while rows 1 and 63 are white.
        ASSERT_EQ(m_frame->ShownColumns()[x], 1.0f) << "column " << x;
        EXPECT_EQ(Pixel(x, 0), 0u) << "column " << x;
        EXPECT_EQ(Pixel(x, 1), kWhite) << "column " << x;
        EXPECT_EQ(Pixel(x, 63), kWhite) << "column " << x;
    }
}

TEST_F(VisualizerFrameTest, ExtremeInputAndFollowFactorsKeepLevelsInRange) {
    // NaN, infinity and out-of-range factors, with the largest gain both in the settings and in
    // the packets.
    const float followFactors[] = {std::numeric_limits<float>::quiet_NaN(),
                                   std::numeric_limits<float>::infinity(), -2.0f, 5.0f, 0.5f};
    for (const float follow : followFactors) {
        m_frame = std::make_unique<VisualizerFrame>();
        VisualizerSettings settings = PlainSettings();
        settings.followFactor = follow;
        settings.inputGain = INT_MAX;
        for (int frame = 0; frame < 3; ++frame) {
            Play(Noise(kHistoryLength), INT_MAX);
            Render(settings);
            ExpectLevelsInRange();
        }
    }
}

TEST_F(VisualizerFrameTest, FollowFactorMovesTheShownColumnsPartWay) {
    struct Case {
        float follow;
        float share; // of the new level the shown columns reach from 0 in one frame
    };
    // The share is the follow factor clamped to 0–1, and NaN counts as 1; a factor of 0 leaves the
    // columns at 0.
    const Case cases[] = {{0.25f, 0.25f}, {1.0f, 1.0f},
                          {5.0f, 1.0f},   {std::numeric_limits<float>::quiet_NaN(), 1.0f},
                          {0.0f, 0.0f},   {-2.0f, 0.0f}};
    for (const Case c : cases) {
        m_frame = std::make_unique<VisualizerFrame>();
        VisualizerSettings settings = PlainSettings();
        settings.followFactor = c.follow;
        Play(Noise(kHistoryLength), 800);
        Render(settings);
        for (int x = 0; x < kImageWidth; ++x) {
            EXPECT_FLOAT_EQ(m_frame->ShownColumns()[x],
                            c.share * m_frame->BandLevels()[x / kColumnsPerBand])
                << "follow " << c.follow << " column " << x;
        }
    }
}

TEST_F(VisualizerFrameTest, WindowShapesOnlyTheOlderHalfOfTheHistory) {
    const auto bandsFor = [&](int window, bool soundInOlderHalf) {
        m_frame = std::make_unique<VisualizerFrame>();
        VisualizerSettings settings = PlainSettings();
        settings.window = window;
        const std::vector<float> sine = Sine(kHistoryLength / 2, 20, 0.03f);
        const std::vector<float> silence(kHistoryLength / 2, 0.0f);
        // The first Play fills the older half of the history, the second the newer half.
        Play(soundInOlderHalf ? sine : silence);
        Play(soundInOlderHalf ? silence : sine);
        Render(settings);
        return m_frame->BandLevels();
    };
    // With the sine only in the newer half, window 3 and no window give the same bands; with it in
    // the older half, they differ.
    EXPECT_EQ(bandsFor(0, false), bandsFor(3, false));
    EXPECT_NE(bandsFor(0, true), bandsFor(3, true));
}

TEST_F(VisualizerFrameTest, SettingsOutOfRangeDrawBlackWithoutFault) {
    VisualizerSettings settings;
    // Every setting here is out of range, yet the levels must stay valid and every pixel black.
    settings.foregroundScheme = 21;
    settings.backgroundScheme = -1;
    settings.backgroundBrightness = 500;
    settings.smoothingMode = 0;
    settings.smoothingWidth = 0;
    settings.window = 9;
    settings.decay = 300;
    settings.hueStep = INT_MAX;
    for (int frame = 0; frame < 4; ++frame) {
        Play(Noise(kHistoryLength));
        Render(settings);
        ExpectLevelsInRange();
        EXPECT_TRUE(std::all_of(m_image->begin(), m_image->end(),
                                [](std::uint32_t pixel) { return pixel == 0; }));
    }
}

TEST_F(VisualizerFrameTest, BlocksOfNoColumnsAndBrightnessAbove100AreLimited) {
    VisualizerSettings settings = PlainSettings();
    // Smoothing mode 0 with width 0, and brightness 500, are both limited, so row 0 shows the
    // brightness 100 background and row 40 white.
    settings.smoothingMode = 0;
    settings.smoothingWidth = 0;
    settings.backgroundScheme = 2;
    settings.backgroundBrightness = 500;
    Play(Noise(kHistoryLength), 100000);
    Render(settings);
    EXPECT_EQ(Pixel(10, 0), 0x0000FDu);
    EXPECT_EQ(Pixel(10, 40), kWhite);
}

TEST_F(VisualizerFrameTest, HueTurnsByItsStepAndWrapsBeforeDrawing) {
    struct Case {
        int hueStep;
        std::vector<std::uint32_t> colours; // scheme 19 in successive frames
    };
    // With 9000 the colours repeat every four frames. With -9000 the second frame repeats the
    // first, and the next two run backwards through the colours of frames 3 and 2 of the 9000
    // case.
    const Case cases[] = {
        {9000, {0x0000FE, 0x00FE7F, 0xFEFE00, 0xFE007F, 0x0000FE, 0x00FE7F}},
        {-9000, {0x0000FE, 0x0000FE, 0xFE007F, 0xFEFE00}},
    };
    for (const Case& c : cases) {
        m_frame = std::make_unique<VisualizerFrame>();
        VisualizerSettings settings = PlainSettings();
        settings.backgroundScheme = 19;
        settings.backgroundBrightness = 100;
        settings.hueStep = c.hueStep;
        for (std::size_t frame = 0; frame < c.colours.size(); ++frame) {
            Render(settings);
            EXPECT_EQ(Pixel(50, 50), c.colours[frame])
                << "hue step " << c.hueStep << " frame " << frame;
        }
    }
}

} // namespace
