/*
 * Keeps hover and press indexes for self-drawn items, each found through the hit-test callback. A
 * click is a press and a release on the same index, and Reset forgets both.
 */
#include "toolkit/controls/ItemTracker.h"

#include <utility>

namespace OrvixUI {

ItemTracker::ItemTracker(HitTest hitTest) : m_hitTest(std::move(hitTest)) {}

bool ItemTracker::OnMouseMove(POINT point) {
    const int hover = m_hitTest(point);
    if (hover == m_hover) {
        return false;
    }
    m_hover = hover;
    return true;
}

int ItemTracker::OnButtonDown(POINT point) {
    m_pressed = m_hitTest(point);
    return m_pressed;
}

int ItemTracker::OnButtonUp(POINT point) {
    const int pressed = m_pressed;
    m_pressed = -1;
    // Pressing item 3 and releasing over item 4, or over no item, yields −1.
    return pressed >= 0 && pressed == m_hitTest(point) ? pressed : -1;
}

void ItemTracker::Reset() {
    m_hover = -1;
    m_pressed = -1;
}

int ItemTracker::GetHoverIndex() const { return m_hover; }
int ItemTracker::GetPressedIndex() const { return m_pressed; }

} // namespace OrvixUI
