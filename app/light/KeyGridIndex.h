#pragma once

#include <vector>

// The image row each key grid row is sampled at: rows spread evenly over the image's height,
// each at the middle of its share, clear of the top row that never shows the spectrum.
std::vector<int> RowIndexTable(int rows);
// The image column each key grid column is sampled at, spread evenly from the left edge.
std::vector<int> ColumnIndexTable(int columns);
