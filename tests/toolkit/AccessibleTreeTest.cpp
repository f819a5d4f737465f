/*
 * Tests the IAccessible tree the toolkit gives a window. Each test builds controls in a TestDialog
 * through its PaintManager, asks the window for its client object, and reads role, name, value,
 * state, location and children through the helper functions. A control's child is found by its
 * description, which reads "id=" and the control id; items a control draws itself read "item=" and
 * an index instead. Controls made inside the shared MPanel container are looked up one level down
 * by Locate. Locations come back on the screen, so the window sits at a fixed offset and expected
 * client rectangles are shifted by it before comparing.
 */
#include "WindowFixture.h"

#include "toolkit/controls/BatteryCtrl.h"
#include "toolkit/controls/CCheckButton.h"
#include "toolkit/controls/CColorButton.h"
#include "toolkit/controls/CColorPalette.h"
#include "toolkit/controls/CColorSelect.h"
#include "toolkit/controls/CComboBoxList.h"
#include "toolkit/controls/CDeviceCtrl.h"
#include "toolkit/controls/CRadioButton.h"
#include "toolkit/controls/CRecordList.h"
#include "toolkit/controls/CSwitchButton.h"
#include "toolkit/controls/DListBox.h"
#include "toolkit/controls/DownloadButton.h"
#include "toolkit/controls/KeyFuncControl.h"
#include "toolkit/controls/KeyboardCtrl.h"
#include "toolkit/controls/MButton.h"
#include "toolkit/controls/MComboBox.h"
#include "toolkit/controls/MEdit.h"
#include "toolkit/controls/MLevelCtrl.h"
#include "toolkit/controls/MPalette.h"
#include "toolkit/controls/MProgress.h"
#include "toolkit/controls/MScroll.h"
#include "toolkit/controls/MSlider.h"
#include "toolkit/controls/MTabCtrl.h"
#include "toolkit/controls/UpgradeButton.h"
#include "toolkit/core/MPanel.h"
#include "toolkit/core/PaintManager.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace toolkit_test {
namespace {

using namespace OrvixUI;

// Where the test window's client area starts on the screen: away from the origin, so that a
// location given in client coordinates shows.
constexpr int kLeft = 137;
constexpr int kTop = 59;

// An owned IAccessible.
class Accessible {
public:
    // Takes over the single reference it is given and releases it when destroyed. It is move-only:
    // a moved-from wrapper holds null and releases nothing. No move assignment is declared, so a
    // wrapper cannot be reassigned.
    explicit Accessible(IAccessible* object = nullptr) : m_object(object) {}
    ~Accessible() {
        if (m_object) {
            m_object->Release();
        }
    }
    Accessible(Accessible&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;
    IAccessible* operator->() const { return m_object; }
    IAccessible* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    IAccessible* m_object;
};

// IAccessible methods take a child id as a VT_I4 VARIANT; CHILDID_SELF (0) means the object
// itself.
VARIANT Child(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

Accessible RootOf(HWND hwnd) {
    IAccessible* root = nullptr;
    // The result is not checked here; callers test the wrapper with ASSERT_TRUE.
    AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                               reinterpret_cast<void**>(&root));
    return Accessible(root);
}

// One routine serves the string getters by taking a pointer to the member. Only S_OK with a
// non-null BSTR gives text, so S_FALSE and errors read as empty. SysStringLen keeps any embedded
// nulls, and the BSTR is freed on every path.
std::wstring Read(HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, BSTR*),
                  const Accessible& object, long child) {
    BSTR text = nullptr;
    std::wstring result;
    if ((object.get()->*read)(Child(child), &text) == S_OK && text) {
        result.assign(text, SysStringLen(text));
    }
    SysFreeString(text);
    return result;
}

std::wstring NameOf(const Accessible& object, long child) {
    return Read(&IAccessible::get_accName, object, child);
}
std::wstring ValueOf(const Accessible& object, long child) {
    return Read(&IAccessible::get_accValue, object, child);
}
std::wstring DescriptionOf(const Accessible& object, long child) {
    return Read(&IAccessible::get_accDescription, object, child);
}

long RoleOf(const Accessible& object, long child) {
    VARIANT role;
    VariantInit(&role);
    // Returns -1 on failure or a non-integer role, which no ROLE_SYSTEM constant equals.
    return SUCCEEDED(object->get_accRole(Child(child), &role)) && role.vt == VT_I4 ? role.lVal : -1;
}

DWORD StateOf(const Accessible& object, long child) {
    VARIANT state;
    VariantInit(&state);
    // On failure every bit is set. A statesClear check then fails, though a statesSet check alone
    // would still pass.
    return SUCCEEDED(object->get_accState(Child(child), &state)) && state.vt == VT_I4
               ? static_cast<DWORD>(state.lVal)
               : 0xFFFFFFFF;
}

// Left, top, width and height on the screen.
using Box = std::array<long, 4>;

Box LocationOf(const Accessible& object, long child) {
    long left = 0, top = 0, width = 0, height = 0;
    // The result is ignored; on failure the zeros stay, and they will not match a real control's
    // box.
    object->accLocation(&left, &top, &width, &height, Child(child));
    return Box{left, top, width, height};
}

long CountOf(const Accessible& object) {
    // Stays -1 on failure, so the loops in ChildWithId and ItemCountOf then run zero times.
    long count = -1;
    object->get_accChildCount(&count);
    return count;
}

// The child id whose description names the control id, 0 when none does.
long ChildWithId(const Accessible& object, UINT id) {
    const std::wstring wanted = L"id=" + std::to_wstring(id);
    for (long child = 1; child <= CountOf(object); ++child) {
        if (DescriptionOf(object, child) == wanted) {
            return child;
        }
    }
    // 0 is CHILDID_SELF, which is why callers assert that the result is non-zero.
    return 0;
}

// Children that are items the control draws, not controls inside it.
long ItemCountOf(const Accessible& object) {
    long items = 0;
    for (long child = 1; child <= CountOf(object); ++child) {
        // rfind from position 0 tests the prefix only.
        items += DescriptionOf(object, child).rfind(L"item=", 0) == 0 ? 1 : 0;
    }
    return items;
}

Accessible ObjectOf(const Accessible& object, long child) {
    IDispatch* dispatch = nullptr;
    IAccessible* nested = nullptr;
    // Only children that are objects of their own come back with S_OK and an IDispatch; simple
    // children give an empty wrapper. The IDispatch is released after QueryInterface, which holds
    // its own reference.
    if (object->get_accChild(Child(child), &dispatch) == S_OK && dispatch) {
        dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&nested));
        dispatch->Release();
    }
    return Accessible(nested);
}

// A rectangle of the client area as a box on the screen.
Box OnScreen(const RECT& rect) {
    // Example: RECT{3, 5, 63, 33} gives Box{140, 64, 60, 28}.
    return Box{rect.left + kLeft, rect.top + kTop, rect.right - rect.left, rect.bottom - rect.top};
}

class AccessibleTree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dialog.Create());
        // SWP_NOSIZE keeps the dialog's size, so only its screen position changes.
        m_dialog.SetWindowPos(nullptr, kLeft, kTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }

    template <typename T = MControl>
    T* Make(const wchar_t* className, UINT id, const RECT& rect, const wchar_t* title = L"",
            BOOL visible = TRUE, BOOL enabled = TRUE) {
        // The PaintManager is tried first and the container is the fallback. dynamic_cast yields
        // null if the control is not a T, so callers assert non-null.
        MControl* made =
            Manager().CreateControl(&m_dialog, className, id, rect, title, visible, enabled);
        if (!made) {
            made = Container()->CreateControl(className, id, rect, title, visible, enabled);
        }
        return dynamic_cast<T*>(made);
    }

    // Some classes live only inside a container, as on the program's pages; this one covers
    // the window, so that window coordinates stay as they are.
    MPanel* Container() {
        // Made only on first need. Tests that make only window-level classes therefore see no
        // container among the root's children; the test that counts exactly three children depends
        // on that.
        if (!m_container) {
            m_container = new MPanel(&m_dialog, kContainerId, RECT{0, 0, 300, 200}, TRUE, TRUE);
            Manager().AddControl(m_container);
        }
        return m_container;
    }

    // The object holding the control with that id and the control's child id in it.
    std::pair<Accessible, long> Locate(UINT id) {
        Accessible root = RootOf(Window());
        const long child = ChildWithId(root, id);
        // When the control is not found at the root and there is no container, the root comes back
        // with child 0. Otherwise the search goes on inside the container, whose own result is
        // also 0 when the control is absent.
        if (child != 0 || !m_container) {
            return {std::move(root), child};
        }
        Accessible container = ObjectOf(root, ChildWithId(root, kContainerId));
        const long inner = ChildWithId(container, id);
        return {std::move(container), inner};
    }

    PaintManager& Manager() { return m_dialog.GetPaintManager(); }
    HWND Window() const { return m_dialog.GetSafeHwnd(); }

    // Kept apart from every control id the tests give.
    static constexpr UINT kContainerId = 9;
    TestDialog m_dialog;
    MPanel* m_container = nullptr;
};

// A table row: how to make the control and optionally set it up, then what the tree must say.
// Every bit of statesSet must be on and every bit of statesClear off; 0 asks for nothing.
struct Expected {
    const wchar_t* className;
    const wchar_t* title;
    BOOL visible;
    BOOL enabled;
    std::function<void(MControl*)> setUp;
    DWORD role;
    std::wstring name;
    std::wstring value;
    DWORD statesSet;
    DWORD statesClear;
};

TEST_F(AccessibleTree, EachControlSaysWhatItIsWhereItIsAndHowItIs) {
    const std::vector<Expected> table = {
        {L"MButton", L"Apply", TRUE, TRUE, nullptr, ROLE_SYSTEM_PUSHBUTTON, L"Apply", L"", 0,
         STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_PRESSED},
        {L"MButton", L"Later", TRUE, FALSE, nullptr, ROLE_SYSTEM_PUSHBUTTON, L"Later", L"",
         STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_INVISIBLE},
        {L"MButton", L"Hidden", FALSE, TRUE, nullptr, ROLE_SYSTEM_PUSHBUTTON, L"Hidden", L"",
         STATE_SYSTEM_INVISIBLE, STATE_SYSTEM_UNAVAILABLE},
        {L"MButton", L"Held", TRUE, TRUE,
         [](MControl* c) { dynamic_cast<MButton*>(c)->SetState(MButton::kPressed); },
         ROLE_SYSTEM_PUSHBUTTON, L"Held", L"", STATE_SYSTEM_PRESSED, 0},
        {L"CCheckButton", L"Sound", TRUE, TRUE,
         [](MControl* c) { dynamic_cast<CCheckButton*>(c)->SetCheck(TRUE); },
         ROLE_SYSTEM_CHECKBUTTON, L"Sound", L"", STATE_SYSTEM_CHECKED, 0},
        {L"CCheckButton", L"Mute", TRUE, TRUE, nullptr, ROLE_SYSTEM_CHECKBUTTON, L"Mute", L"", 0,
         STATE_SYSTEM_CHECKED},
        {L"CRadioButton", L"Wired", TRUE, TRUE,
         [](MControl* c) { dynamic_cast<CRadioButton*>(c)->SetCheck(TRUE); },
         ROLE_SYSTEM_RADIOBUTTON, L"Wired", L"", STATE_SYSTEM_CHECKED, 0},
        {L"CSwitchButton", L"", TRUE, TRUE,
         [](MControl* c) { dynamic_cast<CSwitchButton*>(c)->SetCheck(TRUE); },
         ROLE_SYSTEM_CHECKBUTTON, L"", L"", STATE_SYSTEM_CHECKED, 0},
        {L"CColorButton", L"", TRUE, TRUE,
         [](MControl* c) { dynamic_cast<CColorButton*>(c)->SetColor(RGB(0x12, 0x34, 0x56)); },
         ROLE_SYSTEM_RADIOBUTTON, L"#123456", L"#123456", 0, STATE_SYSTEM_CHECKED},
        {L"MSlider", L"", TRUE, TRUE,
         [](MControl* c) {
             auto* slider = dynamic_cast<MSlider*>(c);
             slider->SetMaxProgress(100);
             slider->SetProgress(35);
         },
         ROLE_SYSTEM_SLIDER, L"", L"35", 0, 0},
        {L"MProgress", L"", TRUE, TRUE,
         [](MControl* c) { dynamic_cast<MProgress*>(c)->SetProgress(40); }, ROLE_SYSTEM_PROGRESSBAR,
         L"", L"40", 0, 0},
        {L"MLevelCtrl", L"", TRUE, TRUE,
         [](MControl* c) { dynamic_cast<MLevelCtrl*>(c)->SetLevelValue(3); },
         ROLE_SYSTEM_PROGRESSBAR, L"", L"3", 0, 0},
        {L"MComboBox", L"", TRUE, TRUE,
         [](MControl* c) {
             // SetCurSel(1) picks the second item added, so the value is Beta.
             auto* combo = dynamic_cast<MComboBox*>(c);
             combo->AddItem(L"Alpha", 1);
             combo->AddItem(L"Beta", 2);
             combo->SetCurSel(1);
         },
         ROLE_SYSTEM_COMBOBOX, L"", L"Beta", STATE_SYSTEM_COLLAPSED, STATE_SYSTEM_EXPANDED},
        // An edit's title is the cue shown while it is empty: that names it.
        {L"MEdit", L"Profile name", TRUE, TRUE,
         [](MControl* c) { dynamic_cast<MEdit*>(c)->SetEditText(L"hello"); }, ROLE_SYSTEM_TEXT,
         L"Profile name", L"hello", STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_PROTECTED},
        {L"MEdit", L"PIN", TRUE, TRUE,
         [](MControl* c) {
             // The text is set before password mode, and still the value must read empty once the
             // edit is protected.
             auto* edit = dynamic_cast<MEdit*>(c);
             edit->SetEditText(L"secret");
             edit->EnablePassWord(TRUE);
         },
         ROLE_SYSTEM_TEXT, L"PIN", L"", STATE_SYSTEM_PROTECTED, 0},
        {L"MText", L"Brightness", TRUE, TRUE, nullptr, ROLE_SYSTEM_STATICTEXT, L"Brightness", L"",
         0, 0},
        {L"MPicture", L"", TRUE, TRUE, nullptr, ROLE_SYSTEM_GRAPHIC, L"", L"", 0, 0},
        {L"CArea", L"", TRUE, TRUE, nullptr, ROLE_SYSTEM_GROUPING, L"", L"", 0, 0},
        {L"BatteryCtrl", L"", TRUE, TRUE,
         [](MControl* c) { dynamic_cast<BatteryCtrl*>(c)->SetBatteryInfo(80, FALSE); },
         ROLE_SYSTEM_PROGRESSBAR, L"", L"80%", 0, 0},
        {L"DownloadButton", L"Download", TRUE, TRUE,
         [](MControl* c) { dynamic_cast<DownloadButton*>(c)->SetDownloadProcess(45); },
         ROLE_SYSTEM_PUSHBUTTON, L"Download", L"45%", 0, 0},
        {L"UpgradeButton", L"Firmware", TRUE, TRUE,
         [](MControl* c) { dynamic_cast<UpgradeButton*>(c)->SetUpgradeStatus(1); },
         ROLE_SYSTEM_PUSHBUTTON, L"Firmware", L"update available", 0, 0},
        {L"MTabLayout", L"", TRUE, TRUE, nullptr, ROLE_SYSTEM_PROPERTYPAGE, L"", L"", 0, 0},
        {L"UpgradeButton", L"Software", TRUE, TRUE, nullptr, ROLE_SYSTEM_PUSHBUTTON, L"Software",
         L"", 0, 0},
    };
    std::vector<MControl*> made;
    for (size_t i = 0; i < table.size(); ++i) {
        // Cells are four to a row, each 70 wide and 36 tall. Example: i = 5 gives x = 70, y = 36
        // and the rect {73, 41, 133, 69}, so no two controls overlap. Ids start at 11.
        const int x = static_cast<int>(i % 4) * 70, y = static_cast<int>(i / 4) * 36;
        MControl* control =
            Make(table[i].className, 11 + static_cast<UINT>(i), RECT{x + 3, y + 5, x + 63, y + 33},
                 table[i].title, table[i].visible, table[i].enabled);
        ASSERT_NE(control, nullptr) << i;
        if (table[i].setUp) {
            table[i].setUp(control);
        }
        made.push_back(control);
    }

    // Checked in a second pass, so every lookup runs with all the controls present.
    for (size_t i = 0; i < table.size(); ++i) {
        const Expected& row = table[i];
        SCOPED_TRACE(testing::Message() << "row " << i);
        const auto [root, child] = Locate(made[i]->GetControlID());
        ASSERT_NE(child, 0);
        EXPECT_EQ(RoleOf(root, child), static_cast<long>(row.role));
        EXPECT_EQ(NameOf(root, child), row.name);
        EXPECT_EQ(ValueOf(root, child), row.value);
        const DWORD state = StateOf(root, child);
        EXPECT_EQ(state & row.statesSet, row.statesSet);
        EXPECT_EQ(state & row.statesClear, 0u);
        EXPECT_EQ(LocationOf(root, child), OnScreen(made[i]->GetRect()));
    }
}

// A control that draws its own items, filled with a few: what its tree says of the control and
// of one sample item.
struct ItemsExpected {
    const wchar_t* className;
    std::function<void(MControl*)> setUp;
    DWORD role;
    std::wstring value;
    long count;
    int sample;
    DWORD sampleRole;
    std::wstring sampleName;
    DWORD sampleSet;
    DWORD sampleClear;
    // Where the control itself draws the sample, in window coordinates.
    std::function<RECT(MControl*, int)> drawnAt;
};

// Four tabs, the second hidden; the third, named only by its tooltip, is the current one.
void FillTabs(MControl* control) {
    auto* tabs = dynamic_cast<MTabCtrl*>(control);
    tabs->InsertItem(5, L"Keys", L"", nullptr, 1, 40);
    tabs->InsertItem(6, L"Hidden", L"", nullptr, 1, 40);
    tabs->InsertItem(7, L"", L"", nullptr, 1, 40);
    // This tab has neither text nor tooltip; the table's last row expects it to be named by the 8
    // given here.
    tabs->InsertItem(8, L"", L"", nullptr, 1, 40);
    tabs->SetItemHeight(30, 30, FALSE);
    // Tabs are addressed by index from here on: 1 is the second tab and 2 the third.
    tabs->SetItemVisible(1, FALSE);
    tabs->SetTabTooltip(2, L"Lighting");
    tabs->SetSelectItem(2);
}

RECT TabOf(MControl* control, int tab) {
    // The tab's rectangle is used as it is, with no shift by the control's origin.
    return dynamic_cast<MTabCtrl*>(control)->GetItemInfo(tab)->rect;
}

void FillRecords(MControl* control) {
    auto* list = dynamic_cast<CRecordList*>(control);
    list->SetItemHeight(30);
    // Two rows for A (down after 85, up after 120) and one for Shift; the first row is selected.
    list->AddString(L"A", RecordItem::kKeyDown, 0x41, 85);
    list->AddString(L"A", RecordItem::kKeyUp, 0x41, 120);
    list->AddString(L"Shift", RecordItem::kKeyDown, 0x10, 7);
    list->SetCurSel(0);
}

// Rows of 30 pixels from the top, up to where the scroll bar begins.
RECT RecordOf(MControl* control, int index) {
    const RECT& list = control->GetRect();
    // Example: a list at top 31 gives row 1 the span 61 to 91.
    const int top = list.top + index * 30;
    return RECT{list.left, top, dynamic_cast<MPanel*>(control)->GetScrollVertical()->GetRect().left,
                top + 30};
}

// A hidden keyboard, a listed one and a connected one: the connected one is drawn first.
void FillDevices(MControl* control) {
    auto* devices = dynamic_cast<CDeviceCtrl*>(control);
    // The last argument is FALSE only here; the table counts two items, without this one.
    // SetDeviceState addresses a device by the fourth argument, 3 here.
    devices->AddDevice(L"Travel", 0, 0, 1, FALSE);
    devices->AddDevice(L"Desk", 0, 0, 2, TRUE);
    devices->AddDevice(L"Gaming", 0, 0, 3, TRUE);
    devices->SetDeviceState(3, DEVICE_CONNECTED);
}

RECT EntryOf(MControl* control, int entry) {
    // Indexed in the order devices were added (Travel 0, Desk 1, Gaming 2), while items are
    // numbered in drawn order; that is why item 0 maps to entry 2.
    return dynamic_cast<CDeviceCtrl*>(control)->GetDeviceRect(entry);
}

// In the picture's own coordinates; KeyOf moves them to where the control draws them.
constexpr RECT kEscKey = {0, 0, 30, 30};
constexpr RECT kF1Key = {40, 0, 70, 30};

// Esc is selected; F1, named only by its text, is checked.
void FillKeys(MControl* control) {
    auto* keyboard = dynamic_cast<KeyboardCtrl*>(control);
    keyboard->AddKeyItem(L"Esc", L"", 1, kEscKey, L"");
    keyboard->AddKeyItem(L"", L"F1", 2, kF1Key, L"");
    keyboard->SetKeyCheck(2, TRUE);
    keyboard->SetSelectItem(0);
}

// A key of the picture where the control draws it: the picture sits at its offset.
RECT KeyOf(MControl* control, const RECT& key) {
    const POINT offset = dynamic_cast<KeyboardCtrl*>(control)->GetPictureOffset();
    RECT rect = key;
    // Example: with the control at {23, 31} and offset (ox, oy), Esc lies at {23 + ox, 31 + oy, 53
    // + ox, 61 + oy}.
    OffsetRect(&rect, control->GetRect().left + offset.x, control->GetRect().top + offset.y);
    return rect;
}

// The picker's own entries; the first function has a description, the volume up one (the
// tenth) is the checked one.
void FillFunctions(MControl* control) {
    auto* picker = dynamic_cast<KeyFuncControl*>(control);
    picker->InitItemInfo();
    picker->SetItemDesc(249, L"My Computer");
    picker->SetItemCheckByItemData(234, 0, 0);
}

RECT FunctionOf(MControl* control, int index) {
    KeyFuncItem item;
    dynamic_cast<KeyFuncControl*>(control)->GetItem(index, item);
    RECT rect = item.rect;
    // The item's rectangle is relative to the control, so it is shifted by the control's origin.
    OffsetRect(&rect, control->GetRect().left, control->GetRect().top);
    return rect;
}

RECT RowOf(MControl* control, int index) {
    // Used as window coordinates with no shift.
    return dynamic_cast<DListBox*>(control)->GetItemRect(index);
}

void FillRows(MControl* control) {
    auto* list = dynamic_cast<DListBox*>(control);
    // Five rows of 30 in a control 90 tall; three fit at a time.
    list->SetItemHeight(30);
    for (const wchar_t* text : {L"Work", L"Games", L"Music", L"Films", L"Travel"}) {
        list->AddString(text, 0);
    }
    list->SetCurSel(1);
}

TEST_F(AccessibleTree, ControlsThatDrawItemsShowEachItem) {
    const std::vector<ItemsExpected> table = {
        // Three rows fit, and adding a row scrolls it into view: the first two are out of sight.
        {L"DListBox", FillRows, ROLE_SYSTEM_LIST, L"Games", 5, 1, ROLE_SYSTEM_LISTITEM, L"Games",
         STATE_SYSTEM_SELECTED | STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN, 0, RowOf},
        {L"MListBox", FillRows, ROLE_SYSTEM_LIST, L"Games", 5, 3, ROLE_SYSTEM_LISTITEM, L"Films", 0,
         STATE_SYSTEM_SELECTED | STATE_SYSTEM_INVISIBLE, RowOf},
        // Drawn as three columns: key, direction, delay; the row spans all three.
        {L"CRecordList", FillRecords, ROLE_SYSTEM_LIST, L"", 3, 0, ROLE_SYSTEM_LISTITEM,
         L"A Key Down 85", STATE_SYSTEM_SELECTED, STATE_SYSTEM_INVISIBLE, RecordOf},
        {L"CRecordList", FillRecords, ROLE_SYSTEM_LIST, L"", 3, 1, ROLE_SYSTEM_LISTITEM,
         L"A Key Up 120", 0, STATE_SYSTEM_SELECTED, RecordOf},
        {L"CDeviceCtrl", FillDevices, ROLE_SYSTEM_LIST, L"", 2, 0, ROLE_SYSTEM_LISTITEM, L"Gaming",
         STATE_SYSTEM_SELECTED, STATE_SYSTEM_UNAVAILABLE,
         [](MControl* c, int) { return EntryOf(c, 2); }},
        {L"CDeviceCtrl", FillDevices, ROLE_SYSTEM_LIST, L"", 2, 1, ROLE_SYSTEM_LISTITEM, L"Desk",
         STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_SELECTED,
         [](MControl* c, int) { return EntryOf(c, 1); }},
        {L"KeyboardCtrl", FillKeys, ROLE_SYSTEM_LIST, L"", 2, 0, ROLE_SYSTEM_LISTITEM, L"Esc",
         STATE_SYSTEM_SELECTED, STATE_SYSTEM_CHECKED,
         [](MControl* c, int) { return KeyOf(c, kEscKey); }},
        {L"KeyboardCtrl", FillKeys, ROLE_SYSTEM_LIST, L"", 2, 1, ROLE_SYSTEM_LISTITEM, L"F1",
         STATE_SYSTEM_CHECKED, STATE_SYSTEM_SELECTED,
         [](MControl* c, int) { return KeyOf(c, kF1Key); }},
        {L"KeyFuncControl", FillFunctions, ROLE_SYSTEM_LIST, L"", 122, 0, ROLE_SYSTEM_LISTITEM,
         L"My Computer", 0, STATE_SYSTEM_CHECKED | STATE_SYSTEM_PRESSED, FunctionOf},
        {L"KeyFuncControl", FillFunctions, ROLE_SYSTEM_LIST, L"", 122, 9, ROLE_SYSTEM_LISTITEM,
         L"icon_vol_up", STATE_SYSTEM_CHECKED, STATE_SYSTEM_PRESSED, FunctionOf},
        // The hidden tab is no item: the second item is the third tab.
        {L"MTabCtrl", FillTabs, ROLE_SYSTEM_PAGETABLIST, L"", 3, 1, ROLE_SYSTEM_PAGETAB,
         L"Lighting", STATE_SYSTEM_SELECTED, STATE_SYSTEM_INVISIBLE,
         [](MControl* c, int) { return TabOf(c, 2); }},
        {L"MTabCtrl", FillTabs, ROLE_SYSTEM_PAGETABLIST, L"", 3, 2, ROLE_SYSTEM_PAGETAB, L"8", 0,
         STATE_SYSTEM_SELECTED | STATE_SYSTEM_INVISIBLE,
         [](MControl* c, int) { return TabOf(c, 3); }},
    };
    for (size_t i = 0; i < table.size(); ++i) {
        const ItemsExpected& row = table[i];
        SCOPED_TRACE(testing::Message() << "row " << i);
        const UINT id = 70 + static_cast<UINT>(i);
        // Every row uses the same 200 by 90 rectangle and a fresh id.
        MControl* control = Make(row.className, id, RECT{23, 31, 223, 121});
        ASSERT_NE(control, nullptr);
        row.setUp(control);

        const auto [parent, child] = Locate(id);
        ASSERT_NE(child, 0);
        // Items are children of the control's own object, so the control must have one.
        const Accessible object = ObjectOf(parent, child);
        ASSERT_TRUE(object);
        EXPECT_EQ(RoleOf(object, CHILDID_SELF), static_cast<long>(row.role));
        EXPECT_EQ(ValueOf(object, CHILDID_SELF), row.value);
        EXPECT_EQ(ItemCountOf(object), row.count);
        const long item = row.sample + 1;
        EXPECT_EQ(RoleOf(object, item), static_cast<long>(row.sampleRole));
        EXPECT_EQ(NameOf(object, item), row.sampleName);
        const DWORD state = StateOf(object, item);
        EXPECT_EQ(state & row.sampleSet, row.sampleSet);
        EXPECT_EQ(state & row.sampleClear, 0u);
        EXPECT_EQ(LocationOf(object, item), OnScreen(row.drawnAt(control, row.sample)));
        // Hidden once checked, so the next control, made at the same rectangle, does not overlap a
        // visible one.
        control->SetVisible(FALSE);
    }
}

TEST_F(AccessibleTree, ChildIdsCountFromOneInTheWindowsOrder) {
    Make(L"MButton", 41, RECT{10, 10, 90, 40}, L"First");
    Make(L"MButton", 42, RECT{100, 10, 190, 40}, L"Second");
    Manager().CreateArea(&m_dialog, L"CArea", 40, RECT{0, 0, 300, 200}, L"", TRUE, TRUE);

    const Accessible root = RootOf(Window());
    ASSERT_TRUE(root);
    // Areas lie beneath the controls: they come first.
    ASSERT_EQ(CountOf(root), 3);
    EXPECT_EQ(DescriptionOf(root, 1), L"id=40");
    EXPECT_EQ(DescriptionOf(root, 2), L"id=41");
    EXPECT_EQ(NameOf(root, 3), L"Second");
    // The root is named by the window's title and covers the 300 by 200 client area.
    EXPECT_EQ(NameOf(root, CHILDID_SELF), L"test dialog");
    EXPECT_EQ(RoleOf(root, CHILDID_SELF), ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(LocationOf(root, CHILDID_SELF), (Box{kLeft, kTop, 300, 200}));

    BSTR text = nullptr;
    // A child id past the count and a negative one are both refused.
    EXPECT_EQ(root->get_accName(Child(4), &text), E_INVALIDARG);
    EXPECT_EQ(root->get_accName(Child(-1), &text), E_INVALIDARG);

    // What a walking client gets: the simple children by number.
    VARIANT children[3];
    long obtained = 0;
    // Asking from index 0 for three: each simple child comes back as its id rather than as an
    // object.
    ASSERT_EQ(AccessibleChildren(root.get(), 0, 3, children, &obtained), S_OK);
    ASSERT_EQ(obtained, 3);
    for (long i = 0; i < 3; ++i) {
        EXPECT_EQ(children[i].vt, VT_I4);
        EXPECT_EQ(children[i].lVal, i + 1);
    }
}

TEST_F(AccessibleTree, OnlyTheClientAreaIsOurs) {
    // A positive result means the window answered with its own object.
    EXPECT_GT(SendMessageW(Window(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)), 0);
    Make(L"MButton", 41, RECT{10, 10, 90, 40}, L"First");
    // The caret, the window frame and the rest keep the system's own answer.
    for (LONG other : {OBJID_CARET, OBJID_VSCROLL, OBJID_CURSOR}) {
        EXPECT_EQ(SendMessageW(Window(), WM_GETOBJECT, 0, static_cast<LPARAM>(other)), 0) << other;
    }
}

TEST_F(AccessibleTree, ItemsAreChildrenOfTheControlThatDrawsThem) {
    // The value and the selected state follow SetColorIndex(1), so the second color is the current
    // one. Item descriptions count from 0 while child ids count from 1.
    auto* select = Make<CColorSelect>(L"CColorSelect", 50, RECT{20, 20, 200, 80});
    ASSERT_NE(select, nullptr);
    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    select->SetColors(colors, 3);
    select->SetColorIndex(1);

    const Accessible root = RootOf(Window());
    ASSERT_TRUE(root);
    const long child = ChildWithId(root, 50);
    ASSERT_NE(child, 0);
    const Accessible list = ObjectOf(root, child);
    ASSERT_TRUE(list);
    EXPECT_EQ(RoleOf(list, CHILDID_SELF), ROLE_SYSTEM_LIST);
    EXPECT_EQ(ValueOf(list, CHILDID_SELF), L"#00FF00");
    ASSERT_EQ(CountOf(list), 3);
    const wchar_t* names[] = {L"#FF0000", L"#00FF00", L"#0000FF"};
    for (long item = 1; item <= 3; ++item) {
        SCOPED_TRACE(item);
        EXPECT_EQ(RoleOf(list, item), ROLE_SYSTEM_LISTITEM);
        EXPECT_EQ(NameOf(list, item), names[item - 1]);
        EXPECT_EQ(DescriptionOf(list, item), L"item=" + std::to_wstring(item - 1));
        EXPECT_EQ((StateOf(list, item) & STATE_SYSTEM_SELECTED) != 0, item == 2);
        EXPECT_EQ(LocationOf(list, item), OnScreen(select->GetCellRect(item - 1)));
    }
}

// The field inside keeps its own visible flag, yet the tree calls it invisible while its panel is
// hidden. The state is read from the same object after the panel is shown again, so it is worked
// out at each call.
TEST_F(AccessibleTree, AHiddenPanelHidesWhatLiesInIt) {
    auto* palette = Make<CColorPalette>(L"CColorPalette", 60, RECT{10, 10, 250, 190});
    ASSERT_NE(palette, nullptr);
    palette->SetVisible(FALSE);

    const Accessible root = RootOf(Window());
    ASSERT_TRUE(root);
    const Accessible panel = ObjectOf(root, ChildWithId(root, 60));
    ASSERT_TRUE(panel);
    EXPECT_EQ(RoleOf(panel, CHILDID_SELF), ROLE_SYSTEM_GROUPING);
    const long field = ChildWithId(panel, CColorPalette::kFieldId);
    ASSERT_NE(field, 0);
    ASSERT_TRUE(palette->GetField()->IsVisible());
    EXPECT_NE(StateOf(panel, field) & STATE_SYSTEM_INVISIBLE, 0u);
    EXPECT_EQ(LocationOf(panel, field), OnScreen(palette->GetField()->GetRect()));

    palette->SetVisible(TRUE);
    EXPECT_EQ(StateOf(panel, field) & STATE_SYSTEM_INVISIBLE, 0u);
}

// A panel whose content is taller than itself, scrolled by its own bar.
class ScrolledPanel : public MPanel {
public:
    // The id is fixed at 70.
    ScrolledPanel(MObject* parent, const RECT& rect) : MPanel(parent, 70, rect, TRUE, TRUE) {}
    // The content height is set first, then the bar's position within it.
    void Scroll(int content, int position) {
        SetVirtualHeight(content);
        GetScrollVertical()->SetScrollCurrentPosEx(position);
    }
};

TEST_F(AccessibleTree, ContentOfAScrolledPanelIsWhereItIsDrawn) {
    auto* panel = new ScrolledPanel(&m_dialog, RECT{0, 0, 200, 100});
    Manager().AddControl(panel);
    // Lies below the panel's 100-pixel height until it is scrolled.
    auto* button = new MButton(panel, 71, RECT{10, 150, 90, 180}, L"Deep", TRUE, TRUE);
    panel->AddControl(button);
    panel->Scroll(400, 120);
    const int offset = panel->GetScrollOffsetY();
    ASSERT_GT(offset, 0);

    const Accessible root = RootOf(Window());
    const Accessible object = ObjectOf(root, ChildWithId(root, 70));
    ASSERT_TRUE(object);
    RECT expected = button->GetRect();
    // Example: with an offset of 120, the button's 150 to 180 would be expected at 30 to 60.
    OffsetRect(&expected, 0, -offset);
    EXPECT_EQ(LocationOf(object, ChildWithId(object, 71)), OnScreen(expected));
    // The bar itself stays at the panel's edge.
    const long bar = ChildWithId(object, 1);
    ASSERT_NE(bar, 0);
    EXPECT_EQ(RoleOf(object, bar), ROLE_SYSTEM_SCROLLBAR);
    EXPECT_EQ(LocationOf(object, bar), OnScreen(panel->GetScrollVertical()->GetRect()));
}

TEST_F(AccessibleTree, AnObjectHeldAfterItsControlIsGoneAnswersAnError) {
    auto* palette = Make<CColorPalette>(L"CColorPalette", 60, RECT{10, 10, 250, 190});
    ASSERT_NE(palette, nullptr);
    const Accessible root = RootOf(Window());
    ASSERT_TRUE(root);
    const Accessible panel = ObjectOf(root, ChildWithId(root, 60));
    ASSERT_TRUE(panel);
    ASSERT_GT(CountOf(panel), 0);

    // The held object now refuses every call with RPC_E_DISCONNECTED, while the root just no
    // longer has a child 1. After the window is destroyed the root is disconnected too, and the
    // wrappers still release their references afterwards.
    Manager().RemoveControl(palette);
    long count = 0;
    EXPECT_EQ(panel->get_accChildCount(&count), RPC_E_DISCONNECTED);
    BSTR name = nullptr;
    EXPECT_EQ(panel->get_accName(Child(CHILDID_SELF), &name), RPC_E_DISCONNECTED);
    EXPECT_EQ(panel->get_accName(Child(1), &name), RPC_E_DISCONNECTED);
    long left, top, width, height;
    EXPECT_EQ(panel->accLocation(&left, &top, &width, &height, Child(1)), RPC_E_DISCONNECTED);
    EXPECT_EQ(root->get_accName(Child(1), &name), E_INVALIDARG);

    m_dialog.DestroyWindow();
    EXPECT_EQ(root->get_accChildCount(&count), RPC_E_DISCONNECTED);
    EXPECT_EQ(panel->get_accChildCount(&count), RPC_E_DISCONNECTED);
}

TEST_F(AccessibleTree, TheDefaultActionClicksAndAHitFindsTheControl) {
    auto* box = Make<CCheckButton>(L"CCheckButton", 80, RECT{40, 40, 140, 70}, L"Loop");
    ASSERT_NE(box, nullptr);
    Make(L"MText", 81, RECT{40, 100, 140, 130}, L"Label");
    m_dialog.ShowWindow(SW_SHOWNOACTIVATE);

    const Accessible root = RootOf(Window());
    const long child = ChildWithId(root, 80);
    BSTR action = nullptr;
    ASSERT_EQ(root->get_accDefaultAction(Child(child), &action), S_OK);
    SysFreeString(action);
    // The pointer rests on the label: the click still lands on the box.
    m_dialog.SendMessageW(WM_MOUSEMOVE, 0, MAKELPARAM(90, 115));
    ASSERT_EQ(root->accDoDefaultAction(Child(child)), S_OK);
    Pump();
    EXPECT_TRUE(box->GetCheck());
    EXPECT_NE(StateOf(root, child) & STATE_SYSTEM_CHECKED, 0u);
    // Static text has no default action.
    EXPECT_EQ(root->accDoDefaultAction(Child(ChildWithId(root, 81))), DISP_E_MEMBERNOTFOUND);

    VARIANT hit;
    // Hit tests take screen coordinates. (90, 55) in the client area lies inside the box {40, 40,
    // 140, 70}; (250, 180) hits no control and gives the root itself.
    ASSERT_EQ(root->accHitTest(kLeft + 90, kTop + 55, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, child);
    ASSERT_EQ(root->accHitTest(kLeft + 250, kTop + 180, &hit), S_OK);
    EXPECT_EQ(hit.lVal, CHILDID_SELF);
}

TEST_F(AccessibleTree, ItemsComeBeforeTheControlsInsideTheirControl) {
    auto* list = Make<CComboBoxList>(L"CComboBoxList", 90, RECT{10, 10, 160, 100});
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 8; ++i) {
        list->AddItem((L"Row " + std::to_wstring(i)).c_str(), i, L"", 0);
    }
    ASSERT_TRUE(list->GetScrollVertical()->IsVisible());

    const Accessible root = RootOf(Window());
    const Accessible object = ObjectOf(root, ChildWithId(root, 90));
    ASSERT_TRUE(object);
    // Eight rows in a list 90 tall bring up the scroll bar. The tree lists the eight items first
    // and the bar, with control id 1, as child 9.
    ASSERT_EQ(CountOf(object), 9);
    EXPECT_EQ(NameOf(object, 1), L"Row 0");
    EXPECT_EQ(NameOf(object, 8), L"Row 7");
    EXPECT_EQ(DescriptionOf(object, 9), L"id=1");
    // Rows past the list's bottom are scrolled out of view.
    EXPECT_EQ(StateOf(object, 1) & STATE_SYSTEM_INVISIBLE, 0u);
    EXPECT_NE(StateOf(object, 8) & STATE_SYSTEM_INVISIBLE, 0u);
}

TEST_F(AccessibleTree, AnItemsDefaultActionClicksIt) {
    auto* select = Make<CColorSelect>(L"CColorSelect", 50, RECT{20, 20, 200, 80});
    ASSERT_NE(select, nullptr);
    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    select->SetColors(colors, 3);
    m_dialog.ShowWindow(SW_SHOWNOACTIVATE);

    const Accessible root = RootOf(Window());
    const Accessible list = ObjectOf(root, ChildWithId(root, 50));
    ASSERT_TRUE(list);
    // Item 3 is the third color, so after the click blue is selected and the item reports
    // SELECTED.
    ASSERT_EQ(list->accDoDefaultAction(Child(3)), S_OK);
    Pump();
    EXPECT_EQ(select->GetSelectColor(), RGB(0, 0, 255));
    EXPECT_NE(StateOf(list, 3) & STATE_SYSTEM_SELECTED, 0u);
}

TEST_F(AccessibleTree, TheFocusIsTheFocusedControl) {
    Make(L"MButton", 41, RECT{10, 10, 90, 40}, L"First");
    MControl* edit = Make(L"MEdit", 42, RECT{10, 50, 190, 80}, L"Name");
    ASSERT_NE(edit, nullptr);
    const Accessible root = RootOf(Window());
    VARIANT focus;
    // S_FALSE while no control has the focus.
    EXPECT_EQ(root->get_accFocus(&focus), S_FALSE);

    // Once the edit has the focus, the answer is its child id and that child reports FOCUSED.
    Manager().SetFocusControl(edit);
    ASSERT_EQ(root->get_accFocus(&focus), S_OK);
    ASSERT_EQ(focus.vt, VT_I4);
    EXPECT_EQ(focus.lVal, ChildWithId(root, 42));
    EXPECT_NE(StateOf(root, focus.lVal) & STATE_SYSTEM_FOCUSED, 0u);
}

} // namespace
} // namespace toolkit_test
