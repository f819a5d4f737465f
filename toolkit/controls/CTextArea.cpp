/*
 * Draws a static title over an area fill. DrawControl shows a single cached state, and
 * DrawStateSlice paints that state from m_fill and then draws the title. The three setters pass
 * their values on to the fill and then call UpdateControl(TRUE, FALSE) so the change shows.
 */
#include "toolkit/controls/CTextArea.h"

namespace OrvixUI {

CTextArea::CTextArea(MObject* parent, UINT id, const RECT& rect, const wchar_t* title, BOOL visible,
                     BOOL enabled)
    : MControlFont(parent, id, rect, visible, enabled, FALSE) {
    // A null title is stored as an empty string.
    m_title = title ? title : L"";
}

void CTextArea::DrawControl(HDC dc, const RECT&) { DrawCachedStates(dc, 1, 0); }

void CTextArea::DrawStateSlice(HDC dc, const RECT& slice, int) {
    DrawAreaFill(dc, slice, m_fill);
    RECT box = slice;
    // A negative inflate shrinks the box by 4 px on the left and right only, leaving its height as
    // it was.
    InflateRect(&box, -4, 0);
    Gdiplus::Graphics graphics(dc);
    // A disabled control draws its title in opaque grey, given as ARGB like m_textColor.
    DrawTitle(graphics, box, m_enabled ? m_textColor : 0xFF808080);
}

void CTextArea::SetTransparent(int from, int to, COLORREF color) {
    m_fill.SetTransparent(from, to, color);
    UpdateControl(TRUE, FALSE);
}

void CTextArea::SetFrame(BOOL on, DWORD color, int) {
    m_fill.SetFrame(on, color);
    UpdateControl(TRUE, FALSE);
}

void CTextArea::SetDirection(int direction) {
    m_fill.SetDirection(direction);
    UpdateControl(TRUE, FALSE);
}

DWORD CTextArea::GetAccessibleRole() { return ROLE_SYSTEM_STATICTEXT; }

} // namespace OrvixUI
