/*
 * Checks CloseSecondaryWindows against top-level windows of the toolkit's class. The fixture
 * registers that class with a procedure that records the first value of each window's WM_CLOSE. A
 * test opens one small visible popup per title, calls the function, and pumps the queue so posted
 * closes arrive. It then checks which close value each window got and which windows were hidden
 * instead. The windows are destroyed in TearDown.
 */
#include "app/ui/SecondaryWindows.h"

#include "app/ui/dialogs/CloseWindowTipDlg.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// What each window of the test was told: the first value of its WM_CLOSE, or -1 for none.
std::map<HWND, INT_PTR> g_closes;

// WM_CLOSE is recorded and answered without DefWindowProcW. Because DefWindowProcW would destroy
// the window, it stays alive and its visibility can still be checked.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        g_closes[window] = static_cast<INT_PTR>(wParam);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Top-level windows of the toolkit's class, as the program's dialogs and menus are.
class SecondaryWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = RecordingProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"OrvixClient";
        // A second registration in the same process fails, and that is ignored; the class already
        // registered uses the same procedure.
        RegisterClassW(&windowClass);
        g_closes.clear();
    }
    void TearDown() override {
        for (HWND window : m_windows) {
            DestroyWindow(window);
        }
    }

    HWND Open(const wchar_t* title) {
        HWND window = CreateWindowExW(0, L"OrvixClient", title, WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        // -1 marks a window that got no WM_CLOSE, so it can be told apart from one closed with 0.
        g_closes[window] = -1;
        m_windows.push_back(window);
        return window;
    }

    static void Pump() {
        MSG msg;
        // Dispatches everything queued for this thread, so closes posted rather than sent also
        // reach RecordingProc before the checks.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }

    std::vector<HWND> m_windows;
};

TEST_F(SecondaryWindowsTest, ClosesEveryDialogAndMenuAndHidesTipsAndDropDowns) {
    struct Case {
        const wchar_t* title;
        INT_PTR close;
        bool visibleAfter;
    };
    // Dialogs and menus are sent a close with their own value and stay visible, since
    // RecordingProc destroys nothing. Tips and drop-downs get no close and are hidden. The main
    // window is left alone.
    const Case cases[] = {
        {L"MessageBox", IDCANCEL, true},
        // A second one of the same title is closed too, not only the first found.
        {L"MessageBox", IDCANCEL, true},
        {L"CloseWindowTipDlg", static_cast<INT_PTR>(CloseWindowTipDlg::kClosedByProgram), true},
        {L"CustomKeyDlg", 0, true},
        {L"WaitDlg", 0, true},
        {L"Menu Window", 0, true},
        {L"KeyboardTip Window", -1, false},
        {L"ComboWnd", -1, false},
        {L"Clavira", -1, true},
    };
    std::vector<HWND> windows;
    for (const Case& c : cases) {
        windows.push_back(Open(c.title));
    }
    CloseSecondaryWindows();
    Pump();
    for (size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(g_closes[windows[i]], cases[i].close) << cases[i].title;
        EXPECT_EQ(IsWindowVisible(windows[i]) != FALSE, cases[i].visibleAfter) << cases[i].title;
    }
}

} // namespace
