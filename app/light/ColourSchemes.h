#pragma once

#include "app/light/VisualizerImage.h"

#include <array>
#include <cstdint>

constexpr int kSchemeCount = 21;

// The level 0..255 that a brightness 0..100 scales colours to.
int BrightnessLevel(int brightness);
// Each component of 0x00BBGGRR `colour` scaled to `level` / 256.
std::uint32_t ScaledColour(std::uint32_t colour, int level);
// The rainbow's colour of column x at hue angle `hue`, scaled to `level`.
std::uint32_t RainbowColour(int x, float hue, int level);

// Fills images with the colour schemes 0 to 20: single colours, stepped gradients from the
// bottom up, a rainbow across the columns and hue patterns that turn with the hue angle.
class ColourSchemes {
public:
    // Builds the angle of every pixel around the two centres the turning hues use.
    ColourSchemes();

    // Brightness is limited to 0..100; a scheme outside 0..20 fills black.
    void Fill(int scheme, int brightness, float hue, VisualizerImage& image) const;

private:
    // Per pixel: the whole degrees of its direction from the centre, turned into 0..359.
    using AngleTable = std::array<std::int16_t, kImageWidth * kImageHeight>;
    static void BuildAngles(AngleTable& table, int centreY);

    void FillTurningHues(const AngleTable& angles, int level, float hue,
                         VisualizerImage& image) const;

    AngleTable m_anglesAroundMiddle;
    AngleTable m_anglesAroundBottom;
};
