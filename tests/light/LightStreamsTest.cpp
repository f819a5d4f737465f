/*
 * Checks which per-key streams SetLightStreams turns on for a device type and the music and screen
 * flags. In the table the requested stream runs for types 100 and 199, while 200, 201 and 300 keep
 * the visualizer inactive and the screen light disabled whatever is asked. With neither flag set,
 * both stay off.
 */
#include "app/device/TimerResolution.h"
#include "app/light/LightEngines.h"
#include "tests/light/FakeAudioSource.h"
#include "tests/light/LightFakes.h"

#include <gtest/gtest.h>

namespace {

class NoTimer : public TimerResolution {
public:
    void Raise() override {}
    void Restore() override {}
};

struct StreamCase {
    const char* name;
    int deviceType;
    bool music;
    bool screen;
    bool visualizerActive;
    bool screenEnabled;
};

class LightStreamsTest : public ::testing::TestWithParam<StreamCase> {};

} // namespace

// Only a keyboard that takes per-key colours shows what the visualizer and the screen light
// work out; for the others nothing would use it.
TEST_P(LightStreamsTest, PerKeyStreamsRunOnlyForKeyboardsThatTakePerKeyColours) {
    const StreamCase& c = GetParam();
    FakeLightHost host;
    FakeAudioSourceFactory audio;
    // Every grab fails and NoTimer does nothing, so the engines are built without touching the
    // screen or the system timer and only the two flags matter.
    FakeGrabbers grabbers{[](int, ScreenImage&) { return false; }};
    NoTimer timer;
    MusicLevelSlot levels;
    LightEngines engines{LightPlatform{audio, grabbers, timer}, host, levels};

    engines.SetLightStreams(c.music, c.screen, c.deviceType);
    EXPECT_EQ(engines.MusicVisualizer().Active(), c.visualizerActive);
    EXPECT_EQ(engines.Screen().Enabled(), c.screenEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LightStreamsTest,
    ::testing::Values(StreamCase{"reportMusic", 100, true, false, true, false},
                      StreamCase{"reportScreen", 199, false, true, false, true},
                      StreamCase{"featureMusic", 200, true, false, false, false},
                      StreamCase{"featureScreen", 201, false, true, false, false},
                      StreamCase{"beyondFeatureScreen", 300, false, true, false, false},
                      StreamCase{"reportOff", 100, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });
