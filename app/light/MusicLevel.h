#pragma once

#include <cstdint>
#include <span>

// The loudness of one captured block as the keyboard's music level takes it, 0 to 128: the
// magnitude of one sample near the block's end, in steps of 256. A block too short to have
// that sample (fewer than 10 values) counts as silence.
int BlockLevel(std::span<const std::int16_t> samples);
