#pragma once

#include "app/light/ScreenGrabber.h"

#include <memory>

// Reads the primary screen with GDI: one copy of the whole desktop per grab, at the size of the
// current display mode, so that a scaled display is read whole. Every GDI object a grab makes
// is freed before it returns.
class GdiScreenGrabber : public ScreenGrabber {
public:
    bool Grab(ScreenImage& image) override;
};

class GdiScreenGrabberFactory : public ScreenGrabberFactory {
public:
    std::unique_ptr<ScreenGrabber> CreateScreenGrabber() override;
};
