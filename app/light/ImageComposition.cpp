/*
 * Composes the visualizer frame by choosing, per pixel, the foreground or the background from the
 * column's level.
 */
#include "app/light/ImageComposition.h"

void ComposeImage(const VisualizerImage& background, const VisualizerImage& foreground,
                  const Columns& shown, VisualizerImage& image) {
    for (int y = 0; y < kImageHeight; ++y) {
        // Row 0 gets height 1 and the bottom row 1 / kImageHeight; the level must exceed it
        // strictly.
        const float height = static_cast<float>(kImageHeight - y) / kImageHeight;
        for (int x = 0; x < kImageWidth; ++x) {
            const int i = y * kImageWidth + x;
            image[i] = height < shown[x] ? foreground[i] : background[i];
        }
    }
}
