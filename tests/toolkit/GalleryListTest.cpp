/*
 * Builds the gallery's list section in a HostWindow, paints the whole window into a PixelBuffer
 * with PaintBuffer, and checks one pixel per control against its expected colour. The points are
 * offsets from the section's origin kX, kY, so moving the section means moving only that origin. A
 * mismatch prints the label and the colour found, in hex.
 */
#include "ToolkitFixture.h"

#include "tests/toolkit/gallery/ListSection.h"

namespace toolkit_test {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 360;
// The section's origin inside the buffer.
constexpr int kX = 10;
constexpr int kY = 10;

TEST(ListGallery, SectionPaintsEachControlWhereItBelongs) {
    HostWindow host;
    // The section gets a 760 by 340 area from the origin; the probe points below depend on that
    // layout.
    gallery::BuildListSection(host.manager(), &host.recorder(), RECT{kX, kY, kX + 760, kY + 340});
    PixelBuffer buffer(kWidth, kHeight);
    host.manager().PaintBuffer(buffer.dc(), buffer.bits(), kWidth, kHeight,
                               RECT{0, 0, kWidth, kHeight});

    // Local to this test: a label, a point in the buffer and the colour expected there.
    struct Probe {
        const char* where;
        int x, y;
        DWORD rgb;
    };
    const Probe probes[] = {
        {"window background", 5, 5, 0x090D13},
        {"tab 0: the home roof, normal frame", kX + 12 + 18, kY + 10 + 12, 0x8A8F99},
        {"tab 1 selected: the keycap, lit frame", kX + 60 + 12 + 18, kY + 10 + 16, 0xE8ECF2},
        {"stacked tab 0: the home roof, normal frame", kX + 8 + 18, kY + 66 + 12, 0x8A8F99},
        {"stacked tab 1 selected: the keycap, selected frame", kX + 8 + 18, kY + 120 + 16,
         0x00B4FF},
        {"list: the selected row's fill", kX + 250, kY + 70 + 32 + 16, 0x285055},
        {"device: the connected entry", kX + 540 + 8, kY + 19, 0x12303E},
        {"device: the listed entry below it", kX + 540 + 8, kY + 50 + 19, 0x1B1D22},
        {"battery full: the level bar", kX + 320 + 7, kY + 19, 0x2FBF5A},
        {"battery at 25: the bar's end", kX + 410 + 6 + 8, kY + 19, 0x2FBF5A},
        {"battery at 25: no bar beyond", kX + 410 + 6 + 20, kY + 19, 0x090D13},
        {"update button: the badge", kX + 650 + 92, kY + 150 + 8, 0xFF0000},
    };
    // Near allows a difference of up to 6, so small rounding in the drawing passes.
    for (const Probe& probe : probes) {
        EXPECT_TRUE(Near(buffer.Rgb(probe.x, probe.y), probe.rgb, 6))
            << probe.where << ": " << std::hex << buffer.Rgb(probe.x, probe.y);
    }
}

} // namespace
} // namespace toolkit_test
