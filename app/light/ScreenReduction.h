#pragma once

#include "app/light/ScreenGrabber.h"

#include <array>
#include <cstdint>

constexpr int kScreenGridColumns = 18;
constexpr int kScreenGridRows = 6;

// The screen shrunk to 18 × 6 colours 0x00RRGGBB, column c and row r at r × 18 + c.
using ScreenGrid = std::array<std::uint32_t, kScreenGridColumns * kScreenGridRows>;

// Every cell is the mean, channel by channel and rounded to nearest, of all pixels of its box:
// columns c × width / 18 up to (c + 1) × width / 18, rows r × height / 6 up to
// (r + 1) × height / 6. On an image too small to give a box any pixel the box is the one pixel at
// its top left corner. Alpha is ignored. An empty image, or one holding fewer pixels than its
// size claims, gives black.
ScreenGrid ReduceScreen(const ScreenImage& image);
