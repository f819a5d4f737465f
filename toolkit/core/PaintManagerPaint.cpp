/*
 * Renders the window: OnPaintMessage draws the whole frame into a kept 32-bit back buffer through
 * PaintBuffer, then either copies the update rectangle to the window or pushes the full buffer to
 * a layered window. PaintBuffer clears the buffer and lays down, in order, the background (image,
 * nine-patch or bordered fill), the areas, the controls, the caret, and last the message or
 * progress overlay, so each layer covers the ones before it. The overlay and caret run on reserved
 * window timers that OnReservedTimer handles: a message holds, then fades; progress is stepped
 * toward its target and fades once it reaches 100; the caret toggles its phase and invalidates its
 * rectangle. The tooltip is one tracking tool in a tooltip window made on first use.
 */
#include "toolkit/core/PaintManager.h"

#include "toolkit/core/MRender.h"

#include <commctrl.h>

#include <algorithm>

// Painting of PaintManager: the off-screen frame, the background, the message and progress
// overlay with its timers, and the tooltip.

namespace OrvixUI {

namespace {

// Alpha written into every pixel of the plain background, whether by direct pixel writes or
// through the DC.
constexpr BYTE kBackAlpha = 0xFE;
// The uId of the single tool the tooltip window holds; SetTooltip and ClearTooltip both address it
// by this id.
constexpr UINT kTooltipTool = 1313;
// Time a message stays fully opaque before the hold timer hands over to the fade timer.
constexpr int kOverlayHoldMs = 3000;
// Each fade tick takes 10 off the alpha: from 255, the 24th tick leaves 15, below 20, so the
// overlay ends after about 1.2 seconds.
constexpr int kOverlayFadeMs = 50;
// Each progress tick adds 2 to the shown value, so catching up from 10 to 60 takes 25 ticks.
constexpr int kProgressStepMs = 10;
// Painting ends with this pause, which bounds the repaint rate.
constexpr DWORD kPaintPauseMs = 15;

// Takes y counted from the top: for width 4 and height 3, row 0 is memory row 2, so the pixel sits
// at offset 8 + x.
DWORD* Pixel(void* bits, int width, int height, int x, int y) {
    // Bottom-up: the first row in memory is the bottom row.
    return static_cast<DWORD*>(bits) + static_cast<size_t>(height - 1 - y) * width + x;
}

// Writes the pixels directly: the plain background is opaque colour with alpha 0xFE, not a
// blend of it over what the buffer held.
void FillPixels(void* bits, int width, int height, const RECT& rect, BYTE alpha, COLORREF color) {
    // Clipped to the buffer so the writes stay inside it; a rectangle wholly outside writes
    // nothing.
    RECT area;
    RECT all = {0, 0, width, height};
    if (!IntersectRect(&area, &rect, &all)) {
        return;
    }
    // Reorders COLORREF's 0x00BBGGRR into 0xAARRGGBB: red 0x11, green 0x22, blue 0x33 with alpha
    // 0xFE gives 0xFE112233.
    const DWORD value = (static_cast<DWORD>(alpha) << 24) | (GetRValue(color) << 16) |
                        (GetGValue(color) << 8) | GetBValue(color);
    for (int y = area.top; y < area.bottom; ++y) {
        std::fill_n(Pixel(bits, width, height, area.left, y), area.right - area.left, value);
    }
}

// The same packing, drawn through the DC for when the buffer's pixels cannot be reached.
void FillArgb(HDC dc, const RECT& rect, BYTE alpha, COLORREF color) {
    MRender::DrawColor(dc, rect,
                       (static_cast<DWORD>(alpha) << 24) | (GetRValue(color) << 16) |
                           (GetGValue(color) << 8) | GetBValue(color));
}

} // namespace

LRESULT PaintManager::OnPaintMessage() {
    if (!HasWindow() || IsIconic(m_hwnd)) {
        return 0;
    }
    RECT update;
    // Read before BeginPaint, which validates the region; with no update region nothing is
    // painted.
    if (!GetUpdateRect(m_hwnd, &update, FALSE)) {
        return 0;
    }
    int width = 0, height = 0;
    GetClientSize(width, height);
    PAINTSTRUCT paint;
    HDC windowDC = BeginPaint(m_hwnd, &paint);
    // A zero-sized client skips drawing, but BeginPaint is still paired with EndPaint.
    HDC memory = width > 0 && height > 0 ? m_backBuffer.Get(windowDC, width, height) : nullptr;
    if (memory) {
        PaintBuffer(memory, m_backBuffer.Bits(), width, height, update);
        // A layered window gets the whole frame with per-pixel alpha, so the full size goes to
        // UpdateLayeredWindow and the style is set on every paint; otherwise only the update
        // rectangle is copied.
        if (m_layered) {
            SetWindowLongPtrW(m_hwnd, GWL_EXSTYLE,
                              GetWindowLongPtrW(m_hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);
            POINT origin = {0, 0};
            SIZE size = {width, height};
            BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            UpdateLayeredWindow(m_hwnd, nullptr, nullptr, &size, memory, &origin, 0, &blend,
                                ULW_ALPHA);
        } else {
            ::BitBlt(windowDC, update.left, update.top, update.right - update.left,
                     update.bottom - update.top, memory, update.left, update.top, SRCCOPY);
        }
    }
    EndPaint(m_hwnd, &paint);
    Sleep(kPaintPauseMs);
    return 0;
}

// SaveDC and RestoreDC keep whatever the controls change in the DC from carrying into the next
// paint.
void PaintManager::PaintBuffer(HDC dc, void* bits, int width, int height, const RECT& update) {
    RECT area;
    RECT client = {0, 0, width, height};
    if (!IntersectRect(&area, &update, &client)) {
        return;
    }
    int saved = SaveDC(dc);
    // The kept frame starts clear, as a new one would: what is drawn over it may blend.
    if (bits) {
        std::fill_n(static_cast<DWORD*>(bits), static_cast<size_t>(width) * height, 0u);
    }
    DrawBackground(dc, bits, width, height);
    // A layered window is pushed whole, so everything is redrawn; an ordinary window redraws only
    // the clipped update area.
    const RECT& clip = m_layered ? client : area;
    {
        // Areas are drawn before controls, so controls cover them; each list is locked only for
        // its own walk.
        std::lock_guard guard(m_areaLock);
        for (MControl* control : m_areas) {
            control->Draw(dc, clip);
        }
    }
    {
        std::lock_guard guard(m_controlLock);
        for (MControl* control : m_controls) {
            control->Draw(dc, clip);
        }
    }
    // Drawn after the controls so the caret sits above the text it marks.
    DrawCaret(dc, clip);
    // Batched GDI drawing must land before the pixels are read directly below.
    GdiFlush();
    if (m_layered && bits) {
        for (int y = area.top; y < area.bottom; ++y) {
            DWORD* row = Pixel(bits, width, height, area.left, y);
            for (int x = 0; x < area.right - area.left; ++x) {
                // Pixels left with colour but zero alpha are made opaque, for example 0x00336699
                // becomes 0xFF336699, while fully clear 0x00000000 pixels stay transparent.
                if ((row[x] & 0xFF000000) == 0 && (row[x] & 0x00FFFFFF) != 0) {
                    row[x] |= 0xFF000000;
                }
            }
        }
    }
    // Drawn after the alpha pass, so the overlay's pixels are not touched by it.
    DrawOverlay(dc);
    RestoreDC(dc, saved);
}

void PaintManager::DrawBackground(HDC dc, void* bits, int width, int height) {
    // A loaded image replaces the colour fill entirely.
    if (m_backImage) {
        Gdiplus::Graphics graphics(dc);
        const int imageWidth = static_cast<int>(m_backImage->GetWidth());
        const int imageHeight = static_cast<int>(m_backImage->GetHeight());
        if (m_backMode == BACK_MODE_IMAGE) {
            // Drawn at the image's own size from the top-left corner, not stretched to the client.
            graphics.DrawImage(m_backImage, 0, 0, imageWidth, imageHeight);
        } else if (m_backMode == BACK_MODE_NINE_PATCH) {
            // Stretched over the whole client, with m_backParameter (4 by default) passed to the
            // frame drawing.
            MRender::DrawImageFrame(graphics, m_backImage, RECT{0, 0, width, height}, 0, 0,
                                    imageWidth, imageHeight, m_backParameter);
        }
        return;
    }
    const RECT whole = {0, 0, width, height};
    // The border colour fills everything, then the fill colour covers all but the outer pixel,
    // leaving a 1-pixel frame: for 100x50 the inner part is (1, 1, 99, 49).
    const RECT inner = {1, 1, width - 1, height - 1};
    if (bits) {
        // Pending GDI output is flushed first so it cannot land over the direct writes later.
        GdiFlush();
        FillPixels(bits, width, height, whole, kBackAlpha, m_borderColor);
        FillPixels(bits, width, height, inner, kBackAlpha, m_fillColor);
    } else {
        FillArgb(dc, whole, kBackAlpha, m_borderColor);
        FillArgb(dc, inner, kBackAlpha, m_fillColor);
    }
}

// ---------------------------------------------------------------------------------------------
// Overlay

void PaintManager::DrawOverlay(HDC dc) {
    // An alpha of 10 or less draws nothing, which also covers the 0 set when a fade ends.
    if (m_overlayAlpha <= 10 || m_overlayText.empty()) {
        return;
    }
    const BYTE alpha = static_cast<BYTE>(m_overlayAlpha);
    const RECT& box = m_overlayRect;
    const int width = box.right - box.left;
    // The outer colour shows as a 2-pixel frame around the inner fill.
    FillArgb(dc, box, alpha, 0xE6E6E6);
    RECT inner = box;
    InflateRect(&inner, -2, -2);
    FillArgb(dc, inner, alpha, 0xFEFEFE);

    Gdiplus::Graphics graphics(dc);
    // Falls back to the generic sans-serif family when the overlay font is not among the temporary
    // fonts.
    Gdiplus::FontFamily* family = FindTempFont(m_overlayFont.c_str());
    Gdiplus::Font font(family ? family : Gdiplus::FontFamily::GenericSansSerif(), 12.0f,
                       Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    Gdiplus::SolidBrush brush(Gdiplus::Color(alpha, 0x05, 0x05, 0x05));
    Gdiplus::StringFormat format;
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    const auto left = static_cast<Gdiplus::REAL>(box.left + 5);
    const auto top = static_cast<Gdiplus::REAL>(box.top + 5);
    // With no progress the text sits left-aligned in a fixed 190x50 box; with progress it is
    // centred across the box above the bar.
    if (m_progressShown <= 0) {
        graphics.DrawString(m_overlayText.c_str(), -1, &font, Gdiplus::RectF(left, top, 190, 50),
                            &format, &brush);
        return;
    }
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    graphics.DrawString(m_overlayText.c_str(), -1, &font,
                        Gdiplus::RectF(left, top, static_cast<Gdiplus::REAL>(width - 10), 30),
                        &format, &brush);
    Gdiplus::Pen line(Gdiplus::Color(0xC8C8C8C8), 1.0f);
    graphics.DrawLine(&line, static_cast<INT>(box.left + 10), static_cast<INT>(box.bottom - 15),
                      static_cast<INT>(box.right - 20), static_cast<INT>(box.bottom - 15));
    Gdiplus::SolidBrush bar(Gdiplus::Color(0xFEFFE100));
    // The bar's width scales with the shown percentage, capped at 100: a box 220 wide at 50 gives
    // 50 * 200 / 100 = 100 pixels.
    graphics.FillRectangle(&bar, static_cast<INT>(box.left + 10), static_cast<INT>(box.bottom - 16),
                           static_cast<INT>(std::min(m_progressShown, 100) * (width - 20) / 100),
                           3);
}

void PaintManager::InvalidateOverlay() { InvalidateRect(&m_overlayRect, FALSE); }

// Any hold or fade in progress is stopped, so a new message restarts at full opacity for the full
// hold; progress is cleared so the text-only layout is used.
void PaintManager::SetMessage(const wchar_t* text, const RECT& rect, MsgLevel level) {
    if (HasWindow()) {
        ::KillTimer(m_hwnd, kOverlayHoldTimer);
        ::KillTimer(m_hwnd, kOverlayFadeTimer);
    }
    m_overlayAlpha = 255;
    m_overlayText = text ? text : L"";
    m_overlayLevel = level;
    m_overlayRect = rect;
    m_progressShown = 0;
    m_progressTarget = 0;
    InvalidateOverlay();
    if (HasWindow()) {
        ::SetTimer(m_hwnd, kOverlayHoldTimer, kOverlayHoldMs, nullptr);
    }
}

void PaintManager::SetProgress(int percent, const wchar_t* text, const RECT& rect) {
    // Repeating the current target does nothing at all, not even a redraw.
    if (percent == m_progressTarget) {
        return;
    }
    // A value below 5 marks a new run, so a fade left over from a finished one is stopped.
    if (percent < 5 && HasWindow()) {
        ::KillTimer(m_hwnd, kOverlayFadeTimer);
    }
    m_overlayAlpha = 255;
    m_overlayText = text ? text : L"";
    m_progressTarget = percent;
    m_overlayRect = rect;
    // An empty rectangle puts the overlay in a strip along the bottom: a 400x300 client gives (0,
    // 240, 400, 298).
    if (IsRectEmpty(&rect)) {
        int width = 0, height = 0;
        GetClientSize(width, height);
        m_overlayRect = RECT{0, height - 60, width, height - 2};
    }
    // A step of less than 6 is shown at once; this includes any drop, whose difference is
    // negative. Larger rises are animated by the progress timer.
    if (m_progressTarget - m_progressShown < 6) {
        m_progressShown = m_progressTarget;
        InvalidateOverlay();
        // Reaching 100 starts the fade at once, with no hold.
        if (m_progressShown >= 100 && HasWindow()) {
            ::SetTimer(m_hwnd, kOverlayFadeTimer, kOverlayFadeMs, nullptr);
        }
    } else if (HasWindow()) {
        ::SetTimer(m_hwnd, kProgressTimer, kProgressStepMs, nullptr);
    }
}

int PaintManager::GetOverlayAlpha() const { return m_overlayAlpha; }
int PaintManager::GetShownProgress() const { return m_progressShown; }

void PaintManager::OnReservedTimer(UINT id) {
    switch (id) {
    case kCaretTimer:
        m_caretPhase = !m_caretPhase;
        InvalidateRect(&m_caretRect, FALSE);
        break;
    // The hold fires once: it is killed before the fade begins.
    case kOverlayHoldTimer:
        ::KillTimer(m_hwnd, kOverlayHoldTimer);
        ::SetTimer(m_hwnd, kOverlayFadeTimer, kOverlayFadeMs, nullptr);
        break;
    case kOverlayFadeTimer:
        m_overlayAlpha -= 10;
        // At the end, the alpha and both progress values return to 0, so a later SetProgress
        // counts up from zero.
        if (m_overlayAlpha < 20) {
            m_overlayAlpha = 0;
            m_progressShown = 0;
            m_progressTarget = 0;
            ::KillTimer(m_hwnd, kOverlayFadeTimer);
            Invalidate();
        } else {
            InvalidateOverlay();
        }
        break;
    case kProgressTimer:
        // Steps by 2 without passing the target: shown 10 and target 15 goes 12, 14, 15, then the
        // timer stops.
        m_progressShown = std::min(m_progressShown + 2, m_progressTarget);
        if (m_progressShown >= m_progressTarget) {
            ::KillTimer(m_hwnd, kProgressTimer);
        }
        InvalidateOverlay();
        if (m_progressShown >= 100) {
            ::SetTimer(m_hwnd, kOverlayFadeTimer, kOverlayFadeMs, nullptr);
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Caret

void PaintManager::CreateCaret(HBITMAP bitmap, int width, int height) {
    if (HasWindow()) {
        ::CreateCaret(m_hwnd, bitmap, width, height);
    }
    // Only the size is set here; the position comes from SetCaretPos.
    m_caretRect.right = m_caretRect.left + width;
    m_caretRect.bottom = m_caretRect.top + height;
}

void PaintManager::SetCaretPos(MControlFont* owner, int x, int y) {
    if (HasWindow()) {
        ::SetCaretPos(x, y);
    }
    m_caretOwner = owner;
    // Both the old and the new position are invalidated, so the caret is erased where it was and
    // drawn where it is.
    InvalidateRect(&m_caretRect, FALSE);
    OffsetRect(&m_caretRect, x - m_caretRect.left, y - m_caretRect.top);
    InvalidateRect(&m_caretRect, FALSE);
}

void PaintManager::ShowCaret(BOOL show) {
    // Any nonzero value is normalised to TRUE so the comparison with the stored state holds.
    show = show ? TRUE : FALSE;
    if (show == m_caretShown) {
        return;
    }
    m_caretShown = show;
    if (show) {
        // A newly shown caret starts in its visible phase and blinks at the system caret blink
        // time.
        m_caretPhase = true;
        if (HasWindow()) {
            ::SetTimer(m_hwnd, kCaretTimer, GetCaretBlinkTime(), nullptr);
        }
    } else if (HasWindow()) {
        ::KillTimer(m_hwnd, kCaretTimer);
    }
    InvalidateRect(&m_caretRect, FALSE);
}

void PaintManager::DrawCaret(HDC dc, const RECT& clip) {
    if (!m_caretShown) {
        return;
    }
    // When its owner loses the focus or the window loses the keyboard focus, the caret hides
    // itself here and its timer is killed.
    if (!m_caretOwner || !m_caretOwner->IsFocused() || !HasWindow() || GetFocus() != m_hwnd) {
        ShowCaret(FALSE);
        return;
    }
    RECT visible;
    if (m_caretPhase && IntersectRect(&visible, &m_caretRect, &clip)) {
        // Alpha is forced to 0xFE over the owner's text RGB, and only the part inside the clip is
        // drawn.
        MRender::DrawColor(dc, visible, 0xFE000000 | (m_caretOwner->GetTextColor() & 0x00FFFFFF));
    }
}

MControlFont* PaintManager::GetCurrentCaretObject() const { return m_caretOwner; }
BOOL PaintManager::IsCaretShown() const { return m_caretShown; }

// ---------------------------------------------------------------------------------------------
// Tooltip

void PaintManager::SetTooltip(const wchar_t* text, const RECT&) {
    // The rectangle argument is not used; the tip follows the cursor.
    if (!HasWindow()) {
        return;
    }
    // Made on the first call with one tracking tool covering the client; later calls only change
    // its text and position.
    if (!m_tooltip) {
        INITCOMMONCONTROLSEX init = {sizeof init, ICC_BAR_CLASSES};
        InitCommonControlsEx(&init);
        m_tooltip =
            CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, m_hwnd, nullptr, nullptr, nullptr);
        if (!m_tooltip) {
            return;
        }
        ::SendMessageW(m_tooltip, TTM_SETMAXTIPWIDTH, 0, 256);
        ::SendMessageW(m_tooltip, TTM_SETTIPTEXTCOLOR, RGB(255, 255, 255), 0);
        if (GetACP() == 936) {
            RECT margin = {2, 3, 0, 0};
            ::SendMessageW(m_tooltip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
        }
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_PARSELINKS;
        tool.hwnd = m_hwnd;
        tool.uId = kTooltipTool;
        ::GetClientRect(m_hwnd, &tool.rect);
        tool.lpszText = const_cast<wchar_t*>(L"");
        ::SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = m_hwnd;
    tool.uId = kTooltipTool;
    tool.lpszText = const_cast<wchar_t*>(text ? text : L"");
    ::SendMessageW(m_tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // Null or empty text hides the tip; otherwise it is placed 12 pixels right of and 16 below the
    // cursor, in screen coordinates.
    const bool show = text && *text;
    if (show) {
        POINT cursor;
        GetCursorPos(&cursor);
        ::SendMessageW(m_tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(cursor.x + 12, cursor.y + 16));
    }
    ::SendMessageW(m_tooltip, TTM_TRACKACTIVATE, show ? TRUE : FALSE,
                   reinterpret_cast<LPARAM>(&tool));
}

void PaintManager::ClearTooltip() {
    // The tip is hidden only when a control id is recorded, yet the id is reset either way.
    if (m_tooltip && m_tooltipCtrlID != 0) {
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof tool;
        tool.hwnd = m_hwnd;
        tool.uId = kTooltipTool;
        ::SendMessageW(m_tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    }
    m_tooltipCtrlID = 0;
}

HWND PaintManager::GetToolTipWnd() const { return m_tooltip; }
UINT PaintManager::GetTooltipCtrlID() const { return m_tooltipCtrlID; }
void PaintManager::SetTooltipCtrlID(UINT id) { m_tooltipCtrlID = id; }

} // namespace OrvixUI
