/*
 * Holds a value between a minimum and a maximum and shows it as a thumb on a track in the
 * control's top band. PlaceThumb maps the value to the thumb's pixel offset, and ValueAt maps a
 * pointer x back to a value. The mouse and wheel handlers go between them through MoveTo, which
 * redraws and reports only real changes. Drawing is one cached slice built by DrawStateSlice, so
 * every visible change goes through UpdateControl or invalidates the cache.
 */
#include "toolkit/controls/MSlider.h"

#include "toolkit/core/ImageCache.h"
#include "toolkit/core/MRender.h"
#include "toolkit/core/PaintManager.h"

#include <algorithm>
#include <string>

namespace OrvixUI {

namespace {

constexpr int kThumbFrames = 4;
// Slice-relative placement of the track image: it starts at x 12, y 15 and ends 20 px short of the
// right edge; the filled part starts at x 10.
constexpr int kTrackLeft = 12;
constexpr int kTrackTop = 15;
constexpr int kTrackRightMargin = 20;
constexpr int kFillLeft = 10;

} // namespace

MSlider::MSlider(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, visible, enabled, TRUE) {
    SetTextColor(0xFF050505);
    m_hAlign = 1;
    // Without a thumb image the thumb is kDefaultThumb square, so the thumb rectangle is valid
    // from construction.
    PlaceThumb();
}

int MSlider::ThumbWidth() const {
    return m_thumbImage
               ? FrameWidth(static_cast<int>(m_thumbImage->image->GetWidth()), kThumbFrames)
               : kDefaultThumb;
}

int MSlider::ThumbHeight() const {
    return m_thumbImage ? static_cast<int>(m_thumbImage->image->GetHeight()) : kDefaultThumb;
}

int MSlider::FreeWidth() const { return (m_rect.right - m_rect.left) - ThumbWidth(); }

bool MSlider::HasRange() const { return m_minimum < m_maximum; }

// Example: control width 236 and thumb 36 leave 200 free. With range 0 ... 10 and value 5, the
// offset is 100. An empty range or no free width puts the thumb at the left edge.
int MSlider::ThumbOffset() const {
    const int free = FreeWidth();
    if (!HasRange() || free <= 0) {
        return 0;
    }
    const long long offset =
        static_cast<long long>(free) * (m_value - m_minimum) / (m_maximum - m_minimum);
    return static_cast<int>(std::clamp<long long>(offset, 0, free));
}

void MSlider::PlaceThumb() {
    const int left = m_rect.left + ThumbOffset();
    m_thumb = RECT{left, m_rect.top, left + ThumbWidth(), m_rect.top + ThumbHeight()};
}

int MSlider::ValueAt(int x) const {
    const int free = FreeWidth();
    if (!HasRange() || free <= 0) {
        return m_value;
    }
    // Splitting the free width into max - min + 1 bands gives each value an equal band. Example:
    // free 200, range 0 ... 10, x 100 px past the left edge gives 1100/200 = 5. At x 182 it gives
    // 10, and x 200 gives 11, clamped to 10.
    const long long value =
        m_minimum + static_cast<long long>(x - m_rect.left) * (m_maximum - m_minimum + 1) / free;
    return static_cast<int>(std::clamp<long long>(value, m_minimum, m_maximum));
}

bool MSlider::MoveTo(int value) {
    if (value == m_value) {
        return false;
    }
    m_value = value;
    PlaceThumb();
    UpdateControl(TRUE, FALSE);
    return true;
}

int MSlider::SetProgress(int value) {
    // The maximum is applied before the minimum, so when the minimum exceeds the maximum the
    // minimum wins. Example: minimum 5, maximum 3 and value 4 give 5.
    if (value < 0) {
        return m_value;
    }
    value = std::min(value, m_maximum);
    value = std::max(value, m_minimum);
    MoveTo(value);
    return m_value;
}

int MSlider::GetProgress() const { return m_value; }

void MSlider::SetMinProgress(int minimum) {
    m_minimum = minimum;
    KeepValueInRange();
    PlaceThumb();
    UpdateControl(TRUE, FALSE);
}

void MSlider::KeepValueInRange() {
    // With an empty or inverted range the value is left as it is, and ThumbOffset then keeps the
    // thumb at the left edge.
    if (HasRange()) {
        m_value = std::clamp(m_value, m_minimum, m_maximum);
    }
}

int MSlider::GetMinProgress() const { return m_minimum; }

void MSlider::SetMaxProgress(int maximum) {
    m_maximum = maximum;
    KeepValueInRange();
    PlaceThumb();
    UpdateControl(TRUE, FALSE);
}

int MSlider::GetMaxProgress() const { return m_maximum; }

void MSlider::SetShowText(BOOL show) {
    m_showText = show ? TRUE : FALSE;
    UpdateControl(TRUE, FALSE);
}

void MSlider::SetScale(int scale) {
    m_scale = scale;
    UpdateControl(TRUE, FALSE);
}

BOOL MSlider::SetThumbImage(const wchar_t* fileName) {
    // Fails without a paint manager or when the image cannot be added; the old thumb image then
    // stays.
    if (!m_manager || !fileName) {
        return FALSE;
    }
    ImgResInfo* info = m_manager->AddImgResInfo(fileName, kThumbFrames);
    if (!info) {
        return FALSE;
    }
    m_thumbImage = info;
    PlaceThumb();
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

// The track image is always taken as a single frame, whatever count is passed.
BOOL MSlider::SetImage(const wchar_t* fileName, int) { return MControlFont::SetImage(fileName, 1); }

int MSlider::GetState() const { return m_state; }
const RECT& MSlider::GetThumbRect() const { return m_thumb; }

void MSlider::SetControlRect(const RECT& rect) {
    MControlFont::SetControlRect(rect);
    PlaceThumb();
}

void MSlider::SetControlEnabled(BOOL enabled) {
    MControlFont::SetControlEnabled(enabled);
    // The press and hover state are dropped, and the cache is marked invalid, so the next draw
    // rebuilds the slice with the text colour for the new enabled state.
    m_pressed = FALSE;
    m_state = 0;
    m_cacheValid = FALSE;
}

void MSlider::SetState(int state) {
    if (state == m_state) {
        return;
    }
    m_state = state;
    UpdateControl(TRUE, FALSE);
}

BOOL MSlider::OnControlMouseMove(UINT, POINT point) {
    if (!m_enabled) {
        return FALSE;
    }
    if (m_state == 2) {
        // While dragging, code 8 goes out only when the value under the pointer differs, and the
        // move counts as handled wherever the pointer is.
        if (MoveTo(ValueAt(point.x))) {
            SendMessageW(8, static_cast<WPARAM>(m_value), 0);
        }
        return TRUE;
    }
    SetState(::PtInRect(&m_thumb, point) ? 1 : 0);
    return ::PtInRect(&m_rect, point);
}

BOOL MSlider::OnControlLButtonDown(UINT, POINT point) {
    if (!::PtInRect(&m_rect, point)) {
        return FALSE;
    }
    m_pressed = TRUE;
    if (::PtInRect(&m_thumb, point)) {
        SetState(2);
        return TRUE;
    }
    // A click on the track jumps to the value under the pointer. If the thumb then lies under the
    // pointer, a drag starts from there.
    if (MoveTo(ValueAt(point.x))) {
        SendMessageW(8, static_cast<WPARAM>(m_value), 0);
    }
    SetState(::PtInRect(&m_thumb, point) ? 2 : 0);
    return TRUE;
}

BOOL MSlider::OnControlLButtonUp(UINT, POINT point) {
    if (!m_pressed) {
        return FALSE;
    }
    m_pressed = FALSE;
    SetState(::PtInRect(&m_thumb, point) ? 1 : 0);
    // Code 2 is sent on every release that follows a press here, even when the value did not
    // change.
    SendMessageW(2, 0, 0);
    return TRUE;
}

BOOL MSlider::OnControlScroll(UINT, UINT direction, POINT) {
    if (!HasRange()) {
        return FALSE;
    }
    // Direction 1 lowers the value by one, and any other direction raises it. The wheel is
    // reported as handled even at an end, where nothing is sent.
    const int value = std::clamp(m_value + (direction == 1 ? -1 : 1), m_minimum, m_maximum);
    if (MoveTo(value)) {
        SendMessageW(2, 0, 0);
    }
    return TRUE;
}

void MSlider::DrawStateSlice(HDC dc, const RECT& slice, int) {
    const int width = slice.right - slice.left, height = slice.bottom - slice.top;
    Gdiplus::Graphics graphics(dc);
    // Nearest-neighbour sampling with half-pixel offset keeps the stretched strips from blending
    // across their rows.
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    if (m_image && m_image->image) {
        Gdiplus::Image* track = m_image->image;
        const int imageWidth = static_cast<int>(track->GetWidth());
        const int rowHeight = static_cast<int>(track->GetHeight()) / 2;
        // The lower row of the track image, the empty track, is stretched over the whole track
        // band.
        graphics.DrawImage(
            track, Gdiplus::Rect(kTrackLeft, kTrackTop, width - kTrackRightMargin, rowHeight), 0,
            rowHeight, imageWidth, rowHeight, Gdiplus::UnitPixel);
        if (m_thumbImage && HasRange()) {
            // The upper row, the filled track, covers from the fill's left edge up to the thumb's
            // offset plus 10, cut at the image's width.
            const int fill = ThumbOffset() + kFillLeft;
            const int source = std::min(fill, imageWidth);
            graphics.DrawImage(track, Gdiplus::Rect(kFillLeft, kTrackTop, fill, rowHeight), 0, 0,
                               source, rowHeight, Gdiplus::UnitPixel);
        }
    }
    if (m_thumbImage && HasRange()) {
        const int frame = m_state == 1 || m_state == 2 ? 1 : 0;
        const int thumbWidth = ThumbWidth(), thumbHeight = ThumbHeight();
        graphics.DrawImage(m_thumbImage->image,
                           Gdiplus::Rect(ThumbOffset(), 0, thumbWidth, thumbHeight),
                           frame * thumbWidth, 0, thumbWidth, thumbHeight, Gdiplus::UnitPixel);
    }
    if (m_showText) {
        // The product is taken in 64 bits so that a large scale cannot overflow it. Example: title
        // "Vol: ", value 5 and scale 10 show "Vol: 50", centred in the bottom band and grey when
        // disabled.
        const std::wstring text =
            m_title + std::to_wstring(static_cast<long long>(m_value) * m_scale);
        Gdiplus::StringFormat format;
        format.SetAlignment(Gdiplus::StringAlignmentCenter);
        format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
        format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
        graphics.SetTextRenderingHint(static_cast<Gdiplus::TextRenderingHint>(m_renderingHint));
        Gdiplus::SolidBrush brush{Gdiplus::Color(m_enabled ? m_textColor : 0xFF808080)};
        Gdiplus::RectF band(0, static_cast<Gdiplus::REAL>(height - kTextBand),
                            static_cast<Gdiplus::REAL>(width),
                            static_cast<Gdiplus::REAL>(kTextBand));
        graphics.DrawString(text.c_str(), -1, GetTextDrawFont(), band, &format, &brush);
    }
}

// Only the one cached slice built by DrawStateSlice is drawn.
void MSlider::DrawControl(HDC dc, const RECT&) { DrawCachedStates(dc, 1, 0); }

DWORD MSlider::GetAccessibleRole() { return ROLE_SYSTEM_SLIDER; }

std::wstring MSlider::GetAccessibleValue() { return std::to_wstring(m_value); }

} // namespace OrvixUI
