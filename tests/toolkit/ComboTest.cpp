/*
 * Drives the toolkit's combo box, its drop-down list popup and the colour combo through mouse and
 * key messages sent to a host window. The checks cover selection, visual state, popup geometry and
 * the notifications captured by the host's recorder. The drop-down closes itself through posted
 * messages, so tests that open it end with Pump to let those messages run. The layout checked
 * throughout uses 30-pixel rows, 6 pixels of padding above and below, at most five visible rows,
 * and an inset of 4 pixels on the left and 6 on the right of the combo.
 */
#include "ToolkitFixture.h"

#include "toolkit/controls/CColorCombo.h"
#include "toolkit/controls/CComboBoxList.h"
#include "toolkit/controls/MComboBox.h"
#include "toolkit/core/MPopupWnd.h"

#include <ostream>
#include <string>

// These live at global scope beside RECT, so gtest's EXPECT_EQ finds the comparison and the
// printer by argument-dependent lookup. Equality goes through EqualRect.
inline bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }
inline void PrintTo(const RECT& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << "}";
}

namespace toolkit_test {
namespace {

using OrvixUI::CComboBoxList;
using OrvixUI::MComboBox;

constexpr UINT kId = 110;
// A 180 x 38 combo; the expected drop-down width of 170 below comes from these 180 pixels.
const RECT kComboRect = {10, 10, 190, 48};

// Runs the thread's queued messages (the drop-down closes itself through posted messages).
void Pump() {
    MSG msg;
    // Five drains with 5 ms pauses give messages posted while earlier ones are handled a chance to
    // arrive and run.
    for (int round = 0; round < 5; ++round) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    }
}

class Combo : public ::testing::Test {
protected:
    MComboBox* Make(int items) {
        // The recorder is the combo's notification target, so a chosen row shows up in
        // host.recorder().Take(). Item i has text "Item i" and data 100 + i.
        auto* combo = static_cast<MComboBox*>(host.manager().CreateControl(
            &host.recorder(), L"MComboBox", kId, kComboRect, L"", TRUE, TRUE));
        for (int i = 0; i < items; ++i) {
            combo->AddItem((L"Item " + std::to_wstring(i)).c_str(), 100 + i);
        }
        return combo;
    }
    void Click(HWND hwnd, int x, int y) {
        // The move comes first so the control sees hover before the press. SendMessageW runs each
        // handler synchronously, so state can be checked right after.
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, At(x, y));
        SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
        SendMessageW(hwnd, WM_LBUTTONUP, 0, At(x, y));
    }
    // Opens the drop-down the way the user does.
    HWND Open(MComboBox* combo) {
        // (100,30) lies inside kComboRect; the result is null when no drop-down opened.
        Click(host.hwnd(), 100, 30);
        return combo->GetDropDownWnd();
    }
    // The fixture builds a fresh host window and manager for each test.
    HostWindow host;
};

TEST(ComboDropDown, HeightIsFiveRowsAtMostAndItOpensAboveWhenThereIsNoRoom) {
    const RECT work = {0, 0, 1024, 768};
    const RECT combo = {100, 200, 280, 238};
    for (int items = 0; items <= 8; ++items) {
        // Rows cap at five and height is rows × 30 + 12, so 8 items give 162 and 0 items give 12.
        const int rows = items < 5 ? items : 5;
        const RECT below = MComboBox::DropDownRect(combo, items, work);
        EXPECT_EQ(below.bottom - below.top, rows * 30 + 12) << items << " items";
        EXPECT_EQ(CComboBoxList::ListHeightFor(items), rows * 30 + 12);
        // Below the combo: left is 100 + 4, right is 280 - 6 and top is the combo's bottom, 238.
        EXPECT_EQ(below, (RECT{104, 238, 274, 238 + rows * 30 + 12})) << items << " items";
    }
    const RECT low = {100, 650, 280, 688};
    // 688 + 162 = 850 passes the bottom at 768, so the list flips above: bottom at the combo's top
    // 650, top at 650 - 162 = 488, and the full width 100..280.
    EXPECT_EQ(MComboBox::DropDownRect(low, 8, work), (RECT{100, 488, 280, 650}))
        << "162 pixels below would pass the work area's bottom: full width, ending at the top";
    // 688 + 72 = 760 fits under 768, so the list stays below with the inset.
    EXPECT_EQ(MComboBox::DropDownRect(low, 2, work), (RECT{104, 688, 274, 760}))
        << "72 pixels still fit";
}

TEST_F(Combo, ClickOpensADropDownWindowOfTheListsHeight) {
    for (int items = 1; items <= 7; ++items) {
        MComboBox* combo = Make(items);
        HWND dropDown = Open(combo);
        ASSERT_NE(dropDown, nullptr) << items << " items";
        EXPECT_TRUE(combo->IsOpen());
        wchar_t title[32] = {};
        GetWindowTextW(dropDown, title, 32);
        EXPECT_STREQ(title, L"ComboWnd");
        if (items == 1) {
            // A toolkit popup: its own class, a tool window keyed on the popup colour.
            GetClassNameW(dropDown, title, 32);
            EXPECT_STREQ(title, L"CComboBoxWnd");
            EXPECT_TRUE(GetWindowLongW(dropDown, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
            // The handle maps back to a toolkit object, and the cast checks that it is a popup.
            EXPECT_NE(dynamic_cast<OrvixUI::MPopupWnd*>(OrvixUI::MWindow::FromHandle(dropDown)),
                      nullptr);
            COLORREF key = 0;
            DWORD flags = 0;
            ASSERT_TRUE(GetLayeredWindowAttributes(dropDown, &key, nullptr, &flags));
            const COLORREF popupKey = OrvixUI::MPopupWnd::kColorKey;
            EXPECT_EQ(key, popupKey);
            EXPECT_TRUE(flags & LWA_COLORKEY);
        }
        RECT window;
        GetWindowRect(dropDown, &window);
        const int rows = items < 5 ? items : 5;
        EXPECT_EQ(window.bottom - window.top, rows * 30 + 12) << items << " items";
        // The 180-wide combo less 4 + 6 of inset gives 170.
        EXPECT_EQ(window.right - window.left, 180 - 10) << items << " items";
        POINT comboBottom = {kComboRect.left + 4, kComboRect.bottom};
        ClientToScreen(host.hwnd(), &comboBottom);
        EXPECT_EQ(window.left, comboBottom.x);
        EXPECT_EQ(window.top, comboBottom.y);
        ASSERT_NE(combo->GetDropDownList(), nullptr);
        EXPECT_EQ(combo->GetDropDownList()->GetItemCount(), items);
        host.manager().RemoveControl(combo);
        // Removing the combo destroys its open drop-down at once, before any pumping.
        EXPECT_FALSE(IsWindow(dropDown)) << "the drop-down goes with its combo";
        Pump();
    }
}

TEST_F(Combo, AnEmptyComboOpensNothing) {
    MComboBox* combo = Make(0);
    EXPECT_EQ(Open(combo), nullptr);
    EXPECT_FALSE(combo->IsOpen());
    // The click's move left the pointer over the combo, so state ends at 1, nothing opens and
    // nothing is reported.
    EXPECT_EQ(combo->GetState(), 1);
    EXPECT_TRUE(host.recorder().Take().empty());
}

TEST_F(Combo, ChoosingARowByClickSelectsItAndClosesTheDropDown) {
    MComboBox* combo = Make(8);
    combo->SetCurSel(0);
    // Take discards the notes left over from setup, so only the choice below is checked.
    host.recorder().Take();
    HWND dropDown = Open(combo);
    ASSERT_NE(dropDown, nullptr);
    // Row 2 lies at 6 + 2 × 30 ... 6 + 3 × 30 in the drop-down.
    Click(dropDown, 40, 6 + 2 * 30 + 15);
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_STREQ(combo->GetTitle(), L"Item 2");
    EXPECT_EQ(combo->GetCurData(), 102);
    EXPECT_FALSE(combo->IsOpen());
    // Exactly one note: the combo's id, then 2, then the chosen index 2.
    EXPECT_EQ(host.recorder().Take(), (std::vector<Note>{{kId, 2, 2, 0}}));
    Pump();
    EXPECT_FALSE(IsWindow(dropDown));
    // Once the posted close has run, the combo no longer reports a drop-down handle.
    EXPECT_EQ(combo->GetDropDownWnd(), nullptr);
}

TEST_F(Combo, ChoosingARowByKeyStartsFromTheSelectionAndScrollsTheList) {
    MComboBox* combo = Make(8);
    combo->SetCurSel(1);
    host.recorder().Take();
    HWND dropDown = Open(combo);
    ASSERT_NE(dropDown, nullptr);
    CComboBoxList* list = combo->GetDropDownList();
    // The list opens on the combo's current selection.
    EXPECT_EQ(list->GetCurSel(), 1);
    for (int i = 0; i < 5; ++i) {
        SendMessageW(dropDown, WM_KEYDOWN, VK_DOWN, 0);
    }
    // 1 + 5 downs = 6.
    EXPECT_EQ(list->GetCurSel(), 6);
    EXPECT_GT(list->GetScrollOffsetY(), 0) << "row 6 is below the five visible rows";
    SendMessageW(dropDown, WM_KEYDOWN, VK_UP, 0);
    SendMessageW(dropDown, WM_KEYDOWN, VK_END, 0);
    SendMessageW(dropDown, WM_KEYDOWN, VK_DOWN, 0);
    // Up moves to 5, End to 7, and Down then stays at 7.
    EXPECT_EQ(list->GetCurSel(), 7) << "the last row stays the last";
    EXPECT_TRUE(host.recorder().Take().empty()) << "moving chooses nothing";
    // Only Return commits the move: index 7 with data 107.
    SendMessageW(dropDown, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(combo->GetCurSel(), 7);
    EXPECT_EQ(combo->GetCurData(), 107);
    EXPECT_EQ(host.recorder().Take(), (std::vector<Note>{{kId, 2, 7, 0}}));
    Pump();
}

TEST_F(Combo, ClickOnAScrolledListPicksTheRowUnderThePointer) {
    MComboBox* combo = Make(8);
    HWND dropDown = Open(combo);
    ASSERT_NE(dropDown, nullptr);
    CComboBoxList* list = combo->GetDropDownList();
    SendMessageW(dropDown, WM_KEYDOWN, VK_END, 0);
    const int offset = list->GetScrollOffsetY();
    ASSERT_GT(offset, 0);
    // The row whose top lies at content y 6 + 4 × 30 now shows offset pixels higher.
    Click(dropDown, 40, 6 + 4 * 30 + 15 - offset);
    EXPECT_EQ(combo->GetCurSel(), 4);
    host.recorder().Take();
    Pump();
}

TEST_F(Combo, EscapeClosesWithoutChoosing) {
    MComboBox* combo = Make(3);
    combo->SetCurSel(1);
    host.recorder().Take();
    HWND dropDown = Open(combo);
    ASSERT_NE(dropDown, nullptr);
    SendMessageW(dropDown, WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
    EXPECT_FALSE(IsWindow(dropDown));
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(combo->GetCurSel(), 1);
    // Escape keeps selection 1 and reports nothing.
    EXPECT_TRUE(host.recorder().Take().empty());
}

TEST_F(Combo, LosingActivationClosesTheDropDownAndReopeningReplacesIt) {
    MComboBox* combo = Make(3);
    HWND first = Open(combo);
    ASSERT_NE(first, nullptr);
    HWND second = Open(combo);
    ASSERT_NE(second, nullptr);
    // Opening again while open destroys the first popup synchronously.
    EXPECT_FALSE(IsWindow(first)) << "a drop-down still open is destroyed first";
    EXPECT_TRUE(combo->IsOpen());
    // Activating the host takes activation from the drop-down; the close runs in posted messages,
    // hence Pump before the checks.
    SetActiveWindow(host.hwnd());
    Pump();
    EXPECT_FALSE(IsWindow(second));
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_TRUE(host.recorder().Take().empty());
}

TEST_F(Combo, SelectionOperationsKeepTheirBounds) {
    MComboBox* combo = Make(3);
    // With 3 items the valid indexes are 0..2. Out-of-range indexes return FALSE and keep -1, and
    // only -1 clears the selection.
    EXPECT_EQ(combo->SetCurSel(3), FALSE);
    EXPECT_EQ(combo->SetCurSel(-2), FALSE);
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_EQ(combo->GetCurData(), 0);
    EXPECT_EQ(combo->SelectData(102), TRUE);
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_STREQ(combo->GetTitle(), L"Item 2");
    EXPECT_EQ(combo->SelectData(999), FALSE);
    EXPECT_EQ(combo->GetCurSel(), 2) << "a missing data value keeps the selection";
    EXPECT_EQ(combo->SetCurSel(-1), TRUE);
    EXPECT_STREQ(combo->GetTitle(), L"");
    EXPECT_EQ(combo->GetCurData(), 0);

    // Indexes -2 and 4 are rejected; with 3 items, 3 would append.
    EXPECT_EQ(combo->InsertItem(-2, L"x", 1, L"", 0), -1);
    EXPECT_EQ(combo->InsertItem(4, L"x", 1, L"", 0), -1);
    combo->SetCurSel(1);
    // Inserting at 0 of 3 items makes 4 and returns 3, the last index, not the inserted one.
    // Selected item 1 moves to 2.
    EXPECT_EQ(combo->InsertItem(0, L"first", 50, L"", 0), 3) << "returns the last item's index";
    EXPECT_EQ(combo->GetCurSel(), 2) << "the selection follows its item";
    EXPECT_EQ(combo->FindData(50), 0);
    EXPECT_EQ(combo->AddItem(L"last", 7), 4);

    EXPECT_TRUE(combo->SetItemText(2, L"renamed"));
    EXPECT_STREQ(combo->GetTitle(), L"renamed") << "renaming the selected item shows it";
    EXPECT_TRUE(combo->DeleteItem(0));
    // Deleting item 0 shifts the selection from 2 to 1; deleting the selected item 1 clears the
    // selection and the title.
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_TRUE(combo->DeleteItem(1));
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_STREQ(combo->GetTitle(), L"");
    EXPECT_FALSE(combo->DeleteItem(9));
    combo->DelAllItems();
    EXPECT_EQ(combo->GetItemCount(), 0);
    EXPECT_EQ(combo->SelectData(7), FALSE);
}

TEST_F(Combo, StatesFollowThePointerAndTheEnabledFlag) {
    MComboBox* combo = Make(2);
    // State values as checked here: 0 normal, 1 hover, 2 pressed, 3 disabled.
    host.Send(WM_MOUSEMOVE, 0, At(100, 30));
    EXPECT_EQ(combo->GetState(), 1);
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 30));
    EXPECT_EQ(combo->GetState(), 2);
    // Dragging out with the button held keeps state 2; releasing outside drops to 0 without
    // opening.
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, At(300, 200));
    EXPECT_EQ(combo->GetState(), 2) << "held while the button is down";
    host.Send(WM_LBUTTONUP, 0, At(300, 200));
    EXPECT_EQ(combo->GetState(), 0);
    EXPECT_EQ(combo->GetDropDownWnd(), nullptr) << "a release outside opens nothing";
    combo->SetEnabled(FALSE);
    EXPECT_EQ(combo->GetState(), 3);
    EXPECT_EQ(Open(combo), nullptr);
    combo->SetEnabled(TRUE);
    EXPECT_EQ(combo->GetState(), 0);
}

TEST(ComboList, AnEmptyListTakesNoClickOrKey) {
    HostWindow host;
    auto* list = static_cast<CComboBoxList*>(host.manager().CreateControl(
        &host.recorder(), L"CComboBoxList", 7, RECT{0, 0, 170, 12}, L"", TRUE, TRUE));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetListHeight(), 12);
    host.Send(WM_MOUSEMOVE, 0, At(20, 6));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(20, 6));
    host.Send(WM_LBUTTONUP, 0, At(20, 6));
    for (WPARAM key : {VK_DOWN, VK_UP, VK_END, VK_RETURN}) {
        host.Send(WM_KEYDOWN, key, 0);
    }
    EXPECT_EQ(list->GetCurSel(), -1);
    // No row lies under the point. The keys and clicks above chose nothing, and painting the empty
    // list must still succeed.
    EXPECT_EQ(list->ItemFromPoint(POINT{20, 6}), -1);
    EXPECT_TRUE(host.recorder().Take().empty());
    PixelBuffer buffer(400, 300);
    host.manager().PaintBuffer(buffer.dc(), buffer.bits(), 400, 300, RECT{0, 0, 400, 300});
}

// Rows cleared under the pointer: the rows that come next are neither hovered nor clicked by
// what was pressed before.
TEST(ComboList, ClearingTheItemsForgetsTheHoverAndThePress) {
    HostWindow host;
    auto* list = static_cast<CComboBoxList*>(host.manager().CreateControl(
        &host.recorder(), L"CComboBoxList", 7, RECT{0, 0, 170, 100}, L"", TRUE, TRUE));
    ASSERT_NE(list, nullptr);
    auto fill = [&] {
        list->AddItem(L"a", 0, L"", 0);
        list->AddItem(L"b", 0, L"", 0);
    };
    fill();
    // Row 1 spans y 36 ... 65.
    host.Send(WM_MOUSEMOVE, 0, At(20, 40));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(20, 40));
    ASSERT_EQ(list->GetHoverIndex(), 1);
    // Clearing drops the hover and forgets the press, so releasing over the refilled row 1 reports
    // nothing.
    list->DelAllItems();
    EXPECT_EQ(list->GetHoverIndex(), -1);
    fill();
    host.Send(WM_LBUTTONUP, 0, At(20, 40));
    EXPECT_TRUE(host.recorder().Take().empty()) << "the pressed row is gone";
    EXPECT_EQ(list->GetCurSel(), -1);
}

TEST(ColorCombo, ClickReportsAndOpenShowsThePressedLook) {
    HostWindow host;
    // Built directly and handed to AddControl instead of going through CreateControl.
    auto* combo = new OrvixUI::CColorCombo(&host.recorder(), 12, RECT{10, 10, 110, 48}, TRUE, TRUE);
    host.manager().AddControl(combo);
    combo->SetAreaColor(RGB(255, 0, 0));
    host.Send(WM_MOUSEMOVE, 0, At(50, 30));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(50, 30));
    host.Send(WM_LBUTTONUP, 0, At(50, 30));
    // A click reports id 12, then 2, then 0.
    EXPECT_EQ(host.recorder().Take(), (std::vector<Note>{{12, 2, 0, 0}}));
    PixelBuffer buffer(400, 300);
    host.manager().PaintBuffer(buffer.dc(), buffer.bits(), 400, 300, RECT{0, 0, 400, 300});
    const RECT area = combo->GetAreaRect();
    // Rgb reads as 0xRRGGBB, so the red area shows 0xFF0000 at its centre.
    EXPECT_EQ(buffer.Rgb((area.left + area.right) / 2, (area.top + area.bottom) / 2), 0xFF0000u);
    // The pixel near the combo's corner is recorded in the current look, with the pointer still
    // over the combo; opening must change it.
    const DWORD hover = buffer.Rgb(12, 12);
    combo->SetIsOpen(TRUE);
    host.manager().PaintBuffer(buffer.dc(), buffer.bits(), 400, 300, RECT{0, 0, 400, 300});
    EXPECT_NE(buffer.Rgb(12, 12), hover) << "open shows the pressed slice";
}

} // namespace
} // namespace toolkit_test
