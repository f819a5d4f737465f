#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The desktop's pixels: top-down rows of 32-bit values 0xAARRGGBB (the alpha byte means
// nothing and is ignored).
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Reads the whole primary screen. Implemented over GDI on Windows and by fakes in tests.
class ScreenGrabber {
public:
    virtual ~ScreenGrabber() = default;
    // False when the screen could not be read; the image is then unchanged.
    virtual bool Grab(ScreenImage& image) = 0;
};

class ScreenGrabberFactory {
public:
    virtual ~ScreenGrabberFactory() = default;
    virtual std::unique_ptr<ScreenGrabber> CreateScreenGrabber() = 0;
};
