/*
 * Keeps the light preview's brightness bytes as frames of one byte per key and steps through them:
 * Set copies the bytes and rewinds, Tick moves on one frame after every divisor ticks, and Alpha
 * reads a key's byte in the current frame.
 */
#include "toolkit/controls/LightFrames.h"

namespace OrvixUI {

void LightFrames::Set(const BYTE* bytes, int length, int keyCount) {
    m_frame = 0;
    m_ticks = 0;
    if (!bytes || length <= 0 || keyCount <= 0) {
        m_bytes.clear();
        m_count = 0;
        return;
    }
    m_bytes.assign(bytes, bytes + length);
    // Integer division drops a partial last frame: 250 bytes over 12 keys give 20 frames.
    m_count = length / keyCount;
}

void LightFrames::SetSpeed(int speed) { m_divisor = speed >= 0 && speed <= 3 ? 5 - speed : 1; }

bool LightFrames::Tick() {
    if (m_count <= 0 || ++m_ticks < m_divisor) {
        return false;
    }
    m_ticks = 0;
    m_frame = (m_frame + 1) % m_count;
    return true;
}

int LightFrames::Frame() const { return m_frame; }
int LightFrames::Count() const { return m_count; }

BYTE LightFrames::Alpha(int keyCount, int key) const {
    if (m_count <= 0 || key < 0 || key >= keyCount) {
        return 255;
    }
    const size_t at =
        static_cast<size_t>(keyCount) * static_cast<size_t>(m_frame) + static_cast<size_t>(key);
    return at < m_bytes.size() ? m_bytes[at] : 255;
}

} // namespace OrvixUI
