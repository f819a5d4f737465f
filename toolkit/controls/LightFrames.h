#pragma once

#include "toolkit/core/OrvixApi.h"

#include <windows.h>

#include <vector>

namespace OrvixUI {

// The brightness frames of the keyboard view's light preview: one byte per key, frame after
// frame, stepped by ticks of the shared animation timer. Not locked: its owner holds its lock.
class LightFrames {
public:
    // A copy of the bytes; keyCount keys make one frame. Nothing, or no key, means no frames.
    void Set(const BYTE* bytes, int length, int keyCount);
    // Speeds 0 to 3 last 5 to 2 ticks a frame; any other speed one tick.
    void SetSpeed(int speed);
    // One timer tick; true when it moved on to the next frame.
    bool Tick();
    int Frame() const;
    int Count() const;
    // Key `key`'s alpha in the current frame when the list holds keyCount keys: 255 without
    // frames and for a key the bytes do not reach (one added after the frames were set).
    BYTE Alpha(int keyCount, int key) const;

private:
    std::vector<BYTE> m_bytes;
    int m_count = 0;
    int m_frame = 0;
    int m_divisor = 1;
    int m_ticks = 0;
};

} // namespace OrvixUI
