/*
 * Checks the GDI screen grabber on the live display. A topmost popup over the whole primary screen
 * paints one solid block per cell of the reduction grid, and a grab passed through ReduceScreen
 * must give every block's colour exactly and the screen's size. A second check counts the
 * process's live GDI objects around 40 grabs, so any object a grab keeps shows as a difference.
 */
#include "app/light/ScreenGrabber_win.h"
#include "app/light/ScreenReduction.h"

#include <windows.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

// Block (c, r) in screen order 0x00RRGGBB; no two blocks alike.
std::uint32_t BlockColour(int column, int row) {
    // Red grows with the column, green with the row, and blue falls with both.
    return static_cast<std::uint32_t>((column * 14 + 3) << 16 | (row * 50 + 9) << 8 |
                                      (255 - column * 7 - row * 3));
}

// A topmost popup over the whole primary screen painted with the 18 × 6 blocks, their edges on
// the reduction's box edges.
class BlockWindow {
public:
    BlockWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ClaviraScreenBlocks";
        RegisterClassW(&windowClass);
        // Placed at 0,0 at the screen metrics' size, so the client area is the whole primary
        // screen; UpdateWindow paints it before the constructor returns.
        m_window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"Screen blocks",
                                   WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                   GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                   windowClass.hInstance, nullptr);
        UpdateWindow(m_window);
    }
    ~BlockWindow() { DestroyWindow(m_window); }
    BlockWindow(const BlockWindow&) = delete;
    BlockWindow& operator=(const BlockWindow&) = delete;

    // False when CreateWindowExW failed; the test asserts on it before grabbing.
    bool Created() const { return m_window != nullptr; }

    // Dispatches every waiting message, so paints the system asks for are done before each grab.
    void Pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Claiming the background as erased skips the default erase; the blocks cover the whole
        // client area anyway.
        if (message == WM_ERASEBKGND) {
            return 1;
        }
        if (message != WM_PAINT) {
            return DefWindowProcW(window, message, wParam, lParam);
        }
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        for (int row = 0; row < kScreenGridRows; ++row) {
            for (int column = 0; column < kScreenGridColumns; ++column) {
                // Edges use integer division on the client size, so neighbours share an edge: at
                // 1920 pixels and 18 columns, column 1 runs from 106 up to 213.
                const RECT block{column * client.right / kScreenGridColumns,
                                 row * client.bottom / kScreenGridRows,
                                 (column + 1) * client.right / kScreenGridColumns,
                                 (row + 1) * client.bottom / kScreenGridRows};
                const std::uint32_t colour = BlockColour(column, row);
                // RGB takes red, green and blue apart, so the 0x00RRGGBB value is split by shifts;
                // each brush is deleted after its fill so painting holds no GDI objects.
                const HBRUSH brush =
                    CreateSolidBrush(RGB(colour >> 16, colour >> 8 & 0xFF, colour & 0xFF));
                FillRect(dc, &block, brush);
                DeleteObject(brush);
            }
        }
        EndPaint(window, &paint);
        return 0;
    }

    HWND m_window = nullptr;
};

TEST(GdiScreenGrabber, ReadsTheBlocksOfAFullScreenWindowBackExactly) {
    BlockWindow window;
    ASSERT_TRUE(window.Created());
    GdiScreenGrabberFactory factory;
    const auto grabber = factory.CreateScreenGrabber();
    ScreenImage image;
    ScreenGrid expected{};
    for (int row = 0; row < kScreenGridRows; ++row) {
        for (int column = 0; column < kScreenGridColumns; ++column) {
            expected[row * kScreenGridColumns + column] = BlockColour(column, row);
        }
    }
    // The window reaches the display some time after it painted: read until it shows.
    ScreenGrid grid{};
    // At most 50 tries 100 ms apart, stopping once the grid matches; the checks below then report
    // the last grab either way.
    for (int attempt = 0; attempt < 50 && grid != expected; ++attempt) {
        window.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_TRUE(grabber->Grab(image));
        grid = ReduceScreen(image);
    }
    EXPECT_EQ(image.width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(image.height, GetSystemMetrics(SM_CYSCREEN));
    for (int row = 0; row < kScreenGridRows; ++row) {
        for (int column = 0; column < kScreenGridColumns; ++column) {
            EXPECT_EQ(grid[row * kScreenGridColumns + column], BlockColour(column, row))
                << std::hex << "block " << std::dec << column << "," << row;
        }
    }
}

// Live GDI objects of this process. Wine leaves GetGuiResources unimplemented (it answers 0);
// there the process's GDI handle table is counted: the PEB points to it at 0xF8, 65536
// entries of 24 bytes, the type byte at 14 being 0 for a free entry.
int LiveGdiObjects() {
    // A non-zero count is taken as is; zero sends the count to the handle table walk.
    if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); count != 0) {
        return static_cast<int>(count);
    }
    PROCESS_BASIC_INFORMATION process{};
    ULONG length = 0;
    if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &process,
                                  sizeof process, &length) != 0) {
        // Returns -1 on failure, which the caller's check for a positive count rejects.
        return -1;
    }
    const auto* environment = reinterpret_cast<const std::uint8_t*>(process.PebBaseAddress);
    const auto* table = *reinterpret_cast<const std::uint8_t* const*>(environment + 0xF8);
    if (table == nullptr) {
        return -1;
    }
    int live = 0;
    for (int entry = 0; entry < 0x10000; ++entry) {
        live += table[entry * 24 + 14] != 0 ? 1 : 0;
    }
    return live;
}

TEST(GdiScreenGrabber, GrabsLeaveNoGdiObjectsBehind) {
    GdiScreenGrabberFactory factory;
    const auto grabber = factory.CreateScreenGrabber();
    ScreenImage image;
    // The first grab sets up what GDI keeps for the process (stock objects, the screen's DC).
    ASSERT_TRUE(grabber->Grab(image));
    const int before = LiveGdiObjects();
    ASSERT_GT(before, 0);
    // Forty more grabs follow; an equal count afterwards means no grab kept an object.
    for (int grab = 0; grab < 40; ++grab) {
        ASSERT_TRUE(grabber->Grab(image));
    }
    EXPECT_EQ(LiveGdiObjects(), before);
}

} // namespace
