/*
 * Table-driven tests of the lighting page's row helpers. They cover parsing a colour channel
 * clamped to 0 through 255 and packing channels with red in the low byte. They check that each
 * area's colour index sits in one nibble of speed, direction or colorIndex. They also cover
 * direction values by device-type hundreds, the control group each function bit shows, the modes
 * listed for each second ListedModes argument, the fallback when the current mode is not listed,
 * and the rows stored for a painted key set.
 */
#include "app/ui/pages/LightRowEdits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Values above 255 saturate, even when the digits would overflow an int. Leading zeros are
// accepted. Empty text, letters, a sign or a leading space give 0.
TEST(LightRowEditsTest, ColourChannelParsesWithSaturation) {
    const struct {
        const wchar_t* text;
        int value;
    } cases[] = {
        {L"0", 0},
        {L"7", 7},
        {L"255", 255},
        {L"256", 255},
        {L"300", 255},
        {L"0255", 255},
        {L"99999999999999999999999", 255},
        {L"", 0},
        {L"abc", 0},
        {L"12a", 0},
        {L"-5", 0},
        {L" 5", 0},
    };
    for (const auto& c : cases) {
        // The message carries the text's length to tell the cases apart.
        EXPECT_EQ(ParseColourChannel(c.text), c.value) << std::wstring(c.text).size();
    }
}

TEST(LightRowEditsTest, ChannelsMakeARedLowColourAndComeBack) {
    const int colour = ChannelColour(0x12, 0x34, 0x56);
    // Red sits in the low byte and blue in the third byte.
    EXPECT_EQ(colour, 0x563412);
    EXPECT_EQ(RedOf(colour), 0x12);
    EXPECT_EQ(GreenOf(colour), 0x34);
    EXPECT_EQ(BlueOf(colour), 0x56);
    // 257 becomes 1 and 514 becomes 2.
    EXPECT_EQ(ChannelColour(256 + 1, 512 + 2, 3), 0x030201) << "each channel modulo 256";
}

// Each area lands in its own nibble and leaves all the others as they were.
TEST(LightRowEditsTest, AreaIndexesKeepTheOtherNibble) {
    // Area 1 is speed's high nibble and area 6 its low nibble. Areas 2 and 3 are direction's low
    // and high nibbles, and areas 4 and 5 are colorIndex's.
    const struct {
        int area;
        int LightSetting::*field;
        int shift;
    } cases[] = {
        {1, &LightSetting::speed, 4},      {2, &LightSetting::direction, 0},
        {3, &LightSetting::direction, 4},  {4, &LightSetting::colorIndex, 0},
        {5, &LightSetting::colorIndex, 4}, {6, &LightSetting::speed, 0},
    };
    for (const auto& c : cases) {
        LightSetting row;
        row.speed = 0xAB;
        row.direction = 0xCD;
        row.colorIndex = 0xEF;
        const LightSetting before = row;
        SetAreaColourIndex(row, c.area, 3);
        // 4 - shift names the other nibble of the same field; for example, area 1 with index 3
        // turns speed 0xAB into 0x3B.
        EXPECT_EQ((row.*c.field >> c.shift) & 0xF, 3) << "area " << c.area;
        EXPECT_EQ((row.*c.field >> (4 - c.shift)) & 0xF, (before.*c.field >> (4 - c.shift)) & 0xF)
            << "area " << c.area << " keeps the other nibble";
        for (int other = 1; other <= kAreaCount; ++other) {
            if (other != c.area) {
                EXPECT_EQ(AreaColourIndex(row, other), AreaColourIndex(before, other))
                    << "area " << c.area << " changed area " << other;
            }
        }
        EXPECT_EQ(AreaColourIndex(row, c.area), 3);
    }
}

// Speed 3 becomes 0x43 after area 1 takes 4, then 0x42 after area 6 takes 2.
TEST(LightRowEditsTest, AreaOneThenSixKeepsBoth) {
    LightSetting row;
    row.speed = 3;
    SetAreaColourIndex(row, 1, 4);
    SetAreaColourIndex(row, 6, 2);
    EXPECT_EQ(row.speed, 0x42);
    EXPECT_EQ(AreaColourIndex(row, 1), 4);
    EXPECT_EQ(AreaColourIndex(row, 6), 2);
}

// Types 200 to 299 use 1 for left and 2 for right, while the other tested types use 0 and 1.
// ShowsLeft is true only for the left value.
TEST(LightRowEditsTest, DirectionFollowsTheCommandFamily) {
    const struct {
        int deviceType;
        int left;
        int right;
    } cases[] = {
        {0, 0, 1}, {102, 0, 1}, {199, 0, 1}, {200, 1, 2}, {201, 1, 2}, {299, 1, 2}, {300, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HorizontalDirection(c.deviceType, true), c.left) << c.deviceType;
        EXPECT_EQ(HorizontalDirection(c.deviceType, false), c.right) << c.deviceType;
        EXPECT_TRUE(ShowsLeft(c.deviceType, c.left)) << c.deviceType;
        EXPECT_FALSE(ShowsLeft(c.deviceType, c.right)) << c.deviceType;
    }
}

// Each single bit must show only its own group. Bit 0x0200 shows musicReport for type 102 but
// musicFeature for type 201.
TEST(LightRowEditsTest, ConfigBitsChooseTheControlGroups) {
    using G = LightControlGroups;
    const struct {
        std::uint32_t functions;
        int deviceType;
        bool G::*group;
    } shown[] = {
        {0x0001, 102, &G::brightness},   {0x0002, 102, &G::speed},
        {0x0004, 102, &G::horizontal},   {0x0008, 102, &G::vertical},
        {0x0010, 102, &G::picker},       {0x0020, 102, &G::swatch},
        {0x0040, 102, &G::colours1},     {0x0080, 102, &G::colours2},
        {0x0100, 102, &G::perKey},       {0x0200, 102, &G::musicReport},
        {0x0200, 201, &G::musicFeature}, {0x0400, 102, &G::screen},
        {0x0800, 102, &G::areas},        {0x1000, 102, &G::colours3},
    };
    bool G::*all[] = {&G::brightness,  &G::speed,        &G::horizontal, &G::vertical, &G::picker,
                      &G::swatch,      &G::colours1,     &G::colours2,   &G::colours3, &G::perKey,
                      &G::musicReport, &G::musicFeature, &G::screen,     &G::areas};
    for (const auto& c : shown) {
        const G groups = ControlGroupsFor(c.functions, c.deviceType);
        for (bool G::*group : all) {
            EXPECT_EQ(groups.*group, group == c.group) << std::hex << "functions 0x" << c.functions
                                                       << " type " << std::dec << c.deviceType;
        }
    }
    // 0x000C sets both the horizontal bit 0x4 and the vertical bit 0x8.
    const G both = ControlGroupsFor(0x000C, 102);
    EXPECT_TRUE(both.horizontal);
    EXPECT_FALSE(both.vertical) << "left and right win over up and down";
}

// Builds rows that set only mode and modeAttribute.
std::vector<LightSetting> Rows(std::initializer_list<std::pair<int, int>> modeAndFunctions) {
    std::vector<LightSetting> rows;
    for (const auto& [mode, functions] : modeAndFunctions) {
        LightSetting row;
        row.mode = mode;
        row.modeAttribute = functions;
        rows.push_back(row);
    }
    return rows;
}

std::vector<int> Modes(const std::vector<LightSetting>& rows) {
    std::vector<int> modes;
    for (const LightSetting& row : rows) {
        modes.push_back(row.mode);
    }
    return modes;
}

TEST(LightRowEditsTest, WirelessLeavesOutMusicOnlyModes) {
    // With 1 or 2, mode 2, whose only function is 0x200, is left out, while mode 3 (0x201) stays.
    // With 0 and 3, every mode is listed.
    const auto rows = Rows({{1, 0x23}, {2, 0x200}, {3, 0x201}, {4, 0x400}});
    EXPECT_EQ(Modes(ListedModes(rows, 0)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Modes(ListedModes(rows, 1)), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Modes(ListedModes(rows, 2)), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Modes(ListedModes(rows, 3)), (std::vector<int>{1, 2, 3, 4}));
}

TEST(LightRowEditsTest, AMissingCurrentModeFallsBackToTheFirstListed) {
    const auto rows = Rows({{5, 0x23}, {2, 0x200}, {3, 0x201}});
    // The current mode is chosen when it is listed, otherwise the first listed mode. An empty list
    // gives -1.
    EXPECT_EQ(ModeToSelect(ListedModes(rows, 0), 2), 2);
    EXPECT_EQ(ModeToSelect(ListedModes(rows, 1), 2), 5) << "the music-only mode is not listed";
    EXPECT_EQ(ModeToSelect(ListedModes(rows, 1), 3), 3);
    EXPECT_EQ(ModeToSelect(ListedModes(rows, 1), 0), 5) << "no current mode stored";
    EXPECT_EQ(ModeToSelect({}, 3), -1);
}

TEST(LightRowEditsTest, PaintingStoresEveryKeyOfTheViewAsTheCustomSet) {
    // The black key (colour 0) is stored too. Each row keeps its key's order, takes profile 1, and
    // uses kCustomKeyLightSet.
    const KeyColour keys[] = {{0x29, 0x0000FF}, {0x3A, 0}, {0x04, 0x00FF00}};
    const std::vector<KeyLight> rows = CustomSetRows(keys);
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].profile, 1);
        EXPECT_EQ(rows[i].lightId, kCustomKeyLightSet);
        EXPECT_EQ(rows[i].keyCode, keys[i].keyCode);
        EXPECT_EQ(rows[i].color, static_cast<int>(keys[i].colour));
    }
}

} // namespace
