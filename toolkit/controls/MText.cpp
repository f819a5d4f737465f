/*
 * Draws static text into the control's cached state surface. A slice gets an optional background
 * fill and leading icon, then the title. The title is drawn plain and aligned inside the slice, or
 * as three runs split around the mark when the mark occurs at or after the mark start. The setters
 * all go through Change, which compares each given value with the stored one and asks for one
 * rebuild only if something differs. DrawControl then draws the single cached state that
 * DrawStateSlice fills.
 */
#include "toolkit/controls/MText.h"

#include "toolkit/core/ImageCache.h"
#include "toolkit/core/MRender.h"

#include <cmath>

namespace OrvixUI {

namespace {

// Maps a toolkit alignment code to GDI+: the centre code gives Center, the end code gives Far, and
// any other value gives Near. Horizontal alignment uses codes 1 and 2, vertical alignment uses 4
// and 8.
Gdiplus::StringAlignment Align(int value, int centre, int end) {
    return value == centre ? Gdiplus::StringAlignmentCenter
           : value == end  ? Gdiplus::StringAlignmentFar
                           : Gdiplus::StringAlignmentNear;
}

Gdiplus::RectF ToRectF(int x, int y, int width, int height) {
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y),
                          static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height));
}

Gdiplus::PointF ToPointF(int x, int y) {
    return Gdiplus::PointF(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y));
}

// The advance of the text, trailing spaces included: the bounds of the glyph outlines would
// drop the space before a mark and run the two parts together.
int MeasureWidth(Gdiplus::Graphics& graphics, const Gdiplus::Font& font,
                 const Gdiplus::StringFormat& format, const std::wstring& text) {
    // Empty text is 0 wide without a GDI+ call. This happens for the part before the mark when the
    // title starts with the mark.
    if (text.empty()) {
        return 0;
    }
    Gdiplus::RectF bounds;
    graphics.MeasureString(text.c_str(), static_cast<INT>(text.size()), &font,
                           Gdiplus::PointF(0, 0), &format, &bounds);
    // Rounded up, so a run 41.2 pixels wide counts as 42 and the next run never starts inside it.
    return static_cast<int>(std::ceil(bounds.Width));
}

} // namespace

MText::MText(MObject* parent, UINT id, const RECT& rect, const wchar_t* title, BOOL visible)
    : MControlFont(parent, id, rect, visible, FALSE, FALSE) {
    // A null title is stored as empty; such a text draws only its background and icon.
    m_title = title ? title : L"";
}

void MText::SetControlEnabled(BOOL enabled) {
    MControlFont::SetControlEnabled(enabled);
    // Mouse response follows the enabled state set by the base class, so a disabled text lets
    // presses reach the controls beneath it.
    m_response = m_enabled;
}

void MText::Change(const std::wstring* title, const std::wstring* mark, const DWORD* color,
                   const int* start) {
    // A null argument means keep the stored value. Several changes in one call still lead to a
    // single rebuild.
    bool changed = false;
    if (title && *title != m_title) {
        m_title = *title;
        changed = true;
    }
    if (mark && *mark != m_mark) {
        m_mark = *mark;
        changed = true;
    }
    if (color && *color != m_markColor) {
        m_markColor = *color;
        changed = true;
    }
    if (start && *start != m_markStart) {
        m_markStart = *start;
        changed = true;
    }
    if (changed) {
        UpdateControl(TRUE, FALSE);
    }
}

void MText::SetMarkText(const wchar_t* mark) {
    // Only the mark changes; its colour and start position keep their stored values.
    std::wstring m = mark ? mark : L"";
    Change(nullptr, &m, nullptr, nullptr);
}

void MText::SetMarkText(const wchar_t* mark, DWORD color, int start) {
    std::wstring m = mark ? mark : L"";
    Change(nullptr, &m, &color, &start);
}

void MText::SetTitleMarkText(const wchar_t* title, const wchar_t* mark, int) {
    std::wstring t = title ? title : L"", m = mark ? mark : L"";
    // Title and mark change together; the mark's colour and start keep their stored values.
    Change(&t, &m, nullptr, nullptr);
}

void MText::SetMarkText(const wchar_t* title, const wchar_t* mark, DWORD color, int start) {
    std::wstring t = title ? title : L"", m = mark ? mark : L"";
    Change(&t, &m, &color, &start);
}

void MText::EnableTextBack(BOOL on, DWORD color) {
    // Normalised first, so a nonzero value such as 2 compares equal to a stored TRUE and does not
    // replace the colour.
    on = on ? TRUE : FALSE;
    if (on != m_back) {
        m_back = on;
        m_backColor = color;
    }
    UpdateControl(TRUE, FALSE);
}

void MText::EnableShadow(BOOL on) { m_shadow = on ? TRUE : FALSE; }
void MText::EnableMultiLine(BOOL on) { m_multiLine = on ? TRUE : FALSE; }
void MText::EnableVCenter(BOOL on) { m_vCenter = on ? TRUE : FALSE; }
int MText::GetVirtualHeight() { return 0; }

void MText::DrawControl(HDC dc, const RECT&) { DrawCachedStates(dc, 1, 0); }

void MText::DrawStateSlice(HDC dc, const RECT& slice, int) {
    if (m_back) {
        MRender::DrawColor(dc, slice, m_backColor);
    }
    Gdiplus::Graphics graphics(dc);
    graphics.SetTextRenderingHint(static_cast<Gdiplus::TextRenderingHint>(m_renderingHint));
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    const int height = slice.bottom - slice.top;
    int x0 = 0;
    // The icon is the first frame of the state image, centred vertically in the slice. The text
    // then starts 5 pixels after it, so a 16-pixel frame gives x0 = 21.
    if (m_image && m_image->image && m_frameWidth > 0) {
        graphics.DrawImage(m_image->image,
                           Gdiplus::Rect(slice.left, slice.top + (height - m_frameHeight) / 2,
                                         m_frameWidth, m_frameHeight),
                           0, 0, m_frameWidth, m_frameHeight, Gdiplus::UnitPixel);
        x0 = m_frameWidth + 5;
    }
    if (m_title.empty()) {
        return;
    }
    // A negative start searches from the beginning. An empty mark, a start past the title's end,
    // or a mark not found all lead to plain drawing. For title "a-b-c", mark "-" and start 2, the
    // search finds the second dash at index 3.
    const size_t start = m_markStart < 0 ? 0 : static_cast<size_t>(m_markStart);
    const size_t at =
        m_mark.empty() || start > m_title.size() ? std::wstring::npos : m_title.find(m_mark, start);
    if (at == std::wstring::npos) {
        DrawPlain(graphics, slice, x0);
    } else {
        DrawMarked(graphics, slice, x0, at);
    }
}

void MText::DrawPlain(Gdiplus::Graphics& graphics, const RECT& slice, int x0) {
    Gdiplus::StringFormat format;
    format.SetAlignment(Align(m_hAlign, 1, 2));
    // In multi-line mode with vertical centring, the lines are centred whatever the vertical code
    // says. Single-line text never wraps; multi-line text wraps and is not clipped to its layout
    // rect.
    format.SetLineAlignment(m_multiLine && m_vCenter ? Gdiplus::StringAlignmentCenter
                                                     : Align(m_vAlign, 4, 8));
    format.SetFormatFlags(
        m_multiLine
            ? Gdiplus::StringFormatFlagsNoClip | Gdiplus::StringFormatFlagsMeasureTrailingSpaces
            : Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
    // The layout rect begins after the icon and is narrowed by its width, so alignment applies
    // only to the room right of the icon.
    const int width = slice.right - slice.left, height = slice.bottom - slice.top;
    Gdiplus::Font* font = GetTextDrawFont();
    if (m_shadow) {
        // The shadow is the same text moved one pixel right and down. It is drawn first so the
        // main text covers it.
        Gdiplus::SolidBrush shadow{Gdiplus::Color(m_shadowColor)};
        graphics.DrawString(m_title.c_str(), -1, font,
                            ToRectF(slice.left + x0 + 1, slice.top + 1, width - x0, height),
                            &format, &shadow);
    }
    Gdiplus::SolidBrush brush{Gdiplus::Color(m_textColor)};
    graphics.DrawString(m_title.c_str(), -1, font,
                        ToRectF(slice.left + x0, slice.top, width - x0, height), &format, &brush);
}

void MText::DrawMarked(Gdiplus::Graphics& graphics, const RECT& slice, int x0, size_t at) {
    const std::wstring before = m_title.substr(0, at);
    const std::wstring after = m_title.substr(at + m_mark.size());
    // The typographic format adds no padding around runs, so the measured widths match where each
    // run is actually drawn.
    Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap |
                          Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
    Gdiplus::Font* font = GetTextDrawFont();
    const int beforeWidth = MeasureWidth(graphics, *font, format, before);
    const int markWidth = MeasureWidth(graphics, *font, format, m_mark);
    // Marked text is one line drawn from the slice's top-left corner. Alignment, multi-line mode
    // and vertical centring do not apply to it.
    const int x = slice.left + x0, y = slice.top;
    // Each run starts where the previous one ended, plus a 2-pixel gap. With x = 10, a part before
    // the mark 40 wide and a mark 30 wide, the mark starts at 52 and the rest at 84.
    const int markX = x + beforeWidth + 2, afterX = x + beforeWidth + markWidth + 4;
    if (m_shadow) {
        Gdiplus::SolidBrush shadow{Gdiplus::Color(m_shadowColor)};
        graphics.DrawString(before.c_str(), -1, font, ToPointF(x + 1, y + 1), &format, &shadow);
        graphics.DrawString(m_mark.c_str(), -1, font, ToPointF(markX + 1, y + 1), &format, &shadow);
    }
    Gdiplus::SolidBrush text{Gdiplus::Color(m_textColor)};
    Gdiplus::SolidBrush mark{Gdiplus::Color(m_markColor)};
    graphics.DrawString(before.c_str(), -1, font, ToPointF(x, y), &format, &text);
    graphics.DrawString(m_mark.c_str(), -1, font, ToPointF(markX, y), &format, &mark);
    graphics.DrawString(after.c_str(), -1, font, ToPointF(afterX, y), &format, &text);
}

DWORD MText::GetAccessibleRole() { return ROLE_SYSTEM_STATICTEXT; }

DWORD MText::GetAccessibleState() {
    return MControlFont::GetAccessibleState() & ~static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE);
}

} // namespace OrvixUI
