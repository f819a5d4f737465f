/*
 * Tests the record list control: which row and column lie under the pointer while scrolled, the
 * scroll bar, selection, deleting and swapping rows, drawing, and the inline editor for a row's
 * delay. The fixture builds the list inside a panel on a host window and fills it with rows whose
 * delays start at 100. Mouse input goes straight to the host window through Send. Typed keys go
 * through xdotool to the X display, so the window carries a fixed title, PumpUntil runs messages
 * until xdotool is done, and TearDown waits for any run still going. Recorder notes carry the list
 * id and a code: 1 for a press, 5 for a right click, 29 for a changed delay.
 */
#include "PumpMessages.h"
#include "ToolkitFixture.h"
#include "tests/XdotoolInput.h"

#include "toolkit/controls/CRecordList.h"
#include "toolkit/controls/MScroll.h"
#include "toolkit/core/MPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace toolkit_test {
namespace {

using OrvixUI::CRecordList;
using OrvixUI::RecordItem;

// TypeWithXdotool finds the host window by this title.
const wchar_t kTitle[] = L"ClaviraRecordListTestHost";
constexpr UINT kId = 80;
constexpr int kLeft = 20;
constexpr int kTop = 10;
constexpr int kHeight = 280;
const RECT kRect = {kLeft, kTop, kLeft + 440, kTop + kHeight};
// Row height in pixels; the 280-pixel list shows 6 whole rows and part of a seventh.
constexpr int kRow = 41;

std::vector<int> Delays(CRecordList& list) {
    std::vector<int> delays;
    for (const RecordItem* item : list.GetRecordItems()) {
        delays.push_back(item->delay);
    }
    return delays;
}

std::vector<std::wstring> Texts(CRecordList& list) {
    std::vector<std::wstring> texts;
    for (const RecordItem* item : list.GetRecordItems()) {
        texts.push_back(item->text);
    }
    return texts;
}

// A window point from the list's left edge and its content's top (unscrolled).
POINT ListPoint(int x, int contentY) { return POINT{kLeft + x, kTop + contentY}; }

class RecordList : public ::testing::Test {
protected:
    void SetUp() override {
        SetWindowTextW(host.hwnd(), kTitle);
        // Made by class name inside a container, as the program's pages make it.
        auto* panel = new OrvixUI::MPanel(&host.recorder(), 9, RECT{0, 0, 1000, 400}, TRUE, TRUE);
        host.manager().AddControl(panel);
        // dynamic_cast yields null if the class name created some other control, and the ASSERT
        // then stops the test.
        list = dynamic_cast<CRecordList*>(
            panel->CreateControl(L"CRecordList", kId, kRect, L"", TRUE, TRUE));
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override {
        // Waits up to five seconds for xdotool runs still going, so keys meant for one test cannot
        // reach the next.
        PumpUntil([] { return XdotoolRunsFinished(); }, std::chrono::seconds(5));
    }
    // Rows "K0", "K1", ... with delays 100, 101, ...
    void Fill(int rows) {
        for (int i = 0; i < rows; ++i) {
            // Types alternate between 2 and 3, both of which draw a type text.
            list->AddString((L"K" + std::to_wstring(i)).c_str(), i % 2 ? 3 : 2, 30 + i, 100 + i);
        }
    }
    void LeftPress(POINT point) {
        host.Send(WM_MOUSEMOVE, 0, At(point.x, point.y));
        host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(point.x, point.y));
        host.Send(WM_LBUTTONUP, 0, At(point.x, point.y));
    }
    // Opens the delay editor of row the way the user does: a press in its delay column.
    HWND OpenEditor(int row) {
        // x = 350 lies in the delay column (300 to 419) and y = row * 41 + 20 is the row's middle;
        // the notes from the press are taken and dropped.
        LeftPress(ListPoint(350, row * kRow + 20));
        host.recorder().Take();
        // nullptr when the press opened no editor on that row.
        return list->GetEditRow() == row ? list->GetEditWnd() : nullptr;
    }
    std::vector<Note> CodeNotes(UINT code) {
        std::vector<Note> found;
        for (const Note& note : host.recorder().Take()) {
            if (note.code == code) {
                found.push_back(note);
            }
        }
        return found;
    }

    HostWindow host;
    CRecordList* list = nullptr;
};

TEST_F(RecordList, RowsAndColumnsUnderThePointerFollowTheScrollPosition) {
    Fill(20); // 820 pixels of rows in 280: 540 can scroll
    OrvixUI::MScroll* bar = list->GetScrollVertical();
    // The range is the whole content height, 20 * 41 = 820, not the 540 pixels that can scroll.
    ASSERT_EQ(bar->GetScrollMaxRange(), 20 * kRow);
    struct Case {
        int position; // of the bar, 0 … 820
        int y;        // in the visible area
        int row;
    };
    // The bar position maps to the scroll offset as position * 540 / 820, so 410 gives 270; y = 40
    // then hits content 310, and 310 / 41 = 7.56 is row 7, while offset 540 with y = 279 hits 819,
    // row 19.
    const Case cases[] = {
        {0, 0, 0},    {0, 40, 0},     {0, 41, 1},     {0, 279, 6},
        {410, 0, 6},  {410, 40, 7},   {410, 279, 13}, // offset 270
        {820, 0, 13}, {820, 279, 19},                 // offset 540
    };
    for (const Case& c : cases) {
        bar->SetScrollCurrentPos(c.position);
        EXPECT_EQ(list->RowFromPoint(POINT{kLeft + 100, kTop + c.y}), c.row)
            << "position " << c.position << ", y " << c.y;
    }
    bar->SetScrollCurrentPos(0);
    EXPECT_EQ(list->RowFromPoint(POINT{kLeft + 100, kTop - 1}), -1) << "above the list";
    EXPECT_EQ(list->RowFromPoint(POINT{kLeft - 1, kTop + 10}), -1) << "left of the list";
    // kRect.right - 3 lies on the bar at the right edge, outside every row.
    EXPECT_EQ(list->RowFromPoint(POINT{kRect.right - 3, kTop + 10}), -1) << "on the scroll bar";

    struct Column {
        int x;
        int column;
    };
    // Columns span 0 to 159, 180 to 279 and 300 to 419; the 20-pixel gaps between them belong to
    // none.
    const Column columns[] = {{0, 0},    {159, 0},  {160, -1}, {179, -1}, {180, 1}, {279, 1},
                              {280, -1}, {299, -1}, {300, 2},  {419, 2},  {420, -1}};
    for (const Column& c : columns) {
        EXPECT_EQ(list->ColumnFromPoint(POINT{kLeft + c.x, kTop + 5}), c.column) << "x " << c.x;
    }
}

TEST_F(RecordList, NoRowBelowTheLastOne) {
    Fill(3);
    EXPECT_EQ(list->RowFromPoint(ListPoint(100, 3 * kRow - 1)), 2);
    // Three rows end at content y = 123, so y = 123 is already past the last one.
    EXPECT_EQ(list->RowFromPoint(ListPoint(100, 3 * kRow)), -1);
}

TEST_F(RecordList, TheBarAppearsOnlyWhenTheRowsDoNotFitAndANewRowScrollsIntoView) {
    Fill(6); // 246 pixels
    // 6 rows take 246 pixels, under the 280 shown; a seventh makes 287.
    EXPECT_FALSE(list->GetScrollVertical()->IsVisible());
    list->AddString(L"K6", 2, 0, 0); // 287 pixels
    EXPECT_TRUE(list->GetScrollVertical()->IsVisible());
    Fill(13);
    // 7 + 13 = 20 rows; the list keeps the newest row in view, so the bottom pixel lies on row 19.
    EXPECT_EQ(list->RowFromPoint(POINT{kLeft + 100, kRect.bottom - 1}), 19)
        << "the newest row is at the bottom";
    list->DeleteAllItems();
    EXPECT_FALSE(list->GetScrollVertical()->IsVisible());
}

TEST_F(RecordList, TheWheelScrollsTenStepsANotchWithinTheRange) {
    Fill(20);
    OrvixUI::MScroll* bar = list->GetScrollVertical();
    bar->SetScrollCurrentPos(0);
    const POINT inside = ListPoint(100, 50);
    const auto notch = [](int delta) { return static_cast<WPARAM>(MAKEWPARAM(0, delta)); };
    RunSteps(host, {{"down", WM_MOUSEWHEEL, notch(-120), inside.x, inside.y, {}}});
    // A delta of -120 is one notch down.
    EXPECT_EQ(bar->GetScrollCurrentPos(), 10 * bar->GetScrollStep());
    RunSteps(host, {{"up", WM_MOUSEWHEEL, notch(120), inside.x, inside.y, {}},
                    {"up at the top", WM_MOUSEWHEEL, notch(120), inside.x, inside.y, {}}});
    // The second notch up meets position 0 and goes no further.
    EXPECT_EQ(bar->GetScrollCurrentPos(), 0);
}

TEST_F(RecordList, PressesAndRightClicksReportTheirRow) {
    Fill(3);
    const POINT row1 = ListPoint(50, kRow + 5), row2 = ListPoint(50, 2 * kRow + 5),
                below = ListPoint(50, 3 * kRow + 5);
    // wparam carries the row: code 1 is sent on the left press, code 5 only when the right button
    // is released, and a right click below the rows sends nothing.
    RunSteps(host,
             {
                 {"move to row 1", WM_MOUSEMOVE, 0, row1.x, row1.y, {}},
                 {"press row 1", WM_LBUTTONDOWN, MK_LBUTTON, row1.x, row1.y, {{kId, 1, 1, 0}}},
                 {"release", WM_LBUTTONUP, 0, row1.x, row1.y, {}},
                 {"move to row 2", WM_MOUSEMOVE, 0, row2.x, row2.y, {}},
                 {"right press row 2", WM_RBUTTONDOWN, MK_RBUTTON, row2.x, row2.y, {}},
                 {"right click row 2", WM_RBUTTONUP, 0, row2.x, row2.y, {{kId, 5, 2, 0}}},
                 {"move below the rows", WM_MOUSEMOVE, 0, below.x, below.y, {}},
                 {"right press below the rows", WM_RBUTTONDOWN, MK_RBUTTON, below.x, below.y, {}},
                 {"right click below the rows", WM_RBUTTONUP, 0, below.x, below.y, {}},
                 {"press below the rows",
                  WM_LBUTTONDOWN,
                  MK_LBUTTON,
                  below.x,
                  below.y,
                  {{kId, 1, static_cast<WPARAM>(-1), 0}}},
             });
    // The left press below the rows reported row -1 and cleared the selection.
    EXPECT_EQ(list->GetCurSel(), -1);
}

TEST_F(RecordList, SelectionAcceptsOnlyRowsOrNone) {
    Fill(3);
    struct Case {
        int index;
        int result;
        int selected;
    };
    // SetCurSel returns 1 for a row or for -1, which clears, and 0 for any other index, keeping
    // the selection as it was.
    const Case cases[] = {{1, 1, 1}, {-2, 0, 1}, {3, 0, 1}, {2, 1, 2}, {-1, 1, -1}, {0, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(list->SetCurSel(c.index), c.result) << c.index;
        EXPECT_EQ(list->GetCurSel(), c.selected) << c.index;
    }
}

TEST_F(RecordList, DeletingRemovesTheRowAndTheSelection) {
    Fill(3);
    list->SetCurSel(2);
    const POINT row2 = ListPoint(50, 2 * kRow + 5);
    host.Send(WM_MOUSEMOVE, 0, At(row2.x, row2.y));
    ASSERT_EQ(list->GetHoverRow(), 2);
    // Out-of-range indexes return 0 and leave rows, selection and hover alone.
    EXPECT_EQ(list->DeleteItem(3), 0);
    EXPECT_EQ(list->DeleteItem(-1), 0);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(list->DeleteItem(1), 1);
    EXPECT_EQ(Texts(*list), (std::vector<std::wstring>{L"K0", L"K2"}));
    // The selection on K2 is cleared, not moved to K2's new index 1.
    EXPECT_EQ(list->GetCurSel(), -1);
    // Only two rows are left, so index 2 no longer exists.
    EXPECT_EQ(list->GetHoverRow(), -1) << "row 2 is gone";
    EXPECT_EQ(list->DeleteAllItems(), 1);
    EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(RecordList, SwappingNeedsTwoDifferentRows) {
    Fill(3);
    struct Case {
        int a, b;
        std::vector<std::wstring> texts;
    };
    const std::vector<std::wstring> unchanged = {L"K0", L"K1", L"K2"};
    // Equal or out-of-range indexes leave the order unchanged.
    const Case cases[] = {
        {0, 0, unchanged},
        {-1, 1, unchanged},
        {0, 3, unchanged},
        {3, 0, unchanged},
        {0, 2, {L"K2", L"K1", L"K0"}},
    };
    for (const Case& c : cases) {
        list->SwapItem(c.a, c.b);
        EXPECT_EQ(Texts(*list), c.texts) << c.a << ", " << c.b;
    }
}

TEST_F(RecordList, TheLastRowTakesTheMeasuredDelay) {
    // With no rows there is no last row to take the delay.
    EXPECT_FALSE(list->UpdateDelayTime(50));
    EXPECT_EQ(list->GetItemCount(), 0);
    Fill(2);
    EXPECT_TRUE(list->UpdateDelayTime(50));
    // Only the last of the two rows changes; row 0 keeps 100.
    EXPECT_EQ(Delays(*list), (std::vector<int>{100, 50}));
}

// Bright pixels (the white text) in a box of the visible area.
int TextPixels(const PixelBuffer& buffer, int left, int top, int width, int height) {
    int count = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            // Only the low byte is compared, which is enough for white text on the black fill; x
            // and y are relative to the list.
            count += (buffer.Rgb(kLeft + x, kTop + y) & 0xFF) > 0x80 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(RecordList, OnlyKeyDownAndKeyUpRowsShowAType) {
    list->AddString(L"A", 2, 4, 10);
    list->AddString(L"A", 0, 4, 20);
    list->AddString(L"A", 3, 4, 30);
    list->AddString(L"A", 7, 4, 40);
    PixelBuffer buffer(kRect.right, kRect.bottom);
    buffer.Fill(RGB(0, 0, 0));
    list->Draw(buffer.dc(), kRect);
    // Types 2 and 3 draw a type text, while 0 and 7 leave that column blank; label and delay are
    // drawn on every row.
    const bool typed[] = {true, false, true, false};
    for (int row = 0; row < 4; ++row) {
        const int top = row * kRow;
        EXPECT_GT(TextPixels(buffer, 0, top, 160, kRow), 0) << "label of row " << row;
        EXPECT_EQ(TextPixels(buffer, 180, top, 100, kRow) > 0, typed[row]) << "type of row " << row;
        EXPECT_GT(TextPixels(buffer, 300, top, 120, kRow), 0) << "delay of row " << row;
    }
}

TEST(DelayText, DigitsOnlyAtMostFiveEmptyMeansTen) {
    struct Case {
        const wchar_t* text;
        bool accepted;
        int delay; // after starting from 777
    };
    // A refused text leaves the delay at 777; more than five digits, signs, spaces, letters and
    // any character outside 0 to 9 are refused alike.
    const Case cases[] = {
        {L"", true, 10},         {L"0", true, 0},         {L"250", true, 250},
        {L"99999", true, 99999}, {L"100000", false, 777}, {L"12a", false, 777},
        {L"-5", false, 777},     {L" 12", false, 777},    {L"4294967296", false, 777},
        {L"\x0663", false, 777},
    };
    for (const Case& c : cases) {
        int delay = 777;
        EXPECT_EQ(OrvixUI::ParseDelayText(c.text, delay), c.accepted);
        EXPECT_EQ(delay, c.delay);
    }
}

TEST_F(RecordList, APressInTheDelayColumnOpensTheEditorOnThatRow) {
    Fill(3);
    list->SetFontWidth(14);
    HWND edit = OpenEditor(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(IsWindowVisible(edit));
    EXPECT_EQ(GetFocus(), edit);
    wchar_t text[16] = {};
    GetWindowTextW(edit, text, 16);
    EXPECT_STREQ(text, L"101");
    RECT place;
    GetWindowRect(edit, &place);
    MapWindowPoints(nullptr, host.hwnd(), reinterpret_cast<POINT*>(&place), 2);
    // (41 - 14) / 2 - 3 = 10, so at font width 14 the editor's top is 10 pixels into row 1: 10 +
    // 41 + 10 = 61, and it is 17 pixels high over the delay column.
    const int top = kTop + kRow + (kRow - 14) / 2 - 3;
    const RECT expected = {kLeft + 300, top, kLeft + 420, top + 17};
    EXPECT_TRUE(EqualRect(&place, &expected))
        << place.left << ", " << place.top << ", " << place.right << ", " << place.bottom;
    wchar_t className[32] = {};
    GetClassNameW(edit, className, 32);
    EXPECT_STREQ(className, L"FSEditWindow");
    EXPECT_TRUE(GetWindowLongW(edit, GWL_STYLE) & WS_CHILD);

    LeftPress(ListPoint(50, 2 * kRow + 5));
    // A press on another row closes the editor and hides its window.
    EXPECT_EQ(list->GetEditRow(), -1) << "a press on another row closes it";
    EXPECT_FALSE(IsWindowVisible(edit));
}

// A layered window draws over its child windows, so there the editor is a popup of its own.
TEST_F(RecordList, OverALayeredWindowTheEditorIsAPopupAtTheSameSpot) {
    host.manager().SetLayeredWindow(TRUE);
    // Moving the host away from the screen origin makes client and screen coordinates differ, so
    // the check only passes when the popup is placed in screen coordinates.
    SetWindowPos(host.hwnd(), nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Fill(2);
    list->SetFontWidth(14);
    HWND edit = OpenEditor(0);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(GetWindowLongW(edit, GWL_STYLE) & WS_POPUP);
    RECT place;
    GetWindowRect(edit, &place);
    POINT origin = {0, 0};
    ClientToScreen(host.hwnd(), &origin);
    // The same offsets as in the child case, added to the client origin in screen coordinates.
    const int top = origin.y + kTop + (kRow - 14) / 2 - 3;
    const RECT expected = {origin.x + kLeft + 300, top, origin.x + kLeft + 420, top + 17};
    EXPECT_TRUE(EqualRect(&place, &expected))
        << place.left << ", " << place.top << ", " << place.right << ", " << place.bottom;
}

struct Typed {
    const char* what;
    const wchar_t* keys; // xdotool key names, ending with Return
    int delay;           // of row 0, which starts at 100
    bool changed;
};

// Lets gtest print each parameter by its description.
void PrintTo(const Typed& typed, std::ostream* out) { *out << typed.what; }

class DelayTyping : public RecordList, public ::testing::WithParamInterface<Typed> {};

TEST_P(DelayTyping, TypedDelaysAreDigitsOnlyAtMostFiveAndEmptyMeansTen) {
    const Typed& typed = GetParam();
    Fill(2);
    // Give the window the X keyboard focus first; xdotool types into whatever has it. The
    // window reaches the X display only once its first messages have been handled.
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    // Typing Escape runs xdotool against the window once before the editor is open, and that run
    // is waited out before the press.
    ASSERT_TRUE(TypeWithXdotool(kTitle, L"Escape"));
    ASSERT_TRUE(PumpUntil([] { return XdotoolRunsFinished(); }, std::chrono::seconds(5)));
    ASSERT_NE(OpenEditor(0), nullptr);
    ASSERT_TRUE(TypeWithXdotool(kTitle, typed.keys));
    // Return commits and closes the editor, so the wait ends once xdotool is done and no row is
    // being edited.
    ASSERT_TRUE(PumpUntil([&] { return XdotoolRunsFinished() && list->GetEditRow() == -1; },
                          std::chrono::seconds(10)));
    // Row 1 keeps 101, so only the edited row changed.
    EXPECT_EQ(Delays(*list), (std::vector<int>{typed.delay, 101}));
    const std::vector<Note> expected =
        typed.changed ? std::vector<Note>{{kId, 29, 0, 0}} : std::vector<Note>{};
    EXPECT_EQ(CodeNotes(29), expected);
}

// The first keystroke replaces the shown delay instead of adding to it, as "2 5 0" gives 250.
// Letters and minus are refused, digits past the fifth are dropped, an erased text means 10,
// retyping the current 100 sends no code 29 note, and each case is named by its index.
INSTANTIATE_TEST_SUITE_P(
    Keys, DelayTyping,
    ::testing::Values(Typed{"digits", L"2 5 0 Return", 250, true},
                      Typed{"letters are refused", L"1 a b 2 minus Return", 12, true},
                      Typed{"five digits at most", L"1 2 3 4 5 6 7 Return", 12345, true},
                      Typed{"empty means ten", L"BackSpace Return", 10, true},
                      Typed{"the same delay again", L"1 0 0 Return", 100, false}),
    [](const ::testing::TestParamInfo<Typed>& info) { return std::to_string(info.index); });

// The editor names its row by index: once that row is gone or has moved, what was typed
// belongs nowhere.
TEST_F(RecordList, RemovingOrMovingRowsDropsTheOpenEdit) {
    struct Case {
        const char* what;
        std::function<void(CRecordList&)> change;
        std::vector<int> delays;
    };
    const Case cases[] = {
        {"delete an earlier row", [](CRecordList& l) { l.DeleteItem(0); }, {101, 102}},
        {"delete the edited row", [](CRecordList& l) { l.DeleteItem(1); }, {100, 102}},
        {"swap the edited row", [](CRecordList& l) { l.SwapItem(1, 2); }, {100, 102, 101}},
        {"clear and refill",
         [](CRecordList& l) {
             l.DeleteAllItems();
             for (int i = 0; i < 3; ++i) {
                 l.AddString(L"new", 2, 0, 200);
             }
         },
         {200, 200, 200}},
    };
    for (const Case& c : cases) {
        // Each case starts from three fresh rows, with row 1 being edited to 555.
        list->DeleteAllItems();
        Fill(3);
        HWND edit = OpenEditor(1);
        ASSERT_NE(edit, nullptr) << c.what;
        SetWindowTextW(edit, L"555");
        c.change(*list);
        EXPECT_EQ(list->GetEditRow(), -1) << c.what;
        EXPECT_FALSE(IsWindowVisible(edit)) << c.what;
        // Every way an open edit would be taken in.
        list->SetControlFocus(FALSE);
        SetFocus(host.hwnd());
        // 555 reaches no row and no code 29 note is sent.
        EXPECT_EQ(Delays(*list), c.delays) << c.what;
        EXPECT_EQ(CodeNotes(29), std::vector<Note>{}) << c.what;
    }
}

void SetClipboardText(HWND owner, const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // One extra wchar_t holds the terminating null, which copy_n copies too.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    // After SetClipboardData the clipboard owns the memory, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

// The digits-only style stops typed letters, not pasted ones.
TEST_F(RecordList, PastedTextThatIsNoDelayKeepsTheOldOne) {
    Fill(2);
    struct Case {
        const wchar_t* text;
        int delay;
    };
    const Case cases[] = {{L"12a", 101}, {L"-3", 101}, {L"7 7", 101}, {L"77", 77}};
    for (const Case& c : cases) {
        HWND edit = OpenEditor(1);
        ASSERT_NE(edit, nullptr);
        SetClipboardText(host.hwnd(), c.text);
        SendMessageW(edit, WM_PASTE, 0, 0);
        wchar_t pasted[16] = {};
        GetWindowTextW(edit, pasted, 16);
        ASSERT_STREQ(pasted, c.text);
        // Losing the control focus commits the text: any text ParseDelayText refuses leaves 101,
        // while "77" is taken.
        list->SetControlFocus(FALSE);
        EXPECT_EQ(Delays(*list), (std::vector<int>{100, c.delay})) << c.delay;
    }
}

TEST_F(RecordList, LosingFocusTakesTheTypedDelayIn) {
    Fill(2);
    HWND edit = OpenEditor(0);
    ASSERT_NE(edit, nullptr);
    // An empty text means a delay of 10 once committed.
    SetWindowTextW(edit, L"");
    // Moving the system focus to the host window takes it from the editor, which commits: row 0
    // becomes 10, one code 29 note is sent and the editor closes.
    SetFocus(host.hwnd());
    EXPECT_EQ(Delays(*list), (std::vector<int>{10, 101}));
    EXPECT_EQ(CodeNotes(29), (std::vector<Note>{{kId, 29, 0, 0}}));
    EXPECT_EQ(list->GetEditRow(), -1);
}

} // namespace
} // namespace toolkit_test
