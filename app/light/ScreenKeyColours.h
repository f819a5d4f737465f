#pragma once

#include "app/core/DeviceDescription.h"
#include "app/light/ScreenReduction.h"

#include <array>
#include <cstdint>

// Colours 0x00BBGGRR for the largest key grid, key-grid column c and row r at c × 8 + r.
using KeyGridColours = std::array<std::uint32_t, kKeyGridColumns * kKeyGridRows>;

// Walks the key grid column by column, each column row by row, for the first `columns`
// columns and `rows` rows (held to 32 × 8): a position the screen grid has (c < 18, r < 6)
// takes that cell as 0x00BBGGRR; any other takes the colour taken last before it, black when
// there is none yet. Positions outside the counts stay black.
KeyGridColours KeyColoursFromScreen(const ScreenGrid& screen, int columns, int rows);
