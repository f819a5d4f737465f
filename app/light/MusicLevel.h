#pragma once

#include "app/device/MusicLevelSlot.h"
#include "app/light/LightHost.h"

#include <chrono>
#include <cstdint>
#include <span>

// The loudness of one captured block as the keyboard's music level takes it, 0 to 128: the
// magnitude of one sample near the block's end, in steps of 256. A block too short to have
// that sample (fewer than 10 values) counts as silence.
int BlockLevel(std::span<const std::int16_t> samples);

// Turns each captured block into the keyboard's music level while the lighting tab is the
// selected tab and its light mode is the music light; otherwise nothing is sent.
// The pause between two levels that the user chose, limited to the choices' range.
std::chrono::milliseconds LevelPeriod(const MusicLevelSettings& settings);

class MusicLevelSender {
public:
    MusicLevelSender(LightHost& host, MusicLevelSlot& levels) : m_host(host), m_levels(levels) {}
    void OnBlock(std::span<const std::int16_t> samples);
    // Levels go out only while the lighting tab is selected with a music mode.
    bool Wanted() const;
    // How long the capture waits before the next level.
    std::chrono::milliseconds Period() const { return LevelPeriod(m_host.MusicSettings()); }

private:
    LightHost& m_host;
    MusicLevelSlot& m_levels;
};
