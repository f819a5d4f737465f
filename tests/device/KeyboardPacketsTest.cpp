/*
 * Checks three packet helpers: which command set a device type gets, how a music level is scaled
 * and limited, and how key colours are laid into the user-colour and per-key images by light
 * position.
 */
#include "app/device/KeyboardPackets.h"

#include <gtest/gtest.h>

namespace {

// At the tested values, types up to 200 take the report set, 201 to 299 the feature set, and 300
// gets none.
TEST(KeyboardPackets, CommandSetFollowsTheDeviceType) {
    EXPECT_EQ(CommandSetFor(0), CommandSet::Report);
    EXPECT_EQ(CommandSetFor(200), CommandSet::Report);
    EXPECT_EQ(CommandSetFor(201), CommandSet::Feature);
    EXPECT_EQ(CommandSetFor(299), CommandSet::Feature);
    EXPECT_EQ(CommandSetFor(300), CommandSet::None);
}

// The product is truncated and capped at 255: 3 x 0.7 = 2.1 gives 2, 128 x 1.99 = 254.72 gives
// 254, and 128 x 2.0 = 256 gives 255.
TEST(KeyboardPackets, MusicLevelIsScaledTruncatedAndLimited) {
    struct Case {
        int input;
        double scale;
        int level;
    };
    for (const Case& c : {Case{0, 1.0, 0}, Case{64, 1.0, 64}, Case{3, 0.7, 2}, Case{100, 0.5, 50},
                          Case{128, 1.99, 254}, Case{128, 2.0, 255}, Case{128, 4.0, 255}}) {
        EXPECT_EQ(MusicLevel(c.input, c.scale), c.level) << c.input << " x " << c.scale;
    }
}

// The user image has four bytes per position (440 = 110 x 4), ending in 0xFF; the frame has three
// (330 = 110 x 3). Colours go low byte first, so 0x060504 at position 109 ends both images with 4
// 5 6. The white keys at 110 and -1 are skipped, so neither image holds their 0xFF bytes.
TEST(KeyboardPackets, ImagesSkipPositionsBeyondTheirEnd) {
    const LightPositions positions{{1, 0}, {2, 109}, {3, 110}, {4, -1}};
    const std::vector<KeyColour> keys{{1, 0x030201}, {2, 0x060504}, {3, 0xFFFFFF}, {4, 0xFFFFFF}};
    const auto user = UserColourImage(keys, positions);
    const auto frame = KeyColourImage(keys, positions);
    ASSERT_EQ(user.size(), 440u);
    ASSERT_EQ(frame.size(), 330u);
    EXPECT_EQ(std::vector<std::uint8_t>(user.end() - 4, user.end()),
              (std::vector<std::uint8_t>{4, 5, 6, 0xFF}));
    EXPECT_EQ(std::vector<std::uint8_t>(frame.end() - 3, frame.end()),
              (std::vector<std::uint8_t>{4, 5, 6}));
    EXPECT_EQ(std::count(user.begin(), user.end(), 0xFF), 2);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), 0xFF), 0);
}

} // namespace
