/*
 * Tracks a rubber-band rectangle. Start arms it at the press point, and Move moves the current
 * corner only after a jump beyond kJitter, marking it active. Span orders the two corners, and
 * Selects tests a key's rectangle against them. Reset disarms it; until Start is called, Move
 * records nothing.
 */
#include "toolkit/controls/FrameSelection.h"

#include <algorithm>
#include <cstdlib>

namespace OrvixUI {

void FrameSelection::Start(POINT point) {
    m_start = point;
    m_last = point;
    m_armed = true;
    m_active = false;
}

void FrameSelection::Reset() {
    m_armed = false;
    m_active = false;
}

bool FrameSelection::Move(POINT point) {
    if (!m_armed) {
        return false;
    }
    // Measured from the last recorded point, not the start: from (100,100), a move to (115,118) is
    // ignored and one to (125,100) is recorded.
    if (std::abs(point.x - m_last.x) <= kJitter && std::abs(point.y - m_last.y) <= kJitter) {
        return false;
    }
    m_last = point;
    m_active = true;
    return true;
}

bool FrameSelection::IsArmed() const { return m_armed; }
bool FrameSelection::IsActive() const { return m_active; }

RECT FrameSelection::Span() const {
    // Ordering the corners gives a valid rectangle whichever way the drag went.
    return RECT{std::min(m_start.x, m_last.x), std::min(m_start.y, m_last.y),
                std::max(m_start.x, m_last.x), std::max(m_start.y, m_last.y)};
}

bool FrameSelection::Selects(const RECT& key) const {
    const RECT span = Span();
    if (span.right - span.left < kMinimumSpan || span.bottom - span.top < kMinimumSpan) {
        return false;
    }
    RECT common;
    // Any overlap counts, even partial; edges that merely touch do not, since IntersectRect finds
    // the result empty.
    return IntersectRect(&common, &span, &key) != FALSE;
}

} // namespace OrvixUI
