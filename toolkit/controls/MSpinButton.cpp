/*
 * Implements a numeric spin control: a value field between a down arrow on the left and an up
 * arrow on the right, whose value m_value is kept within m_minimum..m_maximum. Arrow clicks, the
 * held-arrow repeat timer, the wheel and the arrow keys all move it through StepBy. Typed digits
 * collect in m_edit and only reach m_value in CommitEdit, which every stepping path calls first so
 * pending text is taken before the step. The arrow states 0 to 3 live in m_upState and m_downState
 * and are repainted through SetArrowStates, while GetLayout gives both the hit areas and the
 * drawing boxes.
 */
#include "toolkit/controls/MSpinButton.h"

#include "toolkit/controls/ButtonDrawing.h"
#include "toolkit/controls/SpinArrows.h"
#include "toolkit/core/ImageCache.h"
#include "toolkit/core/PaintManager.h"

#include <algorithm>
#include <string>

namespace OrvixUI {

namespace bd = button_drawing;

namespace {

constexpr DWORD kFieldFill = 0xFF23262D;
constexpr DWORD kFieldBorder = 0xFF3A3F4A;
constexpr DWORD kAccent = 0xFF00B4FF;
constexpr DWORD kDisabledText = 0xFF808080;

// Maps both the top-row digit keys and the numpad digit keys to 0 to 9; any other key gives -1,
// which OnControlKeyDown treats as not a digit.
int DigitOf(UINT vk) {
    if (vk >= '0' && vk <= '9') {
        return static_cast<int>(vk - '0');
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        return static_cast<int>(vk - VK_NUMPAD0);
    }
    return -1;
}

} // namespace

MSpinButton::MSpinButton(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled)
    : MPanel(parent, id, rect, visible, enabled) {
    m_tabStop = TRUE;
    m_hAlign = 1;
    // A control created disabled starts with both arrows in the disabled state 3, as
    // SetControlEnabled would set them.
    if (!m_enabled) {
        m_upState = m_downState = 3;
    }
}

void MSpinButton::InitControl(PaintManager* manager) {
    MPanel::InitControl(manager);
    if (manager) {
        m_upImage = manager->AddImgResInfo(L"img_spin_up.png", kSpinArrowFrames);
        m_downImage = manager->AddImgResInfo(L"img_spin_down.png", kSpinArrowFrames);
    }
}

int MSpinButton::SetCurValue(int value) {
    const int clamped = std::clamp(value, m_minimum, m_maximum);
    // Pending typed text is dropped even when the value does not change, so the field shows the
    // value that was set.
    m_edit.clear();
    if (clamped != m_value) {
        m_value = clamped;
        UpdateControl(FALSE, FALSE);
    }
    return m_value;
}

int MSpinButton::GetCurValue() const { return m_value; }

void MSpinButton::SetRange(int minimum, int maximum) {
    m_minimum = std::min(minimum, maximum);
    m_maximum = std::max(minimum, maximum);
    // Re-clamps the current value into the new range: SetRange(50, 10) gives the range 10..50, and
    // a value of 0 becomes 10.
    SetCurValue(m_value);
}

int MSpinButton::GetMinValue() const { return m_minimum; }
int MSpinButton::GetMaxValue() const { return m_maximum; }

// SetLimitLength(0) gives 1 and SetLimitLength(20) gives kMaxDigits.
void MSpinButton::SetLimitLength(int digits) { m_limit = std::clamp(digits, 1, kMaxDigits); }

const wchar_t* MSpinButton::GetEditText() const { return m_edit.c_str(); }
int MSpinButton::GetUpState() const { return m_upState; }
int MSpinButton::GetDownState() const { return m_downState; }

MSpinButton::Layout MSpinButton::GetLayout() const {
    const int height = m_rect.bottom - m_rect.top;
    // Each arrow is a square of the control's height, but at most a third of the width: a 120x30
    // control gets 30-pixel arrows at 0..30 and 90..120 and a field at 32..88, while a 60x30 one
    // gets 20-pixel arrows.
    const int arrow = std::min(height, static_cast<int>(m_rect.right - m_rect.left) / 3);
    Layout layout;
    layout.down = RECT{m_rect.left, m_rect.top, m_rect.left + arrow, m_rect.bottom};
    layout.up = RECT{m_rect.right - arrow, m_rect.top, m_rect.right, m_rect.bottom};
    layout.field = RECT{layout.down.right + 2, m_rect.top, layout.up.left - 2, m_rect.bottom};
    return layout;
}

// Repaints only when one of the two states really changes, so repeated mouse moves over the same
// spot cost nothing.
void MSpinButton::SetArrowStates(int up, int down) {
    if (up != m_upState || down != m_downState) {
        m_upState = up;
        m_downState = down;
        UpdateControl(FALSE, FALSE);
    }
}

void MSpinButton::SetControlEnabled(BOOL enabled) {
    MPanel::SetControlEnabled(enabled);
    // Either change stops a running repeat and drops typed text; the states follow m_enabled as
    // set by the base call, 0 when enabled and 3 when not.
    m_repeat.Stop(m_manager, this);
    m_edit.clear();
    m_upState = m_downState = m_enabled ? 0 : 3;
}

void MSpinButton::SetControlFocus(BOOL focus) {
    const BOOL before = m_focused;
    MPanel::SetControlFocus(focus);
    // Losing the focus takes the typed text, before the repaint that drops the focused border.
    if (before && !m_focused) {
        CommitEdit();
    }
    if (before != m_focused) {
        UpdateControl(FALSE, FALSE);
    }
}

BOOL MSpinButton::OnControlMouseMove(UINT, POINT point) {
    const bool inside = ::PtInRect(&m_rect, point) != FALSE;
    // While disabled, or while the repeat reports a held arrow, hover states are left alone so the
    // pressed arrow keeps its pressed look.
    if (!m_enabled || m_repeat.Arrow() != 0) {
        return inside;
    }
    const Layout layout = GetLayout();
    SetArrowStates(::PtInRect(&layout.up, point) ? 1 : 0, ::PtInRect(&layout.down, point) ? 1 : 0);
    return inside;
}

BOOL MSpinButton::OnControlLButtonDown(UINT, POINT point) {
    if (!::PtInRect(&m_rect, point)) {
        return FALSE;
    }
    const Layout layout = GetLayout();
    int arrow = 0;
    if (::PtInRect(&layout.up, point)) {
        arrow = 1;
        SetArrowStates(2, 0);
    } else if (::PtInRect(&layout.down, point)) {
        arrow = -1;
        SetArrowStates(0, 2);
    } else {
        // A press on the field between the arrows is taken but does not step.
        return TRUE;
    }
    // Pending text is taken first so the step starts from the typed value; the first step happens
    // at once and the repeat adds later ones.
    CommitEdit();
    m_repeat.Start(m_manager, this, arrow);
    StepBy(arrow);
    return TRUE;
}

BOOL MSpinButton::OnControlLButtonUp(UINT, POINT point) {
    if (!m_enabled) {
        return FALSE;
    }
    // Releasing anywhere ends the repeat; the arrow under the pointer then shows hover and the
    // other shows normal.
    m_repeat.Stop(m_manager, this);
    const Layout layout = GetLayout();
    SetArrowStates(::PtInRect(&layout.up, point) ? 1 : 0, ::PtInRect(&layout.down, point) ? 1 : 0);
    return TRUE;
}

BOOL MSpinButton::OnControlTimer() {
    if (!m_enabled) {
        m_repeat.Stop(m_manager, this);
        return FALSE;
    }
    // Tick returns the step due now, or 0 when no step is due yet.
    const int step = m_repeat.Tick(m_manager, this);
    if (step == 0) {
        return FALSE;
    }
    StepBy(step);
    return TRUE;
}

BOOL MSpinButton::OnControlScroll(UINT, UINT direction, POINT) {
    CommitEdit();
    // Direction 1 steps down and any other direction steps up.
    StepBy(direction == 1 ? -1 : 1);
    return TRUE;
}

BOOL MSpinButton::OnControlKeyDown(UINT vk, UINT repeat, UINT modifiers) {
    if (MPanel::OnControlKeyDown(vk, repeat, modifiers)) {
        return TRUE;
    }
    if (!m_enabled || !m_focused || modifiers != 0) {
        return FALSE;
    }
    const int digit = DigitOf(vk);
    if (digit >= 0) {
        // A leading minus is not counted: with a limit of 3, the text -12 holds two digits and
        // takes one more. A digit blocked by the limit is still reported as taken.
        const size_t digits = m_edit.size() - (!m_edit.empty() && m_edit[0] == L'-' ? 1 : 0);
        if (digits < static_cast<size_t>(m_limit)) {
            m_edit += static_cast<wchar_t>(L'0' + digit);
            UpdateControl(FALSE, FALSE);
        }
        return TRUE;
    }
    switch (vk) {
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
        // A minus is only accepted as the first character, and only when the range reaches below
        // zero.
        if (m_edit.empty() && m_minimum < 0) {
            m_edit = L"-";
            UpdateControl(FALSE, FALSE);
        }
        return TRUE;
    case VK_BACK:
        if (!m_edit.empty()) {
            m_edit.pop_back();
            UpdateControl(FALSE, FALSE);
        }
        return TRUE;
    case VK_RETURN:
        CommitEdit();
        return TRUE;
    case VK_ESCAPE:
        if (!m_edit.empty()) {
            m_edit.clear();
            UpdateControl(FALSE, FALSE);
        }
        return TRUE;
    case VK_UP:
    case VK_RIGHT:
        CommitEdit();
        StepBy(1);
        return TRUE;
    case VK_DOWN:
    case VK_LEFT:
        CommitEdit();
        StepBy(-1);
        return TRUE;
    default:
        return FALSE;
    }
}

void MSpinButton::StepBy(int delta) {
    const int value = SteppedValue(m_value, delta, m_minimum, m_maximum);
    // Code 28 is sent only when the stepped value differs, so a step that SteppedValue leaves
    // unchanged sends nothing.
    if (value != m_value) {
        m_value = value;
        UpdateControl(FALSE, FALSE);
        SendMessageW(28, 0, 0);
    }
}

void MSpinButton::CommitEdit() {
    if (m_edit.empty()) {
        return;
    }
    // Only digits are read and other characters are skipped; a leading minus only sets the sign,
    // so the text -0042 reads as -42.
    const bool negative = m_edit[0] == L'-';
    long long typed = 0;
    bool any = false;
    for (wchar_t c : m_edit) {
        if (c >= L'0' && c <= L'9') {
            // At most ten digits: cannot overflow a 64-bit accumulator.
            typed = typed * 10 + (c - L'0');
            any = true;
        }
    }
    m_edit.clear();
    UpdateControl(FALSE, FALSE);
    // Text holding only a minus is dropped without changing the value.
    if (!any) {
        return;
    }
    // Clamping happens in 64 bits before the narrowing cast, so ten typed nines give m_maximum
    // rather than a wrapped int.
    const int value =
        static_cast<int>(std::clamp<long long>(negative ? -typed : typed, m_minimum, m_maximum));
    if (value != m_value) {
        m_value = value;
        SendMessageW(28, 0, 0);
    }
}

void MSpinButton::DrawArrow(Gdiplus::Graphics& graphics, const RECT& box, bool up, int state) {
    DrawSpinArrow(graphics, up ? m_upImage : m_downImage, box, up, state);
}

void MSpinButton::DrawField(Gdiplus::Graphics& graphics, const RECT& field) {
    bd::FillRound(graphics, field, 4, kFieldFill, m_focused ? kAccent : kFieldBorder);
    // While editing, the typed text is shown in place of the value.
    const std::wstring text = m_edit.empty() ? std::to_wstring(m_value) : m_edit;
    bd::DrawLine(graphics, text, GetTextDrawFont(), field, m_enabled ? m_textColor : kDisabledText,
                 1, 4, m_renderingHint);
    if (!m_edit.empty()) {
        // A bar under the typed text: it is not taken until Enter or leaving the field.
        Gdiplus::SolidBrush bar{Gdiplus::Color(kAccent)};
        graphics.FillRectangle(&bar, field.left + 4, field.bottom - 4, field.right - field.left - 8,
                               2);
    }
}

void MSpinButton::DrawControl(HDC dc, const RECT&) {
    if (m_rect.right <= m_rect.left || m_rect.bottom <= m_rect.top) {
        return;
    }
    // An empty or inverted rectangle draws nothing; otherwise the field is drawn first and each
    // arrow in its own box after it.
    Gdiplus::Graphics graphics(dc);
    const Layout layout = GetLayout();
    DrawField(graphics, layout.field);
    DrawArrow(graphics, layout.down, false, m_downState);
    DrawArrow(graphics, layout.up, true, m_upState);
}

DWORD MSpinButton::GetAccessibleRole() { return ROLE_SYSTEM_SPINBUTTON; }

// Reports the held value, not the text being typed.
std::wstring MSpinButton::GetAccessibleValue() { return std::to_wstring(m_value); }

} // namespace OrvixUI
