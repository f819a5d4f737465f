/*
 * A scrolling list of DListItem rows kept in m_items under a recursive mutex. It provides
 * selection, hover and press tracking through ItemTracker, and in-place renaming through
 * InlineEditor. Methods that change items edit m_items under the lock, then mark the cached rows
 * stale, close or keep the editor, reset the tracker, fix the scroll bar and repaint. Painting
 * runs in two passes. DrawStateSlice draws every visible row plainly into cached slice 1.
 * DrawControl copies that slice, then redraws only the selected, hovered and edited rows over
 * background slice 0. Presses, releases and renames reach the parent as SendMessageW codes.
 */
#include "toolkit/controls/DListBox.h"

#include "toolkit/controls/AccessibleItemState.h"
#include "toolkit/controls/ButtonDrawing.h"
#include "toolkit/controls/MScroll.h"
#include "toolkit/core/ImageCache.h"
#include "toolkit/core/MRender.h"
#include "toolkit/core/PaintManager.h"

#include <oleacc.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace OrvixUI {

namespace bd = button_drawing;

namespace {

// Passed to ScrollRow for each wheel step, positive or negative.
constexpr int kWheelSteps = 10;
constexpr int kEditCorner = 6;
// Cached slice indices: slice 0 keeps what lies beneath the rows, and slice 1 holds the plain
// rows.
constexpr int kSliceBackground = 0;
constexpr int kSliceRows = 1;

COLORREF ColorRefOf(DWORD argb) {
    // Turns ARGB into a COLORREF and drops alpha. 0xFFAABBCC becomes RGB(0xAA, 0xBB, 0xCC), which
    // is 0x00CCBBAA.
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// The editor's height and how far it sits above the row's middle, for the font sizes the
// program's skins use; other sizes get a box just taller than the text.
void EditorHeight(int fontSize, int& height, int& lift) {
    switch (fontSize) {
    case 8:
        height = 12;
        lift = 0;
        break;
    case 14:
        height = 20;
        lift = 1;
        break;
    case 16:
        height = 24;
        lift = 1;
        break;
    default:
        // For example, font size 12 gives a box 18 px tall with no lift.
        height = fontSize + 6;
        lift = 0;
        break;
    }
}

} // namespace

DListBox::DListBox(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled)
    : MPanel(parent, id, rect, visible, enabled),
      m_pointer([this](POINT point) { return ItemFromPoint(point); }),
      m_editor([this] { CommitEdit(); }) {
    // Two icon frames: 0 for a normal row, 1 for the selected row.
    m_frameCount = 2;
}

DListBox::~DListBox() = default;

const wchar_t* DListBox::GetClassNameW() { return L"DListBox"; }

bool DListBox::IsValid(int index) const {
    // The mutex is recursive, so methods that already hold it, such as GetItemText, can call
    // IsValid.
    std::lock_guard guard(m_itemLock);
    return index >= 0 && index < static_cast<int>(m_items.size());
}

int DListBox::AddString(const wchar_t* text, int image) { return InsertString(-1, text, image, 0); }

int DListBox::AddString(const wchar_t* text, long data, int image) {
    return InsertString(-1, text, image, data);
}

int DListBox::InsertString(int index, const wchar_t* text, int image, long data) {
    int last = 0;
    {
        std::lock_guard guard(m_itemLock);
        const int count = static_cast<int>(m_items.size());
        // Only −1 ... count − 1 is accepted, so appending after the last row has to use −1. An
        // empty list accepts only −1.
        if (index < -1 || index >= count) {
            return -1;
        }
        DListItem item;
        item.text = text ? text : L"";
        item.image = image;
        item.data = data;
        if (index == -1) {
            m_items.push_back(std::move(item));
        } else {
            m_items.insert(m_items.begin() + index, std::move(item));
            // Shifting the index keeps the same item selected: with row 3 selected, an insert at 2
            // makes it 4.
            if (m_selected >= index) {
                ++m_selected;
            }
        }
        last = static_cast<int>(m_items.size()) - 1;
    }
    // The edited row has moved down, so its editor text would land on the wrong row. This runs
    // after the lock is released.
    if (index != -1 && m_editing >= index) {
        CancelEdit();
    }
    RowsChanged();
    // Cleared so the hover and press indexes do not point at rows that have shifted.
    m_pointer.Reset();
    // Even an insert in the middle scrolls the list to its end.
    UpdateScrollBar(true);
    UpdateControl(TRUE, FALSE);
    return last;
}

int DListBox::GetItemCount() const {
    std::lock_guard guard(m_itemLock);
    return static_cast<int>(m_items.size());
}

const wchar_t* DListBox::GetItemText(int index) const {
    std::lock_guard guard(m_itemLock);
    // The pointer is the item's own string buffer. It stays valid only until that text changes or
    // the item is removed.
    return IsValid(index) ? m_items[static_cast<size_t>(index)].text.c_str() : nullptr;
}

long DListBox::GetItemData(int index) const {
    std::lock_guard guard(m_itemLock);
    // An invalid index also gives 0, which looks the same as stored data 0.
    return IsValid(index) ? m_items[static_cast<size_t>(index)].data : 0;
}

BOOL DListBox::SetItemData(int index, long data) {
    std::lock_guard guard(m_itemLock);
    if (!IsValid(index)) {
        return FALSE;
    }
    m_items[static_cast<size_t>(index)].data = data;
    return TRUE;
}

BOOL DListBox::ModifyItemString(int index, const wchar_t* text) {
    std::lock_guard guard(m_itemLock);
    if (!IsValid(index)) {
        return FALSE;
    }
    m_items[static_cast<size_t>(index)].text = text ? text : L"";
    // The text is drawn in the cached rows, so they must be redrawn. SetItemData skips this
    // because data is never drawn.
    RowsChanged();
    return TRUE;
}

int DListBox::FindString(const wchar_t* text) const {
    std::lock_guard guard(m_itemLock);
    // Exact, case-sensitive match that returns the first hit. A null text matches an empty name.
    const std::wstring wanted = text ? text : L"";
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].text == wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int DListBox::FindItemData(long data) const {
    std::lock_guard guard(m_itemLock);
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].data == data) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The rect follows the scroll offset, so a row scrolled out of view lies outside m_rect.
RECT DListBox::GetItemRect(int index) const { return IsValid(index) ? RowRect(index) : RECT{}; }

int DListBox::GetCurSel() const { return m_selected; }

BOOL DListBox::SetCurSel(int index) {
    // −1 is accepted and clears the selection.
    if (index < -1 || index >= GetItemCount()) {
        return FALSE;
    }
    Select(index);
    return TRUE;
}

// With no selection this is GetItemData(−1), which gives 0.
long DListBox::GetCurData() const { return GetItemData(m_selected); }

int DListBox::SetCurData(long data) {
    const int index = FindItemData(data);
    if (index >= 0) {
        Select(index);
    }
    // When no item has the data, it returns −1 and keeps the current selection.
    return index;
}

BOOL DListBox::DeleteItem(int index) {
    {
        std::lock_guard guard(m_itemLock);
        if (!IsValid(index)) {
            return FALSE;
        }
        // Erasing shifts every later index, so below the selection is dropped and the editor
        // cancelled rather than remapped.
        m_items.erase(m_items.begin() + index);
    }
    RowsChanged();
    CancelEdit();
    m_selected = -1;
    m_pointer.Reset();
    // false keeps the scroll position, clamped to the new, smaller range.
    UpdateScrollBar(false);
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL DListBox::DeleteAllItems() {
    {
        std::lock_guard guard(m_itemLock);
        m_items.clear();
    }
    RowsChanged();
    CancelEdit();
    m_selected = -1;
    m_pointer.Reset();
    UpdateScrollBar(false);
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL DListBox::SwapItem(int first, int second) {
    {
        std::lock_guard guard(m_itemLock);
        // Swapping an index with itself returns FALSE.
        if (first == second || !IsValid(first) || !IsValid(second)) {
            return FALSE;
        }
        std::swap(m_items[static_cast<size_t>(first)], m_items[static_cast<size_t>(second)]);
    }
    RowsChanged();
    // m_selected is not touched, so the selection stays on the position and now shows the other
    // item.
    if (m_editing == first || m_editing == second) {
        CancelEdit();
    }
    return TRUE;
}

void DListBox::SetItemHeight(int height) {
    // Heights of zero or less are ignored. ItemFromPoint and RowsInView divide by m_itemHeight, so
    // it must stay positive.
    if (height > 0 && height != m_itemHeight) {
        m_itemHeight = height;
        RowsChanged();
        UpdateScrollBar(false);
        UpdateControl(TRUE, FALSE);
    }
}

int DListBox::GetItemHeight() const { return m_itemHeight; }
int DListBox::GetHoverIndex() const { return m_pointer.GetHoverIndex(); }

BOOL DListBox::SetEditImage(const wchar_t* fileName, int) {
    if (!m_manager) {
        return FALSE;
    }
    // The editor frame is always a strip of four, whatever the caller says.
    m_editImage = m_manager->AddImgResInfo(fileName, 4);
    // FALSE when there is no manager or AddImgResInfo gave nothing back.
    return m_editImage != nullptr;
}

void DListBox::SetImageList(MImageList* list) { m_imageList = list; }
// Any nonzero value is stored as TRUE.
void DListBox::EnableShowEdit(BOOL enable) { m_enableEdit = enable ? TRUE : FALSE; }
int DListBox::GetEditItem() const { return m_editing; }
HWND DListBox::GetEditWnd() const { return m_editor.GetHwnd(); }

void DListBox::Select(int index) {
    if (index == m_selected) {
        return;
    }
    m_selected = index;
    // There is no RowsChanged here, because the selection is drawn in DrawControl's second pass,
    // not in the cached rows.
    UpdateControl(FALSE, FALSE);
}

RECT DListBox::RowRect(int index) const {
    // For top 100, height 32, index 3 and offset 40: the row runs from 156 to 188. Its width
    // leaves out the scroll bar.
    const int top = m_rect.top + index * m_itemHeight - GetScrollOffsetY();
    return RECT{m_rect.left, top, m_rect.right - m_scrollSize, top + m_itemHeight};
}

int DListBox::ItemFromPoint(POINT point) const {
    if (!::PtInRect(&m_rect, point)) {
        return -1;
    }
    // The inverse of RowRect: y 170, top 100 and offset 40 give (70 + 40) / 32 = 3. Space below
    // the last row gives −1.
    const int index = (point.y - m_rect.top + GetScrollOffsetY()) / m_itemHeight;
    return index < GetItemCount() ? index : -1;
}

RECT DListBox::EditorRect(const RECT& row) const {
    int height = 0, lift = 0;
    EditorHeight(m_fontSize, height, lift);
    // The text starts 50 px in, or 100 px when an image list is set.
    const int left = row.left + kTextIndent + (m_imageList ? kTextIndent : 0);
    // For an item height of 32 and font size 14: top = row.top + (32 − 20) / 2 − 1 = row.top + 5.
    const int top = row.top + (m_itemHeight - height) / 2 - lift;
    return RECT{left, top, row.right - 10, top + height};
}

// Shown only when the rows do not fit; a new row scrolls to the end so that it is in view.
void DListBox::UpdateScrollBar(bool toEnd) {
    const int content = GetItemCount() * m_itemHeight;
    const int height = m_rect.bottom - m_rect.top;
    MScroll* bar = GetScrollVertical();
    // The position is read before SetVirtualHeight changes the range.
    const int position = bar->GetScrollCurrentPos();
    // If the rows fit, for example 5 × 32 = 160 in a 200 px control, the virtual height is 0 and
    // nothing more happens.
    SetVirtualHeight(content > height ? content : 0);
    if (m_virtualHeight == 0) {
        return;
    }
    if (toEnd) {
        bar->SetScrollFinalPos();
    } else {
        // Clamping to the new maximum keeps the old position from lying past the content after it
        // shrinks.
        bar->SetScrollCurrentPos(std::min(position, bar->GetScrollMaxRange()));
    }
}

void DListBox::SetControlRect(const RECT& rect) {
    MPanel::SetControlRect(rect);
    // A new width changes every row, so the cached rows are drawn again.
    RowsChanged();
    UpdateScrollBar(false);
}

void DListBox::SetControlEnabled(BOOL enabled) {
    if (!enabled) {
        // The edit is committed while the control is still enabled, before the base disables it.
        CommitEdit();
    }
    MPanel::SetControlEnabled(enabled);
}

void DListBox::SetControlFocus(BOOL focus) {
    MPanel::SetControlFocus(focus);
    if (!focus) {
        CommitEdit();
    }
}

void DListBox::ShowEdit() {
    // Opens only when editing is allowed, the control is enabled, a row is selected and a manager
    // is present.
    if (!m_enableEdit || !m_enabled || !IsValid(m_selected) || !m_manager) {
        return;
    }
    HWND host = m_manager->GetPaintWnd();
    RECT box = EditorRect(RowRect(m_selected));
    const bool popup = m_manager->IsLayered() != FALSE;
    // A layered host gets the editor as a popup in screen coordinates. MapWindowPoints to nullptr
    // maps the RECT as two client POINTs.
    if (popup) {
        MapWindowPoints(host, nullptr, reinterpret_cast<POINT*>(&box), 2);
    }
    // IsValid was checked above, so the pointer is not null, and the name is copied for the
    // editor.
    const std::wstring text = GetItemText(m_selected);
    const int row = m_selected;
    // Set before Open and cleared if Open fails, so a failed open marks no row as edited.
    m_editing = row;
    if (!m_editor.Open(host, popup, box, GetGDIFont(), kEditBackColor, ColorRefOf(m_textColor),
                       text)) {
        m_editing = -1;
    }
    UpdateControl(FALSE, FALSE);
}

void DListBox::CommitEdit() {
    if (m_editing < 0) {
        return;
    }
    const int row = m_editing;
    // Cleared before Close, so any path that reaches CommitEdit again during Close stops at the
    // guard.
    m_editing = -1;
    // The text is read while the editor is still open.
    const std::wstring text = m_editor.GetText();
    m_editor.Close();
    bool renamed = false;
    {
        std::lock_guard guard(m_itemLock);
        // An unchanged name writes nothing and sends no code 29.
        if (IsValid(row) && m_items[static_cast<size_t>(row)].text != text) {
            m_items[static_cast<size_t>(row)].text = text;
            renamed = true;
            RowsChanged();
        }
    }
    if (renamed) {
        // Sent after the lock is released, so the receiver does not run while this list holds it.
        SendMessageW(29, 0, row);
    }
    UpdateControl(FALSE, FALSE);
}

void DListBox::CancelEdit() {
    if (m_editing < 0) {
        return;
    }
    m_editing = -1;
    m_editor.Close();
    UpdateControl(FALSE, FALSE);
}

BOOL DListBox::OnControlMouseMove(UINT, POINT point) {
    // Repaints only when the tracker reports a change in what is under the pointer.
    if (m_pointer.OnMouseMove(point)) {
        UpdateControl(FALSE, FALSE);
    }
    return ::PtInRect(&m_rect, point);
}

BOOL DListBox::OnControlLButtonDown(UINT, POINT point) {
    // The row pressed, or −1 when the press hit no row.
    const int row = m_pointer.OnButtonDown(point);
    // A press on another row or on empty space commits the edit. A press on the edited row keeps
    // the editor open.
    if (m_editing >= 0 && row != m_editing) {
        CommitEdit();
    }
    if (row >= 0) {
        Select(row);
        // Sent after Select, so a receiver calling GetCurSel gets this row.
        SendMessageW(1, static_cast<WPARAM>(row), 0);
    }
    return ::PtInRect(&m_rect, point);
}

BOOL DListBox::OnControlLButtonUp(UINT, POINT point) {
    const int clicked = m_pointer.OnButtonUp(point);
    if (clicked >= 0) {
        SendMessageW(2, static_cast<WPARAM>(clicked), 0);
    }
    return ::PtInRect(&m_rect, point);
}

BOOL DListBox::OnControlRButtonDown(UINT, POINT point) {
    // Same rule as the left button: a press away from the edited row commits it.
    if (m_editing >= 0 && ItemFromPoint(point) != m_editing) {
        CommitEdit();
    }
    return ::PtInRect(&m_rect, point);
}

BOOL DListBox::OnControlRButtonUp(UINT, POINT point) {
    if (!::PtInRect(&m_rect, point)) {
        return FALSE;
    }
    // The selection stays: the pages act on the selected row, and a context menu is no reason
    // for them to show another one (or none).
    SendMessageW(5, static_cast<WPARAM>(ItemFromPoint(point)), 0);
    return TRUE;
}

BOOL DListBox::OnControlScroll(UINT, UINT direction, POINT) {
    // Returns FALSE when scrolling is off or the content fits the control.
    if (!m_enableScroll || m_virtualHeight <= m_rect.bottom - m_rect.top) {
        return FALSE;
    }
    MScroll* bar = GetScrollVertical();
    // Direction 1 scrolls by +10 and any other direction by −10. Only an actual move commits the
    // edit, since the row has moved under the editor, and repaints the list and the bar.
    if (bar->ScrollRow(direction == 1 ? kWheelSteps : -kWheelSteps)) {
        CommitEdit();
        UpdateControl(FALSE, FALSE);
        bar->UpdateControl(TRUE, FALSE);
    }
    // The event counts as handled even when the bar is already at its end.
    return TRUE;
}

void DListBox::RowsChanged() { SetUpdate(FALSE, 0); }

std::pair<int, int> DListBox::RowsInView() const {
    const int offset = GetScrollOffsetY();
    const int height = m_rect.bottom - m_rect.top;
    // Offset 40, height 32 and a 200 px control give first 1 and last (200 + 40) / 32 = 7, capped
    // at count − 1. An empty list gives last −1, so no row is drawn.
    const int first = std::max(offset / m_itemHeight, 0);
    const int last = std::min((height + offset) / m_itemHeight, GetItemCount() - 1);
    return {first, last};
}

void DListBox::DrawStateSlice(HDC dc, const RECT& slice, int state) {
    // Slice 0 gets nothing drawn here, so it keeps what lies beneath the rows.
    if (state != kSliceRows) {
        return;
    }
    const int width = m_rect.right - m_rect.left - m_scrollSize;
    Gdiplus::Graphics graphics(dc);
    // The clip leaves out the scroll bar column.
    graphics.SetClip(Gdiplus::Rect(slice.left, slice.top, width, slice.bottom - slice.top));
    // RowRect works in window coordinates, so the translation moves those rows into the slice's
    // place on the cached surface.
    graphics.TranslateTransform(static_cast<Gdiplus::REAL>(slice.left - m_rect.left),
                                static_cast<Gdiplus::REAL>(slice.top - m_rect.top));
    // Held through RowsInView and DrawRow, so the rows cannot change while they are being drawn.
    std::lock_guard guard(m_itemLock);
    const auto [first, last] = RowsInView();
    for (int i = first; i <= last; ++i) {
        DrawRow(graphics, i, RowRect(i), true);
    }
}

void DListBox::DrawControl(HDC dc, const RECT&) {
    const int offset = GetScrollOffsetY();
    // The cached rows were drawn at a different scroll offset, so they are drawn again.
    if (offset != m_rowsOffset) {
        RowsChanged();
        m_rowsOffset = offset;
    }
    // Copies the plain rows, slice 1 of 2.
    DrawCachedStates(dc, 2, kSliceRows);
    std::lock_guard guard(m_itemLock);
    const auto [first, last] = RowsInView();
    for (int i = first; i <= last; ++i) {
        // Only visible rows get their rect updated. Rows out of view keep the last rect they had.
        m_items[static_cast<size_t>(i)].rect = RowRect(i);
    }
    std::vector<int> raised;
    // Duplicates are dropped, so a row that is both selected and hovered is drawn once.
    for (const int index : {m_selected, m_pointer.GetHoverIndex(), m_editing}) {
        if (index >= first && index <= last &&
            std::find(raised.begin(), raised.end(), index) == raised.end()) {
            raised.push_back(index);
        }
    }
    if (raised.empty()) {
        return;
    }
    const RECT area = {m_rect.left, m_rect.top, m_rect.right - m_scrollSize, m_rect.bottom};
    // SaveDC and RestoreDC keep the row clip from affecting drawing that comes after this control.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    {
        Gdiplus::Graphics graphics(dc);
        for (const int index : raised) {
            const RECT row = RowRect(index);
            // The background is copied over the plain row before the raised row is drawn. If that
            // copy fails, the row is skipped.
            if (DrawCachedSlicePart(dc, kSliceBackground, row)) {
                DrawRow(graphics, index, row, false);
            }
        }
    }
    RestoreDC(dc, saved);
}

// A plain row is drawn as neither selected nor hovered nor edited.
void DListBox::DrawRow(Gdiplus::Graphics& graphics, int index, const RECT& row, bool plain) {
    const DListItem& item = m_items[static_cast<size_t>(index)];
    const RECT fill = {row.left + 1, row.top, row.right, row.bottom};
    // Selection wins over hover. A fill of 0 means no fill is drawn.
    const DWORD fillColor = plain                                ? 0
                            : index == m_selected                ? m_selectColor
                            : index == m_pointer.GetHoverIndex() ? m_hoverColor
                                                                 : 0;
    if (fillColor != 0) {
        Gdiplus::SolidBrush brush{Gdiplus::Color(fillColor)};
        graphics.FillRectangle(&brush, static_cast<INT>(fill.left), static_cast<INT>(fill.top),
                               static_cast<INT>(fill.right - fill.left),
                               static_cast<INT>(fill.bottom - fill.top));
    }
    if (m_image && m_image->image) {
        // The icon is centred in the 50 px indent. A 32 px frame sits 9 px from the row's left.
        const int x = row.left + (kTextIndent - m_frameWidth) / 2;
        const int y = row.top + (m_itemHeight - m_frameHeight) / 2;
        const bool selected = !plain && index == m_selected;
        bd::DrawFrameAt(graphics, m_image->image, m_frameWidth, m_frameHeight,
                        bd::FrameFor(selected ? 1 : 0, m_frameCount), x, y);
    }
    const int textLeft = row.left + kTextIndent;
    // For the edited row only the editor frame is drawn, with no text, since the editor shows the
    // name.
    if (!plain && index == m_editing) {
        if (m_editImage && m_editImage->image) {
            RECT frame = EditorRect(row);
            // The frame runs from 3 px left of the text to 6 px before the row's end, and is 3 px
            // taller than the editor box above and below.
            frame.left = textLeft - 3;
            frame.right = row.right - 6;
            InflateRect(&frame, 0, 3);
            bd::DrawStripFrame(graphics, m_editImage->image, m_editImage->frameWidth,
                               m_editImage->frameHeight, 1, frame, kEditCorner);
        }
        return;
    }
    const RECT box = {textLeft, row.top, row.right, row.bottom};
    bd::DrawLine(graphics, item.text, GetTextDrawFont(), box, m_textColor, 0, 4, m_renderingHint);
}

DWORD DListBox::GetAccessibleRole() { return ROLE_SYSTEM_LIST; }

// The selected row's name, or empty when nothing is selected.
std::wstring DListBox::GetAccessibleValue() { return GetAccessibleItemName(m_selected); }

int DListBox::GetAccessibleItemCount() { return GetItemCount(); }

std::wstring DListBox::GetAccessibleItemName(int index) {
    const wchar_t* text = GetItemText(index);
    return text ? text : L"";
}

RECT DListBox::GetAccessibleItemRect(int index) { return GetItemRect(index); }

DWORD DListBox::GetAccessibleItemState(int index) {
    return AccessibleItemState(index, m_selected, m_pointer.GetHoverIndex(), GetItemRect(index),
                               m_rect);
}

} // namespace OrvixUI
