#pragma once

#include "toolkit/core/OrvixApi.h"

#include <windows.h>

#include <functional>

namespace OrvixUI {

// The hovered and the pressed item of a control that draws its own items, by index (−1 for
// none). Items are found with the hit test given at construction, which maps a window point
// to an index. The host reports the pointer leaving as a move to kNowhere, which lies on no
// item.
class ORVIXUI_API ItemTracker {
public:
    using HitTest = std::function<int(POINT)>;

    explicit ItemTracker(HitTest hitTest);

    // Returns whether the hovered item changed, so that the control repaints only then.
    bool OnMouseMove(POINT point);
    // The item the press began on, −1 for none.
    int OnButtonDown(POINT point);
    // The item clicked: the pressed one when the release lands on it too, else −1.
    int OnButtonUp(POINT point);
    // The items are gone: an index kept from before would name some later item.
    void Reset();

    int GetHoverIndex() const;
    int GetPressedIndex() const;

private:
    HitTest m_hitTest;
    int m_hover = -1;
    int m_pressed = -1;
};

} // namespace OrvixUI
