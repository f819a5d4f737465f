/*
 * Implements the tab page declared alongside. It takes the mouse only where one of its children
 * lies, and while a slide is running it draws those children moved sideways.
 */
#include "toolkit/controls/MTabLayout.h"

#include <oleacc.h>

namespace OrvixUI {

MTabLayout::MTabLayout(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled)
    : MPanel(parent, id, rect, visible, enabled) {}

const wchar_t* MTabLayout::GetClassNameW() { return L"MTabLayout"; }

DWORD MTabLayout::GetAccessibleRole() { return ROLE_SYSTEM_PROPERTYPAGE; }

// Walks the children under the control lock. A point over the page's empty area gives FALSE, so
// the press goes on to whatever lies beneath.
BOOL MTabLayout::OnCheckMouseResponse(UINT, POINT point) {
    std::lock_guard guard(m_controlLock);
    for (MControl* child : m_controls) {
        if (child->PtInRect(point)) {
            return TRUE;
        }
    }
    return FALSE;
}

void MTabLayout::DrawSubControls(HDC dc, const RECT& clip) {
    if (m_slideOffset == 0) {
        MPanel::DrawSubControls(dc, clip);
        return;
    }
    // The clip keeps children that have moved past the page's edge from painting outside it. The
    // viewport moves the drawing right by the offset, and the clip handed down moves left by the
    // same amount so it covers the same screen pixels: with offset 40, a clip starting at 100
    // reaches the children as 60.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    OffsetViewportOrgEx(dc, m_slideOffset, 0, nullptr);
    RECT shifted = clip;
    OffsetRect(&shifted, -m_slideOffset, 0);
    MPanel::DrawSubControls(dc, shifted);
    RestoreDC(dc, saved);
}

// Repaints only when the offset really changes, so repeating a slide step costs nothing.
void MTabLayout::SetSlideOffset(int offset) {
    if (offset != m_slideOffset) {
        m_slideOffset = offset;
        UpdateControl(FALSE, FALSE);
    }
}

int MTabLayout::GetSlideOffset() const { return m_slideOffset; }

} // namespace OrvixUI
