/*
 * Keeps the down-mixed samples in a fixed ring that is overwritten in place, and unrolls it on
 * request.
 */
#include "app/light/SampleHistory.h"

#include <algorithm>
#include <cmath>

void SampleHistory::Push(float sample) {
    m_ring[m_next] = std::isfinite(sample) ? sample : 0.0f;
    m_next = (m_next + 1) % m_ring.size();
}

void SampleHistory::PushSilence(std::size_t count) {
    for (std::size_t i = 0; i < std::min(count, m_ring.size()); ++i) {
        Push(0.0f);
    }
}

void SampleHistory::CopyTo(HistorySnapshot& snapshot) const {
    // Copying from m_next to the end and then from the start up to m_next unrolls the ring oldest
    // first: with m_next at 500, places 500..511 come first.
    const auto split = m_ring.begin() + static_cast<std::ptrdiff_t>(m_next);
    std::copy(split, m_ring.end(), snapshot.begin());
    std::copy(m_ring.begin(), split, snapshot.begin() + (m_ring.end() - split));
}
