/*
 * Draws a discrete level as a row of equal segments and keeps the level and range consistent.
 * SetRangeValue keeps the range at least 1 and lowers the level into it. SetLevelValue clamps into
 * 0 ... range, and both repaint. DrawControl asks GetSegmentRect for each segment's box and fills
 * it from the control's frame strip when one is set, otherwise with a flat colour.
 */
#include "toolkit/controls/MLevelCtrl.h"

#include "toolkit/core/ImageCache.h"
#include "toolkit/core/MRender.h"

#include <algorithm>
#include <string>

namespace OrvixUI {

namespace {

constexpr DWORD kLitColor = 0xFF00B4FF;
constexpr DWORD kUnlitColor = 0xFF2A2D35;
constexpr DWORD kDisabledColor = 0xFF555A66;

} // namespace

MLevelCtrl::MLevelCtrl(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, visible, enabled, TRUE) {}

void MLevelCtrl::SetLevelValue(int level) {
    level = std::clamp(level, 0, m_range);
    // The early return skips a repaint when a clamped value is unchanged, for example setting 12
    // twice with range 10.
    if (level == m_level) {
        return;
    }
    m_level = level;
    UpdateControl(TRUE, FALSE);
}

int MLevelCtrl::GetLevelValue() const { return m_level; }

void MLevelCtrl::SetRangeValue(int range) {
    m_range = std::max(range, 1);
    // Shrinking the range pulls the level down with it, for example level 7 with a new range of 5
    // becomes 5.
    m_level = std::min(m_level, m_range);
    UpdateControl(TRUE, FALSE);
}

int MLevelCtrl::GetRangeValue() const { return m_range; }

RECT MLevelCtrl::GetSegmentRect(int index) const {
    const int width = m_rect.right - m_rect.left;
    // The gaps are taken out first and the rest is split by integer division. With width 100 and
    // range 10, usable is 73: segment 0 spans 0..7, segment 1 spans 10..17, and segment 9 spans
    // 92..100. If the gaps exceed the width, every segment has zero width.
    const int usable = std::max(0, width - kGap * (m_range - 1));
    const int left = m_rect.left + index * usable / m_range + index * kGap;
    const int right = m_rect.left + (index + 1) * usable / m_range + index * kGap;
    return RECT{left, m_rect.top, right, m_rect.bottom};
}

void MLevelCtrl::DrawControl(HDC dc, const RECT&) {
    Gdiplus::Graphics graphics(dc);
    const bool frames = m_image && m_image->image && m_frameWidth > 0;
    for (int i = 0; i < m_range; ++i) {
        const RECT segment = GetSegmentRect(i);
        const bool lit = i < m_level;
        if (frames) {
            // A strip with a single frame shows frame 0 for lit and unlit segments alike.
            const int frame = lit && m_frameCount > 1 ? 1 : 0;
            graphics.DrawImage(
                m_image->image,
                Gdiplus::Rect(segment.left, segment.top, segment.right - segment.left,
                              segment.bottom - segment.top),
                frame * m_frameWidth, 0, m_frameWidth, m_frameHeight, Gdiplus::UnitPixel);
        } else {
            // Unlit segments keep the dim colour even when the control is disabled.
            MRender::DrawColor(dc, segment,
                               !lit        ? kUnlitColor
                               : m_enabled ? kLitColor
                                           : kDisabledColor);
        }
    }
}

DWORD MLevelCtrl::GetAccessibleRole() { return ROLE_SYSTEM_PROGRESSBAR; }

std::wstring MLevelCtrl::GetAccessibleValue() { return std::to_wstring(m_level); }

} // namespace OrvixUI
