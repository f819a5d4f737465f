/*
 * Speeds up keyboard drawing by working on the raw pixels of a 32-bit DIB section. SurfaceBits
 * finds the bitmap selected into a DC and exposes its rows top first, with clipped premultiplied
 * blending and mask tinting. KeyStamps renders through GDI+ only when something new is needed,
 * once for the scaled picture and once per outline size, reads the result back as premultiplied
 * pixels, and afterwards stamps those buffers into the surface with integer arithmetic. The DC
 * must keep that bitmap selected while a SurfaceBits made from it is used, because it holds a
 * pointer to the bitmap's bits.
 */
#include "toolkit/controls/KeyStamps.h"

#include "toolkit/core/MRender.h"

#include <algorithm>

namespace OrvixUI {

namespace {

constexpr int kRadius = 12;
constexpr int kLineWidth = 2;
// The line is centred on the key's edge: half of it lies outside the key.
constexpr int kOverhang = kLineWidth / 2;

// a × b / 255, rounded, for bytes.
DWORD Scale(DWORD a, DWORD b) {
    // Adding 128 rounds, and adding the high byte back before the final shift stands in for
    // dividing by 255: for 255 × 255, 65153 + 254 = 65407, which shifts down to 255; for 128 × 255
    // the result is 128.
    const DWORD product = a * b + 128;
    return (product + (product >> 8)) >> 8;
}

DWORD Over(DWORD source, DWORD destination) {
    // Source-over for premultiplied ARGB: every channel, alpha included, is the source plus the
    // destination scaled by the source's remaining transparency, clamped to 255.
    const DWORD keep = 255 - (source >> 24);
    DWORD result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const DWORD channel =
            ((source >> shift) & 0xFF) + Scale((destination >> shift) & 0xFF, keep);
        result |= std::min<DWORD>(channel, 255) << shift;
    }
    return result;
}

// Premultiplied pixels of a GDI+ drawing, top row first.
std::vector<DWORD> Pixels(Gdiplus::Bitmap& bitmap, int width, int height) {
    // LockBits with a user buffer copies the bitmap into this vector in the asked format; the
    // positive stride puts row 0 first. A failed lock yields an empty vector, which callers treat
    // as nothing to draw.
    std::vector<DWORD> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data = {};
    data.Width = static_cast<UINT>(width);
    data.Height = static_cast<UINT>(height);
    data.Stride = width * 4;
    data.PixelFormat = PixelFormat32bppPARGB;
    data.Scan0 = pixels.data();
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                        PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
        return {};
    }
    bitmap.UnlockBits(&data);
    return pixels;
}

} // namespace

SurfaceBits::SurfaceBits(HDC dc) {
    DIBSECTION section = {};
    HGDIOBJ bitmap = dc ? GetCurrentObject(dc, OBJ_BITMAP) : nullptr;
    // Anything but a 32-bit bitmap with reachable bits leaves m_bits null, so IsEmpty reports true
    // and the caller draws nothing.
    if (!bitmap || GetObjectW(bitmap, sizeof section, &section) != sizeof section ||
        section.dsBm.bmBitsPixel != 32 || !section.dsBm.bmBits) {
        return;
    }
    // Makes GDI finish drawing still queued on this surface before its bits are read or written
    // directly.
    GdiFlush();
    m_bits = static_cast<DWORD*>(section.dsBm.bmBits);
    m_width = section.dsBm.bmWidth;
    m_height = section.dsBm.bmHeight;
}

bool SurfaceBits::IsEmpty() const { return m_bits == nullptr; }

// DIB sections here are bottom-up.
DWORD* SurfaceBits::Row(int y) const {
    return m_bits + static_cast<size_t>(m_height - 1 - y) * static_cast<size_t>(m_width);
}

void SurfaceBits::Blend(int x, int y, const DWORD* source, int width, int height) {
    // Clipped to the surface; source rows and columns keep their offset from (x, y), so a stamp
    // starting left of or above the surface is cut rather than shifted.
    const int left = std::max(x, 0), right = std::min(x + width, m_width);
    const int top = std::max(y, 0), bottom = std::min(y + height, m_height);
    for (int row = top; row < bottom; ++row) {
        DWORD* out = Row(row);
        const DWORD* in = source + static_cast<size_t>(row - y) * static_cast<size_t>(width) - x;
        for (int column = left; column < right; ++column) {
            const DWORD pixel = in[column];
            // Opaque pixels replace the surface and fully transparent ones are skipped; only
            // partly covered pixels pay for blending.
            if (pixel >= 0xFF000000) {
                out[column] = pixel;
            } else if (pixel != 0) {
                out[column] = Over(pixel, out[column]);
            }
        }
    }
}

void SurfaceBits::Tint(int x, int y, const BYTE* mask, int width, int height, DWORD argb) {
    const DWORD strength = argb >> 24;
    const int left = std::max(x, 0), right = std::min(x + width, m_width);
    const int top = std::max(y, 0), bottom = std::min(y + height, m_height);
    for (int row = top; row < bottom; ++row) {
        DWORD* out = Row(row);
        const BYTE* in = mask + static_cast<size_t>(row - y) * static_cast<size_t>(width) - x;
        for (int column = left; column < right; ++column) {
            // Each mask byte is scaled by the colour's alpha, then the colour is premultiplied by
            // that result: with mask 255 and alpha 0x80, alpha becomes 128 and a red of 255
            // becomes 128.
            const DWORD alpha = Scale(in[column], strength);
            if (alpha == 0) {
                continue;
            }
            const DWORD source = (alpha << 24) | (Scale((argb >> 16) & 0xFF, alpha) << 16) |
                                 (Scale((argb >> 8) & 0xFF, alpha) << 8) |
                                 Scale(argb & 0xFF, alpha);
            out[column] = Over(source, out[column]);
        }
    }
}

void KeyStamps::SetPicture(Gdiplus::Image* picture, int width, int height) {
    // Cleared first, so a null picture, a non-positive size or a failed conversion leaves nothing
    // to draw.
    m_picture.clear();
    m_pictureSize = {0, 0};
    if (!picture || width <= 0 || height <= 0) {
        return;
    }
    Gdiplus::Bitmap canvas(width, height, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&canvas);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        graphics.DrawImage(picture, 0, 0, width, height);
    }
    m_picture = Pixels(canvas, width, height);
    if (!m_picture.empty()) {
        // The size is recorded only when conversion produced pixels, so DrawPicture never blends
        // with a stale size.
        m_pictureSize = {width, height};
    }
}

void KeyStamps::DrawPicture(SurfaceBits& surface, int x, int y) const {
    if (!m_picture.empty()) {
        surface.Blend(x, y, m_picture.data(), m_pictureSize.cx, m_pictureSize.cy);
    }
}

void KeyStamps::DrawOutline(SurfaceBits& surface, const RECT& key, DWORD argb) {
    const Mask& mask = OutlineMask(key.right - key.left, key.bottom - key.top);
    if (!mask.alpha.empty()) {
        // The mask is larger than the key by the overhang on every side, so it is laid at the
        // key's corner minus the overhang.
        surface.Tint(key.left - kOverhang, key.top - kOverhang, mask.alpha.data(), mask.width,
                     mask.height, argb);
    }
}

const KeyStamps::Mask& KeyStamps::OutlineMask(int width, int height) {
    // operator[] inserts an empty mask the first time a size is seen; later calls find it filled
    // and return at once. Map nodes never move, so the returned reference survives later
    // insertions. Non-positive sizes keep an empty mask and draw nothing.
    Mask& mask = m_outlines[{width, height}];
    if (!mask.alpha.empty() || width <= 0 || height <= 0) {
        return mask;
    }
    mask.width = width + 2 * kOverhang;
    mask.height = height + 2 * kOverhang;
    Gdiplus::Bitmap canvas(mask.width, mask.height, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&canvas);
        // Drawn in white so the premultiplied alpha byte alone carries the antialiased coverage;
        // only that byte is kept.
        MRender::DrawRoundRectange(graphics, kOverhang, kOverhang, width, height, kRadius,
                                   0xFFFFFFFF, kLineWidth, FALSE, 0);
    }
    const std::vector<DWORD> pixels = Pixels(canvas, mask.width, mask.height);
    mask.alpha.reserve(pixels.size());
    for (DWORD pixel : pixels) {
        mask.alpha.push_back(static_cast<BYTE>(pixel >> 24));
    }
    return mask;
}

} // namespace OrvixUI
