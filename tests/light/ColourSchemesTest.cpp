#include "app/light/ColourSchemes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct SchemePoint {
    int scheme;
    int brightness;
    float hue;
    int x;
    int y;
    std::uint32_t colour; // 0x00BBGGRR
};

// Brightness 100 is level 254, so a full component of 255 shows as 253 (0xFD).
const SchemePoint kPoints[] = {
    // Single colours, scaled by brightness and limited to 0..100.
    {0, 100, 0, 10, 10, 0x000000},
    {1, 100, 0, 10, 10, 0xFDFDFD},
    {2, 100, 0, 200, 60, 0x0000FD},
    {3, 100, 0, 0, 0, 0x003FFD},
    {8, 50, 0, 30, 30, 0x7E001F},
    {1, 150, 0, 10, 10, 0xFDFDFD},
    {1, 0, 0, 10, 10, 0x000000},
    {1, -5, 0, 10, 10, 0x000000},
    // Gradients, rows 1 to 63: the last colour at the top, the first at the bottom.
    {9, 100, 0, 5, 1, 0x0000FD},
    {9, 100, 0, 5, 20, 0x0000FD},
    {9, 100, 0, 5, 22, 0x00FDFD},
    {9, 100, 0, 5, 41, 0x00FDFD},
    {9, 100, 0, 5, 43, 0x00FD00},
    {9, 100, 0, 5, 63, 0x00FD00},
    {10, 100, 0, 5, 32, 0xFDFDFD},
    {11, 100, 0, 5, 63, 0xFD0000},
    {12, 100, 0, 5, 1, 0xFD0000},
    {13, 100, 0, 5, 1, 0xFD00FD},
    {13, 100, 0, 5, 30, 0xFDFD00},
    {13, 100, 0, 5, 32, 0x00FD00},
    {13, 100, 0, 5, 63, 0x0000FD},
    {14, 100, 0, 5, 1, 0x0000FD},
    {14, 100, 0, 5, 63, 0xFD00FD},
    // Gradients, row 0 along the columns: down the list on the left, back up on the right.
    {9, 100, 0, 0, 0, 0x0000FD},
    {9, 100, 0, 64, 0, 0x00FDFD},
    {9, 100, 0, 85, 0, 0x00FDFD},
    {9, 100, 0, 86, 0, 0x00FD00},
    {9, 100, 0, 127, 0, 0x00FD00},
    {9, 100, 0, 128, 0, 0x00FD00},
    {9, 100, 0, 170, 0, 0x00FD00},
    {9, 100, 0, 171, 0, 0x00FDFD},
    {9, 100, 0, 200, 0, 0x00FDFD},
    {9, 100, 0, 255, 0, 0x0000FD},
    {13, 100, 0, 0, 0, 0xFD00FD},
    {13, 100, 0, 150, 0, 0x00FDFD},
    {13, 100, 0, 255, 0, 0xFD00FD},
    // Rainbow across the columns, every row alike; angles below 0 keep their sign.
    {15, 100, 0, 0, 0, 0xEB0F7E},
    {15, 100, 0, 100, 40, 0x00AACD},
    {15, 50, 0, 100, 5, 0x005566},
    {15, 100, 120, 0, 63, 0x7EEA0F},
    // Vertical hue bands.
    {16, 100, 0, 136, 10, 0x00FE00},
    {16, 100, 0, 16, 50, 0xFE0000},
    {16, 100, 50, 100, 0, 0xFE9000},
    // Hues turning around (128, 32) and (128, 64).
    {17, 100, 0, 200, 32, 0xFEFE00},
    {17, 100, 0, 0, 32, 0x0000FE},
    {17, 100, 0, 128, 63, 0xFE007F},
    {17, 100, 45.5f, 10, 10, 0x00EDFE},
    {18, 100, 0, 200, 32, 0x9DFE00},
    {18, 100, 0, 128, 0, 0x00FE7F},
    {18, 100, 45.5f, 10, 10, 0x00FED3},
    // One hue, and the rainbow's second column, everywhere.
    {19, 100, 30, 5, 5, 0x007FFE},
    {19, 100, 30, 250, 60, 0x007FFE},
    {20, 100, 0, 0, 0, 0xE90E7F},
    {20, 100, 0, 255, 63, 0xE90E7F},
    // No such scheme.
    {21, 100, 0, 10, 10, 0x000000},
    {-1, 100, 0, 10, 10, 0x000000},
    {1000, 100, 0, 10, 10, 0x000000},
};

TEST(ColourSchemesTest, SchemesAtSamplePoints) {
    const ColourSchemes schemes;
    VisualizerImage image;
    for (const SchemePoint& point : kPoints) {
        image.fill(0xABCDEF);
        schemes.Fill(point.scheme, point.brightness, point.hue, image);
        EXPECT_EQ(image[point.y * kImageWidth + point.x], point.colour)
            << "scheme " << point.scheme << " brightness " << point.brightness << " hue "
            << point.hue << " at (" << point.x << ", " << point.y << ")";
    }
}

TEST(ColourSchemesTest, EveryPixelOfEverySchemeIsWritten) {
    const ColourSchemes schemes;
    VisualizerImage image;
    for (int scheme = -1; scheme <= kSchemeCount; ++scheme) {
        image.fill(0xFFFFFFFF);
        schemes.Fill(scheme, 100, 123.0f, image);
        for (const std::uint32_t pixel : image) {
            ASSERT_EQ(pixel & 0xFF000000u, 0u) << "scheme " << scheme;
        }
    }
}

} // namespace
