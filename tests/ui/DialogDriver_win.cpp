/*
 * Drives modal dialogs in tests through thread timers created with a null HWND, so their callbacks
 * run only while some message loop on this thread dispatches, such as a dialog's modal loop. One
 * pending step in g_pending is polled every 10 ms until FindShown sees its window. The watchdog
 * sends kWatchdogClose closes to matching windows every 20 s until StopWatchdog. A global gtest
 * environment initialises GDI+ before the tests run.
 */
#include "DialogDriver.h"

#include "toolkit/core/MControl.h"
#include "toolkit/core/Manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace dialog_test {

namespace {

constexpr UINT kPollMs = 10;
constexpr UINT kWatchdogMs = 20000;

struct Pending {
    std::wstring title;
    std::function<void(HWND)> step;
    UINT_PTR timer = 0;
};
// At most one step waits at a time; WhenShown replaces it.
Pending g_pending;

class GdiplusEnvironment : public ::testing::Environment {
public:
    void SetUp() override { OrvixUI::Manager::InitGdiplus(); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

std::wstring g_watchedTitle;
UINT_PTR g_watchdog = 0;

struct Search {
    const std::wstring* title;
    HWND found;
};

// Accepts only visible windows of this process. Titles are compared after being cut to 127
// characters. Returning FALSE stops the enumeration at the first match.
BOOL CALLBACK MatchTitle(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    wchar_t title[128] = {};
    GetWindowTextW(hwnd, title, 128);
    if (process == GetCurrentProcessId() && IsWindowVisible(hwnd) && *search->title == title) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD) {
    const HWND hwnd = FindShown(g_pending.title);
    // No window yet, so the timer keeps polling.
    if (!hwnd || !g_pending.step) {
        return;
    }
    // The timer is killed and the step moved out before it runs. A step that calls WhenShown then
    // sets up a fresh pending step that nothing here overwrites.
    KillTimer(nullptr, g_pending.timer);
    g_pending.timer = 0;
    auto step = std::exchange(g_pending.step, nullptr);
    step(hwnd);
}

void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
    // Closes matching windows one at a time. A window that is still alive after WM_CLOSE ends the
    // loop, so a dialog that refuses to close does not make it spin.
    while (const HWND hwnd = FindShown(g_watchedTitle)) {
        SendMessageW(hwnd, WM_CLOSE, kWatchdogClose, 0);
        if (IsWindow(hwnd)) {
            break;
        }
    }
}

} // namespace

void WhenShown(const std::wstring& title, std::function<void(HWND)> step) {
    // A running poll timer is killed before the new step replaces the old one.
    if (g_pending.timer) {
        KillTimer(nullptr, g_pending.timer);
    }
    g_pending.title = title;
    g_pending.step = std::move(step);
    g_pending.timer = SetTimer(nullptr, 0, kPollMs, Poll);
}

bool StepPending() { return static_cast<bool>(g_pending.step); }

void StartWatchdog(const std::wstring& title) {
    g_watchedTitle = title;
    g_watchdog = SetTimer(nullptr, 0, kWatchdogMs, Watchdog);
}

void StopWatchdog() {
    KillTimer(nullptr, g_watchdog);
    g_watchdog = 0;
    if (g_pending.timer) {
        KillTimer(nullptr, g_pending.timer);
        // Pending state is cleared only while its poll timer is running; a step that already fired
        // has left g_pending empty.
        g_pending = Pending{};
    }
}

void DialogTest::SetUp() {
    m_name = L"ClaviraDialogTest" + std::to_wstring(GetCurrentProcessId());
    OrvixUI::Manager::SetDeviceName(m_name.c_str());
    m_owner = CreateWindowExW(0, L"STATIC", L"dialog owner", WS_POPUP | WS_VISIBLE, 100, 100, 600,
                              400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(m_owner, nullptr);
}

void DialogTest::TearDown() {
    StopWatchdog();
    DestroyWindow(m_owner);
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"SOFTWARE\\" + m_name).c_str());
    // Dispatches messages left over from destroying the owner, so they do not reach the next test.
    Pump();
}

POINT CentreOf(HWND hwnd) {
    RECT rect = {};
    GetWindowRect(hwnd, &rect);
    // Window rectangles are in screen coordinates, and the halves are truncated.
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void ExpectPlacedOver(HWND dialog, HWND owner, int width, int height) {
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
    RECT client = {};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, width);
    EXPECT_EQ(client.bottom, height);
    const POINT centre = CentreOf(dialog);
    const POINT ownerCentre = CentreOf(owner);
    // One pixel of slack allows for truncated halves when sizes are odd.
    EXPECT_LE(std::abs(centre.x - ownerCentre.x), 1);
    EXPECT_LE(std::abs(centre.y - ownerCentre.y), 1);
}

HWND FindShown(const std::wstring& title) {
    Search search{&title, nullptr};
    EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

OrvixUI::MDialog* DialogOf(HWND hwnd) {
    return dynamic_cast<OrvixUI::MDialog*>(OrvixUI::MWindow::FromHandle(hwnd));
}

void Click(HWND hwnd, UINT controlId) {
    OrvixUI::MDialog* dialog = DialogOf(hwnd);
    OrvixUI::MControl* control = dialog ? dialog->GetControl(controlId) : nullptr;
    if (!control) {
        return;
    }
    const RECT& rect = control->GetRect();
    // The three messages are sent, not posted, so the dialog has handled the click by the time
    // Click returns. A missing dialog or control sends nothing.
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, at);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
}

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace dialog_test
