/*
 * Turns captured blocks into the keyboard's music level. One sample's magnitude gives the level,
 * the host's settings add the option, colour and scale, and the result is posted to the level
 * slot.
 */
#include "app/light/MusicLevel.h"

#include "app/device/KeyboardPackets.h"
#include "app/light/AudioSource.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr std::size_t kSampleFromEnd = 10;
constexpr int kShortestPeriodMs = 33;
} // namespace

int BlockLevel(std::span<const std::int16_t> samples) {
    if (samples.size() < kSampleFromEnd) {
        return 0;
    }
    // Widened first: the magnitude of -32768 does not fit 16 bits.
    const int sample = samples[samples.size() - kSampleFromEnd];
    // Shifting by 8 maps 0..32768 to 0..128: −32768 gives 128, and 1000 gives 3.
    return std::abs(sample) >> 8;
}

std::chrono::milliseconds LevelPeriod(const MusicLevelSettings& settings) {
    // The upper bound is kLongestReadPause, so a larger choice cannot make the capture wait longer
    // than that.
    return std::chrono::milliseconds(std::clamp(settings.periodMs, kShortestPeriodMs,
                                                static_cast<int>(kLongestReadPause.count())));
}

bool MusicLevelSender::Wanted() const {
    return m_host.LightingTabSelected() && (m_host.SelectedLightFunctions() & kMusicLightBit);
}

void MusicLevelSender::OnBlock(std::span<const std::int16_t> samples) {
    if (!Wanted()) {
        return;
    }
    const MusicLevelSettings settings = m_host.MusicSettings();
    m_levels.Post(
        {settings.option, settings.colourIndex, MusicLevel(BlockLevel(samples), settings.scale)});
}
