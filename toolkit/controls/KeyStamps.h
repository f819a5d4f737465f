#pragma once

#include "toolkit/core/GdiPlus.h"

#include <map>
#include <utility>
#include <vector>

namespace OrvixUI {

// The pixels of a 32-bit DIB section selected into a DC, top row first; empty when the DC
// holds no such bitmap.
class SurfaceBits {
public:
    explicit SurfaceBits(HDC dc);
    bool IsEmpty() const;
    // Premultiplied ARGB rows of `width` pixels, blended over the surface at (x, y), clipped.
    void Blend(int x, int y, const DWORD* source, int width, int height);
    // An alpha mask of `width` x `height` laid over the surface at (x, y) in the colour argb,
    // whose alpha scales the mask's.
    void Tint(int x, int y, const BYTE* mask, int width, int height, DWORD argb);

private:
    DWORD* Row(int y) const;

    DWORD* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
};

// What the keyboard view draws a hundred times a frame, made once: under Wine GDI+ converts an
// image on every draw and rasterises every antialiased path anew, which made a full repaint of
// a 105-key view cost tens of milliseconds. The picture is converted once to premultiplied
// pixels, each key size's rounded outline rasterised once into an alpha mask.
class KeyStamps {
public:
    // The picture at the given size; null drops it.
    void SetPicture(Gdiplus::Image* picture, int width, int height);
    void DrawPicture(SurfaceBits& surface, int x, int y) const;
    // A rounded outline (radius 12, 2 pixels wide, centred on the rectangle's edge) in argb.
    void DrawOutline(SurfaceBits& surface, const RECT& key, DWORD argb);

private:
    struct Mask {
        int width = 0;
        int height = 0;
        std::vector<BYTE> alpha;
    };
    const Mask& OutlineMask(int width, int height);

    std::vector<DWORD> m_picture;
    SIZE m_pictureSize = {0, 0};
    std::map<std::pair<int, int>, Mask> m_outlines;
};

} // namespace OrvixUI
