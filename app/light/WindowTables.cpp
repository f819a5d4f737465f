/*
 * Builds the four 256-point analysis window tables once and hands out the one a setting names,
 * falling back to the all-ones table. The tables are periodic: x runs over 2πi/256, so a point at
 * i = 256 would repeat i = 0.
 */
#include "app/light/WindowTables.h"

#include <cmath>
#include <numbers>

WindowTable MakeWindowTable(WindowKind kind) {
    WindowTable table;
    for (int i = 0; i < kWindowLength; ++i) {
        // Example for Hann: i = 128 gives x = π and value 1, while i = 0 gives 0.
        const double x = 2.0 * std::numbers::pi * i / kWindowLength;
        double value = 1.0;
        switch (kind) {
        case WindowKind::None:
            break;
        case WindowKind::Hann:
            value = (1.0 - std::cos(x)) / 2.0;
            break;
        case WindowKind::Hamming:
            value = 0.54 - 0.46 * std::cos(x);
            break;
        case WindowKind::Blackman:
            value = 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2.0 * x);
            break;
        }
        table[i] = static_cast<float>(value);
    }
    return table;
}

WindowTables::WindowTables()
    : m_tables{MakeWindowTable(WindowKind::None), MakeWindowTable(WindowKind::Hann),
               MakeWindowTable(WindowKind::Hamming), MakeWindowTable(WindowKind::Blackman)} {}

const WindowTable& WindowTables::ForSetting(int window) const {
    if (window < 0 || window >= static_cast<int>(m_tables.size())) {
        return m_tables[static_cast<int>(WindowKind::None)];
    }
    return m_tables[window];
}
