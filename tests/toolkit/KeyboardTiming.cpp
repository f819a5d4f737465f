// Times the keyboard view with 105 keys over its picture: a full rebuild and repaint in the
// colour mode (median of 50), then a worker colouring every key 60 times a second for 3 s
// while the window repaints on its own; prints the window's paints per second, the paints
// still to come once the worker stops (a backlog), and the window thread's CPU time.
// Run under Wine: toolkit_keyboard_timing.exe

#include "toolkit/controls/KeyboardCtrl.h"
#include "toolkit/core/MRender.h"
#include "toolkit/core/Manager.h"
#include "toolkit/core/PaintManager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The window, the paint buffer and the full repaint rectangle all use this size, so each timed
// paint covers the whole client area.
constexpr int kWidth = 1200;
constexpr int kHeight = 400;
constexpr int kKeys = 105;

// Proc raises this for each WM_PAINT that reaches a window with a manager attached. It is reset
// just before the worker starts, so the second printout counts only that phase.
std::atomic<int> g_paints = 0;

// The view is built with this object as its owner, so its update requests reach the paint manager
// and become invalid regions on the window.
class Owner : public OrvixUI::MObject {
public:
    explicit Owner(OrvixUI::PaintManager& manager) : m_manager(manager) {}
    long OnControlUpdate(const RECT& rect, BOOL update, OrvixUI::MControl* control) override {
        return m_manager.OnControlUpdate(rect, update, control);
    }

private:
    OrvixUI::PaintManager& m_manager;
};

// During CreateWindowExW no manager is stored yet, so messages go straight to DefWindowProcW.
// Later, WM_PAINT always returns the manager's result and is never passed on; other messages go on
// only when the manager returns 0.
LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* manager =
        reinterpret_cast<OrvixUI::PaintManager*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (manager) {
        if (message == WM_PAINT) {
            ++g_paints;
        }
        LRESULT result = manager->OnWindowMessage(message, wParam, lParam);
        if (result || message == WM_PAINT) {
            return result;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// GetThreadTimes gives kernel and user time in 100-nanosecond units, so dividing by 10000 gives
// milliseconds; 25,000,000 units is 2500 ms. Only main calls this, so it measures the window
// thread.
double ThreadCpuMilliseconds() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto value = [](const FILETIME& time) {
        return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return static_cast<double>(value(kernel) + value(user)) / 10000.0;
}

// Six rows of 46-pixel keys, 18 to a row, about where the M614-RGB has its keys.
void AddKeys(OrvixUI::KeyboardCtrl& view) {
    // Key ids run from 1 to 105 and rows from 0 to 5, since 104 / 18 is 5; the last row has 15
    // keys. For i = 19: row 1, column 1, so the key spans x 82-128 and y 75-121. The rightmost
    // column ends at x 1120, inside the view's 1180.
    for (int i = 0; i < kKeys; ++i) {
        const int row = i / 18, column = i % 18;
        const int x = 20 + column * 62, y = 20 + row * 55;
        view.AddKeyItem(L"", L"", static_cast<UINT>(i + 1), RECT{x, y, x + 46, y + 46}, L"");
    }
}

COLORREF Colour(int round, int key) {
    // Blue is 255 - round, so consecutive rounds (all below 256 here) always give a key a new
    // colour. For round 1 and key 2 this is RGB(6, 4, 254).
    return RGB((round * 4 + key) % 256, (key * 2) % 256, 255 - round % 256);
}

void Pump(Clock::time_point until) {
    while (Clock::now() < until) {
        // The 5 ms wait keeps the loop from spinning while idle. Each pass then dispatches every
        // queued message, including the WM_PAINT the system makes for invalid regions, until the
        // deadline passes.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
}

} // namespace

int main() {
    OrvixUI::Manager::InitGdiplus();
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrvixKeyboardTiming";
    RegisterClassW(&wc);
    // A popup at 0,0 has no frame, so its client area is exactly kWidth by kHeight.
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"timing", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                                kHeight, nullptr, nullptr, wc.hInstance, nullptr);
    auto manager = std::make_unique<OrvixUI::PaintManager>();
    Owner owner(*manager);
    // From here on Proc hands messages to the manager.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(manager.get()));
    manager->Init(hwnd, &owner);

    // This rectangle matches the 1160 by 360 size set below.
    auto* view = new OrvixUI::KeyboardCtrl(&owner, 1, RECT{20, 20, 1180, 380}, L"", TRUE, TRUE);
    manager->AddControl(view);
    view->SetKeyboardImage(L"keyboard\\M614-RGB.png");
    view->SetWidthAndHeight(1160, 360);
    AddKeys(*view);

    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP buffer = OrvixUI::MRender::CreateARGB32Bitmap(dc, kWidth, kHeight, &bits);
    HGDIOBJ old = SelectObject(dc, buffer);
    const RECT all = {0, 0, kWidth, kHeight};
    // This paint is not timed, so whatever the first paint does only once stays out of the
    // medians.
    manager->PaintBuffer(dc, bits, kWidth, kHeight, all);
    // The background alone (no mode), the picture (the select mode with no key marked), then the
    // picture and 105 outlines.
    for (int mode : {0, OrvixUI::KeyboardCtrl::kModeSelect, OrvixUI::KeyboardCtrl::kModeColors}) {
        view->SetKeyboardCtrlMode(mode);
        std::vector<double> repaints;
        for (int round = 0; round < 50; ++round) {
            for (int key = 0; key < kKeys; ++key) {
                // Every round changes every key's colour, so a timed paint can't reuse the
                // previous round's key colours.
                view->SetKeyColor(static_cast<UINT>(key + 1), Colour(round, key));
            }
            view->SetUpdate(FALSE, 0);
            const auto start = Clock::now();
            manager->PaintBuffer(dc, bits, kWidth, kHeight, all);
            repaints.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        // With 50 samples, index 25 is the upper of the two middle values.
        std::sort(repaints.begin(), repaints.end());
        std::printf("full repaint, 105 keys, mode %d: median %.2f ms, slowest %.2f ms\n", mode,
                    repaints[repaints.size() / 2], repaints.back());
    }

    // This drains paints left over from setup before the counter is reset.
    Pump(Clock::now() + std::chrono::milliseconds(200));
    // 180 rounds at 16667 µs each take about 3.0 s.
    constexpr int kRounds = 180;
    std::atomic<bool> working = true;
    g_paints = 0;
    const double cpuBefore = ThreadCpuMilliseconds();
    const auto begin = Clock::now();
    std::thread worker([&] {
        auto next = Clock::now();
        for (int round = 0; round < kRounds; ++round) {
            for (int key = 0; key < kKeys; ++key) {
                view->SetKeyColor(static_cast<UINT>(key + 1), Colour(round, key));
            }
            // The worker only marks the view for repaint. The window thread picks this up as
            // WM_PAINT in Pump, so paints per second shows how many requests get merged.
            view->UpdateControl(TRUE, FALSE);
            // An absolute schedule keeps colouring time from adding up as drift. If a round
            // overruns, sleep_until returns at once and the next rounds catch up.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        working = false;
    });
    // Short slices let the loop notice soon after the worker clears the flag.
    while (working) {
        Pump(Clock::now() + std::chrono::milliseconds(10));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    // Count and CPU time are read before join and the final pump, so paints that come after the
    // worker stops are left out of them.
    const int paints = g_paints;
    const double cpu = ThreadCpuMilliseconds() - cpuBefore;
    worker.join();
    // Paints that were still queued arrive during these 300 ms; the difference from paints is
    // printed as the backlog.
    Pump(Clock::now() + std::chrono::milliseconds(300));
    std::printf(
        "worker colouring 105 keys 60 times a second for %.1f s: %d paints (%.1f a second), "
        "%d after it stopped; window thread CPU %.0f ms (%.1f %%)\n",
        seconds, paints, paints / seconds, g_paints - paints, cpu,
        100.0 * cpu / (seconds * 1000.0));

    SelectObject(dc, old);
    DeleteObject(buffer);
    DeleteDC(dc);
    // With the pointer cleared before DestroyWindow, messages sent during destruction go to
    // DefWindowProcW and not to a manager that is about to be reset.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
    manager.reset();
    return 0;
}
