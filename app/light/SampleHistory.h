#pragma once

#include <array>
#include <cstddef>

constexpr int kHistoryLength = 512;
using HistorySnapshot = std::array<float, kHistoryLength>;

// The latest 512 down-mixed samples, one place per captured frame. Kept as a ring so a packet
// of hundreds of frames costs one write per frame instead of shifting the whole history.
class SampleHistory {
public:
    // A value that is not finite is kept as silence.
    void Push(float sample);
    // `count` silent samples; more than the history holds clears it.
    void PushSilence(std::size_t count);
    // The history oldest first.
    void CopyTo(HistorySnapshot& snapshot) const;

private:
    HistorySnapshot m_ring{};
    std::size_t m_next = 0; // where the next sample goes: the oldest value
};
