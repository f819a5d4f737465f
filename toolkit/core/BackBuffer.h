#pragma once

#include <windows.h>

namespace OrvixUI {

// A window's off-screen frame, kept from one paint to the next: under Wine a new 32-bit DIB
// section costs more to create and first touch than a whole frame of drawing.
class BackBuffer {
public:
    BackBuffer() = default;
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // A memory DC holding a bottom-up 32-bit ARGB frame of this size, made anew only when the size
    // changes; null when it cannot be made.
    HDC Get(HDC compatible, int width, int height);
    void* Bits() const { return m_bits; }

private:
    void Release();

    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace OrvixUI
