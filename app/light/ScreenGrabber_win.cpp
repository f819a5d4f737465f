/*
 * Grabs the primary screen with GDI. It sizes the screen from the display mode, creates a memory
 * context and a top-down 32-bit DIB section, and selects the bitmap. It then copies the screen
 * into the bitmap with BitBlt and copies the bits into the image. Each resource lives in a small
 * wrapper, declared in the order it is needed, so the selection is undone before the bitmap is
 * deleted and the contexts are freed last. Any failing step returns false and leaves the image as
 * it was.
 */
#include "app/light/ScreenGrabber_win.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The display mode's size wins over the system metrics, which a scaled display reports in
// scaled pixels.
ScreenSize PrimaryScreenSize() {
    // The system metrics are the fallback when the display mode cannot be read or reports a zero
    // size.
    ScreenSize size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    DEVMODEW mode{};
    // dmSize must be set before EnumDisplaySettingsW reads the structure.
    mode.dmSize = sizeof mode;
    if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) && mode.dmPelsWidth > 0 &&
        mode.dmPelsHeight > 0) {
        size = {static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight)};
    }
    return size;
}

class ScreenDc {
public:
    ScreenDc() : m_dc(GetDC(nullptr)) {}
    ~ScreenDc() {
        if (m_dc != nullptr) {
            ReleaseDC(nullptr, m_dc);
        }
    }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
};

class MemoryDc {
public:
    explicit MemoryDc(HDC screen) : m_dc(CreateCompatibleDC(screen)) {}
    ~MemoryDc() {
        if (m_dc != nullptr) {
            DeleteDC(m_dc);
        }
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
};

// A top-down 32-bit DIB section; its pixels read as 0x00RRGGBB.
class TopDownBitmap {
public:
    TopDownBitmap(HDC screen, ScreenSize size) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = size.width;
        // A negative height makes the DIB top-down, so row 0 of the bits is the screen's top row,
        // as ScreenImage expects.
        info.bmiHeader.biHeight = -size.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        // The pixel memory belongs to the DIB section, so the bits stay valid only while m_bitmap
        // lives.
        m_bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = m_bitmap != nullptr ? static_cast<const std::uint32_t*>(bits) : nullptr;
    }
    ~TopDownBitmap() {
        if (m_bitmap != nullptr) {
            DeleteObject(m_bitmap);
        }
    }
    TopDownBitmap(const TopDownBitmap&) = delete;
    TopDownBitmap& operator=(const TopDownBitmap&) = delete;
    HBITMAP Get() const { return m_bitmap; }
    const std::uint32_t* Bits() const { return m_bits; }

private:
    HBITMAP m_bitmap = nullptr;
    const std::uint32_t* m_bits = nullptr;
};

// Keeps `object` selected into `dc` for its lifetime; a bitmap still selected cannot be deleted.
class Selection {
public:
    // SelectObject returns the object it replaced, or null or HGDI_ERROR on failure; only a real
    // previous object is put back.
    Selection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ~Selection() {
        if (m_previous != nullptr && m_previous != HGDI_ERROR) {
            SelectObject(m_dc, m_previous);
        }
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    bool Selected() const { return m_previous != nullptr && m_previous != HGDI_ERROR; }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

} // namespace

bool GdiScreenGrabber::Grab(ScreenImage& image) {
    const ScreenSize size = PrimaryScreenSize();
    if (size.width <= 0 || size.height <= 0) {
        return false;
    }
    const ScreenDc screen;
    if (screen.Get() == nullptr) {
        return false;
    }
    const MemoryDc memory(screen.Get());
    if (memory.Get() == nullptr) {
        return false;
    }
    const TopDownBitmap bitmap(screen.Get(), size);
    if (bitmap.Get() == nullptr) {
        return false;
    }
    const Selection selection(memory.Get(), bitmap.Get());
    if (!selection.Selected() ||
        !BitBlt(memory.Get(), 0, 0, size.width, size.height, screen.Get(), 0, 0, SRCCOPY)) {
        return false;
    }
    // GdiFlush completes the queued BitBlt before the DIB's memory is read directly.
    GdiFlush();
    const std::size_t count =
        static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    image.width = size.width;
    image.height = size.height;
    // The image holds its own copy of the pixels, so it stays valid after the bitmap is deleted
    // when Grab returns.
    image.pixels.assign(bitmap.Bits(), bitmap.Bits() + count);
    return true;
}

std::unique_ptr<ScreenGrabber> GdiScreenGrabberFactory::CreateScreenGrabber() {
    return std::make_unique<GdiScreenGrabber>();
}
