#pragma once

#include "toolkit/core/OrvixApi.h"

#include <windows.h>

namespace OrvixUI {

// The accessibility state of an item a control draws itself: selectable; selected when it is
// the chosen one, hot-tracked under the pointer, invisible and off-screen when the control
// shows none of it (scrolled away or past its edge). Indexes −1 name no item.
ORVIXUI_API DWORD AccessibleItemState(int index, int selected, int hover, const RECT& item,
                                      const RECT& control);

} // namespace OrvixUI
