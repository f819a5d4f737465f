/*
 * Translucent area that caches its look in a memory DC: what lies beneath the control, with the
 * fill blended over it. Each paint copies the cache to the screen, and the setters change the fill
 * and ask for a redraw.
 */
#include "toolkit/controls/CArea.h"

namespace OrvixUI {

CArea::CArea(MObject* parent, UINT id, const RECT& rect, BOOL visible)
    : MControl(parent, id, rect, visible, TRUE, FALSE) {}

void CArea::DrawControl(HDC dc, const RECT&) {
    const int width = m_rect.right - m_rect.left, height = m_rect.bottom - m_rect.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    // The background is rebuilt only when the cache is invalid or missing. It first copies what is
    // already on the DC under the control, so the fill blends onto the real background.
    if (!m_cacheValid || !GetMemDC()) {
        UpdateMemDC(dc, width, height);
        ::BitBlt(GetMemDC(), 0, 0, width, height, dc, m_rect.left, m_rect.top, SRCCOPY);
        DrawAreaFill(GetMemDC(), RECT{0, 0, width, height}, m_fill);
    }
    ::BitBlt(dc, m_rect.left, m_rect.top, width, height, GetMemDC(), 0, 0, SRCCOPY);
}

void CArea::SetTransparent(int from, int to, COLORREF color) {
    m_fill.SetTransparent(from, to, color);
    UpdateControl(TRUE, FALSE);
}

// The width argument is ignored.
void CArea::SetFrame(BOOL on, DWORD color, int) {
    m_fill.SetFrame(on, color);
    UpdateControl(TRUE, FALSE);
}

void CArea::SetDirection(int direction) {
    m_fill.SetDirection(direction);
    UpdateControl(TRUE, FALSE);
}

DWORD CArea::GetAccessibleRole() { return ROLE_SYSTEM_GROUPING; }

} // namespace OrvixUI
