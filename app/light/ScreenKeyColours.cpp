/*
 * Turns the 18 × 6 screen grid into key-grid colours, swapping red and blue and filling key
 * positions past the screen grid with the colour taken last.
 */
#include "app/light/ScreenKeyColours.h"

#include <algorithm>

namespace {

std::uint32_t SwapRedAndBlue(std::uint32_t rgb) {
    // Example: 0x00112233 becomes 0x00332211, and any high byte is dropped.
    return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

} // namespace

KeyGridColours KeyColoursFromScreen(const ScreenGrid& screen, int columns, int rows) {
    KeyGridColours colours{};
    const int lastColumn = std::min(columns, kKeyGridColumns);
    const int lastRow = std::min(rows, kKeyGridRows);
    std::uint32_t last = 0;
    for (int column = 0; column < lastColumn; ++column) {
        for (int row = 0; row < lastRow; ++row) {
            if (column < kScreenGridColumns && row < kScreenGridRows) {
                last = SwapRedAndBlue(screen[row * kScreenGridColumns + column]);
            }
            colours[column * kKeyGridRows + row] = last;
        }
    }
    return colours;
}
