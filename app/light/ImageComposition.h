#pragma once

#include "app/light/VisualizerImage.h"

// The spectrum drawn over the background: pixel (x, y) comes from the foreground where the
// column's level reaches above the row's height (64 - y) / 64, so row 0 is never reached.
void ComposeImage(const VisualizerImage& background, const VisualizerImage& foreground,
                  const Columns& shown, VisualizerImage& image);
