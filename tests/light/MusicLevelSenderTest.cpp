/*
 * Tests the music level path on fakes: MusicLevelSender turns a block of 16-bit samples into a
 * level in the slot, and the capture in LightEngines takes blocks at the period from the music
 * settings. A level goes out only with the lighting tab selected and the music function among the
 * selected ones, and it carries the settings' option and colour index unchanged.
 */
#include "app/device/TimerResolution.h"
#include "app/light/LightEngines.h"
#include "app/light/MusicLevel.h"
#include "tests/light/FakeAudioSource.h"
#include "tests/light/LightFakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <utility>
#include <vector>

namespace {

struct SenderCase {
    const char* name;
    bool tabSelected;
    std::uint32_t functions;
    std::int16_t sample; // the value ten from the block's end
    double scale;
    int level; // -1: nothing sent
};

class MusicLevelSenderTest : public ::testing::TestWithParam<SenderCase> {};

TEST_P(MusicLevelSenderTest, SendsTheScaledLevelOnlyForTheMusicLightOnItsTab) {
    const SenderCase& c = GetParam();
    FakeLightHost host;
    host.selected = c.tabSelected;
    host.functions = c.functions;
    host.SetMusic({2, 5, c.scale});
    MusicLevelSlot slot;
    MusicLevelSender sender(host, slot);
    // Only the sample ten from the end is non-zero, so the table's level follows from that sample
    // alone.
    std::vector<std::int16_t> block(16, 0);
    block[block.size() - 10] = c.sample;
    sender.OnBlock(block);
    // An empty optional means the sender put nothing in the slot.
    const std::optional<MusicLevelSlot::Level> sent = slot.Take();
    ASSERT_EQ(sent.has_value(), c.level >= 0);
    if (sent) {
        EXPECT_EQ(sent->option, 2);
        EXPECT_EQ(sent->colourIndex, 5);
        EXPECT_EQ(sent->level, c.level);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MusicLevelSenderTest,
    ::testing::Values(SenderCase{"music", true, 0x200, 0x4000, 1.0, 64},
                      SenderCase{"musicWithOtherBits", true, 0x301, 0x4000, 1.0, 64},
                      SenderCase{"silence", true, 0x200, 0, 1.0, 0},
                      SenderCase{"scaled", true, 0x200, 0x4000, 2.5, 160},
                      SenderCase{"fullScaleCapped", true, 0x200, -32768, 4.0, 255},
                      SenderCase{"otherTab", false, 0x200, 0x4000, 1.0, -1},
                      SenderCase{"screenLight", true, 0x400, 0x4000, 1.0, -1},
                      SenderCase{"plainMode", true, 0x100, 0x4000, 1.0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MusicLevelSender, ABlockTooShortForALevelSendsSilence) {
    FakeLightHost host;
    host.functions = kMusicLightBit;
    MusicLevelSlot slot;
    MusicLevelSender sender(host, slot);
    // Nine samples have no sample ten from the end; the sender still sends, with level 0, since
    // the fake host has the tab selected by default.
    sender.OnBlock(std::vector<std::int16_t>(9, 30000));
    const std::optional<MusicLevelSlot::Level> sent = slot.Take();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->level, 0);
}

} // namespace

namespace {

// Counts the capture's passes: each raises the system timer once.
class PassCounter : public TimerResolution {
public:
    void Raise() override { ++passes; }
    void Restore() override {}
    std::atomic<int> passes{0};
};

// The capture as the window runs it, for the music light on the lighting tab at one period.
struct LevelCapture {
    explicit LevelCapture(int periodMs) {
        host.functions = kMusicLightBit;
        host.SetMusic({1, 0, 1.0, periodMs});
    }
    FakeLightHost host;
    FakeAudioSourceFactory audio;
    FakeGrabbers grabbers{[](int, ScreenImage&) { return false; }};
    PassCounter timer;
    MusicLevelSlot levels;
    LightEngines engines{LightPlatform{audio, grabbers, timer}, host, levels};
};

} // namespace

TEST(MusicLevelPeriod, TheChosenPeriodSetsHowOftenLevelsAreTaken) {
    LevelCapture fast(33);
    LevelCapture slow(99);
    fast.engines.StartCapture();
    slow.engines.StartCapture();
    // Both captures run at once so load hits them alike; the counts are read before either Stop so
    // they cover the same stretch.
    ASSERT_TRUE(WaitUntil([&] { return slow.timer.passes >= 12; }));
    const int slowPasses = slow.timer.passes;
    const int fastPasses = fast.timer.passes;
    fast.engines.Stop();
    slow.engines.Stop();
    // Three times as many at a third of the period; the margin leaves room for late wakes on a
    // loaded machine, and one period for both would give about as many.
    EXPECT_GT(fastPasses, slowPasses * 8 / 5)
        << fastPasses << " passes at 33 ms, " << slowPasses << " at 99 ms";
}

TEST(MusicLevelPeriod, PeriodsOutsideTheChoicesAreLimitedToThem) {
    // Periods below the choices become 33 ms and those above become 99 ms, as 0, -5 and 500 show.
    const std::pair<int, int> cases[] = {{33, 33}, {66, 66}, {99, 99},
                                         {0, 33},  {-5, 33}, {500, 99}};
    for (const auto& [chosen, used] : cases) {
        MusicLevelSettings settings;
        settings.periodMs = chosen;
        EXPECT_EQ(LevelPeriod(settings), std::chrono::milliseconds(used)) << chosen;
    }
}
