/*
 * Checks the colour conversion helpers and four colour-picking controls: a hue and saturation
 * field, a colour wheel, a grid of preset colours and a picker that holds a field above
 * per-channel rows. The fixture creates each control by class name through the host's manager,
 * with the host recorder as the parent, and sends mouse messages through the host window. Each
 * pick made with the mouse is expected to leave one recorder note carrying the control id, code
 * 27, wparam 0 and the colour in lparam. Colours set by code leave no note.
 */
#include "ToolkitFixture.h"

#include "toolkit/controls/CColorPalette.h"
#include "toolkit/controls/CColorSelect.h"
#include "toolkit/controls/CirclePalette.h"
#include "toolkit/controls/ColorMath.h"
#include "toolkit/controls/MPalette.h"
#include "toolkit/core/SkinFolder.h"

#include <string>

namespace toolkit_test {
namespace {

using OrvixUI::CColorPalette;
using OrvixUI::CColorSelect;
using OrvixUI::CirclePalette;
using OrvixUI::MPalette;

class Palettes : public ::testing::Test {
protected:
    template <typename T> T* Make(const wchar_t* className, UINT id, const RECT& rect) {
        return static_cast<T*>(
            host.manager().CreateControl(&host.recorder(), className, id, rect, L"", TRUE, TRUE));
    }
    void Click(int x, int y) {
        host.Send(WM_MOUSEMOVE, 0, At(x, y));
        host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
        host.Send(WM_LBUTTONUP, 0, At(x, y));
    }
    void Wheel(int x, int y, int delta) {
        host.Send(WM_MOUSEMOVE, 0, At(x, y));
        // The wheel delta goes in the high word of wparam, with no key flags in the low word.
        host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, delta), At(x, y));
    }
    HostWindow host;
};

TEST(ColorMath, ConversionsRoundTripAndClamp) {
    const COLORREF colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0x123456, 0xFFFFFF, 0};
    for (COLORREF colour : colours) {
        EXPECT_EQ(OrvixUI::HsvToColorRef(OrvixUI::ColorRefToHsv(colour)), colour)
            << std::hex << colour;
    }
    // Out-of-range channels are clamped: red 300 becomes 255 and green -5 becomes 0, and COLORREF
    // stores 0x00BBGGRR, giving 0x80 blue, 0 green and 0xFF red.
    EXPECT_EQ(OrvixUI::MakeColorRef(300, -5, 128), 0x8000FFu);
    // COLORREF 0x0080FF holds red 0xFF, green 0x80 and blue 0; ARGB orders alpha, red, green,
    // blue, so the result is opaque 0xFF, 0xFF, 0x80, 0x00.
    EXPECT_EQ(OrvixUI::ColorRefToArgb(0x0080FF), 0xFFFF8000u);
}

TEST_F(Palettes, FieldPicksHueAcrossAndSaturationDown) {
    // 361 pixels wide: one degree of hue per pixel; 101 high: 1 % saturation per pixel.
    auto* field = Make<MPalette>(L"MPalette", 30, RECT{10, 10, 371, 111});
    struct Case {
        int x, y;
        COLORREF colour;
    };
    // Hue is x - 10 in degrees and saturation drops 1 % per pixel below y = 10, so (70, 60) is hue
    // 60 at 50 % saturation.
    const Case cases[] = {
        {130, 10, 0x00FF00},  // hue 120, full saturation: green
        {250, 10, 0xFF0000},  // hue 240: blue
        {70, 60, 0x80FFFF},   // hue 60, half saturation: pale yellow
        {200, 110, 0xFFFFFF}, // bottom row: no saturation
        {10, 10, 0x0000FF},   // back to red
    };
    for (const Case& c : cases) {
        Click(c.x, c.y);
        EXPECT_EQ(field->GetSelectColor(), c.colour) << c.x << "," << c.y;
        EXPECT_EQ(host.recorder().Take(),
                  (std::vector<Note>{{30, 27, 0, static_cast<LPARAM>(c.colour)}}))
            << c.x << "," << c.y;
    }
    // The last case already selected red, so this pick changes nothing and reports nothing.
    Click(10, 10);
    EXPECT_TRUE(host.recorder().Take().empty()) << "the same colour again reports nothing";
}

TEST_F(Palettes, DraggingOutsideTheFieldHoldsTheThumbAtItsEdge) {
    auto* field = Make<MPalette>(L"MPalette", 30, RECT{10, 10, 371, 111});
    host.Send(WM_MOUSEMOVE, 0, At(100, 50));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 50));
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, At(399, 0));
    host.Send(WM_LBUTTONUP, 0, At(399, 0));
    // The thumb is held on the last column, right - 1 = 370, and on the top row, which makes the
    // hue 360.
    EXPECT_EQ(field->GetThumbPos().x, 370);
    EXPECT_EQ(field->GetThumbPos().y, 10);
    EXPECT_EQ(field->GetSelectColor(), 0x0000FFu) << "hue 360 is red again";
}

TEST_F(Palettes, FieldHeightLimitsPickingAndAnEmptyFieldPicksNothing) {
    auto* field = Make<MPalette>(L"MPalette", 30, RECT{10, 10, 371, 111});
    field->SetPalletHeight(500);
    // The control is 101 pixels high (10 to 111), so that is the tallest field it accepts.
    EXPECT_EQ(field->GetPalletHeight(), 101) << "no taller than the control";
    field->SetPalletHeight(51);
    // At a height of 51 the field covers y = 10 to 60; y = 80 is below it, and y = 60 is its last
    // row, where saturation has fallen to zero.
    Click(130, 80);
    EXPECT_TRUE(host.recorder().Take().empty()) << "below the field";
    Click(130, 60);
    EXPECT_EQ(field->GetSelectColor(), 0xFFFFFFu) << "the field's last row";
    host.recorder().Take();
    field->SetPalletHeight(0);
    Click(200, 10);
    EXPECT_TRUE(host.recorder().Take().empty());
    PixelBuffer buffer(400, 300);
    // Painting with a zero-height field has no check of its own; it only has to complete.
    host.manager().PaintBuffer(buffer.dc(), buffer.bits(), 400, 300, RECT{0, 0, 400, 300});
}

TEST_F(Palettes, SetSelectColorPlacesTheFieldThumb) {
    auto* field = Make<MPalette>(L"MPalette", 30, RECT{10, 10, 371, 111});
    field->SetSelectColor(0xFF0000);
    // Blue is hue 240, so x = 10 + 240 = 250, and full saturation puts the thumb on the top row.
    EXPECT_EQ(field->GetThumbPos().x, 250);
    EXPECT_EQ(field->GetThumbPos().y, 10);
    field->SetSelectColor(0x80FFFF);
    EXPECT_EQ(field->GetThumbPos().x, 70);
    // Half saturation lands on y = 60, within one pixel of rounding.
    EXPECT_NEAR(field->GetThumbPos().y, 60, 1);
    EXPECT_TRUE(host.recorder().Take().empty());
}

TEST_F(Palettes, WheelPicksByAngleAndDistance) {
    // Centre (110, 110), radius 99.
    auto* wheel = Make<CirclePalette>(L"CirclePalette", 116, RECT{10, 10, 210, 210});
    // The control is 200 pixels square, centred at 10 + 100 = 110, and its radius is one less than
    // half the side.
    ASSERT_EQ(wheel->GetRadius(), 99);
    struct Case {
        POINT at;
        COLORREF colour;
    };
    // Hue grows counter-clockwise from 0 at the right, so the top is 90 and the left 180 (cyan);
    // saturation grows with the distance from the centre, which leaves the centre white.
    const Case cases[] = {
        {{209, 110}, 0x0000FF}, // right, rim: red
        {{110, 11}, 0x00FF80},  // top: hue 90
        {{11, 110}, 0xFFFF00},  // left: cyan
        {{110, 110}, 0xFFFFFF}, // centre: white
    };
    for (const Case& c : cases) {
        Click(c.at.x, c.at.y);
        EXPECT_EQ(wheel->GetSelectColor(), c.colour) << c.at.x << "," << c.at.y;
        EXPECT_EQ(host.recorder().Take(),
                  (std::vector<Note>{{116, 27, 0, static_cast<LPARAM>(c.colour)}}));
    }
    // (140, 150) lies 30 across and 40 down from the centre, and sqrt(900 + 1600) = 50.
    EXPECT_EQ(wheel->GetDistanse(POINT{140, 150}), 50);
    // (15, 15) lies 95 pixels from the centre on each axis, about 134 in all, past the radius of
    // 99.
    Click(15, 15);
    EXPECT_TRUE(host.recorder().Take().empty()) << "a press outside the circle picks nothing";
    host.Send(WM_MOUSEMOVE, 0, At(150, 110));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(150, 110));
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, At(390, 110));
    host.Send(WM_LBUTTONUP, 0, At(390, 110));
    // The thumb stays on the same ray at the rim, 110 + 99 = 209, which is hue 0.
    EXPECT_EQ(wheel->GetThumbPos().x, 209) << "dragged beyond the rim, the thumb stays on it";
    EXPECT_EQ(wheel->GetSelectColor(), 0x0000FFu);
}

TEST_F(Palettes, TheSkinWheelMatchesTheControlsColours) {
    auto* wheel = Make<CirclePalette>(L"CirclePalette", 116, RECT{0, 0, 203, 203});
    // A 203-pixel square gives radius 100, matching the 201-pixel-wide skin image.
    ASSERT_EQ(wheel->GetRadius(), 100);
    const std::wstring path = std::wstring(OrvixUI::GetSkinFolder()) + L"img_circlepalette.png";
    Gdiplus::Bitmap skin(path.c_str());
    ASSERT_EQ(skin.GetLastStatus(), Gdiplus::Ok);
    ASSERT_EQ(skin.GetWidth(), 201u);
    Gdiplus::Bitmap* image = &skin;
    for (POINT at : {POINT{190, 101}, POINT{40, 30}, POINT{101, 180}, POINT{150, 60}}) {
        Gdiplus::Color pixel;
        // The image is read one pixel up and left of the control point, and each channel may
        // differ by up to 8.
        image->GetPixel(at.x - 1, at.y - 1, &pixel);
        const COLORREF expected = wheel->ColorAt(at);
        EXPECT_TRUE(Near(RgbOf(RGB(pixel.GetR(), pixel.GetG(), pixel.GetB())), RgbOf(expected), 8))
            << at.x << "," << at.y << " image " << std::hex << pixel.GetValue() << " control "
            << expected;
    }
}

TEST_F(Palettes, ZeroSizedWheelAndFieldStayQuiet) {
    auto* wheel = Make<CirclePalette>(L"CirclePalette", 116, RECT{10, 10, 11, 11});
    auto* field = Make<MPalette>(L"MPalette", 30, RECT{20, 20, 20, 60});
    // A 1-pixel square gives radius 0, so the thumb cannot move and a click picks nothing.
    EXPECT_EQ(wheel->GetRadius(), 0);
    EXPECT_FALSE(wheel->MoveThumbPos(POINT{300, 300}));
    Click(10, 10);
    Click(20, 30);
    EXPECT_TRUE(host.recorder().Take().empty());
    // The field has no width, so asking it for a colour returns the current selection.
    EXPECT_EQ(field->ColorAt(POINT{20, 30}), field->GetSelectColor());
    PixelBuffer buffer(400, 300);
    host.manager().PaintBuffer(buffer.dc(), buffer.bits(), 400, 300, RECT{0, 0, 400, 300});
}

TEST_F(Palettes, PresetGridSelectsTheClickedCell) {
    // 140 wide: (140 + 6) / 28 = 5 columns.
    auto* grid = Make<CColorSelect>(L"CColorSelect", 40, RECT{10, 10, 150, 90});
    ASSERT_EQ(grid->GetColumns(), 5);
    // Index 7 is row 7 / 5 = 1 and column 7 % 5 = 2, so the cell starts 2 * 28 across and 28 down.
    const RECT cell = grid->GetCellRect(7); // row 1, column 2
    EXPECT_EQ(cell.left, 10 + 2 * 28);
    EXPECT_EQ(cell.top, 10 + 28);
    Click(cell.left + 5, cell.top + 5);
    EXPECT_EQ(grid->GetColorIndex(), 7);
    EXPECT_EQ(grid->GetSelectColor(), 0xFF8000u);
    EXPECT_EQ(host.recorder().Take(), (std::vector<Note>{{40, 27, 0, 0xFF8000}}));
    // Cells repeat every 28 pixels with a 6-pixel gap, leaving 22 pixels of colour; an offset of
    // 24 falls in the gap.
    Click(cell.left + 24, cell.top + 5);
    EXPECT_TRUE(host.recorder().Take().empty()) << "the gap between cells picks nothing";
    // The grid refuses this index, and the selection stays at 7.
    EXPECT_FALSE(grid->SetColorIndex(16));
    EXPECT_EQ(grid->GetColorIndex(), 7);
    grid->SetSelectColor(0xFFFFFF);
    EXPECT_EQ(grid->GetColorIndex(), 12);
    grid->SetSelectColor(0x123456);
    // A colour that matches no preset clears the index to -1 but is still kept as the selection.
    EXPECT_EQ(grid->GetColorIndex(), -1);
    EXPECT_EQ(grid->GetSelectColor(), 0x123456u);
    grid->SetRect(RECT{10, 10, 20, 90});
    // (10 + 6) / 28 is 0 columns, which is raised to 1.
    EXPECT_EQ(grid->GetColumns(), 1) << "narrower than a cell: one column";
}

// A press or hover on a preset does not outlive the presets: the same cell of a new set is
// neither clicked by the release nor shown hovered.
TEST_F(Palettes, NewPresetsForgetTheHoverAndThePress) {
    auto* grid = Make<CColorSelect>(L"CColorSelect", 40, RECT{10, 10, 150, 90});
    const RECT cell = grid->GetCellRect(3);
    host.Send(WM_MOUSEMOVE, 0, At(cell.left + 5, cell.top + 5));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(cell.left + 5, cell.top + 5));
    const COLORREF greys[] = {0x101010, 0x202020, 0x303030, 0x404040};
    // The presets are replaced while the press on cell 3 is still held.
    grid->SetColors(greys, 4);
    host.Send(WM_LBUTTONUP, 0, At(cell.left + 5, cell.top + 5));
    EXPECT_TRUE(host.recorder().Take().empty()) << "the pressed preset is gone";
    EXPECT_EQ(grid->GetColorIndex(), -1);
    PixelBuffer buffer(400, 300);
    host.manager().PaintBuffer(buffer.dc(), buffer.bits(), 400, 300, RECT{0, 0, 400, 300});
    // Cell 3 of the new set is the fourth grey; finding 0x404040 at the cell's edge shows that it
    // is drawn without a hover ring.
    EXPECT_EQ(buffer.Rgb(cell.left, cell.top + 10), 0x404040u) << "no hover ring";
}

TEST_F(Palettes, PickerChannelsStayWithinABytesRange) {
    auto* picker = Make<CColorPalette>(L"CColorPalette", 50, RECT{10, 10, 250, 180});
    picker->SetSelectColor(RGB(250, 3, 128));
    struct Case {
        int channel, value, expected;
    };
    // Values outside 0 to 255 are clamped and still accepted; channels 0, 1 and 2 are red, green
    // and blue, as the final RGB(255, 0, 17) shows.
    for (const Case& c : {Case{0, 300, 255}, Case{1, -5, 0}, Case{2, 256, 255}, Case{2, 17, 17}}) {
        EXPECT_TRUE(picker->SetChannelValue(c.channel, c.value));
        EXPECT_EQ(picker->GetChannelValue(c.channel), c.expected) << c.channel << " " << c.value;
    }
    EXPECT_FALSE(picker->SetChannelValue(3, 1));
    EXPECT_EQ(picker->GetSelectColor(), RGB(255, 0, 17));
    EXPECT_TRUE(host.recorder().Take().empty()) << "set by code: no report";

    const RECT red = picker->GetChannelRect(0);
    const RECT green = picker->GetChannelRect(1);
    // One notch up raises red by one, but it is already 255; one notch down on green at 0 likewise
    // has no room, so neither reports.
    Wheel(red.left + 5, red.top + 5, WHEEL_DELTA);
    Wheel(green.left + 5, green.top + 5, -WHEEL_DELTA);
    EXPECT_TRUE(host.recorder().Take().empty()) << "255 up and 0 down go nowhere";
    // Two notches down move red 255 → 254 → 253, with one note for each step.
    Wheel(red.left + 5, red.top + 5, -2 * WHEEL_DELTA);
    EXPECT_EQ(picker->GetChannelValue(0), 253);
    const std::vector<Note> expected = {{50, 27, 0, static_cast<LPARAM>(RGB(254, 0, 17))},
                                        {50, 27, 0, static_cast<LPARAM>(RGB(253, 0, 17))}};
    EXPECT_EQ(host.recorder().Take(), expected);
}

TEST_F(Palettes, PickerReportsFieldPicksUnderItsOwnId) {
    auto* picker = Make<CColorPalette>(L"CColorPalette", 50, RECT{10, 10, 250, 180});
    MPalette* field = picker->GetField();
    ASSERT_NE(field, nullptr);
    // The field fills the picker above the channel rows and ends kRowHeight + 6 pixels above the
    // picker's bottom.
    EXPECT_EQ(field->GetRect().bottom, 180 - CColorPalette::kRowHeight - 6);
    Click(field->GetRect().left + 1, field->GetRect().top + 1);
    const COLORREF picked = field->GetSelectColor();
    EXPECT_EQ(picker->GetSelectColor(), picked);
    EXPECT_EQ(picker->GetChannelValue(0), GetRValue(picked));
    // A pick in the inner field is reported once, under the picker's id 50, and the channel values
    // follow the picked colour.
    EXPECT_EQ(host.recorder().Take(),
              (std::vector<Note>{{50, 27, 0, static_cast<LPARAM>(picked)}}));
}

} // namespace
} // namespace toolkit_test
