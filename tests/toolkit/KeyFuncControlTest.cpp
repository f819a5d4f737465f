/*
 * Tests KeyFuncControl, a picker made of a row of function icons and a keyboard of keys, created
 * by class name inside an MPanel. kEntries lists every entry's name, icon, data code and rect
 * relative to the control. The tests compare the built entries with it, hit-test corners and gaps
 * in window coordinates, and drive presses and moves through the host. They also draw the control
 * to check the fill of each state, and follow the tooltip. Hover, press, check and tip are kept by
 * index, and rebuilding or clearing the entries must reset all of them.
 */
#include "ToolkitFixture.h"

#include "toolkit/controls/KeyFuncControl.h"
#include "toolkit/controls/KeyFuncLayout.h"
#include "toolkit/core/MPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkit_test {
namespace {

using OrvixUI::KeyFuncControl;
using OrvixUI::KeyFuncItem;

// The id on every note from the picker.
constexpr UINT kId = 70;
// The picker sits off the window's corner so that every hit test has to add its position.
constexpr int kLeft = 10;
constexpr int kTop = 20;
// 910 by 240 at (10, 20); the entries reach x 903 and y 236, so all of them fit.
const RECT kRect = {kLeft, kTop, kLeft + 910, kTop + 240};

// rect is relative to the control's top-left corner; a null icon means the entry has only a text
// label.
struct Entry {
    const wchar_t* name;
    const wchar_t* icon;
    int data;
    RECT rect;
};

// Every entry as the picker must create it, in order: the function row, then the keyboard.
const Entry kEntries[] = {
    {L"", L"icon//icon_pc.png", 249, {0, 0, 43, 28}},
    {L"", L"icon//icon_cal.png", 242, {50, 0, 93, 28}},
    {L"", L"icon//icon_email.png", 240, {100, 0, 143, 28}},
    {L"", L"icon//icon_multimedia.png", 232, {150, 0, 193, 28}},
    {L"", L"icon//icon_playpause.png", 238, {200, 0, 243, 28}},
    {L"", L"icon//icon_stop.png", 236, {250, 0, 293, 28}},
    {L"", L"icon//icon_pre.png", 237, {300, 0, 343, 28}},
    {L"", L"icon//icon_next.png", 239, {350, 0, 393, 28}},
    {L"", L"icon//icon_vol_down.png", 233, {400, 0, 443, 28}},
    {L"", L"icon//icon_vol_up.png", 234, {450, 0, 493, 28}},
    {L"", L"icon//icon_vol_mute.png", 235, {500, 0, 543, 28}},
    {L"", L"icon//icon_home.png", 241, {550, 0, 593, 28}},
    {L"", L"icon//icon_web_refresh.png", 246, {600, 0, 643, 28}},
    {L"", L"icon//icon_web_stop.png", 245, {650, 0, 693, 28}},
    {L"", L"icon//icon_web_backward.png", 243, {700, 0, 743, 28}},
    {L"", L"icon//icon_web_foreward.png", 244, {750, 0, 793, 28}},
    {L"", L"icon//icon_favorites.png", 248, {800, 0, 843, 28}},
    {L"", L"icon//icon_web_search.png", 247, {850, 0, 893, 28}},
    {L"Esc", nullptr, 41, {0, 38, 36, 66}},
    {L"F1", nullptr, 58, {78, 38, 114, 66}},
    {L"F2", nullptr, 59, {117, 38, 153, 66}},
    {L"F3", nullptr, 60, {156, 38, 192, 66}},
    {L"F4", nullptr, 61, {195, 38, 231, 66}},
    {L"F5", nullptr, 62, {260, 38, 296, 66}},
    {L"F6", nullptr, 63, {299, 38, 335, 66}},
    {L"F7", nullptr, 64, {338, 38, 374, 66}},
    {L"F8", nullptr, 65, {377, 38, 413, 66}},
    {L"F9", nullptr, 66, {442, 38, 478, 66}},
    {L"F10", nullptr, 67, {481, 38, 517, 66}},
    {L"F11", nullptr, 68, {520, 38, 556, 66}},
    {L"F12", nullptr, 69, {559, 38, 595, 66}},
    {L"Print", nullptr, 70, {616, 38, 652, 66}},
    {L"Scroll Lock", nullptr, 71, {655, 38, 691, 66}},
    {L"Pause", nullptr, 72, {694, 38, 730, 66}},
    {L"~", nullptr, 53, {0, 76, 36, 104}},
    {L"1", nullptr, 30, {39, 76, 75, 104}},
    {L"2", nullptr, 31, {78, 76, 114, 104}},
    {L"3", nullptr, 32, {117, 76, 153, 104}},
    {L"4", nullptr, 33, {156, 76, 192, 104}},
    {L"5", nullptr, 34, {195, 76, 231, 104}},
    {L"6", nullptr, 35, {234, 76, 270, 104}},
    {L"7", nullptr, 36, {273, 76, 309, 104}},
    {L"8", nullptr, 37, {312, 76, 348, 104}},
    {L"9", nullptr, 38, {351, 76, 387, 104}},
    {L"0", nullptr, 39, {390, 76, 426, 104}},
    {L"-", nullptr, 45, {429, 76, 465, 104}},
    {L"=", nullptr, 46, {468, 76, 504, 104}},
    {L"Back", nullptr, 42, {507, 76, 595, 104}},
    {L"Ins", nullptr, 73, {616, 76, 652, 104}},
    {L"Home", nullptr, 74, {655, 76, 691, 104}},
    {L"PgUp", nullptr, 75, {694, 76, 730, 104}},
    {L"NumLock", nullptr, 83, {750, 76, 786, 104}},
    {L"/", nullptr, 84, {789, 76, 825, 104}},
    {L"*", nullptr, 85, {828, 76, 864, 104}},
    {L"-", nullptr, 86, {867, 76, 903, 104}},
    {L"Tab", nullptr, 43, {0, 109, 75, 137}},
    {L"Q", nullptr, 20, {78, 109, 114, 137}},
    {L"W", nullptr, 26, {117, 109, 153, 137}},
    {L"E", nullptr, 8, {156, 109, 192, 137}},
    {L"R", nullptr, 21, {195, 109, 231, 137}},
    {L"T", nullptr, 23, {234, 109, 270, 137}},
    {L"Y", nullptr, 28, {273, 109, 309, 137}},
    {L"U", nullptr, 24, {312, 109, 348, 137}},
    {L"I", nullptr, 12, {351, 109, 387, 137}},
    {L"O", nullptr, 18, {390, 109, 426, 137}},
    {L"P", nullptr, 19, {429, 109, 465, 137}},
    {L"[", nullptr, 47, {468, 109, 503, 137}},
    {L"]", nullptr, 48, {507, 109, 542, 137}},
    {L"\\", nullptr, 49, {546, 109, 595, 137}},
    {L"Del", nullptr, 76, {616, 109, 652, 137}},
    {L"End", nullptr, 77, {655, 109, 691, 137}},
    {L"PgDn", nullptr, 78, {694, 109, 730, 137}},
    {L"7", nullptr, 95, {750, 109, 786, 137}},
    {L"8", nullptr, 96, {789, 109, 825, 137}},
    {L"9", nullptr, 97, {828, 109, 864, 137}},
    {L"+", nullptr, 87, {867, 109, 903, 170}},
    {L"Caps", nullptr, 57, {0, 142, 85, 170}},
    {L"A", nullptr, 4, {88, 142, 124, 170}},
    {L"S", nullptr, 22, {127, 142, 163, 170}},
    {L"D", nullptr, 7, {166, 142, 202, 170}},
    {L"F", nullptr, 9, {205, 142, 241, 170}},
    {L"G", nullptr, 10, {244, 142, 280, 170}},
    {L"H", nullptr, 11, {283, 142, 319, 170}},
    {L"J", nullptr, 13, {322, 142, 358, 170}},
    {L"K", nullptr, 14, {361, 142, 397, 170}},
    {L"L", nullptr, 15, {400, 142, 436, 170}},
    {L";", nullptr, 51, {439, 142, 475, 170}},
    {L"'", nullptr, 52, {478, 142, 514, 170}},
    {L"Enter", nullptr, 40, {517, 142, 595, 170}},
    {L"4", nullptr, 92, {750, 142, 786, 170}},
    {L"5", nullptr, 93, {789, 142, 825, 170}},
    {L"6", nullptr, 94, {828, 142, 864, 170}},
    {L"Shift", nullptr, 225, {0, 175, 101, 203}},
    {L"Z", nullptr, 29, {104, 175, 140, 203}},
    {L"X", nullptr, 27, {143, 175, 179, 203}},
    {L"C", nullptr, 6, {182, 175, 218, 203}},
    {L"V", nullptr, 25, {221, 175, 257, 203}},
    {L"B", nullptr, 5, {260, 175, 296, 203}},
    {L"N", nullptr, 17, {299, 175, 335, 203}},
    {L"M", nullptr, 16, {338, 175, 374, 203}},
    {L",<", nullptr, 54, {377, 175, 413, 203}},
    {L".>", nullptr, 55, {416, 175, 452, 203}},
    {L"/?", nullptr, 56, {455, 175, 491, 203}},
    {L"Shift", nullptr, 229, {494, 175, 595, 203}},
    {L"Up", nullptr, 82, {655, 175, 691, 203}},
    {L"1", nullptr, 89, {750, 175, 786, 203}},
    {L"2", nullptr, 90, {789, 175, 825, 203}},
    {L"3", nullptr, 91, {828, 175, 864, 203}},
    {L"Enter", nullptr, 88, {867, 175, 903, 236}},
    {L"Ctrl", nullptr, 224, {0, 208, 50, 236}},
    {L"Win", nullptr, 227, {53, 208, 103, 236}},
    {L"Alt", nullptr, 226, {106, 208, 156, 236}},
    {L"Space", nullptr, 44, {159, 208, 383, 236}},
    {L"Alt", nullptr, 230, {386, 208, 436, 236}},
    {L"Win", nullptr, 231, {439, 208, 489, 236}},
    {L"App", nullptr, 101, {492, 208, 542, 236}},
    {L"Ctrl", nullptr, 228, {545, 208, 595, 236}},
    {L"Left", nullptr, 80, {616, 208, 652, 236}},
    {L"Down", nullptr, 81, {655, 208, 691, 236}},
    {L"Right", nullptr, 79, {694, 208, 730, 236}},
    {L"0", nullptr, 98, {750, 208, 786, 236}},
    {L".", nullptr, 99, {789, 208, 864, 236}},
};

// Linear search for the first entry with this data, or -1. Centre and FillOf index kEntries with
// the result directly, so they need a code that exists.
int IndexOf(int data) {
    for (size_t i = 0; i < std::size(kEntries); ++i) {
        if (kEntries[i].data == data) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A point a little inside an entry's corner, in window coordinates.
POINT Inside(const RECT& rect, bool lowerRight) {
    // 2 pixels in from the chosen corner. The far corner uses right - 2 and bottom - 2, so the
    // point stays inside an exclusive right and bottom edge.
    return lowerRight ? POINT{kLeft + rect.right - 2, kTop + rect.bottom - 2}
                      : POINT{kLeft + rect.left + 2, kTop + rect.top + 2};
}

POINT Centre(int data) {
    // For A (data 4), rect 88..124 by 142..170, this gives (10 + 106, 20 + 156) = (116, 176).
    const RECT& rect = kEntries[IndexOf(data)].rect;
    return POINT{kLeft + (rect.left + rect.right) / 2, kTop + (rect.top + rect.bottom) / 2};
}

class Picker : public ::testing::Test {
protected:
    void SetUp() override {
        // Made by class name inside a container, as the program's pages make it.
        auto* panel = new OrvixUI::MPanel(&host.recorder(), 9, RECT{0, 0, 1000, 400}, TRUE, TRUE);
        host.manager().AddControl(panel);
        // dynamic_cast gives null if the name makes some other type, and the ASSERT then stops the
        // fixture.
        picker = dynamic_cast<KeyFuncControl*>(
            panel->CreateControl(L"KeyFuncControl", kId, kRect, L"", TRUE, TRUE));
        ASSERT_NE(picker, nullptr);
        // Three frames, whose fills are kNormalFill, kHoverFill and kPressedFill below.
        picker->SetImage(L"img_keyfunc.png", 3);
        // Builds the entries; the first test checks the result against kEntries.
        picker->InitItemInfo();
    }
    void Move(POINT point) { host.Send(WM_MOUSEMOVE, 0, At(point.x, point.y)); }
    // Moving first places the hover, so the press lands as a real pointer's would.
    void Press(POINT point) {
        Move(point);
        host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(point.x, point.y));
        host.Send(WM_LBUTTONUP, 0, At(point.x, point.y));
    }
    HostWindow host;
    KeyFuncControl* picker = nullptr;
};

TEST_F(Picker, CreatesTheFunctionsThenTheKeyboardInOrder) {
    // Same count as kEntries, so the loop below compares every entry.
    ASSERT_EQ(picker->GetItemCount(), static_cast<int>(std::size(kEntries)));
    for (int i = 0; i < picker->GetItemCount(); ++i) {
        KeyFuncItem item;
        ASSERT_TRUE(picker->GetItem(i, item));
        const Entry& expected = kEntries[i];
        EXPECT_EQ(item.data, expected.data) << i;
        EXPECT_EQ(item.name, expected.name) << i;
        // An entry without an icon reports an empty string.
        EXPECT_EQ(item.icon, expected.icon ? expected.icon : L"") << i;
        EXPECT_TRUE(EqualRect(&item.rect, &expected.rect)) << i << " data " << expected.data;
        // Freshly built entries have no key or key2 set.
        EXPECT_EQ(item.key, 0);
        EXPECT_EQ(item.key2, 0);
    }
}

TEST_F(Picker, APointInsideEachEntryFindsThatEntry) {
    for (const Entry& entry : kEntries) {
        for (bool lowerRight : {false, true}) {
            // ItemFromPoint takes window coordinates, so the control's offset must be subtracted
            // inside it.
            const int index = picker->ItemFromPoint(Inside(entry.rect, lowerRight));
            ASSERT_GE(index, 0) << "data " << entry.data;
            KeyFuncItem item;
            picker->GetItem(index, item);
            EXPECT_EQ(item.data, entry.data) << (lowerRight ? "lower right" : "upper left");
        }
    }
}

TEST_F(Picker, PointsBetweenEntriesFindNone) {
    struct Gap {
        const char* what;
        int x, y;
    };
    // For example, the keypad's - ends at y 104 and + starts at 109, so y 106 lies between them.
    const Gap gaps[] = {
        {"between two function icons", 46, 10},
        {"right of the last function", 900, 10},
        {"between the function row and the keys", 20, 33},
        {"between Esc and F1", 50, 50},
        {"between F12 and Print", 605, 50},
        {"between PgUp and NumLock", 740, 90},
        {"between [ and ]", 505, 120},
        {"between the keypad's - and +", 880, 106},
        {"below Del, in the Caps row", 630, 155},
        {"right of Up", 710, 190},
        {"between the rows", 20, 140},
        {"below the keyboard", 20, 238},
    };
    for (const Gap& gap : gaps) {
        EXPECT_EQ(picker->ItemFromPoint(POINT{kLeft + gap.x, kTop + gap.y}), -1) << gap.what;
    }
    // (22, 14) relative to the control is inside the first icon, at 0..43 by 0..28; the answer 0
    // shows that kLeft and kTop were taken off.
    EXPECT_EQ(picker->ItemFromPoint(POINT{kLeft + 22, kTop + 14}), 0) << "the control's offset";
}

TEST_F(Picker, APressReportsTheEntryUnderThePointerAndReleaseNothing) {
    const POINT a = Centre(4);
    // y 160 relative is below the keypad row at 109..137, but the + key is two rows tall and
    // reaches 170.
    const POINT tallPlus = {kLeft + 880, kTop + 160};
    // Each press gives a code 1 note whose wParam is the entry's index, and -1 on empty space. A
    // release gives no note.
    RunSteps(host, {
                       {"move", WM_MOUSEMOVE, 0, a.x, a.y, {}},
                       {"press A",
                        WM_LBUTTONDOWN,
                        MK_LBUTTON,
                        a.x,
                        a.y,
                        {{kId, 1, static_cast<WPARAM>(IndexOf(4)), 0}}},
                       {"release", WM_LBUTTONUP, 0, a.x, a.y, {}},
                       {"move", WM_MOUSEMOVE, 0, tallPlus.x, tallPlus.y, {}},
                       {"press the keypad + below its row",
                        WM_LBUTTONDOWN,
                        MK_LBUTTON,
                        tallPlus.x,
                        tallPlus.y,
                        {{kId, 1, static_cast<WPARAM>(IndexOf(87)), 0}}},
                       {"release", WM_LBUTTONUP, 0, tallPlus.x, tallPlus.y, {}},
                       {"move", WM_MOUSEMOVE, 0, kLeft + 50, kTop + 50, {}},
                       {"press empty space",
                        WM_LBUTTONDOWN,
                        MK_LBUTTON,
                        kLeft + 50,
                        kTop + 50,
                        {{kId, 1, static_cast<WPARAM>(-1), 0}}},
                       {"release", WM_LBUTTONUP, 0, kLeft + 50, kTop + 50, {}},
                   });
}

TEST_F(Picker, ThePressedEntryIsTheCurrentOneUntilAPressOnEmptySpace) {
    // Marker values: a failed call must leave them as they are.
    int spare = 77, data = -5, key = -5, key2 = -5;
    std::wstring name = L"untouched";
    EXPECT_FALSE(picker->GetCurItemData(spare, data, key, key2, name)) << "nothing pressed yet";
    EXPECT_EQ(data, -5);
    EXPECT_EQ(name, L"untouched");

    // Pressing A and moving away keeps A as the current entry.
    Press(Centre(4));
    Move(POINT{kLeft + 50, kTop + 50});
    ASSERT_TRUE(picker->GetCurItemData(spare, data, key, key2, name)) << "after moving away";
    EXPECT_EQ(data, 4);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(key2, 0);
    EXPECT_EQ(name, L"A");
    // spare is left alone even when the call succeeds.
    EXPECT_EQ(spare, 77);

    // A press on empty space ends the current entry.
    Press(POINT{kLeft + 50, kTop + 50});
    EXPECT_FALSE(picker->GetCurItemData(spare, data, key, key2, name));
}

TEST_F(Picker, CheckingByDataMatchesAllThreeValues) {
    struct Case {
        int data, key, key2;
        int checkedData; // 0: none checked
    };
    // An entry is checked only when data, key and key2 all match. Data 0 and 999 match nothing,
    // and a key of 1 makes entry 30 fail.
    const Case cases[] = {
        {30, 0, 0, 30},   {30, 1, 0, 0},  {30, 0, 1, 0},  {0, 0, 0, 0},
        {249, 0, 0, 249}, {89, 0, 0, 89}, {999, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // 249 is checked first, so a case that matches nothing must also clear it and leave -1.
        picker->SetItemCheckByItemData(249, 0, 0);
        picker->SetItemCheckByItemData(c.data, c.key, c.key2);
        const int expected = c.checkedData ? IndexOf(c.checkedData) : -1;
        EXPECT_EQ(picker->GetCheckedIndex(), expected) << c.data << ", " << c.key << ", " << c.key2;
    }
}

// Setting a check must end the press of A, so there is no current entry and no pressed index.
TEST_F(Picker, CheckingClearsThePressedEntry) {
    Press(Centre(4));
    picker->SetItemCheckByItemData(30, 0, 0);
    int spare = 0, data = 0, key = 0, key2 = 0;
    std::wstring name;
    EXPECT_FALSE(picker->GetCurItemData(spare, data, key, key2, name));
    EXPECT_EQ(picker->GetPressedIndex(), -1);
}

// Frames of img_keyfunc.png: the fill of normal, hover and pressed buttons.
constexpr DWORD kNormalFill = 0x2A2D35;
constexpr DWORD kHoverFill = 0x343843;
constexpr DWORD kPressedFill = 0x0A6E9C;

// Left of an entry's label, half way down: the frame's fill only.
DWORD FillOf(PixelBuffer& buffer, int data) {
    const RECT& rect = kEntries[IndexOf(data)].rect;
    // 4 pixels in from the left edge at mid height, left of any label.
    return buffer.Rgb(kLeft + rect.left + 4, kTop + (rect.top + rect.bottom) / 2);
}

struct FillCase {
    const char* what;
    int data;
    DWORD fill;
};

void ExpectFills(PixelBuffer& buffer, std::initializer_list<FillCase> cases) {
    for (const FillCase& c : cases) {
        // A tolerance of 12 absorbs the frame image's shading.
        EXPECT_TRUE(Near(FillOf(buffer, c.data), c.fill, 12))
            << c.what << ": " << std::hex << FillOf(buffer, c.data);
    }
}

// Data 89 has the same "1" label as the checked 30 but its own code, so it stays plain.
TEST_F(Picker, EachEntryIsDrawnInTheFrameOfItsState) {
    picker->SetItemCheckByItemData(30, 0, 0); // "1" of the main row
    Press(Centre(4));                         // A
    Move(Centre(22));                         // S
    // As large as kRect's right and bottom, so the control can draw at its window position.
    PixelBuffer buffer(kRect.right, kRect.bottom);
    picker->Draw(buffer.dc(), kRect);
    ExpectFills(buffer, {
                            {"checked", 30, kPressedFill},
                            {"pressed", 4, kPressedFill},
                            {"hovered", 22, kHoverFill},
                            {"plain", 20, kNormalFill},
                            {"keypad 1, same code page", 89, kNormalFill},
                            {"wide and plain", 44, kNormalFill},
                        });
}

// The entries are drawn once and kept; the states drawn over them must follow every change.
TEST_F(Picker, APaintAfterTheStatesMovedShowsOnlyTheNewStates) {
    picker->SetItemCheckByItemData(30, 0, 0);
    Press(Centre(4));
    Move(Centre(22));
    // A first paint before the states change.
    PixelBuffer before(kRect.right, kRect.bottom);
    picker->Draw(before.dc(), kRect);

    picker->SetItemCheckByItemData(31, 0, 0); // also ends the press of A
    Move(Centre(20));
    PixelBuffer after(kRect.right, kRect.bottom);
    picker->Draw(after.dc(), kRect);
    // After the change, every earlier state must be gone from the second paint, not only the new
    // ones added.
    ExpectFills(after, {
                           {"checked before", 30, kNormalFill},
                           {"pressed before", 4, kNormalFill},
                           {"hovered before", 22, kNormalFill},
                           {"checked now", 31, kPressedFill},
                           {"hovered now", 20, kHoverFill},
                       });
}

TEST_F(Picker, APaintAfterTheEntriesWereClearedShowsNone) {
    PixelBuffer before(kRect.right, kRect.bottom);
    picker->Draw(before.dc(), kRect);
    ASSERT_TRUE(Near(FillOf(before, 20), kNormalFill, 12));
    // After clearing, the spot where entry 20 was drawn must lose the button fill.
    picker->ClearItems();
    PixelBuffer after(kRect.right, kRect.bottom);
    picker->Draw(after.dc(), kRect);
    EXPECT_FALSE(Near(FillOf(after, 20), kNormalFill, 12)) << std::hex << FillOf(after, 20);
}

// A tip shows only for a function icon that has a description. A key is described too, but shows
// no tip.
TEST_F(Picker, OnlyDescribedFunctionsShowTheirDescriptionAsATip) {
    picker->SetItemDesc(249, L"My computer");
    picker->SetItemDesc(4, L"Letter A");
    struct Case {
        const char* what;
        int data;
        bool tip;
    };
    const Case cases[] = {
        {"described function", 249, true},
        {"function without description", 242, false},
        {"key, even with a name", 4, false},
        {"described function again", 249, true},
    };
    for (const Case& c : cases) {
        // Each case moves to the same point twice and checks the tip after the second move.
        Move(Centre(c.data));
        Move(Centre(c.data));
        EXPECT_EQ(picker->GetTipIndex(), c.tip ? IndexOf(c.data) : -1) << c.what;
        // The manager's tooltip names this picker's id only while a tip is shown.
        EXPECT_EQ(host.manager().GetTooltipCtrlID() == kId, c.tip) << c.what;
    }
    Move(POINT{kLeft + 50, kTop + 50});
    EXPECT_EQ(picker->GetTipIndex(), -1) << "empty space";
    EXPECT_NE(host.manager().GetTooltipCtrlID(), kId);
}

TEST_F(Picker, ADescriptionForAnUnknownCodeChangesNothing) {
    // 999 belongs to no entry, so no entry changes, names included.
    picker->SetItemDesc(999, L"nobody");
    for (int i = 0; i < picker->GetItemCount(); ++i) {
        KeyFuncItem item;
        picker->GetItem(i, item);
        EXPECT_EQ(item.name, kEntries[i].name) << i;
    }
}

// Hover, press, check and tip all name entries by index; a new list must not inherit them.
TEST_F(Picker, RebuildingOrClearingTheEntriesForgetsEveryIndex) {
    // The lambdas capture nothing, so each converts to the plain function pointer.
    struct Case {
        const char* what;
        void (*change)(KeyFuncControl&);
    };
    const Case cases[] = {
        {"InitItemInfo", [](KeyFuncControl& p) { p.InitItemInfo(); }},
        {"ClearItems", [](KeyFuncControl& p) { p.ClearItems(); }},
        {"ClearItems then InitItemInfo",
         [](KeyFuncControl& p) {
             p.ClearItems();
             p.InitItemInfo();
         }},
    };
    for (const Case& c : cases) {
        // Each case first rebuilds the entries and sets every state, so it starts from the same
        // point.
        picker->InitItemInfo();
        picker->SetItemDesc(249, L"My computer");
        picker->SetItemCheckByItemData(30, 0, 0);
        Press(Centre(249));
        Move(Centre(249));
        // Entry 249 is index 0, and its description gives it the tip.
        ASSERT_EQ(picker->GetTipIndex(), 0);
        c.change(*picker);
        EXPECT_EQ(picker->GetHoverIndex(), -1) << c.what;
        EXPECT_EQ(picker->GetPressedIndex(), -1) << c.what;
        EXPECT_EQ(picker->GetCheckedIndex(), -1) << c.what;
        EXPECT_EQ(picker->GetTipIndex(), -1) << c.what;
        EXPECT_NE(host.manager().GetTooltipCtrlID(), kId) << c.what;
        int spare = 0, data = 0, key = 0, key2 = 0;
        std::wstring name;
        EXPECT_FALSE(picker->GetCurItemData(spare, data, key, key2, name)) << c.what;
        // Draws once more with the reset indexes; the draw must not rely on indexes from the old
        // list.
        PixelBuffer buffer(kRect.right, kRect.bottom);
        picker->Draw(buffer.dc(), kRect);
    }
}

} // namespace
} // namespace toolkit_test
