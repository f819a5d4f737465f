#pragma once

#include "app/core/DeviceDescription.h"

#include <cstdint>

// The keyboard's keys by grid position, as the engines colour them: rows 0 to rows - 1 and
// columns 0 to columns - 1 of the layout's grid, cells without a key skipped.
struct KeyGridLayout {
    KeyGrid grid{};
    int rows = 0;
    int columns = 0;

    bool Empty() const { return rows <= 0 || columns <= 0; }

    // Calls visit(row, column, keyCode) for every cell that holds a key, row by row.
    template <typename Visit> void ForEachKey(Visit visit) const {
        for (int row = 0; row < rows && row < kKeyGridRows; ++row) {
            for (int column = 0; column < columns && column < kKeyGridColumns; ++column) {
                const std::uint8_t code = grid[row][column];
                if (code != kEmptyGridCell) {
                    visit(row, column, static_cast<int>(code));
                }
            }
        }
    }
};
