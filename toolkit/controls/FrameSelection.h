#pragma once

#include <windows.h>

namespace OrvixUI {

// A rubber-band selection dragged with a mouse button: armed at the press, active once the
// pointer has moved far enough from the point last recorded.
class FrameSelection {
public:
    // Moves of at most this much from the last recorded point are the hand's jitter.
    static constexpr int kJitter = 20;
    // A spanned rectangle narrower or lower than this selects nothing.
    static constexpr int kMinimumSpan = 6;

    void Start(POINT point);
    void Reset();
    // Records the point when armed and far enough from the last one; returns whether it did.
    bool Move(POINT point);
    bool IsArmed() const;
    bool IsActive() const;
    // The rectangle between the start and the current point.
    RECT Span() const;
    // Whether a key's rectangle is inside the selection: never while the span is too small.
    bool Selects(const RECT& key) const;

private:
    POINT m_start = {0, 0};
    POINT m_last = {0, 0};
    bool m_armed = false;
    bool m_active = false;
};

} // namespace OrvixUI
