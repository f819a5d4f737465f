/*
 * Keeps a control's title, font settings, text colour, alignment and state image, and draws its
 * visual states from them. Setters that touch face, size or style drop the cached GDI+ font, and
 * some also drop the HFONT, so GetTextDrawFont and GetGDIFont rebuild on next use. The state image
 * comes from the manager's image cache as a strip of frames. DrawCachedStates renders one slice
 * per state into a memory surface once and afterwards only blits the slice for the current state;
 * DrawCachedSlicePart restores part of a slice.
 */
#include "toolkit/core/MControlFont.h"

#include "toolkit/core/ImageCache.h"
#include "toolkit/core/MRender.h"
#include "toolkit/core/Manager.h"
#include "toolkit/core/PaintManager.h"

namespace OrvixUI {

// Face and size start from the toolkit-wide defaults. The brush is built from m_textColor's
// default, which is declared before m_textBrush and so is already set.
MControlFont::MControlFont(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled,
                           BOOL response)
    : MControl(parent, id, rect, visible, enabled, response), m_fontFace(Manager::GetFontName()),
      m_fontSize(Manager::GetFontWidth()),
      m_textBrush(std::make_unique<Gdiplus::SolidBrush>(Gdiplus::Color(m_textColor))) {}

MControlFont::~MControlFont() { ClearGDIFont(); }

void MControlFont::SetTextFont(const wchar_t* name) {
    // A null name is stored as an empty face, and both cached fonts are dropped so they are
    // rebuilt with the new face.
    m_fontFace = name ? name : L"";
    ClearGDIFont();
    ResetTextDrawFont();
}

void MControlFont::SetTextColor(DWORD color) {
    m_textColor = color;
    m_textBrush = std::make_unique<Gdiplus::SolidBrush>(Gdiplus::Color(color));
    SetUpdate(FALSE, 0);
}

void MControlFont::SetImageInfo(ImgResInfo* info) {
    m_image = info;
    // A null info clears the image and zeroes the frame size, so DrawStateSlice then draws only
    // the title.
    m_frameWidth = info ? info->frameWidth : 0;
    m_frameHeight = info ? info->frameHeight : 0;
}

BOOL MControlFont::SetImage(UINT resourceId, const wchar_t* resourceType, int frameCount) {
    if (!m_manager) {
        return FALSE;
    }
    ImgResInfo* info = m_manager->AddImgResInfo(resourceId, resourceType, frameCount, TRUE);
    if (!info) {
        return FALSE;
    }
    m_frameCount = frameCount;
    SetImageInfo(info);
    // SetImageInfo copied the cache's frame width; it is recomputed here from the image width and
    // this control's frameCount.
    m_frameWidth = FrameWidth(static_cast<int>(info->image->GetWidth()), frameCount);
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL MControlFont::SetImage(const wchar_t* fileName, int frameCount) {
    if (!m_manager) {
        return FALSE;
    }
    ImgResInfo* info = m_manager->AddImgResInfo(fileName, frameCount);
    if (!info) {
        return FALSE;
    }
    m_imagePath = fileName;
    m_frameCount = frameCount;
    SetImageInfo(info);
    // The cache keeps the frame count of its first user; this control's own count decides.
    m_frameWidth = FrameWidth(static_cast<int>(info->image->GetWidth()), frameCount);
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

void MControlFont::SetControlTitle(const wchar_t* text) { m_title = text ? text : L""; }
const wchar_t* MControlFont::GetControlTitle() { return m_title.c_str(); }

void MControlFont::SetTitle(const wchar_t* text) {
    ClearGDIFont();
    SetControlTitle(text);
    if (m_visible) {
        UpdateControl(TRUE, FALSE);
    }
}

const wchar_t* MControlFont::GetTitle() { return GetControlTitle(); }

std::wstring MControlFont::GetAccessibleName() {
    const wchar_t* title = GetControlTitle();
    return title && *title ? std::wstring(title) : m_tooltip;
}
const wchar_t* MControlFont::GetTextFont() const { return m_fontFace.c_str(); }
const wchar_t* MControlFont::GetImagePath() const { return m_imagePath.c_str(); }
int MControlFont::GetFontWidth() const { return m_fontSize; }
// Only the GDI+ font is rebuilt for the new size; an HFONT already made by GetGDIFont is kept
// until ClearGDIFont runs.
void MControlFont::SetFontWidth(int size) {
    m_fontSize = size;
    ResetTextDrawFont();
}
DWORD MControlFont::GetTextColor() const { return m_textColor; }
int MControlFont::GetFontStyle() const { return m_fontStyle; }
void MControlFont::SetFontStyle(int style) {
    m_fontStyle = style;
    ResetTextDrawFont();
}

void MControlFont::SetAlignment(int horizontal) { SetAlignment(horizontal, m_vAlign); }
void MControlFont::SetVAlignment(int vertical) { SetAlignment(m_hAlign, vertical); }

void MControlFont::SetAlignment(int horizontal, int vertical) {
    if (horizontal == m_hAlign && vertical == m_vAlign) {
        return;
    }
    m_hAlign = horizontal;
    m_vAlign = vertical;
    if (m_visible) {
        UpdateControl(TRUE, FALSE);
    }
}

void MControlFont::GetAlignment(int& horizontal, int& vertical) const {
    horizontal = m_hAlign;
    vertical = m_vAlign;
}

void MControlFont::SetFont(const wchar_t* face, int size, int style) {
    m_fontFace = face ? face : L"";
    m_fontSize = size;
    m_fontStyle = style;
    ClearGDIFont();
    ResetTextDrawFont();
}

Gdiplus::FontFamily* MControlFont::GetFontFamily(const wchar_t* face) {
    Gdiplus::FontFamily* cached = m_manager ? m_manager->FindTempFont(face) : nullptr;
    return cached ? cached->Clone() : nullptr;
}

HFONT MControlFont::GetGDIFont() {
    if (m_gdiFont) {
        return m_gdiFont;
    }
    // Built from the stock GUI font's LOGFONT with the toolkit-wide face name. The negative
    // lfHeight makes m_fontSize the character height in pixels, and the style bits map onto
    // weight, italic and underline. The handle is cached until ClearGDIFont.
    LOGFONTW font = {};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    lstrcpynW(font.lfFaceName, Manager::GetFontName(), LF_FACESIZE);
    font.lfHeight = -m_fontSize;
    font.lfCharSet = DEFAULT_CHARSET;
    if (m_fontStyle & Gdiplus::FontStyleBold) {
        font.lfWeight += FW_BOLD;
    }
    font.lfItalic = (m_fontStyle & Gdiplus::FontStyleItalic) ? TRUE : FALSE;
    font.lfUnderline = (m_fontStyle & Gdiplus::FontStyleUnderline) ? TRUE : FALSE;
    m_gdiFont = CreateFontIndirectW(&font);
    return m_gdiFont;
}

void MControlFont::ClearGDIFont() {
    if (m_gdiFont) {
        DeleteObject(m_gdiFont);
        m_gdiFont = nullptr;
    }
}

void MControlFont::SetTextRenderingHint(int hint) { m_renderingHint = hint; }

SIZE MControlFont::GetImageSize() const { return SIZE{m_frameWidth, m_frameHeight}; }
void MControlFont::SetImageCount(int count) { m_frameCount = count; }
ImgResInfo* MControlFont::GetImageInfo() const { return m_image; }

Gdiplus::Font* MControlFont::GetTextDrawFont() {
    // Built only when missing; the face, size and style setters reset it through
    // ResetTextDrawFont, so the next call picks up their values.
    if (!m_textDrawFont) {
        Gdiplus::FontFamily* family =
            m_manager ? m_manager->FindTempFont(m_fontFace.c_str()) : nullptr;
        const Gdiplus::FontFamily* chosen =
            family ? family : Gdiplus::FontFamily::GenericSansSerif();
        m_textDrawFont = std::make_unique<Gdiplus::Font>(
            chosen, static_cast<Gdiplus::REAL>(m_fontSize), m_fontStyle, Gdiplus::UnitPixel);
    }
    return m_textDrawFont.get();
}

void MControlFont::ResetTextDrawFont() {
    m_textDrawFont.reset();
    SetUpdate(FALSE, 0);
}

void MControlFont::DrawTitle(Gdiplus::Graphics& graphics, const RECT& box, DWORD color) {
    if (m_title.empty()) {
        return;
    }
    Gdiplus::StringFormat format;
    // Horizontal 1 centres and 2 pushes to the far edge; vertical 4 centres and 8 goes to the
    // bottom. Any other value aligns near, so the default vertical 4 centres the title.
    format.SetAlignment(m_hAlign == 1   ? Gdiplus::StringAlignmentCenter
                        : m_hAlign == 2 ? Gdiplus::StringAlignmentFar
                                        : Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(m_vAlign == 4   ? Gdiplus::StringAlignmentCenter
                            : m_vAlign == 8 ? Gdiplus::StringAlignmentFar
                                            : Gdiplus::StringAlignmentNear);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    graphics.SetTextRenderingHint(static_cast<Gdiplus::TextRenderingHint>(m_renderingHint));
    Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
    Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(box.left), static_cast<Gdiplus::REAL>(box.top),
                          static_cast<Gdiplus::REAL>(box.right - box.left),
                          static_cast<Gdiplus::REAL>(box.bottom - box.top));
    graphics.DrawString(m_title.c_str(), -1, GetTextDrawFont(), layout, &format, &brush);
}

void MControlFont::DrawStateSlice(HDC dc, const RECT& slice, int state) {
    Gdiplus::Graphics graphics(dc);
    // Frame `state` starts at state * m_frameWidth in the strip: with frames 60 pixels wide, state
    // 2 reads x 120 to 180.
    if (m_image && m_image->image) {
        MRender::DrawImageFrame(graphics, m_image->image, slice, state * m_frameWidth, 0,
                                m_frameWidth, m_frameHeight, 10);
    }
    RECT box = slice;
    // m_textRect is in window coordinates, and shifting it by the slice's distance from the
    // control moves it into slice coordinates. For a control at x 100 with text at x 110, slice 1
    // of width 50 puts the text at x 60, 10 pixels into the slice.
    if (!IsRectEmpty(&m_textRect)) {
        box = m_textRect;
        OffsetRect(&box, slice.left - m_rect.left, slice.top - m_rect.top);
    }
    if (state == 2) {
        OffsetRect(&box, 1, 1);
    }
    DrawTitle(graphics, box, state == 3 ? 0xFF808080 : m_textColor);
}

void MControlFont::DrawCachedStates(HDC dc, int stateCount, int state) {
    const int width = m_rect.right - m_rect.left, height = m_rect.bottom - m_rect.top;
    if (width <= 0 || height <= 0 || stateCount <= 0) {
        return;
    }
    // The cache is built by copying from dc at the control's position. The background beneath the
    // control must therefore already be painted into dc before the first call after the cache
    // stops being valid.
    if (!m_cacheValid || !m_memDC) {
        UpdateMemDC(dc, width * stateCount, height);
        for (int i = 0; i < stateCount; ++i) {
            ::BitBlt(m_memDC, i * width, 0, width, height, dc, m_rect.left, m_rect.top, SRCCOPY);
            DrawStateSlice(m_memDC, RECT{i * width, 0, (i + 1) * width, height}, i);
        }
    }
    // A state outside 0..stateCount-1 shows slice 0. With width 80, state 2 is read from x 160 of
    // the memory surface.
    int slice = state < 0 || state >= stateCount ? 0 : state;
    ::BitBlt(dc, m_rect.left, m_rect.top, width, height, m_memDC, slice * width, 0, SRCCOPY);
}

bool MControlFont::DrawCachedSlicePart(HDC dc, int slice, const RECT& part) {
    RECT under;
    if (!m_memDC || !IntersectRect(&under, &part, &m_rect)) {
        return false;
    }
    // The source column is the slice's start plus the part's offset into the control. With width
    // 80, slice 1 and a part starting 5 pixels inside the control, it reads from x 85.
    const int width = m_rect.right - m_rect.left;
    ::BitBlt(dc, under.left, under.top, under.right - under.left, under.bottom - under.top, m_memDC,
             slice * width + under.left - m_rect.left, under.top - m_rect.top, SRCCOPY);
    return true;
}

} // namespace OrvixUI
