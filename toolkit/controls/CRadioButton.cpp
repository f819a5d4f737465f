/*
 * A radio button built on the check box. Every path that checks it (SetCheck, a click or the
 * keyboard) ends in ResetGroupCheck, which unchecks its group through UncheckGroup.
 * SetControlCheck changes the check without touching the group. TitleBox places the title after
 * the check frame according to the control's alignment.
 */
#include "toolkit/controls/CRadioButton.h"

#include "toolkit/controls/ButtonGroup.h"
#include "toolkit/core/MRender.h"

#include <algorithm>

namespace OrvixUI {

namespace {

constexpr int kTextGap = 8;

} // namespace

CRadioButton::CRadioButton(MObject* parent, UINT id, const RECT& rect, const wchar_t* title,
                           BOOL visible, BOOL enabled)
    : CCheckButton(parent, id, rect, title, visible, enabled) {}

const wchar_t* CRadioButton::GetClassNameW() { return L"RadioButton"; }

BOOL CRadioButton::SetCheck(BOOL check) {
    // The group is reset only when the button turns from unchecked to checked, so checking an
    // already checked button leaves the others alone.
    const BOOL before = m_check;
    CCheckButton::SetCheck(check);
    if (m_check && !before) {
        ResetGroupCheck();
    }
    return m_check;
}

void CRadioButton::SetControlCheck(BOOL check) {
    m_check = check ? TRUE : FALSE;
    // Clearing m_pressing drops any press in progress, and the look returns to normal or disabled
    // through StateOf.
    m_pressing = FALSE;
    m_state = StateOf(m_enabled ? kNormal : kDisabled);
    UpdateControl(FALSE, FALSE);
}

void CRadioButton::ResetGroupCheck() { UncheckGroup(*this); }

void CRadioButton::SetGroupName(const wchar_t* name) { m_group = name ? name : L""; }
const wchar_t* CRadioButton::GetGroupName() const { return m_group.c_str(); }

// A click only ever checks; it never unchecks. Code 2 is then sent.
void CRadioButton::OnClicked() {
    m_check = TRUE;
    ResetGroupCheck();
    SendMessageW(2, 0, 0);
}

BOOL CRadioButton::OnKeyToggle(bool hotKey) {
    if (!m_enabled) {
        // Owned but inert: a disabled button must not report a choice it did not make.
        return hotKey ? TRUE : FALSE;
    }
    m_check = TRUE;
    // The modulo removes the checked offset so the hover look stays if the pointer is over the
    // button. The notification carries the check, which is TRUE here, in lParam.
    ChangeState(StateOf(m_state % kCheckedOffset == kHover ? kHover : kNormal));
    ResetGroupCheck();
    SendMessageW(7, 0, m_check);
    return TRUE;
}

RECT CRadioButton::TitleBox(const RECT& slice) {
    const int width = slice.right - slice.left, height = slice.bottom - slice.top;
    const SIZE text =
        m_title.empty() ? SIZE{0, 0} : MRender::GetTextBounds(*GetTextDrawFont(), m_title.c_str());
    const POINT origin =
        MRender::GetOriginPoint(width, height, text.cx, text.cy, m_hAlign, m_vAlign);
    // The title starts after the frame plus kTextGap, e.g. slice left 0, origin 0 and frame width
    // 16 give a left of 24.
    const int left = static_cast<int>(slice.left + origin.x) + m_frameWidth + kTextGap;
    // The width is clamped at 0, and the right edge below is clamped to the slice.
    const int boxWidth = std::max(0, width - m_frameWidth - static_cast<int>(origin.x) - 3);
    const int top = static_cast<int>(slice.top + origin.y) + 2;
    return RECT{left, top, std::min<LONG>(left + boxWidth, slice.right),
                top + static_cast<int>(text.cy)};
}

DWORD CRadioButton::GetAccessibleRole() { return ROLE_SYSTEM_RADIOBUTTON; }

} // namespace OrvixUI
