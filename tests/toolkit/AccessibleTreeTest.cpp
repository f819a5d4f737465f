#include "WindowFixture.h"

#include "toolkit/controls/CCheckButton.h"
#include "toolkit/controls/CColorButton.h"
#include "toolkit/controls/CColorPalette.h"
#include "toolkit/controls/CColorSelect.h"
#include "toolkit/controls/CComboBoxList.h"
#include "toolkit/controls/CRadioButton.h"
#include "toolkit/controls/CSwitchButton.h"
#include "toolkit/controls/MButton.h"
#include "toolkit/controls/MComboBox.h"
#include "toolkit/controls/MEdit.h"
#include "toolkit/controls/MLevelCtrl.h"
#include "toolkit/controls/MPalette.h"
#include "toolkit/controls/MProgress.h"
#include "toolkit/controls/MScroll.h"
#include "toolkit/controls/MSlider.h"
#include "toolkit/core/MPanel.h"
#include "toolkit/core/PaintManager.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <array>
#include <functional>
#include <string>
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

VARIANT Child(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

Accessible RootOf(HWND hwnd) {
    IAccessible* root = nullptr;
    AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                               reinterpret_cast<void**>(&root));
    return Accessible(root);
}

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
    return SUCCEEDED(object->get_accRole(Child(child), &role)) && role.vt == VT_I4 ? role.lVal : -1;
}

DWORD StateOf(const Accessible& object, long child) {
    VARIANT state;
    VariantInit(&state);
    return SUCCEEDED(object->get_accState(Child(child), &state)) && state.vt == VT_I4
               ? static_cast<DWORD>(state.lVal)
               : 0xFFFFFFFF;
}

// Left, top, width and height on the screen.
using Box = std::array<long, 4>;

Box LocationOf(const Accessible& object, long child) {
    long left = 0, top = 0, width = 0, height = 0;
    object->accLocation(&left, &top, &width, &height, Child(child));
    return Box{left, top, width, height};
}

long CountOf(const Accessible& object) {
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
    return 0;
}

Accessible ObjectOf(const Accessible& object, long child) {
    IDispatch* dispatch = nullptr;
    IAccessible* nested = nullptr;
    if (object->get_accChild(Child(child), &dispatch) == S_OK && dispatch) {
        dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&nested));
        dispatch->Release();
    }
    return Accessible(nested);
}

// A rectangle of the client area as a box on the screen.
Box OnScreen(const RECT& rect) {
    return Box{rect.left + kLeft, rect.top + kTop, rect.right - rect.left, rect.bottom - rect.top};
}

class AccessibleTree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dialog.Create());
        m_dialog.SetWindowPos(nullptr, kLeft, kTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }

    template <typename T = MControl>
    T* Make(const wchar_t* className, UINT id, const RECT& rect, const wchar_t* title = L"",
            BOOL visible = TRUE, BOOL enabled = TRUE) {
        return dynamic_cast<T*>(
            Manager().CreateControl(&m_dialog, className, id, rect, title, visible, enabled));
    }

    PaintManager& Manager() { return m_dialog.GetPaintManager(); }
    HWND Window() const { return m_dialog.GetSafeHwnd(); }

    TestDialog m_dialog;
};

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
             auto* edit = dynamic_cast<MEdit*>(c);
             edit->SetEditText(L"secret");
             edit->EnablePassWord(TRUE);
         },
         ROLE_SYSTEM_TEXT, L"PIN", L"", STATE_SYSTEM_PROTECTED, 0},
        {L"MText", L"Brightness", TRUE, TRUE, nullptr, ROLE_SYSTEM_STATICTEXT, L"Brightness", L"",
         0, 0},
        {L"MPicture", L"", TRUE, TRUE, nullptr, ROLE_SYSTEM_GRAPHIC, L"", L"", 0, 0},
        {L"CArea", L"", TRUE, TRUE, nullptr, ROLE_SYSTEM_GROUPING, L"", L"", 0, 0},
    };
    std::vector<MControl*> made;
    for (size_t i = 0; i < table.size(); ++i) {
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

    const Accessible root = RootOf(Window());
    ASSERT_TRUE(root);
    for (size_t i = 0; i < table.size(); ++i) {
        const Expected& row = table[i];
        SCOPED_TRACE(testing::Message() << "row " << i);
        const long child = ChildWithId(root, made[i]->GetControlID());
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
    EXPECT_EQ(NameOf(root, CHILDID_SELF), L"test dialog");
    EXPECT_EQ(RoleOf(root, CHILDID_SELF), ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(LocationOf(root, CHILDID_SELF), (Box{kLeft, kTop, 300, 200}));

    BSTR text = nullptr;
    EXPECT_EQ(root->get_accName(Child(4), &text), E_INVALIDARG);
    EXPECT_EQ(root->get_accName(Child(-1), &text), E_INVALIDARG);

    // What a walking client gets: the simple children by number.
    VARIANT children[3];
    long obtained = 0;
    ASSERT_EQ(AccessibleChildren(root.get(), 0, 3, children, &obtained), S_OK);
    ASSERT_EQ(obtained, 3);
    for (long i = 0; i < 3; ++i) {
        EXPECT_EQ(children[i].vt, VT_I4);
        EXPECT_EQ(children[i].lVal, i + 1);
    }
}

TEST_F(AccessibleTree, OnlyTheClientAreaIsOurs) {
    EXPECT_GT(SendMessageW(Window(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)), 0);
    Make(L"MButton", 41, RECT{10, 10, 90, 40}, L"First");
    // The caret, the window frame and the rest keep the system's own answer.
    for (LONG other : {OBJID_CARET, OBJID_VSCROLL, OBJID_CURSOR}) {
        EXPECT_EQ(SendMessageW(Window(), WM_GETOBJECT, 0, static_cast<LPARAM>(other)), 0) << other;
    }
}

TEST_F(AccessibleTree, ItemsAreChildrenOfTheControlThatDrawsThem) {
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
    ScrolledPanel(MObject* parent, const RECT& rect) : MPanel(parent, 70, rect, TRUE, TRUE) {}
    void Scroll(int content, int position) {
        SetVirtualHeight(content);
        GetScrollVertical()->SetScrollCurrentPosEx(position);
    }
};

TEST_F(AccessibleTree, ContentOfAScrolledPanelIsWhereItIsDrawn) {
    auto* panel = new ScrolledPanel(&m_dialog, RECT{0, 0, 200, 100});
    Manager().AddControl(panel);
    auto* button = new MButton(panel, 71, RECT{10, 150, 90, 180}, L"Deep", TRUE, TRUE);
    panel->AddControl(button);
    panel->Scroll(400, 120);
    const int offset = panel->GetScrollOffsetY();
    ASSERT_GT(offset, 0);

    const Accessible root = RootOf(Window());
    const Accessible object = ObjectOf(root, ChildWithId(root, 70));
    ASSERT_TRUE(object);
    RECT expected = button->GetRect();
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
    EXPECT_EQ(root->accDoDefaultAction(Child(ChildWithId(root, 81))), DISP_E_MEMBERNOTFOUND);

    VARIANT hit;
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
    EXPECT_EQ(root->get_accFocus(&focus), S_FALSE);

    Manager().SetFocusControl(edit);
    ASSERT_EQ(root->get_accFocus(&focus), S_OK);
    ASSERT_EQ(focus.vt, VT_I4);
    EXPECT_EQ(focus.lVal, ChildWithId(root, 42));
    EXPECT_NE(StateOf(root, focus.lVal) & STATE_SYSTEM_FOCUSED, 0u);
}

} // namespace
} // namespace toolkit_test
