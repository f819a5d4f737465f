#pragma once

#include "app/light/VisualizerImage.h"

// One frame's bands: each keeps `decayPercent` (limited to 0..100) of its value and rises to
// its new level when that is higher, so peaks fall slowly and come back at once.
void UpdateBands(Bands& bands, const Bands& levels, int decayPercent);

// Each band drawn over its four image columns.
void SpreadBands(const Bands& bands, Columns& columns);

// The shown columns move towards the new ones by `follow`, limited to 0 (never) .. 1 (at once).
void FollowColumns(Columns& shown, const Columns& target, float follow);
