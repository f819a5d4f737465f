/*
 * Drives KeyboardCtrl through a HostWindow fixture: each test builds a view with a small four-key
 * layout, feeds it mouse messages, timer ticks or setter calls, then checks the notes the recorder
 * collected, the view's getters and pixels painted into an off-screen buffer. Hit testing, picture
 * offset and scaling, frame selection, per-mode drawing and colouring, light-frame playback and
 * the key tip are covered. A gallery check compares the drawn picture with hit areas, and two
 * tests exercise the shared timer: one runs ticks and key colouring on other threads while the
 * window paints, one checks the timer rests until the light preview starts.
 */
#include "PngFile.h"
#include "ToolkitFixture.h"

#include "tests/toolkit/gallery/KeyboardSection.h"
#include "toolkit/controls/KeyboardCtrl.h"
#include "toolkit/core/CKeyboardTips.h"
#include "toolkit/core/MPanel.h"
#include "toolkit/core/SkinFolder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace toolkit_test {
namespace {

using OrvixUI::KEY_INFO;
using OrvixUI::KeyboardCtrl;

// Control id the view is created with; every expected note carries it as its first field.
constexpr UINT kId = 60;
// The view's rectangle in window coordinates, 360 wide and 200 high; the centring and scaling
// tests below divide these sizes.
const RECT kViewRect = {20, 30, 380, 230};
// Where the picture's origin lands in the window with the default picture offset (6, 6).
constexpr int kOx = 20 + 6;
constexpr int kOy = 30 + 6;

// Key values handed to AddKeyItem; the view reports them back as a note's last field and finds
// keys by them in the by-value setters and getters.
constexpr UINT kEsc = 0x29;
constexpr UINT kA = 0x04;
constexpr UINT kSpace = 0x2C;
constexpr UINT kMacro = 0x99;

// One key of the test layout: Make uses the name as the key's text too, and the rectangle is in
// picture coordinates, before the origin and picture offset are added.
struct Key {
    const wchar_t* name;
    UINT value;
    RECT rect;
};
// The fourth key overlaps the second: a point on both belongs to the one listed first.
const Key kKeys[] = {
    {L"Esc", kEsc, {0, 0, 40, 40}},
    {L"A", kA, {50, 0, 90, 40}},
    {L"Space", kSpace, {0, 50, 140, 90}},
    {L"M1", kMacro, {70, 0, 110, 40}},
};

// Turns a key index into a note's WPARAM; -1, for no key, becomes the all-ones value, which is
// what the expected notes compare against when nothing is hit.
WPARAM Index(int index) { return static_cast<WPARAM>(index); }

// Owns one HostWindow; the helpers send messages at window coordinates, so every point below is a
// picture point plus the view's origin and picture offset.
class Keyboard : public ::testing::Test {
protected:
    // Creates the view through the window's manager, adds the four keys in kKeys order, which
    // fixes their indices 0 to 3, then sets the mode. The final Take drops whatever notes creation
    // produced, so a test's first Take holds only its own.
    KeyboardCtrl* Make(int mode = KeyboardCtrl::kModeSelect) {
        auto* view = static_cast<KeyboardCtrl*>(host.manager().CreateControl(
            &host.recorder(), L"KeyboardCtrl", kId, kViewRect, L"M614", TRUE, TRUE));
        for (const Key& key : kKeys) {
            view->AddKeyItem(key.name, key.name, key.value, key.rect, L"");
        }
        view->SetKeyboardCtrlMode(mode);
        host.recorder().Take();
        return view;
    }
    // buttons is the WPARAM key state; drags pass MK_RBUTTON or MK_LBUTTON so the view sees a held
    // button.
    void Move(int x, int y, WPARAM buttons = 0) { host.Send(WM_MOUSEMOVE, buttons, At(x, y)); }
    // Moves first so the view's hover state matches the point before the button goes down, then
    // presses and releases at the same point.
    void Click(int x, int y) {
        Move(x, y);
        host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
        host.Send(WM_LBUTTONUP, 0, At(x, y));
    }
    void RightClick(int x, int y) {
        Move(x, y);
        host.Send(WM_RBUTTONDOWN, MK_RBUTTON, At(x, y));
        host.Send(WM_RBUTTONUP, 0, At(x, y));
    }
    // Paints the whole 400 by 300 window into a fresh buffer on every call, so reads taken before
    // and after a change can be compared.
    DWORD PixelAt(int x, int y) {
        PixelBuffer buffer(400, 300);
        host.manager().PaintBuffer(buffer.dc(), buffer.bits(), 400, 300, RECT{0, 0, 400, 300});
        return buffer.Rgb(x, y);
    }
    HostWindow host;
};

TEST_F(Keyboard, ClicksFindTheFirstKeyUnderThePointerAndReportIt) {
    struct Case {
        const char* what;
        int x, y;
        int index;
        UINT value;
    };
    // Each case gives a window point, the index HitTest should return and the value the click
    // should report, with -1 and 0 for no key. Esc spans picture 0 to 39, so kOx + 40 is already
    // past it: right and bottom edges are outside.
    const Case cases[] = {
        {"Esc's top-left corner", kOx, kOy, 0, kEsc},
        {"Esc's last pixel", kOx + 39, kOy + 39, 0, kEsc},
        {"right of Esc: its right edge is outside", kOx + 40, kOy + 10, -1, 0},
        {"below Esc", kOx + 10, kOy + 40, -1, 0},
        {"A", kOx + 55, kOy + 5, 1, kA},
        {"where A and M1 overlap: the first listed", kOx + 80, kOy + 20, 1, kA},
        {"M1 alone", kOx + 100, kOy + 20, 3, kMacro},
        {"Space", kOx + 130, kOy + 80, 2, kSpace},
        {"inside the view, left of the picture offset", 22, 40, -1, 0},
    };
    KeyboardCtrl* view = Make();
    for (const Case& c : cases) {
        EXPECT_EQ(view->HitTest(POINT{c.x, c.y}), c.index) << c.what;
        // Even a click on empty picture area sends one note, with index -1 and value 0, and clears
        // the selection.
        Click(c.x, c.y);
        const std::vector<Note> expected = {{kId, 2, Index(c.index), static_cast<LPARAM>(c.value)}};
        EXPECT_EQ(host.recorder().Take(), expected) << c.what;
        EXPECT_EQ(view->GetSelectItem(), c.index) << c.what;
        EXPECT_EQ(view->GetCurrentKeyValue(), c.value) << c.what;
    }
    // (10, 10) lies left of and above kViewRect, so the window does not route the click to the
    // view.
    Click(10, 10);
    EXPECT_TRUE(host.recorder().Take().empty()) << "a click outside the view is not its own";
}

TEST_F(Keyboard, APictureWithASizeIsCentredAtTheTopAndMovesTheKeys) {
    KeyboardCtrl* view = Make();
    // A picture 200 wide in the 360 wide view is centred, (360 - 200) / 2 = 80 across, and set at
    // the top, 0 down, replacing the default offset.
    view->SetWidthAndHeight(200, 100);
    EXPECT_EQ(view->GetPictureOffset().x, (360 - 200) / 2);
    EXPECT_EQ(view->GetPictureOffset().y, 0);
    // Esc's top-left corner now sits at window (20 + 80, 30 + 0); the old default origin (kOx,
    // kOy) no longer hits anything.
    const int left = 20 + 80, top = 30;
    struct Case {
        int x, y;
        int index;
    };
    const Case cases[] = {
        {left, top, 0}, {left - 1, top, -1}, {left + 55, top + 5, 1}, {kOx, kOy, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(view->HitTest(POINT{c.x, c.y}), c.index) << c.x << "," << c.y;
    }
    // The new rectangle is 300 wide at the window origin: (300 - 200) / 2 = 50, so Esc starts at
    // (50, 0).
    view->SetRect(RECT{0, 0, 300, 200});
    EXPECT_EQ(view->GetPictureOffset().x, 50) << "a new rectangle centres the picture again";
    EXPECT_EQ(view->HitTest(POINT{50, 0}), 0);
}

// A view narrower than its picture shows all of it, smaller: the keys are found and drawn where
// the scaled picture has them.
TEST_F(Keyboard, APictureWiderThanTheViewIsScaledToTheViewsWidth) {
    KeyboardCtrl* view = Make(KeyboardCtrl::kModeColors);
    view->SetWidthAndHeight(720, 100); // the view is 360 wide: half size
    EXPECT_FLOAT_EQ(view->GetScale(), 0.5f);
    // At scale 0.5 the picture is exactly 360 wide, the view's width, so no centring offset
    // remains.
    EXPECT_EQ(view->GetPictureOffset().x, 0);
    struct Case {
        const char* what;
        int x, y;
        int index;
    };
    // Picture points are halved and added to the view origin (20, 30): Esc's 0 to 40 becomes
    // window x 20 to 40 and y 30 to 50, so (30, 40) hits it.
    const Case cases[] = {
        {"Esc", 30, 40, 0},
        {"A", 50, 40, 1},
        {"Space", 80, 70, 2},
        {"where A lies at full size", 75, 35, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view->HitTest(POINT{c.x, c.y}), c.index) << c.what;
    }
    // Space's picture rectangle {0, 50, 140, 90}, halved to {0, 25, 70, 45} and moved by the
    // origin (20, 30), gives {20, 55, 90, 75}.
    const RECT space = view->GetAccessibleItemRect(2);
    EXPECT_EQ(space.left, 20);
    EXPECT_EQ(space.top, 55);
    EXPECT_EQ(space.right, 90);
    EXPECT_EQ(space.bottom, 75);
    // A's left edge falls at window x 20 + 50 / 2 = 45 when scaled and would be at 20 + 50 = 70
    // unscaled, so the two pixel checks tell the scaled outline from the full-size one.
    view->SetKeyColor(kA, RGB(255, 0, 0));
    view->UpdateControl(TRUE, FALSE);
    EXPECT_TRUE(Near(PixelAt(45, 40), 0xFF0000, 24))
        << "A's outline, scaled: " << std::hex << PixelAt(45, 40);
    EXPECT_FALSE(Near(PixelAt(70, 40), 0xFF0000, 24)) << "A's outline at full size";
    // 800 - 720 = 80 spare pixels give a centring offset of 40.
    view->SetRect(RECT{0, 0, 800, 200});
    EXPECT_FLOAT_EQ(view->GetScale(), 1.0f) << "a view wider than its picture shows it as it is";
    EXPECT_EQ(view->GetPictureOffset().x, 40);
}

// The picture is read from the skin folder when the view is first drawn, through the window's
// image cache.
TEST_F(Keyboard, ThePictureIsDrawnBeneathTheKeys) {
    // Writes a solid 60 by 60 picture into the skin folder so SetKeyboardImage has a real file to
    // find; the inner scope destroys the GDI+ objects once the file is saved.
    const std::filesystem::path file =
        std::filesystem::path(OrvixUI::GetSkinFolder()) / "keyboard_probe.png";
    std::filesystem::create_directories(file.parent_path());
    {
        Gdiplus::Bitmap picture(60, 60, PixelFormat32bppARGB);
        Gdiplus::Graphics graphics(&picture);
        graphics.Clear(Gdiplus::Color(255, 0x20, 0x90, 0x40));
        ASSERT_TRUE(SavePng(picture, file.wstring()));
    }
    KeyboardCtrl* view = Make();
    // Between Esc, A and Space: the picture alone.
    const int x = kOx + 45, y = kOy + 45;
    // Read before any picture is set, so it is what the window shows at that point with no
    // picture.
    const DWORD background = PixelAt(x, y);
    // A name with no file returns FALSE; the later call shows such a failure also drops a picture
    // already loaded.
    EXPECT_FALSE(view->SetKeyboardImage(L"no_such_keyboard.png"));
    EXPECT_TRUE(view->SetKeyboardImage(L"keyboard_probe.png"));
    view->UpdateControl(TRUE, FALSE);
    // Needs the UpdateControl above: the picture appears only after the view is told to repaint.
    EXPECT_TRUE(Near(PixelAt(x, y), 0x209040, 8)) << std::hex << PixelAt(x, y);
    EXPECT_FALSE(view->SetKeyboardImage(L"no_such_keyboard.png"));
    view->UpdateControl(TRUE, FALSE);
    EXPECT_EQ(PixelAt(x, y), background) << "a missing picture leaves none";
}

TEST_F(Keyboard, RightClicksSelectTheKeyUnderThePointer) {
    KeyboardCtrl* view = Make();
    // Right clicks send code 5 with index and value and move the selection, as left clicks do with
    // code 2; empty picture area gives index -1 and value 0 and clears the selection.
    RightClick(kOx + 130, kOy + 80);
    EXPECT_EQ(host.recorder().Take(), (std::vector<Note>{{kId, 5, Index(2), kSpace}}));
    EXPECT_EQ(view->GetSelectItem(), 2);
    RightClick(kOx + 45, kOy + 45);
    EXPECT_EQ(host.recorder().Take(), (std::vector<Note>{{kId, 5, Index(-1), 0}}));
    EXPECT_EQ(view->GetSelectItem(), -1);
    RightClick(10, 10);
    EXPECT_TRUE(host.recorder().Take().empty());
}

TEST_F(Keyboard, FrameSelectionIgnoresJitterAndChecksOnlyAWideEnoughSpan) {
    // Dragged with the right button from a point on Esc; the release says whether the drag
    // became a selection (24) or stayed a click on Esc (5).
    const POINT start = {kOx + 4, kOy + 4};
    struct Case {
        const char* what;
        std::vector<POINT> moves;
        UINT code;
        int checked;
    };
    // Moves are offsets from start. Offsets within 20 both ways stay a click, 21 either way makes
    // a selection; a frame 5 wide or 5 high checks nothing, 6 wide does. After a recorded point, a
    // move within 20 of it both ways is ignored, so the frame stays 60 by 60; moving back to (30,
    // 30) shrinks it to Esc alone.
    const Case cases[] = {
        {"20 across, 20 down: jitter", {{20, 20}}, 5, 0},
        {"21 across", {{21, 20}}, 24, 1},
        {"21 down", {{20, 21}}, 24, 1},
        {"5 wide: too narrow to check", {{5, 21}}, 24, 0},
        {"5 high: too low to check", {{21, 5}}, 24, 0},
        {"6 wide checks", {{6, 21}}, 24, 1},
        {"over Esc, A and Space", {{60, 60}}, 24, 3},
        {"jitter after a recorded point changes nothing", {{60, 60}, {80, 50}}, 24, 3},
        {"back towards the start", {{60, 60}, {30, 30}}, 24, 1},
    };
    for (const Case& c : cases) {
        // A fresh view per case, so checks from one drag do not carry into the next; RemoveControl
        // takes it off the window at the end.
        KeyboardCtrl* view = Make();
        view->EnableFrameSelect(TRUE);
        Move(start.x, start.y);
        host.Send(WM_RBUTTONDOWN, MK_RBUTTON, At(start.x, start.y));
        POINT last = start;
        for (POINT move : c.moves) {
            last = {start.x + move.x, start.y + move.y};
            Move(last.x, last.y, MK_RBUTTON);
        }
        host.Send(WM_RBUTTONUP, 0, At(last.x, last.y));
        const std::vector<Note> notes = host.recorder().Take();
        ASSERT_EQ(notes.size(), 1u) << c.what;
        EXPECT_EQ(notes[0].code, c.code) << c.what;
        // A selection's note carries neither index nor value.
        if (c.code == 24) {
            EXPECT_EQ(notes[0], (Note{kId, 24, 0, 0})) << c.what;
        }
        EXPECT_EQ(view->GetCheckItemCount(), c.checked) << c.what;
        host.manager().RemoveControl(view);
    }
}

TEST_F(Keyboard, ALeftButtonFrameSelectionEndsWithAClickOnTheKeyItStartedOn) {
    KeyboardCtrl* view = Make();
    view->EnableFrameSelect(TRUE);
    Move(kOx + 4, kOy + 4);
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(kOx + 4, kOy + 4));
    // The drag still checks Esc, A and Space, yet the release reports a click on Esc, where the
    // drag began, not on the key under the release point.
    Move(kOx + 64, kOy + 64, MK_LBUTTON);
    host.Send(WM_LBUTTONUP, 0, At(kOx + 64, kOy + 64));
    EXPECT_EQ(host.recorder().Take(), (std::vector<Note>{{kId, 2, Index(0), kEsc}}));
    EXPECT_EQ(view->GetCheckItemCount(), 3);

    view->ResetAllItemCheck();
    view->EnableFrameSelect(FALSE);
    // With frame selection off the same drag checks nothing; the note this press sends stays in
    // the recorder unexamined.
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(kOx + 4, kOy + 4));
    Move(kOx + 64, kOy + 64, MK_LBUTTON);
    host.Send(WM_LBUTTONUP, 0, At(kOx + 64, kOy + 64));
    EXPECT_EQ(view->GetCheckItemCount(), 0) << "frame selection is off";
}

TEST_F(Keyboard, TheSelectionFrameIsDrawnOnlyInTheSelectMode) {
    for (int mode : {KeyboardCtrl::kModeSelect, KeyboardCtrl::kModeColors}) {
        KeyboardCtrl* view = Make(mode);
        view->EnableFrameSelect(TRUE);
        // Starts right of and below every key, so the frame covers bare picture and green along
        // its top edge can only come from the frame.
        const int x0 = kOx + 150, y0 = kOy + 100;
        const DWORD before = PixelAt(x0 + 40, y0);
        Move(x0, y0);
        host.Send(WM_RBUTTONDOWN, MK_RBUTTON, At(x0, y0));
        Move(x0 + 80, y0 + 60, MK_RBUTTON);
        // Painted while the button is still held, before the release ends the drag.
        PixelBuffer buffer(400, 300);
        host.manager().PaintBuffer(buffer.dc(), buffer.bits(), 400, 300, RECT{0, 0, 400, 300});
        // Counts frame-coloured pixels along the 81 pixels of the top edge; more than 20 but fewer
        // than 75 means a dashed line.
        int green = 0;
        for (int x = x0; x <= x0 + 80; ++x) {
            green += Near(buffer.Rgb(x, y0), 0x4CFF29, 40) ? 1 : 0;
        }
        if (mode == KeyboardCtrl::kModeSelect) {
            EXPECT_GT(green, 20) << "the frame's top edge";
            EXPECT_LT(green, 75) << "dashed, not solid";
        } else {
            EXPECT_EQ(green, 0);
            EXPECT_EQ(buffer.Rgb(x0 + 40, y0), before);
        }
        host.Send(WM_RBUTTONUP, 0, At(x0 + 80, y0 + 60));
        host.manager().RemoveControl(view);
    }
}

TEST_F(Keyboard, ClicksInTheColourModeToggleAKeyBetweenNoColourAndTheCustomOne) {
    constexpr COLORREF kCustom = RGB(10, 20, 250);
    struct Case {
        int mode;
        COLORREF first, second;
    };
    // In the colour mode the first click clears A's colour to 0 and the second sets the custom
    // colour; in the other two modes clicks leave A with its starting colour 0x0000E1FF.
    const Case cases[] = {
        {KeyboardCtrl::kModeColors, 0, kCustom},
        {KeyboardCtrl::kModeColorsFixed, 0x0000E1FF, 0x0000E1FF},
        {KeyboardCtrl::kModeSelect, 0x0000E1FF, 0x0000E1FF},
    };
    for (const Case& c : cases) {
        KeyboardCtrl* view = Make(c.mode);
        view->SetCustomColor(kCustom);
        Click(kOx + 55, kOy + 5);
        EXPECT_EQ(view->GetKeyColor(kA), c.first) << c.mode;
        Click(kOx + 55, kOy + 5);
        EXPECT_EQ(view->GetKeyColor(kA), c.second) << c.mode;
        EXPECT_EQ(view->GetKeyColor(kEsc), 0x0000E1FFu) << "other keys keep theirs";
        host.manager().RemoveControl(view);
    }
}

TEST_F(Keyboard, ByKeyOperationsChangeTheFirstKeyWithTheValue) {
    KeyboardCtrl* view = Make();
    // A second key with Esc's value goes to the end as index 4; the by-value setters below change
    // only index 0, the first key with that value.
    EXPECT_EQ(view->AddKeyItem(L"Esc again", L"", kEsc, RECT{0, 0, 1, 1}, L""), 4);
    view->SetKeyColor(kEsc, RGB(1, 2, 3));
    view->SetKeyCheck(kEsc, TRUE);
    // SetKeyDesc sets both name and text, as the checks on keys[0] show.
    view->SetKeyDesc(kEsc, L"Escape");
    std::vector<KEY_INFO> keys = view->GetKeyItems();
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[0].color, RGB(1, 2, 3));
    EXPECT_EQ(keys[0].checked, 1);
    EXPECT_EQ(keys[0].name, L"Escape");
    EXPECT_EQ(keys[0].text, L"Escape");
    EXPECT_EQ(keys[4].color, 0x0000E1FFu);
    EXPECT_EQ(keys[4].checked, 0);
    EXPECT_EQ(keys[4].name, L"Esc again");
    // An unknown value reads as colour 0.
    EXPECT_EQ(view->GetKeyColor(0x12345), 0u) << "no key has the value";
    EXPECT_EQ(view->GetCheckItemCount(), 1);

    view->SetSelectItem(2);
    // Colours every checked key and the selected one: index 0 through its check, index 2 through
    // the selection.
    view->SetAllSelectColor(RGB(9, 9, 9));
    keys = view->GetKeyItems();
    EXPECT_EQ(keys[0].color, RGB(9, 9, 9)) << "checked";
    EXPECT_EQ(keys[2].color, RGB(9, 9, 9)) << "selected";
    EXPECT_EQ(keys[1].color, 0x0000E1FFu);
    // With TRUE every key becomes checked and the selection drops to -1.
    view->ResetAllItemCheck(TRUE);
    EXPECT_EQ(view->GetCheckItemCount(), 5);
    EXPECT_EQ(view->GetSelectItem(), -1);
    // TRUE leaves the keys reading white whatever colour is passed; FALSE applies the passed
    // colour.
    view->SetLightModeColor(TRUE, RGB(1, 1, 1));
    EXPECT_EQ(view->GetKeyColor(kSpace), 0x00FFFFFFu);
    view->SetLightModeColor(FALSE, RGB(1, 1, 1));
    EXPECT_EQ(view->GetKeyColor(kSpace), RGB(1, 1, 1));
    // At 255 the key's colour stays as it was; at 100 Space reads RGB(0, 255, 255).
    view->SetMusicBrightness(255);
    EXPECT_EQ(view->GetKeyColor(kSpace), RGB(1, 1, 1)) << "the brightness did not change";
    view->SetMusicBrightness(100);
    EXPECT_EQ(view->GetKeyColor(kSpace), RGB(0, 255, 255));
}

// Copies handed out survive the view dropping its keys, icons included, and are no views of
// the control's own keys.
TEST_F(Keyboard, KeyCopiesOutliveClearItem) {
    KeyboardCtrl* view = Make();
    view->AddKeyItem(L"Fn", L"Function", 0xF0, RECT{0, 0, 30, 30}, L"img_tip_bk.png");
    std::vector<KEY_INFO> keys = view->GetKeyItems();
    // ClearItem empties the view after the copy was taken; the copy's Fn entry must keep its own
    // icon, loaded from img_tip_bk.png and read back at 24 wide.
    view->ClearItem();
    EXPECT_EQ(view->GetItemCount(), 0);
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[4].name, L"Fn");
    ASSERT_NE(keys[4].icon, nullptr);
    EXPECT_EQ(keys[4].icon->GetWidth(), 24u);
    EXPECT_EQ(keys[4].iconWidth, 24);
    // Adding after ClearItem starts the indices at 0 again.
    EXPECT_EQ(view->AddKeyItem(L"Esc", L"", kEsc, RECT{0, 0, 1, 1}, L""), 0);
    keys = view->GetKeyItems();
    // Changing a copy's colour does not reach the view's key.
    keys[0].color = 0;
    EXPECT_EQ(view->GetKeyColor(kEsc), 0x0000E1FFu);
}

TEST_F(Keyboard, LightFramesAdvanceEverySpeedDivisorTicksAndWrap) {
    struct Case {
        int speed, divisor;
    };
    // Each case pairs a speed with the ticks per frame step: 5 minus the speed, and 1 for speeds
    // of 4 and above and for -1.
    const Case cases[] = {{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {7, 1}, {-1, 1}};
    // Frame f gives key k the byte 10 f + k + 1.
    BYTE frames[12];
    // Twelve bytes over four keys make three frames, one byte per key per frame.
    for (int f = 0; f < 3; ++f) {
        for (int k = 0; k < 4; ++k) {
            frames[f * 4 + k] = static_cast<BYTE>(10 * f + k + 1);
        }
    }
    KeyboardCtrl* view = Make(KeyboardCtrl::kModeLight);
    for (const Case& c : cases) {
        // The data is reloaded for every case, and each case's first step lands on frame 1, so
        // loading restarts playback at frame 0.
        view->SetLightSpeed(c.speed);
        view->SetLightModeData(frames, sizeof frames);
        ASSERT_EQ(view->GetLightFrameCount(), 3);
        std::vector<int> seen;
        // Four frame steps over 4 * divisor ticks: OnTimer returns true only on the last tick of
        // each group of divisor ticks, and the frame runs 1, 2, wraps to 0, then 1.
        for (int tick = 0; tick < 4 * c.divisor; ++tick) {
            if (view->OnTimer()) {
                seen.push_back(view->GetLightFrame());
                EXPECT_EQ(tick % c.divisor, c.divisor - 1) << "speed " << c.speed;
            }
        }
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1})) << "speed " << c.speed;
        // Playback ends on frame 1, so key k reads byte 4 + k, which is 10 + k + 1.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(view->GetKeyAlpha(k), 10 + k + 1) << "speed " << c.speed << " key " << k;
        }
    }
    // Left on frame 1; outside the light mode OnTimer returns false and the frame holds, even at
    // speed 7.
    view->SetKeyboardCtrlMode(KeyboardCtrl::kModeColors);
    view->SetLightSpeed(7);
    EXPECT_FALSE(view->OnTimer()) << "frames play in the light mode only";
    EXPECT_EQ(view->GetLightFrame(), 1);
}

TEST_F(Keyboard, FewerBytesThanKeysOrNoKeysMeanNoFrames) {
    const BYTE bytes[] = {1, 2, 3};
    KeyboardCtrl* view = Make(KeyboardCtrl::kModeLight);
    view->SetLightSpeed(7);
    // Three bytes cannot fill one frame for four keys, so no frames are kept and OnTimer reports
    // no step.
    view->SetLightModeData(bytes, 3);
    EXPECT_EQ(view->GetLightFrameCount(), 0);
    EXPECT_FALSE(view->OnTimer());
    EXPECT_EQ(view->GetKeyAlpha(0), 255) << "without frames every key is opaque";

    // With no keys the same bytes again yield no frames.
    view->ClearItem();
    view->SetLightModeData(bytes, 3);
    EXPECT_EQ(view->GetLightFrameCount(), 0);
    EXPECT_FALSE(view->OnTimer());
}

TEST_F(Keyboard, KeysAddedAfterTheFramesReadNoBytesBeyondThem) {
    const BYTE bytes[] = {11, 12, 13, 14, 21, 22, 23, 24};
    KeyboardCtrl* view = Make(KeyboardCtrl::kModeLight);
    view->SetLightSpeed(7);
    view->SetLightModeData(bytes, sizeof bytes);
    // Eight bytes over the four keys give two frames.
    ASSERT_EQ(view->GetLightFrameCount(), 2);
    view->AddKeyItem(L"B", L"", 0x05, RECT{0, 100, 40, 140}, L"");
    view->AddKeyItem(L"C", L"", 0x06, RECT{50, 100, 90, 140}, L"");
    // Six keys now: frame 0 is bytes 0 to 5, frame 1 would be bytes 6 to 11.
    EXPECT_EQ(view->GetKeyAlpha(5), 22);
    // With six keys frame 1 starts at byte 6: keys 0 and 1 read bytes 6 and 7, while keys 2 to 5
    // would need bytes 8 to 11, which do not exist, so they read opaque 255.
    ASSERT_TRUE(view->OnTimer());
    EXPECT_EQ(view->GetKeyAlpha(0), 23);
    EXPECT_EQ(view->GetKeyAlpha(1), 24);
    for (int k = 2; k < 6; ++k) {
        EXPECT_EQ(view->GetKeyAlpha(k), 255) << "key " << k << " lies past the bytes";
    }
}

TEST_F(Keyboard, EachModeDrawsItsKeys) {
    // Points on Esc's left edge (where its outline runs) and inside Esc near its corner.
    const int edgeX = kOx, edgeY = kOy + 20;
    const int fillX = kOx + 3, fillY = kOy + 3;
    // One frame for the four keys: Esc at 255, the rest at 0.
    const BYTE half[] = {255, 0, 0, 0};
    KeyboardCtrl* view = Make(0);
    // The background at Esc's edge is read before Esc gets a colour or frames.
    const DWORD background = PixelAt(edgeX, edgeY);
    view->SetKeyColor(kEsc, RGB(255, 0, 0));
    view->SetLightModeData(half, sizeof half);
    struct Case {
        int mode;
        int x, y;
        DWORD rgb;
    };
    // Each case gives a mode, a point and the colour expected there. The second light case lies on
    // A, whose frame byte is 0, so it shows the background; mode 99 is none of the named modes and
    // draws nothing at Esc's fill point.
    const Case cases[] = {
        {KeyboardCtrl::kModeLabels, fillX, fillY, 0x007ACC},
        {KeyboardCtrl::kModeLight, edgeX, edgeY, 0x00FFFF},
        {KeyboardCtrl::kModeLight, kOx + 50, edgeY, background},
        {KeyboardCtrl::kModeColors, edgeX, edgeY, 0xFF0000},
        {KeyboardCtrl::kModeColorsFixed, kOx + 50, edgeY, 0xFFE100},
        {KeyboardCtrl::kModeSelect, edgeX, edgeY, background},
        {99, fillX, fillY, background},
    };
    for (const Case& c : cases) {
        // Changing the mode is enough to repaint, unlike SetKeyCheck below.
        view->SetKeyboardCtrlMode(c.mode);
        EXPECT_TRUE(Near(PixelAt(c.x, c.y), c.rgb, 24))
            << "mode " << c.mode << ": " << std::hex << PixelAt(c.x, c.y);
    }
    view->SetKeyboardCtrlMode(KeyboardCtrl::kModeSelect);
    ASSERT_EQ(PixelAt(edgeX, edgeY), background);
    view->SetKeyCheck(kEsc, TRUE);
    EXPECT_EQ(PixelAt(edgeX, edgeY), background) << "no repaint without UpdateControl";
    view->UpdateControl(TRUE, FALSE);
    // Once repainted, the checked Esc shows an outline in the select mode, where it showed none
    // unchecked.
    EXPECT_TRUE(Near(PixelAt(edgeX, edgeY), 0xFF7D00, 24)) << std::hex << PixelAt(edgeX, edgeY);
}

// A tick marks the view as animating; only the light preview with frames repaints on its own,
// so only there may a hover change skip its repaint.
TEST_F(Keyboard, HoverRepaintsUnlessTheLightPreviewIsPlaying) {
    // Only the frames' presence matters here, not their values.
    const BYTE frames[8] = {};
    struct Case {
        int mode;
        bool frames;
        bool repaints;
    };
    const Case cases[] = {
        {KeyboardCtrl::kModeLabels, false, true},
        {KeyboardCtrl::kModeColors, true, true},
        {KeyboardCtrl::kModeLight, false, true},
        {KeyboardCtrl::kModeLight, true, false},
    };
    for (const Case& c : cases) {
        KeyboardCtrl* view = Make(c.mode);
        view->SetLightSpeed(0);
        if (c.frames) {
            view->SetLightModeData(frames, sizeof frames);
        }
        // The tick marks the view as animating and the paint sets GetUpdate; a hover change that
        // asks for a repaint clears it again, while a playing light preview leaves it for the next
        // frame.
        view->OnTimer();
        PixelAt(0, 0);
        ASSERT_TRUE(view->GetUpdate()) << "painted";
        Move(kOx + 5, kOy + 5);
        EXPECT_EQ(view->GetHoverItem(), 0);
        EXPECT_EQ(view->GetUpdate() == FALSE, c.repaints) << "mode " << c.mode;
        host.manager().RemoveControl(view);
    }
}

TEST_F(Keyboard, TheKeyTipSitsAboveTheHoveredKey) {
    KeyboardCtrl* view = Make();
    // Two moves over Space before tips are enabled; no tip window exists yet.
    Move(kOx + 5, kOy + 60);
    Move(kOx + 6, kOy + 61);
    EXPECT_EQ(view->GetTipsWindow(), nullptr) << "tips are off until enabled";
    view->EnableKBTips(TRUE);
    // Binds the tip text to Space's value; the next move over Space shows it.
    view->SetTipKey(kSpace, L"Space", L"Play / pause");
    Move(kOx + 7, kOy + 62);
    OrvixUI::CKeyboardTips* tips = view->GetTipsWindow();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->IsWindowVisible());
    RECT window;
    tips->GetWindowRect(&window);
    // Space's top centre: picture x 140 / 2 = 70, y 50. The tip is centred on that x with its
    // bottom on that y, in screen coordinates.
    POINT top = {kOx + 70, kOy + 50};
    ClientToScreen(host.hwnd(), &top);
    EXPECT_EQ(window.left, top.x - OrvixUI::CKeyboardTips::kWidth / 2);
    EXPECT_EQ(window.bottom, top.y);
    // Moving onto A, another key, hides the tip; leaving the view afterwards keeps it hidden and
    // clears the hover.
    Move(kOx + 55, kOy + 5);
    EXPECT_FALSE(tips->IsWindowVisible()) << "a new key hides the tip until the next move";
    Move(10, 10);
    EXPECT_FALSE(tips->IsWindowVisible());
    EXPECT_EQ(view->GetHoverItem(), -1);
}

// The gallery's views hold the M614-RGB's keys at half size; the picture drawn from the same
// layout puts a keycap under every key's hit area and the plate between keys.
TEST(KeyboardGallery, PictureAndHitAreasAgree) {
    HostWindow host;
    // The buffer covers the 1170 by 180 section placed at (10, 10).
    constexpr int kWidth = 1200, kHeight = 200, kX = 10, kY = 10;
    gallery::BuildKeyboardSection(host.manager(), &host.recorder(),
                                  RECT{kX, kY, kX + 1170, kY + 180});
    auto* labels = dynamic_cast<KeyboardCtrl*>(host.manager().GetControl(gallery::kKeyboardLabels));
    auto* colours =
        dynamic_cast<KeyboardCtrl*>(host.manager().GetControl(gallery::kKeyboardColors));
    ASSERT_NE(labels, nullptr);
    ASSERT_NE(colours, nullptr);
    // Both views hold the same keys, so each key's rectangle is mapped onto each view by that
    // view's own origin and picture offset.
    ASSERT_EQ(colours->GetItemCount(), 105);
    PixelBuffer buffer(kWidth, kHeight);
    host.manager().PaintBuffer(buffer.dc(), buffer.bits(), kWidth, kHeight,
                               RECT{0, 0, kWidth, kHeight});
    for (const KEY_INFO& key : colours->GetKeyItems()) {
        RECT onLabels = key.rect, onColours = key.rect;
        const POINT a = labels->GetPictureOffset(), b = colours->GetPictureOffset();
        OffsetRect(&onLabels, labels->GetRect().left + a.x, labels->GetRect().top + a.y);
        OffsetRect(&onColours, colours->GetRect().left + b.x, colours->GetRect().top + b.y);
        const POINT centre = {(onColours.left + onColours.right) / 2,
                              (onColours.top + onColours.bottom) / 2};
        EXPECT_EQ(colours->HitTest(centre), key.index) << key.index;
        // The legend sits in the middle of the cap: the cap shows beside it, above or below.
        const int quarter = (onColours.bottom - onColours.top) / 4;
        const POINT beside[] = {{onColours.left + 4, centre.y},
                                {centre.x, onColours.top + quarter},
                                {centre.x, onColours.bottom - quarter}};
        EXPECT_TRUE(std::any_of(std::begin(beside), std::end(beside),
                                [&](POINT p) { return Near(buffer.Rgb(p.x, p.y), 0x2A2D35, 12); }))
            << "keycap under key " << key.index;
        const int middle = (onColours.top + onColours.bottom) / 2;
        // The key's left edge at mid-height carries its outline in the key's own colour, within a
        // wide tolerance.
        EXPECT_TRUE(Near(buffer.Rgb(onColours.left, middle), RgbOf(key.color), 60))
            << "outline of key " << key.index << ": " << std::hex
            << buffer.Rgb(onColours.left, middle);
        // Two pixels inside each key on the labels view must hold the label fill exactly.
        EXPECT_EQ(buffer.Rgb(onLabels.left + 2, onLabels.top + 2), 0x007ACCu)
            << "label fill of key " << key.index;
    }
    // Between Esc and F1 lies the bare plate.
    const POINT gap = {colours->GetRect().left + 45, colours->GetRect().top + 20};
    EXPECT_EQ(colours->HitTest(gap), -1);
    EXPECT_TRUE(Near(buffer.Rgb(gap.x, gap.y), 0x16181D, 8))
        << std::hex << buffer.Rgb(gap.x, gap.y);
}

// Runs each job on a thread of its own while this thread, the window's, repeats `onWindow` and
// serves the window. A deadlock may hold this thread too, so a watchdog ends the program as
// failed: threads stuck on each other's locks can be neither joined nor left behind.
void RunBeside(const std::vector<std::function<void()>>& jobs,
               const std::function<void()>& onWindow) {
    // Counts finished jobs; the window loop polls it from another thread, so it must be atomic.
    std::atomic<size_t> finished = 0;
    // Manual-reset event, initially unset: only the SetEvent after every join releases the
    // watchdog before its 20 s timeout.
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread watchdog([done] {
        if (WaitForSingleObject(done, 20000) != WAIT_OBJECT_0) {
            std::fprintf(stderr, "deadlock: the view's threads are still blocked after 20 s\n");
            std::fflush(stderr);
            // _Exit ends the process without unwinding, because joining or destroying the blocked
            // threads would hang.
            std::_Exit(1);
        }
    });
    std::vector<std::thread> threads;
    for (const auto& job : jobs) {
        // Each thread keeps its own copy of the job but shares finished by reference, which stays
        // valid because every thread is joined before the function returns.
        threads.emplace_back([&finished, job] {
            job();
            ++finished;
        });
    }
    // The window thread keeps calling onWindow and draining its message queue until every job is
    // done, so a job waiting on the window's thread can proceed.
    while (finished < jobs.size()) {
        onWindow();
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    SetEvent(done);
    watchdog.join();
    CloseHandle(done);
}

// The shared timer ticks through a page and a worker colours keys while the window paints the
// page and refills the keys: the view's lock must never wait on the page's.
TEST_F(Keyboard, TicksAndKeyColoursFromOtherThreadsShareTheViewWithTheWindowSafely) {
    // A long interval, so the ticks come from the first job calling OnMTimer directly.
    const UINT timer = host.manager().SetMTimer(60000);
    // The view sits in a panel added to the manager, so a tick passes through the page before
    // reaching the view, the lock order the test exercises.
    auto* page = new OrvixUI::MPanel(&host.recorder(), 900, RECT{0, 0, 400, 300}, TRUE, TRUE);
    auto* view = new KeyboardCtrl(page, kId, kViewRect, L"", TRUE, TRUE);
    page->AddControl(view);
    host.manager().AddControl(page);
    // Two frames for four keys, alternating opaque and clear, so each frame step changes what the
    // window paints.
    const BYTE frames[8] = {255, 0, 255, 0, 0, 255, 0, 255};
    for (const Key& key : kKeys) {
        view->AddKeyItem(key.name, key.name, key.value, key.rect, L"");
    }
    view->SetKeyboardCtrlMode(KeyboardCtrl::kModeLight);
    view->SetLightSpeed(7);
    view->SetLightModeData(frames, sizeof frames);
    constexpr int kRounds = 2000;
    PixelBuffer buffer(400, 300);
    RunBeside(
        {[&] {
             for (int i = 0; i < kRounds; ++i) {
                 host.manager().OnMTimer(timer);
             }
         },
         [&] {
             for (int i = 0; i < kRounds; ++i) {
                 // Cycles the four key values while reading another key, so colour writes and
                 // reads overlap the window's refill of the same keys.
                 view->SetKeyColor(kKeys[i % 4].value, RGB(i % 256, 0, 0));
                 view->GetKeyColor(kKeys[(i + 1) % 4].value);
             }
         }},
        [&] {
            // Each round the window side empties and refills the keys, copies them and paints,
            // until both jobs end.
            view->ClearItem();
            for (const Key& key : kKeys) {
                view->AddKeyItem(key.name, key.name, key.value, key.rect, L"");
            }
            view->GetKeyItems();
            host.manager().PaintBuffer(buffer.dc(), buffer.bits(), 400, 300, RECT{0, 0, 400, 300});
        });
    host.manager().KillMTimer();
    // After the last refill the view holds the four keys again.
    EXPECT_EQ(view->GetItemCount(), 4);
}

// Only the light preview animates: a view waiting for clicks lets the shared timer rest, and
// starting the preview wakes it, so its frames advance again.
TEST_F(Keyboard, OnlyTheLightPreviewKeepsTheSharedTimerAwake) {
    KeyboardCtrl* view = Make(KeyboardCtrl::kModeSelect);
    // The returned timer id must be nonzero.
    ASSERT_NE(host.manager().SetMTimer(5), 0u);
    // Serves the window's messages for up to 5 seconds or until done holds, then returns done's
    // final value; waiting on input rather than sleeping lets timer messages through as they
    // arrive.
    const auto pump = [](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&message);
            }
        }
        return done();
    };
    // In the select mode nothing animates, so the timer is expected to go to rest.
    EXPECT_TRUE(pump([&] { return host.manager().IsMTimerResting() != FALSE; }));

    const BYTE frames[8] = {255, 0, 255, 0, 0, 255, 0, 255};
    view->SetLightSpeed(1);
    view->SetLightModeData(frames, sizeof frames);
    // Switching to the light mode with data already set wakes the timer at once.
    view->SetKeyboardCtrlMode(KeyboardCtrl::kModeLight);
    EXPECT_FALSE(host.manager().IsMTimerResting());
    const int first = view->GetLightFrame();
    // Frames advance again once the timer runs, one step per 4 ticks at speed 1.
    EXPECT_TRUE(pump([&] { return view->GetLightFrame() != first; }));
    host.manager().KillMTimer();
}

} // namespace
} // namespace toolkit_test
