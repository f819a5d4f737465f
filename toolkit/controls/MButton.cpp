/*
 * Draws and drives a push button with four states. The mouse handlers move m_state through
 * ChangeState, which asks for a repaint, and DrawControl shows the ShownSlice slice of the
 * StateCount slices drawn by DrawStateSlice. Each slice is the state's background strip frame with
 * the title on top. Changes to the icon, corner size or text box pass TRUE to UpdateControl
 * instead. StateCount, ShownSlice and ShownTitle are virtual so derived buttons can add slices or
 * change the text.
 */
#include "toolkit/controls/MButton.h"

#include "toolkit/controls/ButtonDrawing.h"
#include "toolkit/core/ImageCache.h"

#include <algorithm>

namespace OrvixUI {

namespace bd = button_drawing;

MButton::MButton(MObject* parent, UINT id, const RECT& rect, const wchar_t* title, BOOL visible,
                 BOOL enabled)
    : MControlFont(parent, id, rect, visible, enabled, TRUE) {
    SetControlTitle(title);
    m_hAlign = 1;
    m_state = m_enabled ? kNormal : kDisabled;
}

// The button owns the icon: it is deleted here and when SetIconImage replaces it.
MButton::~MButton() { delete m_icon; }

int MButton::StateCount() const { return 4; }
int MButton::ShownSlice() const { return m_state; }

void MButton::DrawControl(HDC dc, const RECT&) { DrawCachedStates(dc, StateCount(), ShownSlice()); }

BOOL MButton::SetIconImage(const wchar_t* fileName, int frameCount) {
    Gdiplus::Image* icon = bd::LoadSkinImage(fileName);
    if (!icon) {
        return FALSE;
    }
    // The old icon is freed only after the new one decoded, so a failed load keeps the current
    // icon.
    delete m_icon;
    m_icon = icon;
    // A frameCount of 0 or less counts as one frame, the whole image.
    m_iconFrameCount = std::max(frameCount, 1);
    m_iconFrameWidth = FrameWidth(static_cast<int>(icon->GetWidth()), m_iconFrameCount);
    m_iconFrameHeight = static_cast<int>(icon->GetHeight());
    // TRUE here, unlike ChangeState, because the icon's look changed rather than only the shown
    // state.
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

void MButton::SetFrameSize(int corner) {
    corner = std::max(corner, 0);
    if (corner != m_frameSize) {
        m_frameSize = corner;
        UpdateControl(TRUE, FALSE);
    }
}

int MButton::GetFrameSize() const { return m_frameSize; }

void MButton::SetTextRect(const RECT& rect) {
    m_textRect = rect;
    UpdateControl(TRUE, FALSE);
}

int MButton::GetState() const { return m_state; }

void MButton::SetState(int state) {
    // Values outside the slices are ignored, e.g. 4 on the base button.
    if (state >= 0 && state < StateCount()) {
        ChangeState(state);
    }
}

void MButton::ChangeState(int state) {
    if (state == m_state) {
        return;
    }
    m_state = state;
    UpdateControl(FALSE, FALSE);
}

void MButton::ShowCursor(const wchar_t* name, POINT point) {
    SetCursorEx(name);
    // The cursor is only set while the point is inside the button.
    if (m_cursor && ::PtInRect(&m_rect, point)) {
        ::SetCursor(m_cursor);
    }
}

void MButton::SetControlEnabled(BOOL enabled) {
    MControlFont::SetControlEnabled(enabled);
    // Enabling always starts from kNormal, dropping any hover or press.
    m_state = m_enabled ? kNormal : kDisabled;
}

BOOL MButton::OnControlMouseMove(UINT, POINT point) {
    const bool inside = ::PtInRect(&m_rect, point) != FALSE;
    // While pressed, the state is left alone so the button stays pressed when dragged out until
    // the release.
    if (!m_enabled || m_state == kPressed) {
        return inside;
    }
    ShowCursor(inside ? kCursorHand : kCursorArrow, point);
    ChangeState(inside ? kHover : kNormal);
    return inside;
}

BOOL MButton::OnControlLButtonDown(UINT, POINT point) {
    if (!::PtInRect(&m_rect, point)) {
        return FALSE;
    }
    ShowCursor(kCursorHand, point);
    ChangeState(kPressed);
    // Code 1 at the press itself, before any release.
    SendMessageW(1, 0, 0);
    return TRUE;
}

BOOL MButton::OnControlLButtonUp(UINT, POINT point) {
    if (!m_enabled) {
        return FALSE;
    }
    if (!::PtInRect(&m_rect, point)) {
        // A release outside only clears the state, with no notification, yet claims the event.
        ChangeState(kNormal);
        return TRUE;
    }
    // Code 2 only when the press began on this button; a release after moving in from elsewhere
    // just shows hover.
    const bool wasPressed = m_state == kPressed;
    ChangeState(kHover);
    if (wasPressed) {
        SendMessageW(2, 0, 0);
    }
    return TRUE;
}

RECT MButton::TextBox(const RECT& slice) const {
    if (IsRectEmpty(&m_textRect)) {
        return slice;
    }
    RECT box = m_textRect;
    OffsetRect(&box, slice.left, slice.top);
    return box;
}

void MButton::DrawBackgroundFrame(Gdiplus::Graphics& graphics, const RECT& slice, int state) {
    if (m_image && m_image->image) {
        bd::DrawStripFrame(graphics, m_image->image, m_frameWidth, m_frameHeight,
                           bd::FrameFor(state, m_frameCount), slice, m_frameSize);
    }
}

void MButton::DrawIcon(Gdiplus::Graphics& graphics, const RECT& box, int frame, int dx, int dy) {
    if (!m_icon) {
        return;
    }
    // A 100-wide box and a 24-wide frame give x = box.left + 38 + dx.
    const int x = box.left + (box.right - box.left - m_iconFrameWidth) / 2 + dx;
    const int y = box.top + (box.bottom - box.top - m_iconFrameHeight) / 2 + dy;
    bd::DrawFrameAt(graphics, m_icon, m_iconFrameWidth, m_iconFrameHeight,
                    bd::FrameFor(frame, m_iconFrameCount), x, y);
}

void MButton::DrawButtonTitle(Gdiplus::Graphics& graphics, const RECT& box, DWORD argb) {
    bd::DrawLine(graphics, ShownTitle(), GetTextDrawFont(), box, argb, m_hAlign, m_vAlign,
                 m_renderingHint);
}

std::wstring MButton::ShownTitle() const { return m_title; }

void MButton::DrawStateSlice(HDC dc, const RECT& slice, int state) {
    Gdiplus::Graphics graphics(dc);
    DrawBackgroundFrame(graphics, slice, state);
    RECT box = TextBox(slice);
    // The pressed title shifts one pixel down and right.
    if (state == kPressed) {
        OffsetRect(&box, 1, 1);
    }
    DrawButtonTitle(graphics, box, state == kDisabled ? 0xFF808080 : m_textColor);
}

DWORD MButton::GetAccessibleRole() { return ROLE_SYSTEM_PUSHBUTTON; }

DWORD MButton::GetAccessibleState() {
    return MControlFont::GetAccessibleState() | (m_state == kPressed ? STATE_SYSTEM_PRESSED : 0);
}

} // namespace OrvixUI
