/*
 * Implements a grid of colour cells that the user picks from with the mouse. m_colors holds the
 * presets as COLORREF values, m_selected is the highlighted cell or −1, and m_color is the colour
 * reported, which SetSelectColor can leave matching no preset. Cell positions come from GetColumns
 * and GetCellRect, both derived from the current width. The ItemTracker in m_pointer maps points
 * to cells through CellFromPoint to keep hover and press state, and a release it reports on a cell
 * selects that cell and sends code 27 with its colour.
 */
#include "toolkit/controls/CColorSelect.h"

#include "toolkit/controls/AccessibleItemState.h"
#include "toolkit/controls/ColorMath.h"
#include "toolkit/core/MRender.h"

#include <algorithm>

namespace OrvixUI {

namespace {

// Default presets, copied into m_colors by the constructor until SetColors replaces them.
const COLORREF kPresets[] = {
    0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF80, 0x00FF00, 0x80FF00, 0xFFFF00, 0xFF8000,
    0xFF0000, 0xFF0080, 0xFF00FF, 0x8000FF, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x000000,
};
// ARGB ring colours, painted over the whole cell before the swatch is drawn inset inside them.
constexpr DWORD kSelectedRing = 0xFFFFFFFF;
constexpr DWORD kHoverRing = 0xFF808080;

} // namespace

CColorSelect::CColorSelect(MObject* parent, UINT id, const RECT& rect, BOOL visible)
    : MPanel(parent, id, rect, visible, TRUE), m_colors(std::begin(kPresets), std::end(kPresets)),
      m_pointer([this](POINT point) { return CellFromPoint(point); }) {}

COLORREF CColorSelect::GetSelectColor() const { return m_color; }

void CColorSelect::SetSelectColor(COLORREF color) {
    // Masking keeps only the RGB bytes, so 0x01FF0000 becomes 0xFF0000 and matches preset 8 in the
    // default table.
    m_color = color & 0xFFFFFF;
    auto found = std::find(m_colors.begin(), m_colors.end(), m_color);
    // std::find stops at the first match, so duplicate presets always select the lowest index.
    m_selected = found == m_colors.end() ? -1 : static_cast<int>(found - m_colors.begin());
    UpdateControl(FALSE, FALSE);
}

BOOL CColorSelect::SetColorIndex(int index) {
    // −1 is accepted and clears the selection, but m_color keeps its value, so GetSelectColor
    // still returns the last colour.
    if (index < -1 || index >= GetColorCount()) {
        return FALSE;
    }
    m_selected = index;
    if (index >= 0) {
        m_color = m_colors[static_cast<size_t>(index)];
    }
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

int CColorSelect::GetColorIndex() const { return m_selected; }

void CColorSelect::SetColors(const COLORREF* colors, int count) {
    // A negative count is treated as zero; otherwise colors must hold at least count values.
    m_colors.assign(colors, colors + std::max(count, 0));
    // Old indexes may now be out of range, so the selection and the tracker's hover and press
    // state are dropped.
    m_selected = -1;
    m_pointer.Reset();
    UpdateControl(FALSE, FALSE);
}

int CColorSelect::GetColorCount() const { return static_cast<int>(m_colors.size()); }

int CColorSelect::GetColumns() const {
    const int width = m_rect.right - m_rect.left;
    // Adding one gap counts the last cell, which needs none after it: a width of 90 gives (90 + 6)
    // / 28 = 3 columns. At least 1, so GetCellRect never divides by zero.
    return std::max(1, (width + kGap) / (kCell + kGap));
}

RECT CColorSelect::GetCellRect(int index) const {
    const int columns = GetColumns();
    const int left = m_rect.left + (index % columns) * (kCell + kGap);
    const int top = m_rect.top + (index / columns) * (kCell + kGap);
    return RECT{left, top, left + kCell, top + kCell};
}

int CColorSelect::CellFromPoint(POINT point) const {
    for (int i = 0; i < GetColorCount(); ++i) {
        const RECT cell = GetCellRect(i);
        // Rows past the panel's height still get cells, so a point must also lie inside m_rect to
        // hit one.
        if (::PtInRect(&cell, point) && ::PtInRect(&m_rect, point)) {
            return i;
        }
    }
    return -1;
}

BOOL CColorSelect::OnControlMouseMove(UINT, POINT point) {
    if (m_pointer.OnMouseMove(point)) {
        UpdateControl(FALSE, FALSE);
    }
    // Reports whether the pointer is over the panel at all, hit cell or not.
    return ::PtInRect(&m_rect, point);
}

BOOL CColorSelect::OnControlLButtonDown(UINT, POINT point) {
    return m_pointer.OnButtonDown(point) >= 0;
}

BOOL CColorSelect::OnControlLButtonUp(UINT, POINT point) {
    const int clicked = m_pointer.OnButtonUp(point);
    if (clicked < 0) {
        return FALSE;
    }
    SetColorIndex(clicked);
    // SetColorIndex has just copied the preset into m_color, so the clicked colour is what is
    // sent.
    SendMessageW(27, 0, static_cast<LPARAM>(m_color));
    return TRUE;
}

void CColorSelect::DrawControl(HDC dc, const RECT&) {
    const int saved = SaveDC(dc);
    // Clipping keeps rows that overflow the panel from painting outside it.
    IntersectClipRect(dc, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    for (int i = 0; i < GetColorCount(); ++i) {
        RECT cell = GetCellRect(i);
        if (i == m_selected || i == m_pointer.GetHoverIndex()) {
            MRender::DrawColor(dc, cell, i == m_selected ? kSelectedRing : kHoverRing);
            // Shrinking by 2 leaves a 2-pixel ring of the selection or hover colour around the
            // swatch.
            InflateRect(&cell, -2, -2);
        }
        MRender::DrawColor(
            dc, cell, m_enabled ? ColorRefToArgb(m_colors[static_cast<size_t>(i)]) : 0xFF555A66);
    }
    RestoreDC(dc, saved);
}

DWORD CColorSelect::GetAccessibleRole() { return ROLE_SYSTEM_LIST; }

std::wstring CColorSelect::GetAccessibleValue() { return ColorRefToText(m_color); }

int CColorSelect::GetAccessibleItemCount() { return GetColorCount(); }

std::wstring CColorSelect::GetAccessibleItemName(int index) {
    return index >= 0 && index < GetColorCount()
               ? ColorRefToText(m_colors[static_cast<size_t>(index)])
               : std::wstring();
}

// No range check: GetCellRect places any index, even one past the presets.
RECT CColorSelect::GetAccessibleItemRect(int index) { return GetCellRect(index); }

DWORD CColorSelect::GetAccessibleItemState(int index) {
    return AccessibleItemState(index, m_selected, m_pointer.GetHoverIndex(), GetCellRect(index),
                               m_rect);
}

} // namespace OrvixUI
