#pragma once

#include <array>

// The window applied to the older half of the sample history before the FFT.
enum class WindowKind { None = 0, Hann = 1, Hamming = 2, Blackman = 3 };

constexpr int kWindowLength = 256;
using WindowTable = std::array<float, kWindowLength>;

WindowTable MakeWindowTable(WindowKind kind);

// The four tables by setting value; a value outside 0..3 selects no window.
class WindowTables {
public:
    WindowTables();
    const WindowTable& ForSetting(int window) const;

private:
    std::array<WindowTable, 4> m_tables;
};
