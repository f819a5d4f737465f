#pragma once

#include "tests/toolkit/gallery/GallerySection.h"

namespace gallery {

// Ids of the keyboard views.
enum KeyboardSectionId : UINT {
    kKeyboardLabels = 9800,
    kKeyboardColors,
};

// Each view is the M614-RGB (keys from layouts\M614-RGB.xml beside the program) at half size.
inline constexpr int kKeyboardViewWidth = 580;
inline constexpr int kKeyboardViewHeight = 180;
inline constexpr int kKeyboardViewGap = 10;

// The keyboard view with its keys labelled, and over its picture with per-key colours, side by
// side from the area's top-left corner.
void BuildKeyboardSection(OrvixUI::PaintManager& manager, OrvixUI::MObject* parent,
                          const RECT& area);

} // namespace gallery
