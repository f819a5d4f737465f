#pragma once

#include "tests/toolkit/gallery/GallerySection.h"

namespace gallery {

// Tabs side by side and stacked, lists with a selection (the plain one and, disabled, the one
// that reports double clicks), the device selector,
// battery gauges, and the update and download buttons. Needs an area of 760 x 340 pixels; control
// ids start at kListSectionFirstId.
constexpr UINT kListSectionFirstId = 9700;
void BuildListSection(OrvixUI::PaintManager& manager, OrvixUI::MObject* parent, const RECT& area);

} // namespace gallery
