/*
 * Checks the list controls inside a host window: insertion bounds, selection by row data, the
 * notes recorded for presses, right clicks and double clicks, the in-place rename editor,
 * scrolling and painting. ListFixture gives every test three rows, Alpha, Beta and Gamma, with
 * data 10, 20 and 30 and editing turned on. It then empties the recorder, so each test compares
 * only its own notes. RenameOpen opens the editor with new text, and a later focus change or press
 * decides whether a note with code 29 is recorded. ListPaint draws the list straight into a pixel
 * buffer and reads pixels at fixed 32-pixel row slots.
 */
#include "PumpMessages.h"
#include "ToolkitFixture.h"
#include "tests/XdotoolInput.h"

#include "toolkit/controls/DListBox.h"
#include "toolkit/controls/MListBox.h"
#include "toolkit/controls/MScroll.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace toolkit_test {
namespace {

using namespace OrvixUI;

// xdotool finds the window by this title, so it must be set before any typing.
const wchar_t kTitle[] = L"ClaviraListTestHost";
constexpr UINT kListId = 66;
// Rows of 32 pixels from y 20: row 0 is 20-51, row 1 52-83, row 2 84-115.
const RECT kListRect = {20, 20, 220, 200};
// This is -1 as a WPARAM. A right release below the rows reports it in place of a row index.
constexpr WPARAM kNone = static_cast<WPARAM>(-1);

std::wstring TextOf(HWND window) {
    wchar_t text[128] = {};
    // The buffer is zeroed and 128 characters long, so a failed call gives an empty string and
    // longer text is cut short.
    GetWindowTextW(window, text, 128);
    return text;
}

class ListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetWindowTextW(host.hwnd(), kTitle);
        list = new DListBox(&host.recorder(), kListId, kListRect, TRUE, TRUE);
        host.manager().AddControl(list);
        list->AddString(L"Alpha", 10L, 0);
        list->AddString(L"Beta", 20L, 0);
        list->AddString(L"Gamma", 30L, 0);
        list->EnableShowEdit(TRUE);
        // This drops the notes from setup.
        host.recorder().Take();
    }
    // Selects a row and opens the rename editor over it with new text typed in.
    void RenameOpen(int row, const wchar_t* text) {
        list->SetCurSel(row);
        list->ShowEdit();
        // A failed ASSERT here returns only from this helper, and the calling test goes on.
        ASSERT_EQ(list->GetEditItem(), row);
        ASSERT_TRUE(IsWindowVisible(list->GetEditWnd()));
        SetWindowTextW(list->GetEditWnd(), text);
        // Notes from selecting and opening are dropped, so the test sees only what the commit or
        // the close produces.
        host.recorder().Take();
    }

    size_t Renames() {
        size_t count = 0;
        // Take empties the recorder, so a second call counts only notes recorded since the first.
        for (const Note& note : host.recorder().Take()) {
            count += note.code == 29 ? 1 : 0;
        }
        return count;
    }

    HostWindow host;
    DListBox* list = nullptr;
};

TEST_F(ListFixture, InsertOutsideTheListAddsNothing) {
    struct Case {
        int index;
        int result;
        int count;
        const wchar_t* first;
    };
    // Each case starts from Alpha, Beta, Gamma.
    const Case cases[] = {
        {-2, -1, 3, L"Alpha"}, {3, -1, 3, L"Alpha"}, {-1, 3, 4, L"Alpha"},
        {0, 3, 4, L"New"},     {2, 3, 4, L"Alpha"},
    };
    for (const Case& c : cases) {
        list->DeleteAllItems();
        list->AddString(L"Alpha", 0);
        list->AddString(L"Beta", 0);
        list->AddString(L"Gamma", 0);
        // Index 3 equals the row count but is still rejected; only -1 appends. A successful insert
        // returns 3 in every case here, while FindString finds New at the index asked for, or at 3
        // for -1.
        EXPECT_EQ(list->InsertString(c.index, L"New", 0, 7), c.result) << c.index;
        EXPECT_EQ(list->GetItemCount(), c.count) << c.index;
        EXPECT_STREQ(list->GetItemText(0), c.first) << c.index;
        EXPECT_EQ(list->FindString(L"New"), c.result < 0 ? -1 : (c.index < 0 ? 3 : c.index))
            << c.index;
    }
}

TEST_F(ListFixture, SetCurDataMissLeavesTheSelection) {
    list->SetCurSel(1);
    // When no row has data 99, the call returns -1 and row 1 (data 20) stays selected.
    EXPECT_EQ(list->SetCurData(99), -1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->GetCurData(), 20);
    EXPECT_EQ(list->SetCurData(30), 2);
    EXPECT_EQ(list->GetCurSel(), 2);
    // Row 3 is out of range, so the call fails and the selection stays on row 2. Selecting -1
    // clears it, and GetCurData then gives 0.
    EXPECT_FALSE(list->SetCurSel(3));
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_TRUE(list->SetCurSel(-1));
    EXPECT_EQ(list->GetCurData(), 0);
}

TEST_F(ListFixture, PointerReportsRowsAndEmptySpace) {
    // y 60 is row 1, 90 row 2 and 30 row 0. y 150 is below the third row, which ends at 115. A
    // press records code 1 and a release on the same row records code 2. A release on another row
    // records nothing, yet the selection from the press on row 2 stays.
    RunSteps(host, {
                       {"move onto row 1", WM_MOUSEMOVE, 0, 60, 60, {}},
                       {"press row 1", WM_LBUTTONDOWN, MK_LBUTTON, 60, 60, {{kListId, 1, 1, 0}}},
                       {"release on row 1", WM_LBUTTONUP, 0, 60, 70, {{kListId, 2, 1, 0}}},
                       {"press row 2", WM_LBUTTONDOWN, MK_LBUTTON, 60, 90, {{kListId, 1, 2, 0}}},
                       {"release on row 0 clicks nothing", WM_LBUTTONUP, 0, 60, 30, {}},
                       {"press below the rows", WM_LBUTTONDOWN, MK_LBUTTON, 60, 150, {}},
                       {"release there", WM_LBUTTONUP, 0, 60, 150, {}},
                   });
    EXPECT_EQ(list->GetCurSel(), 2);
}

// A page shows the row that a press selected; a right click that moved the highlight would
// let it act on one row while the list shows another.
TEST_F(ListFixture, RightClickReportsTheRowButKeepsTheSelection) {
    list->SetCurSel(2);
    RunSteps(
        host,
        {
            {"right press below the rows", WM_RBUTTONDOWN, MK_RBUTTON, 60, 150, {}},
            {"right release below the rows", WM_RBUTTONUP, 0, 60, 150, {{kListId, 5, kNone, 0}}},
        });
    EXPECT_EQ(list->GetCurSel(), 2);
    RunSteps(host, {
                       {"right press on row 0", WM_RBUTTONDOWN, MK_RBUTTON, 60, 25, {}},
                       {"right release on row 0", WM_RBUTTONUP, 0, 60, 25, {{kListId, 5, 0, 0}}},
                   });
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(list->GetCurData(), 30);
}

TEST_F(ListFixture, RenameReportsOnlyAChangedName) {
    RenameOpen(1, L"Beta");
    // Moving focus to the host ends editing. With the text unchanged, no code 29 note is recorded.
    SetFocus(host.hwnd());
    EXPECT_EQ(Renames(), 0u);
    EXPECT_EQ(list->GetEditItem(), -1);
    EXPECT_FALSE(IsWindowVisible(list->GetEditWnd()));

    RenameOpen(1, L"Delta");
    SetFocus(host.hwnd());
    // The rename note carries the edited row, 1, in its last field.
    const std::vector<Note> expected = {{kListId, 29, 0, 1}};
    EXPECT_EQ(host.recorder().Take(), expected);
    EXPECT_STREQ(list->GetItemText(1), L"Delta");
}

TEST_F(ListFixture, PressOnAnotherRowCommitsButNotOnTheEditedOne) {
    RenameOpen(1, L"Delta");
    host.Send(WM_MOUSEMOVE, 0, At(60, 60));
    // This press is on row 1, the row being edited, so the editor stays open and Beta keeps its
    // text.
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(60, 60));
    host.Send(WM_LBUTTONUP, 0, At(60, 60));
    EXPECT_EQ(list->GetEditItem(), 1);
    EXPECT_STREQ(list->GetItemText(1), L"Beta");
    host.Send(WM_MOUSEMOVE, 0, At(60, 25));
    // A press on row 0 commits the typed text into row 1, closes the editor and selects row 0.
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(60, 25));
    EXPECT_EQ(list->GetEditItem(), -1);
    EXPECT_STREQ(list->GetItemText(1), L"Delta");
    EXPECT_EQ(list->GetCurSel(), 0);
}

TEST_F(ListFixture, EnterTypedIntoTheEditorCommits) {
    // The window takes the X keyboard focus first, so that it is not taken from the editor.
    ASSERT_TRUE(TypeWithXdotool(kTitle, L"End"));
    // The condition is never true, so this only pumps for 300 ms while the first typing is
    // handled.
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    list->SetCurSel(2);
    list->ShowEdit();
    ASSERT_EQ(GetFocus(), list->GetEditWnd());
    EXPECT_EQ(TextOf(list->GetEditWnd()), L"Gamma");
    // The x lands after Gamma, giving Gammax, and Return commits it. The wait below then allows up
    // to 5 s for the editor to close.
    ASSERT_TRUE(TypeWithXdotool(kTitle, L"x Return"));
    ASSERT_TRUE(PumpUntil([&] { return list->GetEditItem() < 0; }, std::chrono::seconds(5)));
    EXPECT_STREQ(list->GetItemText(2), L"Gammax");
    const std::vector<Note> expected = {{kListId, 29, 0, 2}};
    EXPECT_EQ(host.recorder().Take(), expected);
    EXPECT_FALSE(IsWindowVisible(list->GetEditWnd()));
    // Typing still under way must reach this window, not the next test's.
    PumpUntil([] { return XdotoolRunsFinished(); }, std::chrono::seconds(5));
}

// The editor's text belongs to the row it was opened on; once the rows change under it, that
// text must not land in whatever row now has the index.
TEST_F(ListFixture, ChangingTheRowsClosesTheEditorWithoutRenaming) {
    struct Case {
        const char* what;
        std::function<void(DListBox&)> change;
    };
    const Case cases[] = {
        {"delete another row", [](DListBox& l) { l.DeleteItem(0); }},
        {"delete every row and refill",
         [](DListBox& l) {
             l.DeleteAllItems();
             l.AddString(L"One", 0);
             l.AddString(L"Two", 0);
         }},
        {"insert before it", [](DListBox& l) { l.InsertString(0, L"Zero", 0, 0); }},
        {"swap it away", [](DListBox& l) { l.SwapItem(1, 2); }},
    };
    for (const Case& c : cases) {
        // Each case rebuilds the three rows and opens the editor on row 1 before changing the
        // rows.
        list->DeleteAllItems();
        list->AddString(L"Alpha", 0);
        list->AddString(L"Beta", 0);
        list->AddString(L"Gamma", 0);
        RenameOpen(1, L"Renamed");
        c.change(*list);
        EXPECT_EQ(list->GetEditItem(), -1) << c.what;
        EXPECT_FALSE(IsWindowVisible(list->GetEditWnd())) << c.what;
        // Focus leaves both the host and the control, so any commit would happen now; none may.
        SetFocus(host.hwnd());
        list->SetControlFocus(FALSE);
        EXPECT_EQ(Renames(), 0u) << c.what;
        EXPECT_EQ(list->FindString(L"Renamed"), -1) << c.what;
    }
}

TEST_F(ListFixture, AppendingBelowTheEditedRowKeepsTheEditor) {
    RenameOpen(1, L"Renamed");
    // Appending at row 3 and swapping 0 with 3 leave row 1 in place, so the editor stays and the
    // focus change commits into it.
    list->AddString(L"Delta", 0);
    list->SwapItem(0, 3);
    EXPECT_EQ(list->GetEditItem(), 1);
    SetFocus(host.hwnd());
    EXPECT_STREQ(list->GetItemText(1), L"Renamed");
}

TEST_F(ListFixture, EditorNeedsEditingOnAndASelection) {
    // The editor must not open in any of three cases: with no selection, with editing off, or with
    // the control disabled.
    list->SetCurSel(-1);
    list->ShowEdit();
    EXPECT_EQ(list->GetEditItem(), -1);
    list->SetCurSel(0);
    list->EnableShowEdit(FALSE);
    list->ShowEdit();
    EXPECT_EQ(list->GetEditItem(), -1);
    list->EnableShowEdit(TRUE);
    list->SetEnabled(FALSE);
    list->ShowEdit();
    EXPECT_EQ(list->GetEditItem(), -1);
}

TEST_F(ListFixture, EditorSitsOverTheRowTextForTheFontSize) {
    struct Case {
        int size;
        int height;
        int lift;
    };
    // For size 14, top is row.top + (32 - 20) / 2 - 1, which is row.top + 5. For size 12, it is
    // row.top + 7 with no lift.
    const Case cases[] = {{8, 12, 0}, {14, 20, 1}, {16, 24, 1}, {12, 18, 0}};
    for (const Case& c : cases) {
        list->SetFont(L"Arial", c.size, 0);
        list->SetCurSel(1);
        list->ShowEdit();
        RECT placed;
        GetWindowRect(list->GetEditWnd(), &placed);
        // The editor's rectangle is in screen coordinates, so it is mapped into host client
        // coordinates, which GetItemRect uses.
        MapWindowPoints(nullptr, host.hwnd(), reinterpret_cast<POINT*>(&placed), 2);
        const RECT row = list->GetItemRect(1);
        EXPECT_EQ(placed.left, row.left + DListBox::kTextIndent) << c.size;
        EXPECT_EQ(placed.right, row.right - 10) << c.size;
        EXPECT_EQ(placed.bottom - placed.top, c.height) << c.size;
        EXPECT_EQ(placed.top, row.top + (32 - c.height) / 2 - c.lift) << c.size;
        // This closes the editor before the next font size.
        SetFocus(host.hwnd());
    }
}

TEST_F(ListFixture, RowsBeyondTheHeightScrollTheNewestIntoView) {
    EXPECT_FALSE(list->GetScrollVertical()->IsVisible());
    // With 20 rows of 32 pixels against a list height of 180, the scroll bar must show, and the
    // newest row must lie fully inside the list.
    for (int i = 0; i < 17; ++i) {
        list->AddString((L"Row " + std::to_wstring(i)).c_str(), 0);
    }
    ASSERT_TRUE(list->GetScrollVertical()->IsVisible());
    const RECT last = list->GetItemRect(list->GetItemCount() - 1);
    EXPECT_LE(last.bottom, kListRect.bottom);
    EXPECT_GT(last.top, kListRect.top);
    // The row under the pointer follows the scrolled view.
    const int row = list->GetItemCount() - 2;
    const RECT shown = list->GetItemRect(row);
    // Hover is checked 5 pixels into the row's scrolled position, not its unscrolled one.
    host.Send(WM_MOUSEMOVE, 0, At(60, shown.top + 5));
    EXPECT_EQ(list->GetHoverIndex(), row);
}

TEST_F(ListFixture, InALayeredWindowTheEditorIsAnOwnedPopup) {
    host.manager().SetLayeredWindow(TRUE);
    list->SetCurSel(0);
    list->ShowEdit();
    HWND native = list->GetEditWnd();
    ASSERT_NE(native, nullptr);
    EXPECT_TRUE(GetWindowLongW(native, GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(GetWindow(native, GW_OWNER), host.hwnd());
    RECT placed;
    GetWindowRect(native, &placed);
    POINT origin = {0, 0};
    ClientToScreen(host.hwnd(), &origin);
    // A popup is placed in screen coordinates, so the host's client origin is added to the row's
    // text start.
    EXPECT_EQ(placed.left, list->GetItemRect(0).left + DListBox::kTextIndent + origin.x);
}

TEST_F(ListFixture, WheelScrollsTenStepsANotchAndClosesTheEditor) {
    for (int i = 0; i < 17; ++i) {
        list->AddString((L"Row " + std::to_wstring(i)).c_str(), 0);
    }
    MScroll* bar = list->GetScrollVertical();
    bar->SetScrollCurrentPos(0);
    RenameOpen(0, L"Renamed");
    host.Send(WM_MOUSEMOVE, 0, At(60, 60));
    POINT screen = {60, 60};
    ClientToScreen(host.hwnd(), &screen);
    // The wheel lParam is in screen coordinates, hence ClientToScreen. One notch down moves the
    // bar 10 steps, closes the editor and commits Renamed; one notch up returns to 0.
    host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), At(screen.x, screen.y));
    EXPECT_EQ(bar->GetScrollCurrentPos(), 10 * bar->GetScrollStep());
    EXPECT_EQ(list->GetEditItem(), -1);
    EXPECT_STREQ(list->GetItemText(0), L"Renamed");
    host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), At(screen.x, screen.y));
    EXPECT_EQ(bar->GetScrollCurrentPos(), 0);
}

// The rows are drawn once and kept: each paint must still show the rows, the view and the
// selection as they are now.
class ListPaint : public ListFixture {
protected:
    // The background the test expects behind a selected row or a row under the pointer.
    static constexpr DWORD kFill = 0x285055;

    void Paint() {
        // Filling black first stops pixels from the previous paint from surviving. Any pixel that
        // is neither black nor kFill counts as ink.
        buffer.Fill(RGB(0, 0, 0));
        list->Draw(buffer.dc(), kListRect);
    }
    // Text pixels in the name part of the row drawn at `slot` from the top.
    int InkAt(int slot) const {
        int ink = 0;
        // Slot 1 scans y 56 to 79, and x from the text indent to 20 pixels before the list's right
        // edge.
        const int top = kListRect.top + slot * 32;
        for (int y = top + 4; y < top + 28; ++y) {
            for (int x = kListRect.left + DListBox::kTextIndent; x < kListRect.right - 20; ++x) {
                const DWORD pixel = buffer.Rgb(x, y);
                ink += pixel != 0 && pixel != kFill;
            }
        }
        return ink;
    }
    // The row's background, left of its name.
    DWORD FillAt(int slot) const {
        // For slot 0, this reads x 25 at y 36, the middle of the row.
        return buffer.Rgb(kListRect.left + 5, kListRect.top + slot * 32 + 16);
    }
    void Reset() {
        list->DeleteAllItems();
        for (const wchar_t* name : {L"Alpha", L"Beta", L"Gamma"}) {
            list->AddString(name, 0);
        }
    }

    // The buffer reaches the list's right and bottom edges, so Draw at host coordinates fits
    // inside it.
    PixelBuffer buffer{kListRect.right, kListRect.bottom};
};

TEST_F(ListPaint, APaintAfterTheRowsChangedShowsTheirNewText) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"renamed to nothing", [] {}, [&] { list->ModifyItemString(0, L""); }},
        {"renamed in place", [] {},
         [&] {
             // An empty name is typed into row 0, and the press on row 2 (y 100) commits it.
             RenameOpen(0, L"");
             host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(60, 100));
             host.Send(WM_LBUTTONUP, 0, At(60, 100));
         }},
        {"deleted under a nameless row", [&] { list->ModifyItemString(1, L""); },
         [&] { list->DeleteItem(0); }},
        {"swapped with a nameless row", [&] { list->ModifyItemString(1, L""); },
         [&] { list->SwapItem(0, 1); }},
        {"all deleted", [] {}, [&] { list->DeleteAllItems(); }},
        {"scrolled past",
         [&] {
             for (int i = 0; i < 20; ++i) {
                 // Twenty nameless rows are appended, so at the maximum scroll position the top
                 // slot shows one of them.
                 list->AddString(L"", 0);
             }
         },
         [&] {
             MScroll* bar = list->GetScrollVertical();
             bar->SetScrollCurrentPos(bar->GetScrollMaxRange());
         }},
    };
    for (const Case& c : cases) {
        Reset();
        c.prepare();
        // Each case first paints from the top, so slot 0 is row 0 and must show ink before the
        // change.
        list->GetScrollVertical()->SetScrollCurrentPos(0);
        Paint();
        ASSERT_GT(InkAt(0), 20) << c.what;
        c.change();
        Paint();
        EXPECT_EQ(InkAt(0), 0) << c.what;
    }
}

TEST_F(ListPaint, APaintAfterTheSelectionOrThePointerMovedShowsOnlyTheNewOnes) {
    list->SetCurSel(0);
    Paint();
    ASSERT_EQ(FillAt(0), kFill);
    list->SetCurSel(2);
    // Row 0 loses its fill but keeps its text, while row 1 (under the pointer) and row 2
    // (selected) are filled.
    host.Send(WM_MOUSEMOVE, 0, At(60, 60));
    Paint();
    EXPECT_EQ(FillAt(0), 0u) << "selected before";
    EXPECT_GT(InkAt(0), 20) << "selected before";
    EXPECT_EQ(FillAt(1), kFill) << "under the pointer";
    EXPECT_EQ(FillAt(2), kFill) << "selected";
    // The point 300,300 lies outside the list, so no row is under the pointer.
    host.Send(WM_MOUSEMOVE, 0, At(300, 300));
    Paint();
    EXPECT_EQ(FillAt(1), 0u) << "under the pointer before";
    EXPECT_GT(InkAt(1), 20) << "under the pointer before";
}

TEST(MListBox, DoubleClickReportsTheRow) {
    HostWindow host;
    auto* list = new MListBox(&host.recorder(), 70, kListRect, TRUE, TRUE);
    host.manager().AddControl(list);
    list->AddString(L"One", 0);
    list->AddString(L"Two", 0);
    host.Send(WM_MOUSEMOVE, 0, At(60, 60));
    host.recorder().Take();
    // A double click records code 3 with row 1 and selects that row. The earlier Take keeps the
    // move's notes out of the comparison.
    host.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, At(60, 60));
    const std::vector<Note> expected = {{70, 3, 1, 0}};
    EXPECT_EQ(host.recorder().Take(), expected);
    EXPECT_EQ(list->GetCurSel(), 1);
}

} // namespace
} // namespace toolkit_test
