/*
 * Builds the accessibility state bits for an item a control draws itself, from its index, the
 * selected and hovered indexes, and whether its rectangle overlaps the control's.
 */
#include "toolkit/controls/AccessibleItemState.h"

#include <oleacc.h>

namespace OrvixUI {

DWORD AccessibleItemState(int index, int selected, int hover, const RECT& item,
                          const RECT& control) {
    DWORD state = STATE_SYSTEM_SELECTABLE;
    if (index == selected) {
        state |= STATE_SYSTEM_SELECTED;
    }
    if (index == hover) {
        state |= STATE_SYSTEM_HOTTRACKED;
    }
    RECT shown = {};
    // IntersectRect reports no overlap for an empty intersection, so an item that only touches the
    // control's edge counts as not shown.
    if (!IntersectRect(&shown, &item, &control)) {
        state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    }
    return state;
}

} // namespace OrvixUI
