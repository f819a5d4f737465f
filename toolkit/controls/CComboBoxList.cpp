/*
 * Implements the scrollable rows of a combo box drop-down. Rows live in m_items; RowRect puts row
 * i at kMargin + i × kRowHeight below the top, shifted up by the vertical scroll offset, and
 * ItemFromPoint inverts that mapping for the ItemTracker in m_pointer. m_current is the
 * highlighted row, moved by SetCurSel and the arrow keys, while Choose is the only path that sends
 * code 2. UpdateVirtualHeight must run whenever the item count or the size changes, because
 * ScrollIntoView turns pixel offsets into scroll bar positions using m_virtualHeight.
 */
#include "toolkit/controls/CComboBoxList.h"

#include "toolkit/controls/AccessibleItemState.h"
#include "toolkit/controls/MScroll.h"
#include "toolkit/core/ImageCache.h"
#include "toolkit/core/MRender.h"
#include "toolkit/core/PaintManager.h"

#include <algorithm>

namespace OrvixUI {

namespace {

// ARGB with partial alpha; the current row uses twice the alpha of the hovered one.
constexpr DWORD kHoverColor = 0x4000B4FF;
constexpr DWORD kCurrentColor = 0x8000B4FF;
constexpr int kMarkSize = 14;
constexpr int kTextIndent = 10;

} // namespace

CComboBoxList::CComboBoxList(MObject* parent, UINT id, const RECT& rect, BOOL visible)
    : MPanel(parent, id, rect, visible, TRUE),
      m_pointer([this](POINT point) { return ItemFromPoint(point); }) {
    // A tab stop lets the list take keyboard focus, which OnControlKeyDown relies on.
    m_tabStop = TRUE;
}

int CComboBoxList::ListHeightFor(int count) {
    // Eight items give 5 × 30 + 12 = 162 pixels, no items give 12, and a negative count clamps to
    // 0.
    return std::clamp(count, 0, kMaxRows) * kRowHeight + 2 * kMargin;
}

int CComboBoxList::AddItem(const wchar_t* text, long data, const wchar_t* icon, DWORD color) {
    ComboBoxItem item;
    item.text = text ? text : L"";
    item.icon = icon ? icon : L"";
    item.color = color;
    item.data = data;
    m_items.push_back(item);
    // Keeps the scroll range in step with the new row; no repaint is requested here.
    UpdateVirtualHeight();
    return static_cast<int>(m_items.size()) - 1;
}

int CComboBoxList::GetListHeight() const { return ListHeightFor(GetItemCount()); }

void CComboBoxList::DelAllItems() {
    m_items.clear();
    m_current = -1;
    m_pointer.Reset();
    UpdateVirtualHeight();
    UpdateControl(TRUE, FALSE);
}

int CComboBoxList::GetItemCount() const { return static_cast<int>(m_items.size()); }

const ComboBoxItem* CComboBoxList::GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? &m_items[static_cast<size_t>(index)] : nullptr;
}

void CComboBoxList::SetCurSel(int index) {
    // An index out of range clears the selection instead of failing.
    m_current = index >= 0 && index < GetItemCount() ? index : -1;
    ScrollIntoView(m_current);
    UpdateControl(TRUE, FALSE);
}

int CComboBoxList::GetCurSel() const { return m_current; }
int CComboBoxList::GetHoverIndex() const { return m_pointer.GetHoverIndex(); }

void CComboBoxList::UpdateVirtualHeight() {
    const int content = GetItemCount() * kRowHeight + 2 * kMargin;
    const int height = m_rect.bottom - m_rect.top;
    // Zero means no scrolling. Four rows need 4 × 30 + 12 = 132 pixels and fit a 162-pixel list;
    // eight need 252 and scroll.
    MPanel::SetVirtualHeight(content > height ? content : 0);
}

void CComboBoxList::SetControlRect(const RECT& rect) {
    MPanel::SetControlRect(rect);
    UpdateVirtualHeight();
}

RECT CComboBoxList::RowRect(int index) const {
    const int top = m_rect.top + kMargin + index * kRowHeight - GetScrollOffsetY();
    // The right edge leaves m_scrollSize pixels free beside the rows.
    return RECT{m_rect.left + kMargin, top, m_rect.right - kMargin - m_scrollSize,
                top + kRowHeight};
}

int CComboBoxList::ItemFromPoint(POINT point) const {
    if (m_items.empty() || !::PtInRect(&m_rect, point)) {
        return -1;
    }
    // Converts to content space: top 100, offset 30 and y 140 give 140 − 100 − 6 + 30 = 64, which
    // is row 2.
    const int y = point.y - m_rect.top - kMargin + GetScrollOffsetY();
    // Points in the top margin give −1; points below the last row fail the count check instead.
    if (y < 0) {
        return -1;
    }
    const int index = y / kRowHeight;
    return index < GetItemCount() ? index : -1;
}

void CComboBoxList::ScrollIntoView(int index) {
    const int height = m_rect.bottom - m_rect.top;
    const int scrollable = m_virtualHeight - height;
    // Without a virtual height, scrollable is negative and nothing moves.
    if (index < 0 || scrollable <= 0) {
        return;
    }
    const int offset = GetScrollOffsetY();
    const int top = kMargin + index * kRowHeight;
    int wanted = offset;
    // A row above the view is brought to the top margin; one below it is brought up to the bottom
    // margin.
    if (top < offset + kMargin) {
        wanted = top - kMargin;
    } else if (top + kRowHeight > offset + height - kMargin) {
        wanted = top + kRowHeight + kMargin - height;
    }
    wanted = std::clamp(wanted, 0, scrollable);
    if (wanted != offset) {
        MScroll* bar = GetScrollVertical();
        // Round up so that the offset derived back from the position reaches the row.
        const long long range = bar->GetScrollMaxRange();
        // With scrollable 90, range 100 and wanted 30 this gives (3000 + 89) / 90 = 34 instead of
        // 33.
        bar->SetScrollCurrentPos(static_cast<int>((wanted * range + scrollable - 1) / scrollable));
        bar->UpdateControl(TRUE, FALSE);
    }
}

void CComboBoxList::Choose(int index) {
    // An invalid index sends nothing.
    if (index < 0 || index >= GetItemCount()) {
        return;
    }
    m_current = index;
    UpdateControl(TRUE, FALSE);
    SendMessageW(2, static_cast<WPARAM>(index), 0);
}

BOOL CComboBoxList::OnControlMouseMove(UINT, POINT point) {
    if (m_pointer.OnMouseMove(point)) {
        UpdateControl(TRUE, FALSE);
    }
    return ::PtInRect(&m_rect, point);
}

BOOL CComboBoxList::OnControlLButtonDown(UINT, POINT point) {
    return m_pointer.OnButtonDown(point) >= 0;
}

BOOL CComboBoxList::OnControlLButtonUp(UINT, POINT point) {
    const int clicked = m_pointer.OnButtonUp(point);
    if (clicked < 0) {
        return FALSE;
    }
    Choose(clicked);
    return TRUE;
}

BOOL CComboBoxList::OnControlKeyDown(UINT vk, UINT repeat, UINT modifiers) {
    const int count = GetItemCount();
    // An empty list passes every key to the base panel.
    if (count == 0) {
        return MPanel::OnControlKeyDown(vk, repeat, modifiers);
    }
    int next = m_current;
    switch (vk) {
    case VK_UP:
        // With no current row, Up starts at the last row and Down at the first; both stop at the
        // ends without wrapping.
        next = m_current < 0 ? count - 1 : std::max(m_current - 1, 0);
        break;
    case VK_DOWN:
        next = m_current < 0 ? 0 : std::min(m_current + 1, count - 1);
        break;
    case VK_HOME:
        next = 0;
        break;
    case VK_END:
        next = count - 1;
        break;
    case VK_RETURN:
    case VK_SPACE:
        if (m_current < 0) {
            // FALSE leaves Enter or Space unhandled, so the base panel or parent can use it.
            return FALSE;
        }
        Choose(m_current);
        return TRUE;
    default:
        return MPanel::OnControlKeyDown(vk, repeat, modifiers);
    }
    // An unchanged row skips the scroll and repaint, yet the key still counts as handled.
    if (next != m_current) {
        m_current = next;
        ScrollIntoView(next);
        UpdateControl(TRUE, FALSE);
    }
    return TRUE;
}

void CComboBoxList::DrawControl(HDC dc, const RECT&) {
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    {
        Gdiplus::Graphics graphics(dc);
        for (int i = 0; i < GetItemCount(); ++i) {
            ComboBoxItem& item = m_items[static_cast<size_t>(i)];
            // Stored each paint so the item's rect follows scrolling.
            item.rect = RowRect(i);
            RECT visible;
            // Rows scrolled wholly out of the panel are skipped.
            if (!IntersectRect(&visible, &item.rect, &m_rect)) {
                continue;
            }
            if (i == m_current) {
                MRender::DrawColor(dc, item.rect, kCurrentColor);
            } else if (i == m_pointer.GetHoverIndex()) {
                MRender::DrawColor(dc, item.rect, kHoverColor);
            }
            int textLeft = item.rect.left + kTextIndent;
            const int middle = (item.rect.top + item.rect.bottom) / 2;
            if (!item.icon.empty() && m_manager) {
                if (ImgResInfo* icon = m_manager->AddImgResInfo(item.icon.c_str(), 1)) {
                    // 30 − 10 gives a 20-pixel square icon centred on the row; the text then
                    // starts 26 pixels further right.
                    const int size = kRowHeight - 10;
                    graphics.DrawImage(icon->image, textLeft, middle - size / 2, size, size);
                    textLeft += size + 6;
                }
            }
            // Only the alpha byte decides: any non-zero alpha draws the mark, whatever the RGB.
            if ((item.color >> 24) != 0) {
                RECT mark = {textLeft, middle - kMarkSize / 2, textLeft + kMarkSize,
                             middle + kMarkSize / 2};
                MRender::DrawColor(dc, mark, item.color);
                textLeft += kMarkSize + 6;
            }
            Gdiplus::StringFormat format;
            format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
            format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
            format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
            graphics.SetTextRenderingHint(static_cast<Gdiplus::TextRenderingHint>(m_renderingHint));
            // Disabled text is drawn grey whatever m_textColor is.
            Gdiplus::SolidBrush brush{Gdiplus::Color(m_enabled ? m_textColor : 0xFF808080)};
            graphics.DrawString(
                item.text.c_str(), -1, GetTextDrawFont(),
                Gdiplus::RectF(static_cast<Gdiplus::REAL>(textLeft),
                               static_cast<Gdiplus::REAL>(item.rect.top),
                               static_cast<Gdiplus::REAL>(item.rect.right - textLeft),
                               static_cast<Gdiplus::REAL>(kRowHeight)),
                &format, &brush);
        }
    }
    RestoreDC(dc, saved);
}

DWORD CComboBoxList::GetAccessibleRole() { return ROLE_SYSTEM_LIST; }

int CComboBoxList::GetAccessibleItemCount() { return GetItemCount(); }

std::wstring CComboBoxList::GetAccessibleItemName(int index) {
    const ComboBoxItem* item = GetItem(index);
    return item ? item->text : std::wstring();
}

// A row scrolled out of view still gets its rect; AccessibleItemState compares it with m_rect.
RECT CComboBoxList::GetAccessibleItemRect(int index) { return RowRect(index); }

DWORD CComboBoxList::GetAccessibleItemState(int index) {
    return AccessibleItemState(index, m_current, m_pointer.GetHoverIndex(), RowRect(index), m_rect);
}

} // namespace OrvixUI
