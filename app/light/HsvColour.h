#pragma once

#include <cstdint>

// 0x00BBGGRR from its components, each 0..255.
constexpr std::uint32_t RgbColour(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
           static_cast<std::uint32_t>(blue) << 16;
}

// The colour of hue `hue` degrees (any non-negative angle; a negative one gives black) at
// saturation and value 0..255 (limited to that range), in integer steps.
std::uint32_t HsvColour(int hue, int saturation, int value);
