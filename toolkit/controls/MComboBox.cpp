/*
 * Keeps the combo's item list and selected index under a recursive lock and mirrors the selected
 * item's text into the control's title, which the base class draws. Inserting or deleting items
 * shifts the selected index or clears it, so that it keeps pointing at the same item or at none. A
 * click builds a CComboBoxWnd, placed in screen coordinates on the nearest monitor's work area.
 * That window reports back through OnDropDownChoice or OnDropDownClosed, which clear the open flag
 * and repaint. SetTitle is always called after the lock is released.
 */
#include "toolkit/controls/MComboBox.h"

#include "toolkit/controls/CComboBoxWnd.h"
#include "toolkit/core/PaintManager.h"

#include <algorithm>

namespace OrvixUI {

MComboBox::MComboBox(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled)
    : ComboBase(parent, id, rect, visible, enabled) {
    // The text rectangle starts as the content rectangle. SetControlRect resets it the same way,
    // so a SetTextRect value lasts only until the next move or resize.
    ResetTextRect();
}

// The drop-down window was built with a pointer to this combo, so it is destroyed while the combo
// is still whole.
MComboBox::~MComboBox() { m_dropDown.reset(); }

RECT MComboBox::DropDownRect(const RECT& comboScreen, int itemCount, const RECT& workArea) {
    // Example: combo (100,200,300,224), list height 150, work-area bottom 1040. The list goes
    // below at (104,224,294,374). With the combo at (100,900,300,924), the bottom would be 1074,
    // so it becomes (100,750,300,900).
    const int height = CComboBoxList::ListHeightFor(itemCount);
    RECT below = {comboScreen.left + 4, comboScreen.bottom, comboScreen.right - 6,
                  comboScreen.bottom + height};
    // Only the work area's bottom is compared; the placement above is returned without any check.
    if (below.bottom <= workArea.bottom) {
        return below;
    }
    return RECT{comboScreen.left, comboScreen.top - height, comboScreen.right, comboScreen.top};
}

void MComboBox::ResetTextRect() { m_textRect = ContentRect(); }

int MComboBox::AddItem(const wchar_t* text, long data, const wchar_t* icon, DWORD color) {
    return InsertItem(-1, text, data, icon, color);
}

int MComboBox::InsertItem(int index, const wchar_t* text, long data, const wchar_t* icon,
                          DWORD color) {
    std::lock_guard guard(m_itemLock);
    const int count = static_cast<int>(m_items.size());
    // An index equal to count is accepted and inserts at the end, the same as -1.
    if (index < -1 || index > count) {
        return -1;
    }
    ComboBoxItem item;
    item.text = text ? text : L"";
    item.icon = icon ? icon : L"";
    item.color = color;
    item.data = data;
    if (index == -1) {
        m_items.push_back(item);
    } else {
        m_items.insert(m_items.begin() + index, item);
        // Keeps the selection on the same item. For example, with item 2 selected, inserting at 1
        // moves the selection to 3.
        if (m_selected >= index) {
            ++m_selected;
        }
    }
    // This is the new item's index only when it was appended.
    return static_cast<int>(m_items.size()) - 1;
}

BOOL MComboBox::SetCurSel(int index) {
    // The text is copied while the lock is held, and the title is set after the lock is released.
    std::wstring text;
    {
        std::lock_guard guard(m_itemLock);
        if (index < -1 || index >= static_cast<int>(m_items.size())) {
            return FALSE;
        }
        m_selected = index;
        // For -1 the text stays empty, so the title is cleared.
        if (index >= 0) {
            text = m_items[static_cast<size_t>(index)].text;
        }
    }
    SetTitle(text.c_str());
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

// Reads the index without taking m_itemLock.
int MComboBox::GetCurSel() const { return m_selected; }

long MComboBox::GetCurData() const {
    std::lock_guard guard(m_itemLock);
    return m_selected >= 0 && m_selected < static_cast<int>(m_items.size())
               ? m_items[static_cast<size_t>(m_selected)].data
               : 0;
}

int MComboBox::FindData(long data) const {
    std::lock_guard guard(m_itemLock);
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].data == data) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

BOOL MComboBox::SelectData(long data) {
    const int index = FindData(data);
    // When no item matches, FALSE comes back and the selection is left as it was.
    return index >= 0 && SetCurSel(index);
}

BOOL MComboBox::SetItemText(int index, const wchar_t* text) {
    {
        std::lock_guard guard(m_itemLock);
        if (index < 0 || index >= static_cast<int>(m_items.size())) {
            return FALSE;
        }
        m_items[static_cast<size_t>(index)].text = text ? text : L"";
    }
    // Only the selected item's text is mirrored into the title.
    if (index == m_selected) {
        SetTitle(text);
    }
    return TRUE;
}

BOOL MComboBox::SetItemData(int index, long data) {
    std::lock_guard guard(m_itemLock);
    if (index < 0 || index >= static_cast<int>(m_items.size())) {
        return FALSE;
    }
    m_items[static_cast<size_t>(index)].data = data;
    return TRUE;
}

long MComboBox::GetItemData(int index) const {
    std::lock_guard guard(m_itemLock);
    return index >= 0 && index < static_cast<int>(m_items.size())
               ? m_items[static_cast<size_t>(index)].data
               : 0;
}

std::wstring MComboBox::GetItemText(int index) const {
    std::lock_guard guard(m_itemLock);
    return index >= 0 && index < static_cast<int>(m_items.size())
               ? m_items[static_cast<size_t>(index)].text
               : std::wstring();
}

BOOL MComboBox::DeleteItem(int index) {
    bool clearTitle = false;
    {
        std::lock_guard guard(m_itemLock);
        if (index < 0 || index >= static_cast<int>(m_items.size())) {
            return FALSE;
        }
        m_items.erase(m_items.begin() + index);
        // Example: with item 3 selected, deleting 1 moves the selection to 2, and deleting 3
        // clears it and the title.
        if (index == m_selected) {
            m_selected = -1;
            clearTitle = true;
        } else if (index < m_selected) {
            --m_selected;
        }
    }
    if (clearTitle) {
        SetTitle(L"");
    }
    return TRUE;
}

void MComboBox::DelAllItems() {
    {
        std::lock_guard guard(m_itemLock);
        m_items.clear();
        m_selected = -1;
    }
    SetTitle(L"");
}

int MComboBox::GetItemCount() const {
    std::lock_guard guard(m_itemLock);
    return static_cast<int>(m_items.size());
}

void MComboBox::SetBackImage(const wchar_t* fileName) { m_backImage = fileName ? fileName : L""; }

void MComboBox::SetTextRect(const RECT& rect) {
    m_textRect = rect;
    UpdateControl(TRUE, FALSE);
}

const RECT& MComboBox::GetTextRect() const { return m_textRect; }

void MComboBox::SetScrollResID(UINT vertical, UINT horizontal) {
    m_scrollV = vertical;
    m_scrollH = horizontal;
}

BOOL MComboBox::IsOpen() const { return m_open; }

HWND MComboBox::GetDropDownWnd() const { return m_dropDown ? m_dropDown->GetSafeHwnd() : nullptr; }

CComboBoxList* MComboBox::GetDropDownList() const {
    return m_dropDown ? m_dropDown->List() : nullptr;
}

BOOL MComboBox::OpenDropDown() {
    // Any earlier drop-down is destroyed first, so it is gone even when this call then returns
    // FALSE.
    m_dropDown.reset();
    const int count = GetItemCount();
    HWND owner = m_manager ? m_manager->GetPaintWnd() : nullptr;
    if (count == 0 || !owner || !IsWindow(owner)) {
        return FALSE;
    }
    RECT screen = m_rect;
    // Two points turn m_rect from the host window's client coordinates into screen coordinates.
    MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&screen), 2);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    // The nearest monitor supplies the work area that DropDownRect fits against.
    GetMonitorInfoW(MonitorFromRect(&screen, MONITOR_DEFAULTTONEAREST), &monitor);
    auto dropDown = std::make_unique<CComboBoxWnd>(this);
    // On failure the local unique_ptr frees the window object and m_dropDown stays null.
    if (!dropDown->Create(owner, DropDownRect(screen, count, monitor.rcWork))) {
        return FALSE;
    }
    m_dropDown = std::move(dropDown);
    m_open = TRUE;
    UpdateControl(FALSE, FALSE);
    m_dropDown->ShowWindow(SW_SHOW);
    // TRUE only when the created window has a handle.
    return GetDropDownWnd() != nullptr;
}

void MComboBox::CloseDropDown() {
    // Hides the window but leaves the object alive and m_open unchanged; the object is freed by
    // the next OpenDropDown or the destructor.
    if (m_dropDown) {
        m_dropDown->ShowWindow(SW_HIDE);
        m_dropDown->CloseWindow();
    }
}

void MComboBox::OnDropDownChoice(int index) {
    SetCurSel(index);
    m_open = FALSE;
    UpdateControl(FALSE, FALSE);
    // Code 2 goes out after the selection and title have been updated, carrying the chosen index
    // as wParam.
    SendMessageW(2, static_cast<WPARAM>(index), 0);
}

void MComboBox::OnDropDownClosed() {
    // The guard avoids a second repaint when a choice or a press has already cleared m_open.
    if (m_open) {
        m_open = FALSE;
        UpdateControl(FALSE, FALSE);
    }
}

void MComboBox::SetControlRect(const RECT& rect) {
    ComboBase::SetControlRect(rect);
    ResetTextRect();
}

// A drop-down that this press closes reports its end only once destroyed from the message
// loop; the combo stops showing it open at once.
void MComboBox::OnComboPressed() { m_open = FALSE; }

void MComboBox::OnComboClicked() { OpenDropDown(); }

void MComboBox::DrawStateSlice(HDC dc, const RECT& slice, int state) {
    Gdiplus::Graphics graphics(dc);
    DrawFrame(graphics, dc, slice, state);
    // The title keeps the control's alignment: left and vertically centred unless changed.
    RECT box = m_textRect;
    // Moves the text box from control coordinates into the slice. For example, with m_rect.left 50
    // and slice.left 0 it shifts by -50.
    OffsetRect(&box, slice.left - m_rect.left, slice.top - m_rect.top);
    // State 3 (disabled) draws the title in opaque grey instead of the text colour.
    DrawTitle(graphics, box, state == 3 ? 0xFF808080 : m_textColor);
}

std::wstring MComboBox::GetAccessibleName() { return m_tooltip; }

// With nothing selected, GetItemText(-1) yields an empty string.
std::wstring MComboBox::GetAccessibleValue() { return GetItemText(m_selected); }

} // namespace OrvixUI
