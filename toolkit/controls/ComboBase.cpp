/*
 * Base for combo-shaped controls. It keeps one of four visual states and draws them through cached
 * state slices, showing the pressed slice whenever m_open is set. The mouse handlers change the
 * state only through SetState, which repaints only when the state differs. A press followed by a
 * release, both inside, calls the subclass's OnComboClicked. Subclasses paint with DrawFrame and
 * place their content inside ContentRect.
 */
#include "toolkit/controls/ComboBase.h"

#include "toolkit/core/ImageCache.h"
#include "toolkit/core/MRender.h"

namespace OrvixUI {

namespace {

constexpr int kStates = 4;
constexpr int kInset = 6;
constexpr int kArrowSpace = 30;
// Opaque ARGB fills indexed by state: normal, hover, pressed, disabled.
constexpr DWORD kFallbackFill[kStates] = {0xFF1B1D22, 0xFF24272E, 0xFF2A2D35, 0xFF16171B};

} // namespace

ComboBase::ComboBase(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, visible, enabled, TRUE), m_state(enabled ? 0 : 3) {}

int ComboBase::GetState() const { return m_state; }

RECT ComboBase::ContentRect() const {
    // The arrow takes 30 px on the right. For a rect from 0 to 100, the content runs from 6 to 70.
    return RECT{m_rect.left + kInset, m_rect.top + kInset, m_rect.right - kArrowSpace,
                m_rect.bottom - kInset};
}

void ComboBase::DrawFrame(Gdiplus::Graphics& graphics, HDC dc, const RECT& slice, int state) {
    if (m_image && m_image->image) {
        // The source x of state × m_frameWidth picks that state's frame from a horizontal strip.
        MRender::DrawImageFrameMID(graphics, m_image->image, slice, state * m_frameWidth, 0,
                                   m_frameWidth, m_frameHeight, 10, 10, 36, 10);
    } else {
        MRender::DrawColor(dc, slice, kFallbackFill[state]);
    }
}

void ComboBase::DrawControl(HDC dc, const RECT&) {
    // While open, slice 2 is shown whatever m_state holds.
    DrawCachedStates(dc, kStates, m_open ? 2 : m_state);
}

void ComboBase::OnComboPressed() {}

void ComboBase::SetControlEnabled(BOOL enabled) {
    MControlFont::SetControlEnabled(enabled);
    // This sets m_state directly, not through SetState, so this line itself asks for no repaint.
    m_state = enabled ? 0 : 3;
}

void ComboBase::SetState(int state) {
    if (state == m_state) {
        return;
    }
    m_state = state;
    UpdateControl(FALSE, FALSE);
}

// While pressed the look stays pressed, even with the pointer outside, until the release.
BOOL ComboBase::OnControlMouseMove(UINT, POINT point) {
    if (!m_enabled) {
        return FALSE;
    }
    const bool inside = ::PtInRect(&m_rect, point) != FALSE;
    if (m_state != 2) {
        SetState(inside ? 1 : 0);
    }
    // Returning whether the pointer is inside holds even while pressed and outside, where the
    // state stays 2.
    return inside;
}

BOOL ComboBase::OnControlLButtonDown(UINT, POINT point) {
    // A press outside returns FALSE and changes nothing.
    if (!::PtInRect(&m_rect, point)) {
        return FALSE;
    }
    // This runs before SetState(2), so a subclass can still read the earlier state through
    // GetState.
    OnComboPressed();
    SetState(2);
    return TRUE;
}

BOOL ComboBase::OnControlLButtonUp(UINT, POINT point) {
    if (!m_enabled) {
        return FALSE;
    }
    const bool inside = ::PtInRect(&m_rect, point) != FALSE;
    // Read before SetState overwrites it.
    const bool pressed = m_state == 2;
    SetState(inside ? 1 : 0);
    // A click needs both an inside release and a recorded press. By this point the state already
    // shows hover.
    if (inside && pressed) {
        OnComboClicked();
    }
    return inside;
}

DWORD ComboBase::GetAccessibleRole() { return ROLE_SYSTEM_COMBOBOX; }

DWORD ComboBase::GetAccessibleState() {
    // Adds expanded or collapsed to the base flags, following m_open.
    return MControlFont::GetAccessibleState() |
           (m_open ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED);
}

} // namespace OrvixUI
