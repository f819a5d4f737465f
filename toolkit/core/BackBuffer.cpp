/*
 * Keeps one memory DC with a selected 32-bit DIB section, reusing both while the requested size
 * stays the same and rebuilding them when it changes. Release puts the DC's original bitmap back
 * before deleting anything and resets every field.
 */
#include "toolkit/core/BackBuffer.h"

#include "toolkit/core/MRender.h"

namespace OrvixUI {

BackBuffer::~BackBuffer() { Release(); }

HDC BackBuffer::Get(HDC compatible, int width, int height) {
    if (m_dc && width == m_width && height == m_height) {
        return m_dc;
    }
    Release();
    m_dc = ::CreateCompatibleDC(compatible);
    m_bitmap = MRender::CreateARGB32Bitmap(compatible, width, height, &m_bits);
    // A failure in either creation undoes both and resets the size, so the next call tries again.
    if (!m_dc || !m_bitmap) {
        Release();
        return nullptr;
    }
    m_old = SelectObject(m_dc, m_bitmap);
    m_width = width;
    m_height = height;
    return m_dc;
}

void BackBuffer::Release() {
    if (m_dc && m_old) {
        SelectObject(m_dc, m_old);
    }
    if (m_bitmap) {
        DeleteObject(m_bitmap);
    }
    if (m_dc) {
        DeleteDC(m_dc);
    }
    m_dc = nullptr;
    m_bitmap = nullptr;
    m_old = nullptr;
    m_bits = nullptr;
    m_width = 0;
    m_height = 0;
}

} // namespace OrvixUI
