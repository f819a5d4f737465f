#pragma once

#include "tests/toolkit/gallery/GallerySection.h"

namespace gallery {

// Ids of the picker section's controls, for tests that look at one of them.
enum PickerSectionId : UINT {
    kPickerPanel = 9900,
    kKeyPicker,
    kRecordShort,
    kRecordLong,
};

// The key function picker with a checked, a pressed and a hovered key, and two macro record
// lists: a short one with a selected row and rows of every type, and a long one scrolled to
// its newest row with a hovered row. Needs an
// area of 910 x 420 pixels.
void BuildPickerSection(OrvixUI::PaintManager& manager, OrvixUI::MObject* parent, const RECT& area);

} // namespace gallery
