/*
 * A radio-style tile that shows a coloured dot and a number, and belongs to a named group. Mouse
 * and key handlers move m_state between 0 normal, 1 hover, 2 pressed and 3 disabled. m_pressing
 * ties a press to the release that checks the tile. DrawControl reads m_state, m_check, m_color
 * and m_value to paint the tile. Group bookkeeping goes through the ButtonGroup helpers
 * SetGroupMemberCheck and UncheckGroup, which are handed the control itself.
 */
#include "toolkit/controls/DPIControl.h"

#include "toolkit/controls/ButtonDrawing.h"
#include "toolkit/controls/ButtonGroup.h"

#include <algorithm>
#include <string>

namespace OrvixUI {

namespace bd = button_drawing;

namespace {

// One fill per state, indexed in DrawControl by the clamped m_state: normal, hover, pressed,
// disabled.
constexpr DWORD kTileFill[4] = {0xFF2A2D35, 0xFF343843, 0xFF22252B, 0xFF24262B};
constexpr DWORD kTileBorder = 0xFF3A3F4A;
constexpr DWORD kAccent = 0xFF00B4FF;
// Largest side of the colour dot in pixels; DrawControl shrinks it on low tiles.
constexpr int kDot = 12;

} // namespace

DPIControl::DPIControl(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled)
    : MPanel(parent, id, rect, visible, enabled) {
    // A control created disabled starts in the disabled look (3) instead of the normal one.
    m_state = m_enabled ? 0 : 3;
}

const wchar_t* DPIControl::GetClassNameW() { return L"DPIControl"; }

COLORREF DPIControl::GetColor() const { return m_color; }

void DPIControl::SetColor(COLORREF color) {
    if (color != m_color) {
        m_color = color;
        UpdateControl(TRUE, FALSE);
    }
}

void DPIControl::SetDPIValue(int value) {
    // Clamped before the comparison, so setting −5 while the value is already 0 causes no repaint.
    value = std::max(value, 0);
    if (value != m_value) {
        m_value = value;
        UpdateControl(TRUE, FALSE);
    }
}

int DPIControl::GetDPIValue() const { return m_value; }
BOOL DPIControl::GetCheck() const { return m_check; }

BOOL DPIControl::SetCheck(BOOL check) { return SetGroupMemberCheck(*this, check); }

void DPIControl::SetControlCheck(BOOL check) {
    // Any nonzero BOOL is stored as TRUE. Dropping a press in progress means the next release
    // finds pressed FALSE and checks nothing.
    m_check = check ? TRUE : FALSE;
    m_pressing = FALSE;
    m_state = m_enabled ? 0 : 3;
    UpdateControl(FALSE, FALSE);
}

void DPIControl::ResetGroupCheck() { UncheckGroup(*this); }
void DPIControl::SetGroupName(const wchar_t* name) { m_group = name ? name : L""; }
const wchar_t* DPIControl::GetGroupName() const { return m_group.c_str(); }
int DPIControl::GetState() const { return m_state; }

void DPIControl::SetState(int state) {
    // Out-of-range states are ignored, which keeps m_state a valid kTileFill index.
    if (state >= 0 && state < 4) {
        ChangeState(state);
    }
}

void DPIControl::ChangeState(int state) {
    // Repaints only on a real change, so repeated moves inside the tile do not redraw.
    if (state != m_state) {
        m_state = state;
        UpdateControl(FALSE, FALSE);
    }
}

void DPIControl::SetControlEnabled(BOOL enabled) {
    // The base call runs first, so m_enabled already holds the new value when the state is derived
    // from it.
    MPanel::SetControlEnabled(enabled);
    m_pressing = FALSE;
    m_state = m_enabled ? 0 : 3;
}

BOOL DPIControl::OnControlMouseMove(UINT, POINT point) {
    const bool inside = ::PtInRect(&m_rect, point) != FALSE;
    // During a press the pressed look stays even when the pointer leaves the tile; the release
    // settles it.
    if (m_enabled && !m_pressing) {
        ChangeState(inside ? 1 : 0);
    }
    return inside;
}

BOOL DPIControl::OnControlLButtonDown(UINT, POINT point) {
    if (!::PtInRect(&m_rect, point)) {
        return FALSE;
    }
    // Remembers that the press began on this tile, so a release can tell a click from a drag that
    // merely ends here.
    m_pressing = TRUE;
    ChangeState(2);
    return TRUE;
}

BOOL DPIControl::OnControlLButtonUp(UINT, POINT point) {
    if (!m_enabled) {
        return FALSE;
    }
    // The press flag is cleared in every case, so a release outside the tile cancels the click.
    // The tile is checked only when both the press and the release lie inside it.
    const BOOL pressed = m_pressing;
    m_pressing = FALSE;
    const bool inside = ::PtInRect(&m_rect, point) != FALSE;
    if (inside && pressed) {
        m_check = TRUE;
        ResetGroupCheck();
        // Code 2 goes out after the group has been unchecked, so the receiver sees the final check
        // states.
        SendMessageW(2, 0, 0);
    }
    ChangeState(inside ? 1 : 0);
    return TRUE;
}

BOOL DPIControl::OnControlKeyDown(UINT vk, UINT, UINT modifiers) {
    // A hot key of 0 means none. The modifiers must match exactly, so Ctrl+Shift with the key does
    // not fire a Ctrl hot key.
    if (m_hotKey == 0 || vk != m_hotKey || modifiers != m_hotKeyModifiers) {
        return FALSE;
    }
    // While disabled the key is still consumed (TRUE), but nothing changes.
    if (m_enabled) {
        m_check = TRUE;
        UpdateControl(FALSE, FALSE);
        ResetGroupCheck();
        // lParam carries m_check, which is always TRUE at this point.
        SendMessageW(7, 0, m_check);
    }
    return TRUE;
}

void DPIControl::DrawControl(HDC dc, const RECT&) {
    const int width = m_rect.right - m_rect.left, height = m_rect.bottom - m_rect.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    Gdiplus::Graphics graphics(dc);
    // Clamped so that no state can index past kTileFill.
    const int look = std::clamp(m_state, 0, 3);
    // The border takes the accent colour when checked, and a second accent outline one pixel
    // inside doubles it.
    bd::FillRound(graphics, m_rect, 6, kTileFill[look], m_check ? kAccent : kTileBorder);
    if (m_check) {
        RECT inner = m_rect;
        InflateRect(&inner, -1, -1);
        bd::FillRound(graphics, inner, 5, kTileFill[look], kAccent);
    }
    // The dot leaves at least 2 pixels above and below: a 10-pixel-high tile gets a 6-pixel dot,
    // and at 4 pixels or less no dot is drawn.
    const int dot = std::min(kDot, height - 4);
    // Centred vertically: a height of 30 with a 12-pixel dot gives dotTop = top + 9.
    const int dotLeft = m_rect.left + 10, dotTop = m_rect.top + (height - dot) / 2;
    if (dot > 0) {
        // The disabled look greys the dot instead of showing the tile colour.
        const DWORD color = look == 3 ? 0xFF5A5D64 : bd::ArgbOf(m_color);
        bd::FillRound(graphics, RECT{dotLeft, dotTop, dotLeft + dot, dotTop + dot}, dot / 2, color);
    }
    // The text starts 6 pixels right of the dot. max stops a negative dot size (height 2 gives −2)
    // from pulling the text left.
    const RECT text = {dotLeft + std::max(dot, 0) + 6, m_rect.top, m_rect.right - 6, m_rect.bottom};
    bd::DrawLine(graphics, std::to_wstring(m_value), GetTextDrawFont(), text,
                 look == 3 ? 0xFF808080 : m_textColor, 1, 4, m_renderingHint);
}

DWORD DPIControl::GetAccessibleRole() { return ROLE_SYSTEM_RADIOBUTTON; }

DWORD DPIControl::GetAccessibleState() {
    return MPanel::GetAccessibleState() | (m_check ? STATE_SYSTEM_CHECKED : 0);
}

std::wstring DPIControl::GetAccessibleValue() { return std::to_wstring(m_value); }

} // namespace OrvixUI
