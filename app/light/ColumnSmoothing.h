#pragma once

#include "app/light/VisualizerImage.h"

enum class SmoothingMode {
    Blocks = 0, // every column of a block of `width` columns takes the block's mean
    Moving = 1  // every column takes the mean of the columns within `width` on either side
};

// Smooths the columns in place. The width is limited to what the mode can use (a block of at
// least one column, a radius of at least 0, neither wider than the image); a mode outside
// 0..1 leaves the columns as they are.
void SmoothColumns(Columns& columns, int mode, int width);
