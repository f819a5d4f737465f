#include "app/light/AudioCoverage.h"

#include <algorithm>
#include <utility>

namespace {

// More silence than this clears any history; the limit keeps the sums far from overflow
// after the visualizer slept for hours.
constexpr std::chrono::seconds kLongestGap{1};

} // namespace

void AudioCoverage::Covered(std::uint32_t frames, std::uint32_t rate) {
    if (rate == 0) {
        return;
    }
    m_pending += std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / rate));
}

std::uint64_t AudioCoverage::UncoveredFrames(Clock::time_point now, std::uint32_t rate) {
    const Clock::duration pending = std::exchange(m_pending, Clock::duration{});
    if (!m_coveredUntil) {
        m_coveredUntil = now;
        return 0;
    }
    // Audio read now was played before now: a burst of late packets covers the past only.
    const Clock::time_point covered = std::min(*m_coveredUntil + pending, now);
    const Clock::time_point limit = now - kGrace;
    if (covered >= limit) {
        m_coveredUntil = covered;
        return 0;
    }
    m_coveredUntil = limit;
    const auto gap = std::min<Clock::duration>(limit - covered, kLongestGap);
    return static_cast<std::uint64_t>(std::chrono::duration<double>(gap).count() * rate);
}
