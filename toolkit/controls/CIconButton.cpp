/*
 * A checkable icon button built on MButton. A release that completes a press inside the button
 * checks it and unchecks the rest of its group through the ButtonGroup helpers. ShownSlice turns
 * the check or the held-down flag into the pressed slice, which DrawStateSlice draws with the icon
 * and title nudged by a pixel. Hover changes reported by the base mouse handler show or hide a
 * CKeyboardTips window. That window is created the first time it is needed and placed above the
 * button; hiding the control also hides the tip.
 */
#include "toolkit/controls/CIconButton.h"

#include "toolkit/controls/ButtonGroup.h"
#include "toolkit/core/CKeyboardTips.h"
#include "toolkit/core/PaintManager.h"

namespace OrvixUI {

CIconButton::CIconButton(MObject* parent, UINT id, const RECT& rect, const wchar_t* title,
                         BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled) {}

CIconButton::~CIconButton() = default;

const wchar_t* CIconButton::GetClassNameW() { return L"IconButton"; }

BOOL CIconButton::GetCheck() const { return m_check; }

BOOL CIconButton::SetCheck(BOOL check) { return SetGroupMemberCheck(*this, check); }

void CIconButton::SetControlCheck(BOOL check) {
    // The check is normalised to TRUE or FALSE, and the state drops any hover or pressed look in
    // favour of normal or disabled.
    m_check = check ? TRUE : FALSE;
    m_state = m_enabled ? kNormal : kDisabled;
    UpdateControl(FALSE, FALSE);
}

void CIconButton::ResetGroupCheck() { UncheckGroup(*this); }
// A null name means the empty group.
void CIconButton::SetGroupName(const wchar_t* name) { m_group = name ? name : L""; }
const wchar_t* CIconButton::GetGroupName() const { return m_group.c_str(); }

void CIconButton::SetDownState(BOOL down) {
    // Any nonzero input counts as TRUE, so the comparison below repaints only on a real change.
    const BOOL value = down ? TRUE : FALSE;
    if (value != m_down) {
        m_down = value;
        UpdateControl(FALSE, FALSE);
    }
}

void CIconButton::SetTips(const wchar_t* title, const wchar_t* text, const wchar_t* extra) {
    m_tipTitle = title ? title : L"";
    m_tipText = text ? text : L"";
    m_tipExtra = extra ? extra : L"";
    // If the pointer is already over the button, the tip is refreshed at once with the new text;
    // with all three strings empty, ShowTips hides it instead.
    if (m_hovered) {
        ShowTips(true);
    }
}

void CIconButton::SetShowTips(BOOL show) {
    m_showTips = show ? TRUE : FALSE;
    // Turning tips off hides an open tip; turning them on while hovered shows it straight away.
    ShowTips(m_hovered && m_showTips);
}

CKeyboardTips* CIconButton::GetTipsWindow() const { return m_tips.get(); }

void CIconButton::ShowTips(bool show) {
    HWND window = m_manager ? m_manager->GetPaintWnd() : nullptr;
    const bool any = !m_tipTitle.empty() || !m_tipText.empty() || !m_tipExtra.empty();
    // Any failed condition hides the tip window but keeps it for reuse.
    if (!show || !m_showTips || !any || !window || !IsWindow(window)) {
        if (m_tips) {
            m_tips->Hide();
        }
        return;
    }
    // The window is kept only after Create succeeds; a failed create leaves m_tips null, and the
    // next show tries again.
    if (!m_tips) {
        auto tips = std::make_unique<CKeyboardTips>();
        if (!tips->Create(window)) {
            return;
        }
        m_tips = std::move(tips);
    }
    // The top centre of the button, e.g. a rect from x 10 to 50 with top 20 gives (30, 20) in
    // client coordinates, converted to screen coordinates next.
    POINT top = {m_rect.left + (m_rect.right - m_rect.left) / 2, m_rect.top};
    ClientToScreen(window, &top);
    m_tips->SetAirBladderMsg(m_tipTitle.c_str(), m_tipText.c_str(), m_tipExtra.c_str(), top);
}

BOOL CIconButton::OnControlMouseMove(UINT flags, POINT point) {
    // The base handler reports whether the pointer is inside; it is compared as a bool so that
    // only transitions show or hide the tip.
    const BOOL inside = MButton::OnControlMouseMove(flags, point);
    if ((inside != FALSE) != m_hovered) {
        m_hovered = inside != FALSE;
        ShowTips(m_hovered);
    }
    return inside;
}

void CIconButton::SetControlVisible(BOOL visible) {
    MButton::SetControlVisible(visible);
    // A hidden control gets no leave move, so hover is cleared here or the tip would stay up.
    if (!visible) {
        m_hovered = false;
        ShowTips(false);
    }
}

int CIconButton::ShownSlice() const {
    // Disabled wins over everything; otherwise a checked or held-down button shows the pressed
    // slice and an unchecked one shows its own state.
    if (m_state == kDisabled) {
        return kDisabled;
    }
    return m_check || m_down ? kPressed : m_state;
}

BOOL CIconButton::OnControlLButtonUp(UINT flags, POINT point) {
    // Only a release inside after a press while enabled checks the button. The group is reset
    // before the base handler runs, so anything the base handler triggers already sees the new
    // check.
    if (m_enabled && m_state == kPressed && ::PtInRect(&m_rect, point)) {
        m_check = TRUE;
        ResetGroupCheck();
    }
    return MButton::OnControlLButtonUp(flags, point);
}

void CIconButton::DrawStateSlice(HDC dc, const RECT& slice, int state) {
    Gdiplus::Graphics graphics(dc);
    DrawBackgroundFrame(graphics, slice, state);
    const bool hasText = !m_title.empty() && !IsRectEmpty(&m_textRect);
    // The pressed slice shifts the icon and the title one pixel right and down.
    const int shift = state == kPressed ? 1 : 0;
    // Icons with at least four frames get one frame per state; smaller strips use frame 0 for
    // every state.
    DrawIcon(graphics, slice, m_iconFrameCount >= 4 ? state : 0, shift, shift);
    if (hasText) {
        RECT box = TextBox(slice);
        OffsetRect(&box, shift, shift);
        // Disabled text is drawn in opaque grey; other states use m_textColor.
        DrawButtonTitle(graphics, box, state == kDisabled ? 0xFF808080 : m_textColor);
    }
}

DWORD CIconButton::GetAccessibleRole() { return ROLE_SYSTEM_RADIOBUTTON; }

// A checked icon button wears its pressed look; it is checked, not held down.
DWORD CIconButton::GetAccessibleState() {
    return MControlFont::GetAccessibleState() | (m_check               ? STATE_SYSTEM_CHECKED
                                                 : m_state == kPressed ? STATE_SYSTEM_PRESSED
                                                                       : 0);
}

} // namespace OrvixUI
