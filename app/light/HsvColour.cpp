/*
 * Converts HSV to a packed colour in integer arithmetic, choosing one of six 60-degree sectors.
 */
#include "app/light/HsvColour.h"

#include <algorithm>

std::uint32_t HsvColour(int hue, int saturation, int value) {
    const int s = std::clamp(saturation, 0, 255);
    const int v = std::clamp(value, 0, 255);
    if (s == 0) {
        return RgbColour(v, v, v);
    }
    const int e = hue % 360;
    if (e < 0) {
        return 0;
    }
    const int f = e / 60;
    const int p = (256 - s) * v / 256;
    // 15360 is 60 × 256: the ramps scale v by the position inside the sector and by s / 256. For
    // hue 30, s 255 and v 255: f = 0, and rising = 255 × (15360 − 255 × 30) / 15360 = 127.
    const int rising = v * (15360 - s * (60 * (f + 1) - e)) / 15360;
    const int falling = v * ((60 * f - e) * s + 15360) / 15360;
    switch (f) {
    case 0:
        return RgbColour(v, rising, p);
    case 1:
        return RgbColour(falling, v, p);
    case 2:
        return RgbColour(p, v, rising);
    case 3:
        return RgbColour(p, falling, v);
    case 4:
        return RgbColour(rising, p, v);
    default:
        return RgbColour(v, p, falling);
    }
}
