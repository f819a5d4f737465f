/*
 * Base accessibility answers for any control: client role, the tooltip as name, a state built from
 * the visible, enabled, tab-stop and focus flags, and no value or items. Subclasses that have
 * items override the item queries, which here return empty text and rects with selectable
 * list-item defaults.
 */
#include "toolkit/core/MControl.h"

// MControl's accessibility defaults: what any control says about itself before a subclass
// knows better.

namespace OrvixUI {

DWORD MControl::GetAccessibleRole() { return ROLE_SYSTEM_CLIENT; }

std::wstring MControl::GetAccessibleName() { return m_tooltip; }

DWORD MControl::GetAccessibleState() {
    DWORD state = 0;
    if (!m_visible) {
        state |= STATE_SYSTEM_INVISIBLE;
    }
    if (!m_enabled) {
        state |= STATE_SYSTEM_UNAVAILABLE;
    }
    if (m_tabStop) {
        state |= STATE_SYSTEM_FOCUSABLE;
    }
    if (m_focused) {
        state |= STATE_SYSTEM_FOCUSED;
    }
    return state;
}

std::wstring MControl::GetAccessibleValue() { return {}; }

int MControl::GetAccessibleItemCount() { return 0; }

std::wstring MControl::GetAccessibleItemName(int) { return {}; }

RECT MControl::GetAccessibleItemRect(int) { return RECT{}; }

DWORD MControl::GetAccessibleItemState(int) { return STATE_SYSTEM_SELECTABLE; }

DWORD MControl::GetAccessibleItemRole(int) { return ROLE_SYSTEM_LISTITEM; }

} // namespace OrvixUI
