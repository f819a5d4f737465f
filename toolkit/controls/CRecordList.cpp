/*
 * A scrolling list of recorded key events drawn as three columns: the text, a key-down or key-up
 * label, and the delay. Rows have a fixed height; row i starts i row heights below the top, minus
 * the scroll offset. m_items is guarded by m_itemLock, which is taken again by GetItemCount inside
 * locked sections, so it must allow the same thread to lock it twice. m_pointer tracks hover and
 * presses using RowFromPoint. Clicking a delay cell opens m_edit over it; the editor is committed
 * (parsed into the delay, sending code 29) on focus loss, scrolling, scroll-bar messages or a
 * click on another row.
 */
#include "toolkit/controls/CRecordList.h"

#include "toolkit/controls/AccessibleItemState.h"
#include "toolkit/controls/MScroll.h"
#include "toolkit/core/MRender.h"
#include "toolkit/core/PaintManager.h"

#include <oleacc.h>

#include <algorithm>
#include <utility>

namespace OrvixUI {

namespace {

// Codes sent to the parent: press and right-click carry the row in wParam, delay-changed carries
// it in lParam.
constexpr UINT kCodePress = 1;
constexpr UINT kCodeRightClick = 5;
constexpr UINT kCodeDelayChanged = 29;

// Text for the type column; any other type shows blank.
const wchar_t* TypeLabel(int type) {
    switch (type) {
    case RecordItem::kKeyDown:
        return L"Key Down";
    case RecordItem::kKeyUp:
        return L"Key Up";
    default:
        return L"";
    }
}

} // namespace

CRecordList::CRecordList(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled)
    : MPanel(parent, id, rect, visible, enabled),
      m_pointer([this](POINT point) { return RowFromPoint(point); }),
      m_edit([this] { CommitEdit(true); }) {
    m_hAlign = 1;
}

CRecordList::~CRecordList() = default;

// The list area excludes the scroll-bar strip of width m_scrollSize.
int CRecordList::ListWidth() const { return m_rect.right - m_rect.left - m_scrollSize; }

// E.g. row height 20 and scroll offset 30 put row 3 at 30 pixels below the control's top.
int CRecordList::RowTop(int index) const {
    return m_rect.top + index * m_rowHeight - GetScrollOffsetY();
}

// The bar shows only while the rows do not fit; its range is the rows' full height.
void CRecordList::UpdateScrollBar(bool toEnd) {
    // The position is read first so it can be restored after the range changes. Content that fits
    // sets a virtual height of 0; e.g. 10 rows of 20 in a 150-tall control set 200.
    const int position = m_vScroll->GetScrollCurrentPos();
    const int content = GetItemCount() * m_rowHeight;
    SetVirtualHeight(content > m_rect.bottom - m_rect.top ? content : 0);
    if (toEnd) {
        // AddString asks for the end so the newest record is visible.
        m_vScroll->SetScrollFinalPos();
    } else {
        m_vScroll->SetScrollCurrentPos(position);
    }
}

void CRecordList::SetControlRect(const RECT& rect) {
    MPanel::SetControlRect(rect);
    UpdateScrollBar(false);
}

// The item is appended under the lock; the scroll range and redraw are updated after it is
// released. Returns the new row's index.
int CRecordList::AddString(const wchar_t* text, int type, int code, int delay) {
    int index = 0;
    {
        std::lock_guard guard(m_itemLock);
        auto item = std::make_unique<RecordItem>();
        item->text = text ? text : L"";
        item->type = type;
        item->code = code;
        item->delay = delay;
        m_items.push_back(std::move(item));
        index = GetItemCount() - 1;
    }
    UpdateScrollBar(true);
    UpdateControl(TRUE, FALSE);
    return index;
}

// Changes the delay of the last record only; an empty list returns false and draws nothing.
bool CRecordList::UpdateDelayTime(int delay) {
    {
        std::lock_guard guard(m_itemLock);
        if (m_items.empty()) {
            return false;
        }
        m_items.back()->delay = delay;
    }
    UpdateControl(TRUE, FALSE);
    return true;
}

int CRecordList::GetItemCount() {
    std::lock_guard guard(m_itemLock);
    return static_cast<int>(m_items.size());
}

int CRecordList::GetCurSel() const { return m_selected; }

int CRecordList::SetCurSel(int index) {
    // -1 clears the selection; other out-of-range values return 0 and leave it unchanged.
    if (index < -1 || index >= GetItemCount()) {
        return 0;
    }
    if (index != m_selected) {
        m_selected = index;
        UpdateControl(TRUE, FALSE);
    }
    return 1;
}

int CRecordList::DeleteItem(int index) {
    {
        std::lock_guard guard(m_itemLock);
        if (index < 0 || index >= GetItemCount()) {
            return 0;
        }
        // An open editor is dropped without saving, because the rows after the erased one move up;
        // hover and selection are cleared as well.
        CancelEdit();
        m_items.erase(m_items.begin() + index);
        m_pointer.Reset();
        m_selected = -1;
    }
    UpdateScrollBar(false);
    UpdateControl(TRUE, FALSE);
    return 1;
}

int CRecordList::DeleteAllItems() {
    {
        std::lock_guard guard(m_itemLock);
        CancelEdit();
        m_items.clear();
        m_pointer.Reset();
        m_selected = -1;
    }
    UpdateScrollBar(false);
    UpdateControl(TRUE, FALSE);
    return 1;
}

void CRecordList::SwapItem(int a, int b) {
    std::lock_guard guard(m_itemLock);
    const int count = GetItemCount();
    // Equal or out-of-range indices do nothing. No redraw follows, since the row count is
    // unchanged.
    if (a == b || a < 0 || b < 0 || a >= count || b >= count) {
        return;
    }
    // An open editor would otherwise stay attached to a row that now holds the other record.
    CancelEdit();
    std::swap(m_items[static_cast<size_t>(a)], m_items[static_cast<size_t>(b)]);
}

// The pointers stay owned by m_items and are valid only until their item is erased.
std::vector<RecordItem*> CRecordList::GetRecordItems() {
    std::lock_guard guard(m_itemLock);
    std::vector<RecordItem*> items;
    for (const auto& item : m_items) {
        items.push_back(item.get());
    }
    return items;
}

void CRecordList::SetItemHeight(int height) {
    // Non-positive heights are ignored, which keeps the divisions in RowFromPoint and DrawControl
    // away from zero.
    if (height > 0) {
        m_rowHeight = height;
        UpdateScrollBar(false);
    }
}

int CRecordList::GetItemHeight() const { return m_rowHeight; }
void CRecordList::SetImageList(MImageList* images) { m_images = images; }
void CRecordList::SetHoverColor(DWORD argb) { m_hoverColor = argb; }
void CRecordList::SetSelectedColor(DWORD argb) { m_selectedColor = argb; }
void CRecordList::SetEditEnable(BOOL enable) { m_editEnable = enable; }
int CRecordList::GetHoverRow() const { return m_pointer.GetHoverIndex(); }
int CRecordList::GetEditRow() const { return m_editRow; }
HWND CRecordList::GetEditWnd() const { return m_edit.GetHwnd(); }

int CRecordList::RowFromPoint(POINT point) {
    // Points outside the control or over the scroll-bar strip hit no row.
    if (!::PtInRect(&m_rect, point) || point.x >= m_rect.left + ListWidth()) {
        return -1;
    }
    // E.g. top 100, y 145, offset 30, height 20: (45 + 30) / 20 = row 3, valid only below the item
    // count.
    const int row = (point.y - m_rect.top + GetScrollOffsetY()) / m_rowHeight;
    return row < GetItemCount() ? row : -1;
}

int CRecordList::ColumnFromPoint(POINT point) const {
    // Columns come from the kColumnLeft and kColumnWidth tables, measured from the control's left
    // edge; gaps return -1.
    const int x = point.x - m_rect.left;
    for (int column = 0; column < 3; ++column) {
        if (x >= kColumnLeft[column] && x < kColumnLeft[column] + kColumnWidth[column]) {
            return column;
        }
    }
    return -1;
}

void CRecordList::ShowEdit() {
    std::lock_guard guard(m_itemLock);
    if (!m_editEnable || !m_enabled || m_selected < 0 || m_selected >= GetItemCount() ||
        !m_manager || !m_manager->GetPaintWnd()) {
        return;
    }
    // An editor open on another row is committed before moving to the selected one.
    if (m_editRow >= 0 && m_editRow != m_selected) {
        CommitEdit(true);
    }
    const int left = m_rect.left + kColumnLeft[kDelayColumn];
    // The editor is centred on the row; e.g. row height 24 and font size 12 give a top 3 pixels
    // below the row, 15 pixels tall.
    const int top = RowTop(m_selected) + (m_rowHeight - m_fontSize) / 2 - 3;
    RECT place = {left, top, left + kColumnWidth[kDelayColumn], top + m_fontSize + 3};
    // On a layered window the editor is placed in screen coordinates, so the client origin is
    // added.
    const bool popup = m_manager->IsLayered() != FALSE;
    if (popup) {
        POINT origin = {0, 0};
        ClientToScreen(m_manager->GetPaintWnd(), &origin);
        OffsetRect(&place, origin.x, origin.y);
    }
    m_editRow = m_selected;
    const int delay = m_items[static_cast<size_t>(m_selected)]->delay;
    // If opening fails, no row counts as being edited, so nothing is committed later.
    if (!m_edit.Open(m_manager->GetPaintWnd(), popup, place, GetGDIFont(), m_hAlign == 1, delay)) {
        m_editRow = -1;
    }
}

void CRecordList::CommitEdit(bool force) {
    std::lock_guard guard(m_itemLock);
    // Without force, the editor on the selected row stays open; this lets a click on another
    // column of that row keep it.
    if (m_editRow < 0 || (!force && m_editRow == m_selected)) {
        return;
    }
    // The row is cleared before the editor is read and hidden, so any commit reached meanwhile
    // returns at the first check.
    const int row = std::exchange(m_editRow, -1);
    const std::wstring text = m_edit.GetText();
    m_edit.Hide();
    int delay = 0;
    // A vanished row or text that does not parse drops the edit and leaves the delay unchanged.
    if (row >= GetItemCount() || !ParseDelayText(text, delay)) {
        return;
    }
    RecordItem& item = *m_items[static_cast<size_t>(row)];
    // Code 29 and the redraw happen only when the value really changes.
    if (delay != item.delay) {
        item.delay = delay;
        SendMessageW(kCodeDelayChanged, 0, static_cast<LPARAM>(row));
        UpdateControl(TRUE, FALSE);
    }
}

// Hides without parsing; callers use this when the rows are about to change.
void CRecordList::CancelEdit() {
    m_editRow = -1;
    m_edit.Hide();
}

void CRecordList::SetControlFocus(BOOL focus) {
    MPanel::SetControlFocus(focus);
    if (!focus) {
        // Losing focus saves the open edit.
        CommitEdit(true);
        UpdateControl(TRUE, FALSE);
    }
}

// The bar moving under an open editor would leave it over another row.
long CRecordList::OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) {
    if (IsScrollBarID(id)) {
        CommitEdit(true);
    }
    return MPanel::OnBaseMessage(id, code, wParam, lParam);
}

BOOL CRecordList::OnControlMouseMove(UINT, POINT point) {
    // An empty list tracks no hover.
    if (GetItemCount() == 0) {
        return FALSE;
    }
    if (m_pointer.OnMouseMove(point)) {
        UpdateControl(TRUE, FALSE);
    }
    return ::PtInRect(&m_rect, point);
}

BOOL CRecordList::OnControlLButtonDown(UINT, POINT point) {
    if (!::PtInRect(&m_rect, point)) {
        return FALSE;
    }
    // The selection is set before ShowEdit, which reads m_selected.
    const int row = m_pointer.OnButtonDown(point);
    const bool changed = row != m_selected;
    m_selected = row;
    // A click on a delay cell opens the editor there; any other click commits only if a different
    // row is being edited.
    if (row >= 0 && ColumnFromPoint(point) == kDelayColumn) {
        ShowEdit();
    } else {
        CommitEdit(false);
    }
    // Code 1 is sent even for a click below the rows, with -1 as the row.
    SendMessageW(kCodePress, static_cast<WPARAM>(row), 0);
    if (changed) {
        UpdateControl(TRUE, FALSE);
    }
    return TRUE;
}

BOOL CRecordList::OnControlRButtonUp(UINT, POINT point) {
    // A right click outside the rows clears the selection and sends nothing.
    const int row = RowFromPoint(point);
    const bool changed = row != m_selected;
    m_selected = row;
    if (row >= 0) {
        SendMessageW(kCodeRightClick, static_cast<WPARAM>(row), 0);
    }
    if (changed) {
        UpdateControl(TRUE, FALSE);
    }
    return row >= 0;
}

BOOL CRecordList::OnControlScroll(UINT, UINT direction, POINT) {
    // With nothing to scroll, the wheel is not claimed.
    if (GetItemCount() * m_rowHeight <= m_rect.bottom - m_rect.top) {
        return FALSE;
    }
    // Direction 1 moves by +kWheelSteps and any other direction by -kWheelSteps. An open editor is
    // committed, since it would otherwise sit over a row that has moved.
    if (m_vScroll->ScrollRow(direction == 1 ? kWheelSteps : -kWheelSteps)) {
        CommitEdit(true);
        UpdateControl(TRUE, FALSE);
        m_vScroll->UpdateControl(TRUE, FALSE);
    }
    return TRUE;
}

void CRecordList::DrawCell(Gdiplus::Graphics& graphics, const std::wstring& text, int column,
                           int top, Gdiplus::Brush& brush) {
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    const Gdiplus::RectF box(static_cast<Gdiplus::REAL>(m_rect.left + kColumnLeft[column]),
                             static_cast<Gdiplus::REAL>(top),
                             static_cast<Gdiplus::REAL>(kColumnWidth[column]),
                             static_cast<Gdiplus::REAL>(m_rowHeight));
    graphics.DrawString(text.c_str(), -1, GetTextDrawFont(), box, &format, &brush);
}

void CRecordList::DrawRow(Gdiplus::Graphics& graphics, RecordItem& item, int index) {
    const int top = RowTop(index);
    // The row's rect is stored relative to the control, with x starting at 0.
    item.rect = RECT{0, top - m_rect.top, ListWidth(), top - m_rect.top + m_rowHeight};
    const bool selected = index == m_selected;
    // The selected colour wins over the hover colour when both apply.
    if (selected || index == m_pointer.GetHoverIndex()) {
        Gdiplus::Pen pen{Gdiplus::Color(selected ? m_selectedColor : m_hoverColor)};
        graphics.DrawRectangle(&pen, m_rect.left, top, ListWidth() - 2, m_rowHeight - 1);
    }
    Gdiplus::SolidBrush brush{Gdiplus::Color(m_textColor)};
    DrawCell(graphics, item.text, 0, top, brush);
    DrawCell(graphics, TypeLabel(item.type), 1, top, brush);
    DrawCell(graphics, std::to_wstring(item.delay), kDelayColumn, top, brush);
}

void CRecordList::DrawControl(HDC dc, const RECT&) {
    const int saved = SaveDC(dc);
    // Clipping keeps rows off the scroll-bar strip.
    IntersectClipRect(dc, m_rect.left, m_rect.top, m_rect.left + ListWidth(), m_rect.bottom);
    {
        Gdiplus::Graphics graphics(dc);
        graphics.SetTextRenderingHint(static_cast<Gdiplus::TextRenderingHint>(m_renderingHint));
        std::lock_guard guard(m_itemLock);
        const int offset = GetScrollOffsetY();
        const int count = GetItemCount();
        // Only visible rows are drawn; e.g. offset 30, row height 20 and height 150 give rows 1 to
        // 9, capped at the last item.
        const int first = std::max(offset / m_rowHeight, 0);
        const int height = static_cast<int>(m_rect.bottom - m_rect.top);
        const int last = std::min((height + offset) / m_rowHeight, count - 1);
        for (int i = first; i <= last; ++i) {
            DrawRow(graphics, *m_items[static_cast<size_t>(i)], i);
        }
    }
    RestoreDC(dc, saved);
}

DWORD CRecordList::GetAccessibleRole() { return ROLE_SYSTEM_LIST; }

int CRecordList::GetAccessibleItemCount() { return GetItemCount(); }

std::wstring CRecordList::GetAccessibleItemName(int index) {
    std::lock_guard guard(m_itemLock);
    if (index < 0 || index >= static_cast<int>(m_items.size())) {
        return {};
    }
    const RecordItem& item = *m_items[static_cast<size_t>(index)];
    const std::wstring type = TypeLabel(item.type);
    // E.g. "A Key Down 50"; a blank type label is left out with its space.
    return item.text + L" " + (type.empty() ? std::wstring() : type + L" ") +
           std::to_wstring(item.delay);
}

RECT CRecordList::GetAccessibleItemRect(int index) {
    // The rect is in window coordinates, so scrolled-out rows lie outside the control's rect.
    const int top = RowTop(index);
    return RECT{m_rect.left, top, m_rect.left + ListWidth(), top + m_rowHeight};
}

DWORD CRecordList::GetAccessibleItemState(int index) {
    // Combines selection, hover and whether the row's rect lies within the control.
    return AccessibleItemState(index, m_selected, m_pointer.GetHoverIndex(),
                               GetAccessibleItemRect(index), m_rect);
}

} // namespace OrvixUI
