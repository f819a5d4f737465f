/*
 * Colour combo drawn in two steps: the inherited combo frame for the state, then a bordered colour
 * box in the content rectangle. Each setter redraws only when its value changes, and a click only
 * reports code 2.
 */
#include "toolkit/controls/CColorCombo.h"

#include "toolkit/controls/ColorMath.h"
#include "toolkit/core/MRender.h"

namespace OrvixUI {

namespace {

constexpr DWORD kAreaBorder = 0xFF808080;

} // namespace

CColorCombo::CColorCombo(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled)
    : ComboBase(parent, id, rect, visible, enabled) {}

void CColorCombo::SetAreaColor(COLORREF color) {
    if (color == m_areaColor) {
        return;
    }
    m_areaColor = color;
    UpdateControl(TRUE, FALSE);
}

COLORREF CColorCombo::GetAreaColor() const { return m_areaColor; }

void CColorCombo::SetIsOpen(BOOL open) {
    open = open ? TRUE : FALSE;
    if (open == m_open) {
        return;
    }
    m_open = open;
    UpdateControl(FALSE, FALSE);
}

BOOL CColorCombo::GetIsOpen() const { return m_open; }

RECT CColorCombo::GetAreaRect() const { return ContentRect(); }

void CColorCombo::OnComboClicked() { SendMessageW(2, 0, 0); }

void CColorCombo::DrawStateSlice(HDC dc, const RECT& slice, int state) {
    {
        // The scope ends the Graphics object before MRender draws on the same DC.
        Gdiplus::Graphics graphics(dc);
        DrawFrame(graphics, dc, slice, state);
    }
    RECT area = GetAreaRect();
    // Moves the area from window coordinates into the slice. With the slice at x 0 and the control
    // at x 100, the area moves 100 pixels left.
    OffsetRect(&area, slice.left - m_rect.left, slice.top - m_rect.top);
    MRender::DrawColor(dc, area, kAreaBorder);
    InflateRect(&area, -1, -1);
    // State 3 fills with a fixed colour in place of the chosen one.
    MRender::DrawColor(dc, area, state == 3 ? 0xFF555A66 : ColorRefToArgb(m_areaColor));
}

std::wstring CColorCombo::GetAccessibleValue() { return ColorRefToText(m_areaColor); }

} // namespace OrvixUI
