/*
 * Check box on top of MButton. Every state index is a look (normal 0, hover 1, pressed 2, disabled
 * 3) plus kCheckedOffset when checked, and that index picks one of the 8 image frames. The mouse
 * handlers track the press and hover through m_pressing and ChangeState. OnControlKeyDown passes
 * to OnKeyToggle, and DrawStateSlice draws the frame, the title to its right and a dotted focus
 * line.
 */
#include "toolkit/controls/CCheckButton.h"

#include "toolkit/controls/ButtonDrawing.h"
#include "toolkit/core/ImageCache.h"

namespace OrvixUI {

namespace bd = button_drawing;

namespace {

constexpr int kTextGap = 8;
constexpr DWORD kDisabledText = 0xFE808080;
constexpr DWORD kFocusLine = 0xFF00B4FF;

} // namespace

CCheckButton::CCheckButton(MObject* parent, UINT id, const RECT& rect, const wchar_t* title,
                           BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled) {
    // Lets the box take the focus, which the space bar needs.
    m_tabStop = TRUE;
    m_frameCount = 8;
    m_hAlign = 0;
    m_vAlign = 4;
}

int CCheckButton::StateCount() const { return 8; }

// For example, hover (1) while checked gives state 5.
int CCheckButton::StateOf(int look) const { return look + (m_check ? kCheckedOffset : 0); }

BOOL CCheckButton::GetCheck() const { return m_check; }

BOOL CCheckButton::SetCheck(BOOL check) {
    if (!m_enabled) {
        return m_check;
    }
    const BOOL value = check ? TRUE : FALSE;
    if (value != m_check) {
        m_check = value;
        // Setting the check in code redraws with the normal look but sends no message.
        ChangeState(StateOf(kNormal));
    }
    return m_check;
}

void CCheckButton::SetControlFocus(BOOL focus) {
    const BOOL before = m_focused;
    MButton::SetControlFocus(focus);
    // Redraws only when the focus really changed, since the dotted line under the title depends on
    // it.
    if (before != m_focused) {
        UpdateControl(TRUE, FALSE);
    }
}

void CCheckButton::SetControlEnabled(BOOL enabled) {
    MButton::SetControlEnabled(enabled);
    // Drops a press in progress, so a release after the change does not toggle the box.
    m_pressing = FALSE;
    m_state = StateOf(m_enabled ? kNormal : kDisabled);
}

BOOL CCheckButton::OnControlMouseMove(UINT, POINT point) {
    const bool inside = ::PtInRect(&m_rect, point) != FALSE;
    // While pressed, the look stays pressed even when the pointer leaves, but the return still
    // reports whether the pointer is inside.
    if (!m_enabled || m_pressing) {
        return inside;
    }
    ChangeState(StateOf(inside ? kHover : kNormal));
    return inside;
}

BOOL CCheckButton::OnControlLButtonDown(UINT, POINT point) {
    if (!::PtInRect(&m_rect, point)) {
        return FALSE;
    }
    m_pressing = TRUE;
    ChangeState(StateOf(kPressed));
    return TRUE;
}

BOOL CCheckButton::OnControlLButtonUp(UINT, POINT point) {
    if (!m_enabled) {
        return FALSE;
    }
    // The press flag is read before it is cleared: only a release that follows a press on this box
    // toggles it.
    const BOOL pressed = m_pressing;
    m_pressing = FALSE;
    // A release outside cancels the press without toggling, yet still returns TRUE to take the
    // release.
    if (!::PtInRect(&m_rect, point)) {
        ChangeState(StateOf(kNormal));
        return TRUE;
    }
    if (pressed) {
        OnClicked();
    }
    ChangeState(StateOf(kHover));
    return TRUE;
}

void CCheckButton::OnClicked() {
    // The check is toggled before code 2 is sent, so the receiver reads the new state.
    m_check = m_check ? FALSE : TRUE;
    SendMessageW(2, 0, 0);
}

BOOL CCheckButton::OnControlKeyDown(UINT vk, UINT, UINT modifiers) {
    // The hot key must match its modifiers exactly. The space bar works only without modifiers and
    // only while focused.
    const bool hotKey = m_hotKey != 0 && vk == m_hotKey && modifiers == m_hotKeyModifiers;
    const bool space = vk == VK_SPACE && modifiers == 0 && m_focused;
    if (!hotKey && !space) {
        return FALSE;
    }
    return OnKeyToggle(hotKey);
}

BOOL CCheckButton::OnKeyToggle(bool hotKey) {
    if (!m_enabled) {
        // A disabled box still owns its hot key, so it goes nowhere else.
        return hotKey ? TRUE : FALSE;
    }
    m_check = m_check ? FALSE : TRUE;
    // Removing the checked offset keeps the hover look if the pointer was over the box: state 5
    // becomes 1, then StateOf adds the new offset back.
    ChangeState(StateOf(m_state % kCheckedOffset == kHover ? kHover : kNormal));
    SendMessageW(7, 0, m_check);
    return TRUE;
}

RECT CCheckButton::TitleBox(const RECT& slice) {
    const int height = slice.bottom - slice.top;
    // Without a frame image the box takes the slice height. For example, a 30-pixel slice with a
    // 16-pixel frame places the title 7 pixels down.
    const int boxHeight = m_frameHeight > 0 ? m_frameHeight : height;
    const int top = slice.top + (height - boxHeight) / 2;
    return RECT{slice.left + m_frameWidth + kTextGap, top, slice.right, top + boxHeight};
}

void CCheckButton::DrawStateSlice(HDC dc, const RECT& slice, int state) {
    Gdiplus::Graphics graphics(dc);
    if (m_image && m_image->image) {
        const int y = slice.top + (slice.bottom - slice.top - m_frameHeight) / 2;
        bd::DrawFrameAt(graphics, m_image->image, m_frameWidth, m_frameHeight,
                        bd::FrameFor(state, m_frameCount), slice.left, y);
    }
    const RECT box = TitleBox(slice);
    const int look = state % kCheckedOffset;
    bd::DrawLine(graphics, m_title, GetTextDrawFont(), box,
                 look == kDisabled ? kDisabledText : m_textColor, 0, 4, m_renderingHint);
    // The focus is drawn as a dotted line along the bottom of the title's box, and only when there
    // is a title.
    if (m_focused && !m_title.empty()) {
        Gdiplus::Pen pen{Gdiplus::Color(kFocusLine)};
        pen.SetDashStyle(Gdiplus::DashStyleDot);
        const auto y = static_cast<Gdiplus::REAL>(box.bottom - 1);
        graphics.DrawLine(&pen, static_cast<Gdiplus::REAL>(box.left), y,
                          static_cast<Gdiplus::REAL>(box.right - 1), y);
    }
}

DWORD CCheckButton::GetAccessibleRole() { return ROLE_SYSTEM_CHECKBUTTON; }

DWORD CCheckButton::GetAccessibleState() {
    return MButton::GetAccessibleState() | (m_check ? STATE_SYSTEM_CHECKED : 0);
}

} // namespace OrvixUI
