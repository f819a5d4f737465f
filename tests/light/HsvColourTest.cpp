/*
 * Pins HsvColour to fixed points, the colour packed with red in the low byte: one hue in each
 * 60-degree sextant at full saturation and value, hue 390 matching hue 30, and a partial
 * saturation and value. Zero saturation gives a grey of the value whatever the hue, even a
 * negative one, while any other negative hue gives black.
 */
#include "app/light/HsvColour.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct HsvPoint {
    int hue;
    int saturation;
    int value;
    std::uint32_t colour; // 0x00BBGGRR
};

TEST(HsvColourTest, EverySextantAtSamplePoints) {
    const HsvPoint points[] = {
        {0, 255, 255, 0x0000FF},   {30, 255, 255, 0x007FFF},  {90, 255, 255, 0x00FF7F},
        {150, 255, 255, 0x7FFF00}, {210, 255, 255, 0xFF7F00}, {270, 255, 255, 0xFF007F},
        {330, 255, 255, 0x7F00FF}, {390, 255, 255, 0x007FFF}, {45, 128, 200, 0x64AFC8},
        {120, 255, 254, 0x00FE00},
    };
    for (const HsvPoint& point : points) {
        EXPECT_EQ(HsvColour(point.hue, point.saturation, point.value), point.colour)
            << "hue " << point.hue << " saturation " << point.saturation;
    }
}

TEST(HsvColourTest, NoSaturationIsGreyAtTheValue) {
    EXPECT_EQ(HsvColour(200, 0, 77), 0x4D4D4Du);
    EXPECT_EQ(HsvColour(-40, 0, 77), 0x4D4D4Du);
}

TEST(HsvColourTest, NegativeHueIsBlack) {
    for (const int hue : {-1, -30, -59, -60, -90, -359}) {
        EXPECT_EQ(HsvColour(hue, 255, 255), 0u) << "hue " << hue;
    }
}

} // namespace
