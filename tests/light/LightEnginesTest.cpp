#include "app/light/LightEngines.h"
#include "tests/device/WorkerFixture.h"
#include "tests/light/FakeAudioSource.h"
#include "tests/light/LightFakes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using emulator::Mode;

// Keys 41 and 42 side by side, at the light positions 0 and 1 the fake window gives them.
KeyGridLayout TwoKeys() {
    KeyGridLayout layout;
    for (auto& row : layout.grid) {
        row.fill(kEmptyGridCell);
    }
    layout.grid[0][0] = 41;
    layout.grid[0][1] = 42;
    layout.rows = 1;
    layout.columns = 2;
    return layout;
}

// A screen that is red all over.
bool RedScreen(int, ScreenImage& image) {
    image = ScreenImage{36, 12, std::vector<std::uint32_t>(36 * 12, 0xFFFF0000)};
    return true;
}

// The light engines as the program runs them, on fake sound and screen, feeding a worker
// that talks to the emulated keyboard.
class LightEnginesTest : public WorkerTest {
protected:
    explicit LightEnginesTest(int describedType = 100) {
        m_describedType = describedType;
        m_frameSource = &m_engines;
    }

    // The keyboard's per-key colour at a light position, as red, green, blue.
    static std::vector<int> KeyColourAt(int position) {
        const auto& colours = emulator::State().keyColours;
        return {colours[3 * position], colours[3 * position + 1], colours[3 * position + 2]};
    }
    bool WaitForColours(std::uint32_t functions) {
        std::vector<KeyColour> keys;
        return WaitUntil([&] { return m_engines.KeyColours(functions, keys); });
    }
    void ShowLight(std::uint32_t functions, int deviceType = 100) {
        m_host.tab = kLightingTab;
        m_host.deviceType = deviceType;
        m_host.lightFunctions = functions;
    }

    FakeLightHost m_lightHost;
    FakeAudioSourceFactory m_audio;
    FakeGrabbers m_grabbers{RedScreen};
    CountingResolution m_engineTimer;
    LightEngines m_engines{LightPlatform{m_audio, m_grabbers, m_engineTimer}, m_lightHost,
                           m_musicLevels};
};

TEST_F(LightEnginesTest, TheVisualizerStartsAtTheFirstConnectionAndItsColoursReachTheKeys) {
    Attach({Mode::Cable});
    VisualizerSettings settings;
    settings.foregroundScheme = 2; // red where the sound reaches
    settings.backgroundScheme = 7; // blue elsewhere: silence shows it
    settings.backgroundBrightness = 100;
    m_engines.MusicVisualizer().SetSettings(settings);
    m_engines.MusicVisualizer().SetActive(true);
    m_engines.SetUpKeyGrid(TwoKeys());
    std::vector<KeyColour> keys;
    EXPECT_FALSE(m_engines.KeyColours(kMusicLightBit, keys));

    m_worker->QueueTask(kTaskFirstConnection);
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(WaitForColours(kMusicLightBit));
    emulator::ClearReceived();
    ShowLight(kMusicLightBit);
    m_worker->RunPass();
    // The stream start, then the six packets of the frame.
    EXPECT_EQ(Arrived().size(), 7u);
    // Full blue at brightness 100: 255 × int(100 × 2.55) / 256.
    EXPECT_EQ(KeyColourAt(0), (std::vector<int>{0, 0, 253}));
    EXPECT_EQ(KeyColourAt(1), (std::vector<int>{0, 0, 253}));
    EXPECT_EQ(m_host.Count("show 2 keys"), 1);
}

struct FrameCase {
    const char* name;
    Mode mode;
    int deviceType;
    bool sent;
};

class ScreenFrameTest : public LightEnginesTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    ScreenFrameTest() : LightEnginesTest(GetParam().deviceType) {}
};

TEST_P(ScreenFrameTest, ScreenColoursGoOnlyToReportProtocolKeyboardsOnCable) {
    const FrameCase& c = GetParam();
    Attach({c.mode});
    m_engines.SetUpKeyGrid(TwoKeys());
    m_engines.Screen().SetEnabled(true);
    ASSERT_TRUE(WaitForColours(kScreenLightBit));
    ShowLight(kScreenLightBit, c.deviceType);
    m_worker->RunPass();
    EXPECT_EQ(Arrived().size(), c.sent ? 7u : 0u);
    const std::vector<int> red = {255, 0, 0};
    const std::vector<int> none = {0, 0, 0};
    EXPECT_EQ(KeyColourAt(0), c.sent ? red : none);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenFrameTest,
                         ::testing::Values(FrameCase{"cable", Mode::Cable, 100, true},
                                           FrameCase{"wireless", Mode::Wireless1, 100, false},
                                           FrameCase{"featureProtocol", Mode::Cable, 201, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LightEnginesTest, CapturedSoundBecomesTheKeyboardsMusicLevel) {
    Attach({Mode::Cable});
    m_lightHost.functions = kMusicLightBit;
    ShowLight(kMusicLightBit);
    m_lightHost.SetMusic({1, 3, 2.0});
    m_engines.StartCapture();
    // Sound keeps coming, so every pass of the capture has a block at half scale: level 64,
    // doubled by the scale.
    EXPECT_TRUE(WaitUntil([&] {
        m_audio.capture->Queue(FloatPacket(std::vector<float>(32, 0.5f), 1));
        m_worker->RunPass();
        return emulator::State().musicLevel == 128;
    }));
    EXPECT_EQ(emulator::State().musicOption, 1);
    EXPECT_EQ(emulator::State().musicColour, 3);
    m_engines.Stop();
}

} // namespace
