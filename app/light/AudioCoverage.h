#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

// How much of the time between frames the captured packets covered. Packets come about every
// 10 ms with jitter, so a frame that drained nothing says little; time that no packet has
// covered for longer than the grace below is silence (a lost stream, or a system that sends
// nothing while nothing plays).
class AudioCoverage {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kGrace{45};

    // A captured packet of `frames` frames at `rate` frames per second.
    void Covered(std::uint32_t frames, std::uint32_t rate);
    // The silent frames at `rate` that fill the time up to `now` less the grace which no
    // packet covered. The first call only starts the count.
    std::uint64_t UncoveredFrames(Clock::time_point now, std::uint32_t rate);

private:
    std::optional<Clock::time_point> m_coveredUntil;
    Clock::duration m_pending{};
};
