/*
 * Paints the visualizer image in one of a fixed set of numbered colour schemes at a given
 * brightness. Fill turns the brightness into a 0–255 level and then picks by scheme number: 0–8
 * give a single colour, 9–14 a stepped gradient, 15–20 hue-based patterns that shift with the hue
 * argument, and any other number black. The two angle tables built by the constructor let the
 * turning-hue schemes colour each pixel by its direction from a centre point with a single table
 * lookup.
 */
#include "app/light/ColourSchemes.h"

#include "app/light/HsvColour.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kOrange = 0x0040FF;
constexpr std::uint32_t kYellow = 0x00FFFF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kCyan = 0xFFFF00;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kPurple = 0xFF0040;
constexpr std::uint32_t kMagenta = 0xFF00FF;

constexpr std::array<std::uint32_t, 9> kSingleColours = {kBlack, kWhite, kRed,  kOrange, kYellow,
                                                         kGreen, kCyan,  kBlue, kPurple};
constexpr int kFirstGradient = 9;
constexpr int kRainbow = 15;
constexpr int kVerticalHues = 16;
constexpr int kHuesAroundMiddle = 17;
constexpr int kHuesAroundBottom = 18;
constexpr int kOneHue = 19;
constexpr int kRainbowSecondColumn = 20;
constexpr int kFullSaturation = 255;

// Bottom colour first.
constexpr std::array<std::uint32_t, 3> kGreenYellowRed = {kGreen, kYellow, kRed};
constexpr std::array<std::uint32_t, 3> kGreenWhiteRed = {kGreen, kWhite, kRed};
constexpr std::array<std::uint32_t, 3> kBlueCyanWhite = {kBlue, kCyan, kWhite};
constexpr std::array<std::uint32_t, 3> kRedWhiteBlue = {kRed, kWhite, kBlue};
constexpr std::array<std::uint32_t, 6> kHuesUp = {kRed, kYellow, kGreen, kCyan, kBlue, kMagenta};
constexpr std::array<std::uint32_t, 6> kHuesDown = {kMagenta, kBlue, kCyan, kGreen, kYellow, kRed};
constexpr std::array<std::span<const std::uint32_t>, 6> kGradients = {
    kGreenYellowRed, kGreenWhiteRed, kBlueCyanWhite, kRedWhiteBlue, kHuesUp, kHuesDown};

// Images are stored row by row, kImageWidth pixels per row.
std::uint32_t* Row(VisualizerImage& image, int y) { return image.data() + y * kImageWidth; }

// Every row a copy of row 0.
void RepeatFirstRow(VisualizerImage& image) {
    for (int y = 1; y < kImageHeight; ++y) {
        // Copies row 0, which the caller has just filled, into every other row.
        std::copy_n(Row(image, 0), kImageWidth, Row(image, y));
    }
}

// Stepped, without blending: rows 1 to 63 climb the list from the bottom; row 0 runs it along
// the columns, from its end down to its start in the left half and back up in the right half.
void FillGradient(std::span<const std::uint32_t> colours, int level, VisualizerImage& image) {
    const int n = static_cast<int>(colours.size());
    for (int y = 1; y < kImageHeight; ++y) {
        // With three colours, row 1 gives entry int(2.95) = 2, row 30 gives int(1.57) = 1 and row
        // 63 gives 0.
        const int entry = static_cast<int>(n - n / 63.0 * y);
        std::fill_n(Row(image, y), kImageWidth, ScaledColour(colours[entry], level));
    }
    std::uint32_t* top = Row(image, 0);
    for (int x = 0; x < kImageWidth; ++x) {
        // In the left half, x = 0 gives n, which the min lowers to n - 1. In the right half, with
        // three colours, the column 64 past the middle gives 64 × 3 / 128 = 1.
        const int entry = x < kImageWidth / 2 ? std::min(static_cast<int>(n - n / 128.0 * x), n - 1)
                                              : (x - kImageWidth / 2) * n / 128;
        top[x] = ScaledColour(colours[entry], level);
    }
}

void FillRainbow(int level, float hue, VisualizerImage& image) {
    for (int x = 0; x < kImageWidth; ++x) {
        image[x] = RainbowColour(x, hue, level);
    }
    RepeatFirstRow(image);
}

void FillVerticalHues(int level, float hue, VisualizerImage& image) {
    for (int x = 0; x < kImageWidth; ++x) {
        // With hue 0, column 0 gets hue 256 and each column to its right one degree less.
        const int pixelHue = static_cast<int>(256 - x + hue) % 360;
        image[x] = HsvColour(pixelHue, kFullSaturation, level);
    }
    RepeatFirstRow(image);
}

} // namespace

int BrightnessLevel(int brightness) {
    // Brightness is clamped to 0–100 first; 50 gives a level of 127.
    return static_cast<int>(std::clamp(brightness, 0, 100) * 2.55);
}

std::uint32_t ScaledColour(std::uint32_t colour, int level) {
    const auto scale = [level](std::uint32_t component) {
        // Each of the three low bytes is scaled by level/256 with integer division, so a component
        // of 255 at level 128 becomes 127.
        return level * static_cast<int>(component & 0xFF) / 256;
    };
    return RgbColour(scale(colour), scale(colour >> 8), scale(colour >> 16));
}

std::uint32_t RainbowColour(int x, float hue, int level) {
    const double angle = (static_cast<int>(x * 1.4117647 - hue) % 360) / 360.0 * 2.0 * 3.14;
    const auto component = [](double phase) {
        // (sin + 1) × 127 keeps every component within 0–254. The three components' phases are
        // offset from each other by ±2.0933335 radians.
        return static_cast<int>((std::sin(phase) + 1.0) * 127.0);
    };
    const std::uint32_t colour =
        RgbColour(component(angle), component(angle - 2.0933335), component(angle + 2.0933335));
    return ScaledColour(colour, level);
}

ColourSchemes::ColourSchemes() {
    // The middle table turns about half height. The bottom table's centre row is kImageHeight, one
    // row below the image's last row.
    BuildAngles(m_anglesAroundMiddle, kImageHeight / 2);
    BuildAngles(m_anglesAroundBottom, kImageHeight);
}

void ColourSchemes::BuildAngles(AngleTable& table, int centreY) {
    constexpr int centreX = kImageWidth / 2;
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            // atan2 gives degrees in (-180, 180]. Truncating and adding 180 before taking % 360
            // yields 0–359, with a pixel straight left of the centre (180°) folding to 0.
            const double degrees = std::atan2(y - centreY, x - centreX) * 180.0 / std::numbers::pi;
            table[y * kImageWidth + x] =
                static_cast<std::int16_t>((static_cast<int>(degrees) + 180) % 360);
        }
    }
}

void ColourSchemes::FillTurningHues(const AngleTable& angles, int level, float hue,
                                    VisualizerImage& image) const {
    // A pixel's colour depends on its angle only, so each of the 360 is worked out once.
    std::array<std::uint32_t, 360> colourOfAngle;
    for (int angle = 0; angle < 360; ++angle) {
        colourOfAngle[angle] = HsvColour(static_cast<int>(angle + hue), kFullSaturation, level);
    }
    for (std::size_t i = 0; i < image.size(); ++i) {
        // Table entries lie in 0–359, so every lookup stays within colourOfAngle.
        image[i] = colourOfAngle[angles[i]];
    }
}

void ColourSchemes::Fill(int scheme, int brightness, float hue, VisualizerImage& image) const {
    const int level = BrightnessLevel(brightness);
    if (scheme >= 0 && scheme < static_cast<int>(kSingleColours.size())) {
        image.fill(ScaledColour(kSingleColours[scheme], level));
    } else if (scheme >= kFirstGradient && scheme < kRainbow) {
        FillGradient(kGradients[scheme - kFirstGradient], level, image);
    } else if (scheme == kRainbow) {
        FillRainbow(level, hue, image);
    } else if (scheme == kVerticalHues) {
        FillVerticalHues(level, hue, image);
    } else if (scheme == kHuesAroundMiddle) {
        FillTurningHues(m_anglesAroundMiddle, level, hue, image);
    } else if (scheme == kHuesAroundBottom) {
        FillTurningHues(m_anglesAroundBottom, level, hue, image);
    } else if (scheme == kOneHue) {
        image.fill(HsvColour(static_cast<int>(hue), kFullSaturation, level));
    } else if (scheme == kRainbowSecondColumn) {
        image.fill(RainbowColour(1, hue, level));
    } else {
        image.fill(kBlack);
    }
}
