/*
 * Converts colours between COLORREF (0x00BBGGRR), HSV, opaque GDI+ ARGB and "#RRGGBB" text.
 * HsvToColorRef brings the hue into 0 ... 360 and clamps saturation and value. It then builds the
 * colour from the 60° sector the hue falls in. ColorRefToHsv works the other way, from the channel
 * that is largest. Every channel passes through MakeColorRef, which clamps it so it cannot spill
 * into the next byte.
 */
#include "toolkit/controls/ColorMath.h"

#include <cwchar>

#include <algorithm>
#include <cmath>

namespace OrvixUI {

int ClampChannel(int value) { return std::clamp(value, 0, 255); }

std::uint32_t MakeColorRef(int red, int green, int blue) {
    return static_cast<std::uint32_t>(ClampChannel(red)) |
           (static_cast<std::uint32_t>(ClampChannel(green)) << 8) |
           (static_cast<std::uint32_t>(ClampChannel(blue)) << 16);
}

std::uint32_t HsvToColorRef(const HsvColor& hsv) {
    // The double fmod also maps negative hues: −30 gives fmod −30, plus 360 is 330, and fmod again
    // gives 330.
    const double hue = std::fmod(std::fmod(hsv.hue, 360.0) + 360.0, 360.0);
    const double s = std::clamp(hsv.saturation, 0.0, 1.0);
    const double v = std::clamp(hsv.value, 0.0, 1.0);
    const double chroma = v * s;
    const double sector = hue / 60.0;
    // x is the second-largest component, which rises or falls across the sector. For hue 200 with
    // s = v = 1: sector 3.33, chroma 1, and x = 1 − |1.33 − 1| = 0.67.
    const double x = chroma * (1 - std::fabs(std::fmod(sector, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    // The hue is below 360 after normalising, so the sector is 0 ... 5, and default takes sector
    // 5. In the hue 200 example, case 3 gives g = 0.67 and b = 1, and with m = 0 the channels are
    // 0, 170, 255.
    switch (static_cast<int>(sector)) {
    case 0:
        r = chroma, g = x;
        break;
    case 1:
        r = x, g = chroma;
        break;
    case 2:
        g = chroma, b = x;
        break;
    case 3:
        g = x, b = chroma;
        break;
    case 4:
        r = x, b = chroma;
        break;
    default:
        r = chroma, b = x;
        break;
    }
    const double m = v - chroma;
    auto channel = [m](double c) { return static_cast<int>(std::lround((c + m) * 255)); };
    return MakeColorRef(channel(r), channel(g), channel(b));
}

HsvColor ColorRefToHsv(std::uint32_t color) {
    const double r = (color & 0xFF) / 255.0, g = ((color >> 8) & 0xFF) / 255.0,
                 b = ((color >> 16) & 0xFF) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    const double delta = high - low;
    HsvColor hsv;
    hsv.value = high;
    // Black gets saturation 0. Any grey (delta 0) skips the hue step and keeps hue 0.
    hsv.saturation = high > 0 ? delta / high : 0;
    if (delta > 0) {
        // With red largest the hue can come out negative. For r = 1, g = 0, b = 0.5: (0 − 0.5) / 1
        // = −0.5, times 60 is −30, and the next line makes that 330.
        double hue = high == r   ? std::fmod((g - b) / delta, 6.0)
                     : high == g ? (b - r) / delta + 2
                                 : (r - g) / delta + 4;
        hue *= 60;
        hsv.hue = hue < 0 ? hue + 360 : hue;
    }
    return hsv;
}

std::uint32_t ColorRefToArgb(std::uint32_t color) {
    // Moves red to bits 16–23, keeps green and moves blue to the low byte, then sets alpha to
    // opaque.
    return 0xFF000000u | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

std::wstring ColorRefToText(std::uint32_t color) {
    // Eight characters fit '#', six hex digits and the terminator exactly. Each channel is masked
    // to 0 ... 255, so it prints as two digits.
    wchar_t text[8];
    swprintf(text, 8, L"#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return text;
}

} // namespace OrvixUI
