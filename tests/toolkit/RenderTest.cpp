/*
 * Checks the drawing helpers of MRender and the paint manager by drawing into an off-screen
 * PixelBuffer and reading its pixels back. Most tests first fill the buffer with a known colour so
 * untouched pixels can be told apart. Pixels are then compared exactly, or with Near and a
 * tolerance where scaling or blending rounds. PixelBuffer::Rgb puts red in the high byte, so
 * RGB(1, 2, 3) reads back as 0x010203. The last tests paint whole control trees, through
 * PaintBuffer and through a real WM_PAINT.
 */
#include "ToolkitFixture.h"

#include "toolkit/core/ImageCache.h"
#include "toolkit/core/MRender.h"

#include <memory>

namespace toolkit_test {
namespace {

using OrvixUI::MRender;

// A 30 x 30 image: 10-pixel corners red, green, blue and white, edges grey, centre black.
std::unique_ptr<Gdiplus::Bitmap> NinePatchSource() {
    auto image = std::make_unique<Gdiplus::Bitmap>(30, 30, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(image.get());
    auto fill = [&](Gdiplus::ARGB color, int x, int y, int w, int h) {
        Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
        graphics.FillRectangle(&brush, x, y, w, h);
    };
    // Later fills overwrite earlier ones: grey covers everything, black then marks the 10 x 10
    // centre, and the four corner fills come last.
    fill(0xFF808080, 0, 0, 30, 30);
    fill(0xFF000000, 10, 10, 10, 10);
    fill(0xFFFF0000, 0, 0, 10, 10);
    fill(0xFF00FF00, 20, 0, 10, 10);
    fill(0xFF0000FF, 0, 20, 10, 10);
    fill(0xFFFFFFFF, 20, 20, 10, 10);
    return image;
}

TEST(Render, NinePatchKeepsCornersAndStretchesTheRest) {
    auto source = NinePatchSource();
    PixelBuffer buffer(120, 70);
    buffer.Fill(RGB(1, 2, 3));
    {
        // The inner scope destroys this Graphics before the probes read the DC, so its drawing is
        // finished by then; the next test calls Flush for the same purpose.
        Gdiplus::Graphics graphics(buffer.dc());
        // Source 0, 0, 30, 30 with a 10-pixel corner goes into a 110 x 60 target at (5, 5). The
        // corners stay 10 x 10, covering x 5..14 and 105..114 and y 5..14 and 55..64. Edges and
        // centre stretch over x 15..104 and y 15..54.
        MRender::DrawImageFrame(graphics, source.get(), RECT{5, 5, 115, 65}, 0, 0, 30, 30, 10);
    }
    struct Probe {
        int x, y;
        DWORD rgb;
        const char* where;
    };
    // (14, 14) is the last pixel of the top-left corner, so a corner scaled by even one pixel
    // changes it; (2, 2) lies outside the target and must keep the 0x010203 fill.
    const Probe probes[] = {
        {6, 6, 0xFF0000, "top-left corner"},
        {14, 14, 0xFF0000, "top-left corner end"},
        {113, 6, 0x00FF00, "top-right corner"},
        {6, 63, 0x0000FF, "bottom-left corner"},
        {113, 63, 0xFFFFFF, "bottom-right corner"},
        {60, 8, 0x808080, "top edge"},
        {8, 35, 0x808080, "left edge"},
        {60, 35, 0x000000, "centre"},
        {2, 2, 0x010203, "outside untouched"},
    };
    for (const Probe& probe : probes) {
        // Near with a tolerance of 2 allows small rounding from the scaled drawing.
        EXPECT_TRUE(Near(buffer.Rgb(probe.x, probe.y), probe.rgb, 2))
            << probe.where << ": " << std::hex << buffer.Rgb(probe.x, probe.y);
    }
}

TEST(Render, NinePatchOfAFrameTakesOnlyThatFrame) {
    // Two frames side by side: frame 1 is all blue.
    Gdiplus::Bitmap strip(60, 30, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics graphics(&strip);
        Gdiplus::SolidBrush red{Gdiplus::Color(0xFFFF0000)}, blue{Gdiplus::Color(0xFF0000FF)};
        graphics.FillRectangle(&red, 0, 0, 30, 30);
        graphics.FillRectangle(&blue, 30, 0, 30, 30);
    }
    PixelBuffer buffer(80, 40);
    Gdiplus::Graphics graphics(buffer.dc());
    // Source x 30 selects the right half of the 60 x 30 strip. The exact checks at the four
    // corners and the middle show that no red from the neighbouring frame bleeds into the edges of
    // the 80 x 40 target.
    MRender::DrawImageFrame(graphics, &strip, RECT{0, 0, 80, 40}, 30, 0, 30, 30, 10);
    graphics.Flush();
    for (POINT p : {POINT{0, 0}, POINT{79, 0}, POINT{40, 20}, POINT{10, 39}, POINT{79, 39}}) {
        EXPECT_EQ(buffer.Rgb(p.x, p.y), 0x0000FFu) << p.x << "," << p.y;
    }
}

TEST(Render, GradientRunsFromOneColourToTheOther) {
    PixelBuffer buffer(100, 20);
    buffer.Fill(RGB(0, 0, 0));
    // Alpha is the top byte of these colours. With FALSE the colour runs along x: pixel 0 is near
    // red, pixel 99 near blue, and pixel 50 near the even mix 0x800080.
    MRender::DrawGradient(buffer.dc(), RECT{0, 0, 100, 10}, 0xFFFF0000, 0xFF0000FF, FALSE, 64);
    // This band has alpha 0 at both ends, so its rows keep the black fill.
    MRender::DrawGradient(buffer.dc(), RECT{0, 10, 100, 20}, 0x00FF0000, 0x000000FF, FALSE, 64);
    EXPECT_TRUE(Near(buffer.Rgb(0, 5), 0xFF0000, 8)) << std::hex << buffer.Rgb(0, 5);
    EXPECT_TRUE(Near(buffer.Rgb(99, 5), 0x0000FF, 8)) << std::hex << buffer.Rgb(99, 5);
    EXPECT_TRUE(Near(buffer.Rgb(50, 5), 0x800080, 16)) << std::hex << buffer.Rgb(50, 5);
    EXPECT_EQ(buffer.Rgb(50, 15), 0u) << "a fully transparent gradient draws nothing";
}

TEST(Render, HalfTransparentGradientBlendsOverTheBackground) {
    PixelBuffer buffer(100, 10);
    buffer.Fill(RGB(0, 0, 0));
    // White at alpha 0x80 over black gives about 128 per channel, hence 0x808080 within 4.
    MRender::DrawGradient(buffer.dc(), RECT{0, 0, 100, 10}, 0x80FFFFFF, 0x80FFFFFF, TRUE, 4);
    EXPECT_TRUE(Near(buffer.Rgb(50, 5), 0x808080, 4)) << std::hex << buffer.Rgb(50, 5);
}

TEST(Render, DrawColorSkipsFullyTransparentColours) {
    PixelBuffer buffer(10, 10);
    buffer.Fill(RGB(9, 9, 9));
    // Alpha 0 leaves the 0x090909 fill; the opaque red drawn next replaces it.
    MRender::DrawColor(buffer.dc(), RECT{0, 0, 10, 10}, 0x00FF0000);
    EXPECT_EQ(buffer.Rgb(5, 5), 0x090909u);
    MRender::DrawColor(buffer.dc(), RECT{0, 0, 10, 10}, 0xFFFF0000);
    EXPECT_EQ(buffer.Rgb(5, 5), 0xFF0000u);
}

TEST(Render, CheckAlphaColorKeepsBlackVisible) {
    struct Case {
        DWORD in, out;
    };
    // CheckAlphaColor edits the colour in place. Only colours whose RGB part is zero change: the
    // low byte becomes 1 and alpha is kept. 0xFF010000 and white pass through unchanged.
    for (Case c :
         {Case{0xFF000000, 0xFF000001}, Case{0x00000000, 0x00000001}, Case{0x80000000, 0x80000001},
          Case{0xFF010000, 0xFF010000}, Case{0xFFFFFFFF, 0xFFFFFFFF}}) {
        DWORD color = c.in;
        MRender::CheckAlphaColor(color);
        EXPECT_EQ(color, c.out) << std::hex << c.in;
    }
}

TEST(Render, OriginPointFollowsTheAlignment) {
    struct Case {
        int h, v;
        POINT expected;
    };
    // h 0, 1 and 2 place a 20 x 10 box left, centred or right in 100 x 50; v 0, 4 and 8 place it
    // top, middle or bottom. Centred gives ((100 - 20) / 2, (50 - 10) / 2) = (40, 20).
    for (Case c : {Case{0, 0, {0, 0}}, Case{1, 4, {40, 20}}, Case{2, 8, {80, 40}},
                   Case{0, 8, {0, 40}}, Case{1, 0, {40, 0}}}) {
        POINT p = MRender::GetOriginPoint(100, 50, 20, 10, c.h, c.v);
        EXPECT_EQ(p.x, c.expected.x) << c.h << "/" << c.v;
        EXPECT_EQ(p.y, c.expected.y) << c.h << "/" << c.v;
    }
    // The RECT overload adds the rectangle's origin: x is 10 + 40 = 50, and y comes out at 42
    // rather than 20 + 20.
    POINT inRect = MRender::GetOriginPoint(RECT{10, 20, 110, 70}, 20, 10, 1, 4);
    EXPECT_EQ(inRect.x, 50);
    EXPECT_EQ(inRect.y, 42) << "absolute, two pixels lower";
}

TEST(Render, FrameWidthIsGuardedAgainstZeroFrames) {
    // Integer division gives 100 / 3 = 33. A frame count of zero or below returns the whole width
    // instead of dividing by it.
    EXPECT_EQ(OrvixUI::FrameWidth(100, 3), 33);
    EXPECT_EQ(OrvixUI::FrameWidth(100, 4), 25);
    EXPECT_EQ(OrvixUI::FrameWidth(100, 0), 100);
    EXPECT_EQ(OrvixUI::FrameWidth(100, -2), 100);
}

TEST(Render, TextBoundsGrowWithTheText) {
    HostWindow host;
    // The family comes from the manager's temporary font list; the assertion below stops the test
    // before a Font is built on a null family.
    Gdiplus::FontFamily* family = host.manager().AddTempFont(L"Open Sans Semibold", 106u);
    ASSERT_NE(family, nullptr);
    Gdiplus::Font font(family, 14.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    SIZE shortText = MRender::GetTextBounds(font, L"ab");
    SIZE longText = MRender::GetTextBounds(font, L"abababab");
    EXPECT_GT(shortText.cx, 0);
    // Eight characters must measure more than three times two characters, while the height stays
    // the line height for both.
    EXPECT_GT(longText.cx, 3 * shortText.cx);
    EXPECT_EQ(shortText.cy, longText.cy) << "height is the line height";
    EXPECT_GE(shortText.cy, 15);
}

// The whole window: background, two overlapping controls (the later on top) and a title.
TEST(Render, PaintManagerPaintsTheTreeIntoTheBackBuffer) {
    HostWindow host;
    // Fill first, border second, as the reads at (5, 250) and (0, 0) show.
    host.manager().SetBackColor(RGB(10, 20, 30), RGB(200, 100, 50));
    // Probes 10 and 20 overlap over x 100..119 and y 60..79, so (110, 70) lies in both.
    host.AddProbe(10, RECT{20, 20, 120, 80}, RGB(255, 0, 0));
    host.AddProbe(20, RECT{100, 60, 200, 120}, RGB(0, 255, 0));
    Probe* titled = host.AddProbe(30, RECT{220, 20, 380, 80}, RGB(0, 0, 0));
    titled->SetTitle(L"Clavira");
    titled->SetAlignment(1, 4);
    auto* hidden = host.AddProbe(40, RECT{220, 200, 300, 280}, RGB(255, 255, 0));
    hidden->SetVisible(FALSE);

    PixelBuffer buffer(400, 300);
    // PaintBuffer gets the buffer's DC and raw bits together with its 400 x 300 size and a dirty
    // rectangle covering all of it.
    host.manager().PaintBuffer(buffer.dc(), buffer.bits(), 400, 300, RECT{0, 0, 400, 300});
    // RgbOf brings a COLORREF into the byte order of Rgb before the exact comparison.
    EXPECT_EQ(buffer.Rgb(0, 0), RgbOf(RGB(200, 100, 50))) << "border";
    EXPECT_EQ(buffer.Rgb(5, 250), RgbOf(RGB(10, 20, 30))) << "fill";
    EXPECT_EQ(buffer.Rgb(30, 30), 0xFF0000u);
    EXPECT_EQ(buffer.Rgb(110, 70), 0x00FF00u) << "the later control is drawn on top";
    EXPECT_EQ(buffer.Rgb(250, 250), RgbOf(RGB(10, 20, 30))) << "hidden control not drawn";
}

// Probe draws its fill, then (as a cached-state control would) its title through the slices.
class TitledProbe : public Probe {
public:
    using Probe::Probe;
    // The plain fill is drawn first, so the cached title lands on top of it; m_state selects which
    // cached state is drawn.
    void DrawControl(HDC dc, const RECT& clip) override {
        Probe::DrawControl(dc, clip);
        DrawCachedStates(dc, 4, m_state);
    }
    int m_state = 0;
};

TEST(Render, CachedStatesDrawTheTitleInsideTheControl) {
    HostWindow host;
    // The fill RGB(0, 0, 40) reads back as 0x000028 in Rgb order.
    auto* probe = new TitledProbe(&host.recorder(), 10, RECT{20, 20, 220, 70}, RGB(0, 0, 40));
    host.manager().AddControl(probe);
    probe->SetTitle(L"WWWWWW");
    probe->SetAlignment(1, 4);
    probe->SetFontWidth(20);

    PixelBuffer buffer(400, 300);
    host.manager().PaintBuffer(buffer.dc(), buffer.bits(), 400, 300, RECT{0, 0, 400, 300});
    // Counts pixels whose packed value exceeds 0x808080 in the control's 200 x 50 area. The fill
    // 0x000028 never does, so only title pixels add to the count.
    int bright = 0;
    for (int y = 20; y < 70; ++y) {
        for (int x = 20; x < 220; ++x) {
            bright += buffer.Rgb(x, y) > 0x808080 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 50) << "white title pixels in the control";
    // (25, 22) sits in the corner, away from the centred title.
    EXPECT_EQ(buffer.Rgb(25, 22), 0x000028u) << "the corner stays the control's fill";
    EXPECT_TRUE(probe->GetUpdate()) << "the cache is valid after the first paint";

    probe->SetTitle(L"");
    EXPECT_FALSE(probe->GetUpdate()) << "a new title asks for a rebuild";
    host.manager().PaintBuffer(buffer.dc(), buffer.bits(), 400, 300, RECT{0, 0, 400, 300});
    // (120, 45) is the control's centre, where the centred title was; with an empty title only the
    // fill remains.
    EXPECT_EQ(buffer.Rgb(120, 45), 0x000028u) << "no title any more";
}

} // namespace
} // namespace toolkit_test

namespace toolkit_test {
namespace {

// Through the window's own WM_PAINT: the frame reaches the screen.
TEST(Render, PaintMessageCopiesTheFrameToTheWindow) {
    HostWindow host;
    // Border and fill share one colour, so the outside read does not depend on where the border
    // falls.
    host.manager().SetBackColor(RGB(10, 20, 30), RGB(10, 20, 30));
    host.AddProbe(10, RECT{20, 20, 120, 80}, RGB(255, 0, 0));
    // InvalidateRect marks the whole client area and UpdateWindow sends WM_PAINT directly, so the
    // frame is on screen before GetPixel reads it.
    InvalidateRect(host.hwnd(), nullptr, FALSE);
    UpdateWindow(host.hwnd());
    HDC dc = GetDC(host.hwnd());
    COLORREF inside = GetPixel(dc, 50, 50);
    COLORREF outside = GetPixel(dc, 200, 200);
    ReleaseDC(host.hwnd(), dc);
    EXPECT_EQ(inside, RGB(255, 0, 0));
    EXPECT_EQ(outside, RGB(10, 20, 30));
    RECT dirty;
    // GetUpdateRect returns FALSE when no update region is left, which means the paint handler
    // validated it.
    EXPECT_FALSE(GetUpdateRect(host.hwnd(), &dirty, FALSE)) << "the update region is validated";
}

} // namespace
} // namespace toolkit_test
