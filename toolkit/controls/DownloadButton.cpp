/*
 * A button that overlays download progress. SetDownloadProcess clamps and stores a percentage and
 * asks for a repaint. DrawStateSlice paints the base button, tints a left part in proportion to
 * the percentage, then draws the title. ShownTitle swaps that title for the percentage while the
 * download is strictly between 0 and 100. The accessible value reports the percentage even at 0
 * and 100.
 */
#include "toolkit/controls/DownloadButton.h"

#include <algorithm>
#include <string>

namespace OrvixUI {

DownloadButton::DownloadButton(MObject* parent, UINT id, const RECT& rect, const wchar_t* title,
                               BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled) {}

const wchar_t* DownloadButton::GetClassNameW() { return L"DownloadButton"; }

void DownloadButton::SetDownloadProcess(int percent) {
    // Clamped before the comparison, so 150 stores 100, and a second 150 repaints nothing.
    percent = std::clamp(percent, 0, 100);
    if (percent != m_percent) {
        m_percent = percent;
        UpdateControl(TRUE, FALSE);
    }
}

int DownloadButton::GetDownloadProcess() const { return m_percent; }

std::wstring DownloadButton::ShownTitle() const {
    // At 0 and 100 the normal title shows; 42 gives "42%".
    if (m_percent > 0 && m_percent < 100) {
        return std::to_wstring(m_percent) + L"%";
    }
    return m_title;
}

void DownloadButton::DrawStateSlice(HDC dc, const RECT& slice, int state) {
    {
        Gdiplus::Graphics graphics(dc);
        DrawBackgroundFrame(graphics, slice, state);
        DrawIcon(graphics, slice, state, 0, 0);
        if (m_percent > 0) {
            // Integer width: a 97-pixel slice at 50 % gives 48 pixels, and at 100 % the full
            // width.
            const int done = (slice.right - slice.left) * m_percent / 100;
            Gdiplus::SolidBrush brush{Gdiplus::Color(kDoneColor)};
            // Drawn after the icon, so the tint covers it, and before the title, so the text stays
            // on top.
            graphics.FillRectangle(&brush, static_cast<INT>(slice.left),
                                   static_cast<INT>(slice.top), done,
                                   static_cast<INT>(slice.bottom - slice.top));
        }
        DrawButtonTitle(graphics, TextBox(slice), state == kDisabled ? 0xFF808080 : m_textColor);
    }
}

std::wstring DownloadButton::GetAccessibleValue() { return std::to_wstring(m_percent) + L"%"; }

} // namespace OrvixUI
