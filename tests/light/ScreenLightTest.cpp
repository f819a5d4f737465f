/*
 * Drives ScreenLight with fake grabbers and a fake host, and checks when it grabs the screen and
 * which key colours it gives. Each fake grabber callback gets the grab number and fills an image
 * of 2 × 2 pixel boxes whose colour holds the box's column and row, so BoxKeyColour gives each
 * expected key colour. Sampling runs apart from the test thread, so results are polled with
 * WaitUntil. Stop comes before the last KeyColours so that no later sample can change what is
 * checked.
 */
#include "app/light/ScreenLight.h"
#include "tests/light/LightFakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace {

// 36 × 12 pixels in 2 × 2 boxes; box (c, r) is 0xFFRRGGBB with red c × 10, green r × 40 and
// blue `blue`.
ScreenImage BoxImage(std::uint32_t blue) {
    // 36 × 12 gives 18 columns by 6 rows of boxes; box (17, 5) covers x 34–35 and y 10–11, with
    // red 170 and green 200.
    ScreenImage image{36, 12, {}};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.pixels.push_back(0xFF000000 | static_cast<std::uint32_t>(x / 2 * 10) << 16 |
                                   static_cast<std::uint32_t>(y / 2 * 40) << 8 | blue);
        }
    }
    return image;
}

// The key colour 0x00BBGGRR of box (c, r) of BoxImage(blue).
std::uint32_t BoxKeyColour(int column, int row, std::uint32_t blue) {
    return blue << 16 | static_cast<std::uint32_t>(row * 40) << 8 |
           static_cast<std::uint32_t>(column * 10);
}

// Flattens key colours to (key code, colour) pairs, so whole lists compare with one EXPECT_EQ and
// print readably when they differ.
std::vector<std::pair<int, std::uint32_t>> Pairs(const std::vector<KeyColour>& keys) {
    std::vector<std::pair<int, std::uint32_t>> pairs;
    for (const KeyColour& key : keys) {
        pairs.emplace_back(key.keyCode, key.colour);
    }
    return pairs;
}

TEST(ScreenLight, GrabsOnlyWhileEnabledAndTheLightingTabIsShown) {
    FakeLightHost host;
    FakeGrabbers grabbers([](int, ScreenImage& image) {
        image = BoxImage(0x11);
        return true;
    });
    ScreenLight light(grabbers, host);
    light.SetUpKeyGrid(Layout(4, 2, {{0, 0}}));
    struct Step {
        bool enabled;
        bool shown;
        bool grabs;
    };
    // Grabs are expected only in the steps where the light is enabled and the tab is shown,
    // including after the switch goes off and on again.
    for (const Step& step :
         {Step{false, true, false}, Step{true, true, true}, Step{false, true, false},
          Step{true, false, false}, Step{true, true, true}, Step{false, false, false}}) {
        host.shown = step.shown;
        // Waits for a pass that asked the window after the change; every pass before it is
        // over. Setting the switch again wakes an idle thread.
        const auto nextPass = [&] {
            // The count is read before SetEnabled, so any pass counted later surely began after
            // this step's settings.
            const int asked = host.asked;
            light.SetEnabled(step.enabled);
            return WaitUntil([&] { return host.asked > asked; });
        };
        ASSERT_TRUE(nextPass());
        const int grabs = grabbers.grabs;
        if (step.grabs) {
            // More than two further grabs show that grabbing goes on, not just one pass left over
            // from the step before.
            EXPECT_TRUE(WaitUntil([&] { return grabbers.grabs > grabs + 2; }))
                << step.enabled << step.shown;
            continue;
        }
        // Three whole passes without a new grab show that the light stays idle in this state.
        for (int pass = 0; pass < 3; ++pass) {
            ASSERT_TRUE(nextPass());
        }
        EXPECT_EQ(grabbers.grabs, grabs) << step.enabled << step.shown;
    }
}

TEST(ScreenLight, GivesTheColoursOfTheGridsKeysFromTheLastSample) {
    FakeLightHost host;
    FakeGrabbers grabbers([](int grab, ScreenImage& image) {
        image = BoxImage(grab == 1 ? 0x11 : 0x22);
        return true;
    });
    ScreenLight light(grabbers, host);
    std::vector<KeyColour> keys;
    EXPECT_FALSE(light.KeyColours(keys));
    light.SetEnabled(true);
    light.SetUpKeyGrid(Layout(3, 2, {{0, 0}, {2, 0}, {1, 1}}));
    ASSERT_TRUE(WaitUntil([&] { return light.KeyColours(keys); }));
    // The first sample seen may come from grab 1 (blue 0x11) or a later one (0x22), depending on
    // timing, so blue is taken from the result.
    const std::uint32_t blue = keys.front().colour >> 16;
    // Here key codes are row × 32 + column, so key (1, 1) is 33, and each key inside the 18 × 6
    // boxes takes its own box's colour.
    EXPECT_EQ(Pairs(keys),
              (std::vector<std::pair<int, std::uint32_t>>{{0, BoxKeyColour(0, 0, blue)},
                                                          {2, BoxKeyColour(2, 0, blue)},
                                                          {33, BoxKeyColour(1, 1, blue)}}));

    // A later set-up changes the grid the next samples colour.
    light.SetUpKeyGrid(Layout(20, 8, {{19, 0}, {5, 7}}));
    // Two more grabs after the new set-up make sure that at least one sample used the 20 × 8 grid;
    // every grab after the first gives blue 0x22.
    const int grabs = grabbers.grabs;
    ASSERT_TRUE(WaitUntil([&] { return grabbers.grabs > grabs + 1; }));
    light.Stop();
    ASSERT_TRUE(light.KeyColours(keys));
    // Column 19 lies past the 18 box columns, so it repeats the last cell read, (17, 5). Row 7
    // lies past the 6 box rows, so key (5, 7), code 7 × 32 + 5 = 229, repeats (5, 5).
    EXPECT_EQ(Pairs(keys), (std::vector<std::pair<int, std::uint32_t>>{
                               {19, BoxKeyColour(17, 5, 0x22)}, {229, BoxKeyColour(5, 5, 0x22)}}));
}

TEST(ScreenLight, AFailedGrabKeepsThePreviousColours) {
    FakeLightHost host;
    // Only grab 1 succeeds. Later grabs fill the image with blue 0xFF but report failure, so
    // seeing that blue would mean a failed grab had been used.
    FakeGrabbers grabbers([](int grab, ScreenImage& image) {
        image = BoxImage(grab == 1 ? 0x11 : 0xFF);
        return grab == 1;
    });
    ScreenLight light(grabbers, host);
    light.SetUpKeyGrid(Layout(2, 1, {{0, 0}, {1, 0}}));
    light.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return grabbers.grabs >= 2; }));
    light.Stop();
    std::vector<KeyColour> keys;
    ASSERT_TRUE(light.KeyColours(keys));
    EXPECT_EQ(Pairs(keys), (std::vector<std::pair<int, std::uint32_t>>{
                               {0, BoxKeyColour(0, 0, 0x11)}, {1, BoxKeyColour(1, 0, 0x11)}}));
}

TEST(ScreenLight, HasNoColoursUntilAGrabSucceeds) {
    FakeLightHost host;
    FakeGrabbers grabbers([](int, ScreenImage& image) {
        image = BoxImage(0x11);
        return false;
    });
    ScreenLight light(grabbers, host);
    light.SetEnabled(true);
    // An empty grid and then a real one: the later set-up replaces the first before any grab.
    light.SetUpKeyGrid(Layout(0, 0, {}));
    light.SetUpKeyGrid(Layout(2, 1, {{0, 0}}));
    ASSERT_TRUE(WaitUntil([&] { return grabbers.grabs >= 1; }));
    light.Stop();
    std::vector<KeyColour> keys;
    EXPECT_FALSE(light.KeyColours(keys));
}

} // namespace
