/*
 * Acts on every top-level window of this process whose class is "OrvixClient". Each window's title
 * is matched against a fixed rule table, and the rule either hides the window or posts it WM_CLOSE
 * with the rule's value as the first parameter. Posting does not wait, so the dialogs and menus
 * close after CloseSecondaryWindows has returned.
 */
#include "app/ui/SecondaryWindows.h"

#include "app/ui/dialogs/CloseWindowTipDlg.h"

#include <cwchar>
#include <vector>

namespace {

// Matched by exact window title; `closeValue` is used only when `hide` is false.
struct Rule {
    const wchar_t* title;
    bool hide;
    WPARAM closeValue;
};

constexpr Rule kRules[] = {
    {L"CloseWindowTipDlg", false, CloseWindowTipDlg::kClosedByProgram},
    {L"CustomKeyDlg", false, 0},
    // A message box closed this way returns cancel.
    {L"MessageBox", false, IDCANCEL},
    {L"WaitDlg", false, 0},
    {L"Menu Window", false, 0},
    {L"KeyboardTip Window", true, 0},
    {L"ComboWnd", true, 0},
};

// Other processes' windows and windows of any other class are skipped. A class name longer than 31
// characters is cut to fit the buffer, so it never equals "OrvixClient".
std::vector<HWND> OwnToolkitWindows() {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            wchar_t className[32] = {};
            GetClassNameW(window, className, 32);
            if (process == GetCurrentProcessId() && std::wcscmp(className, L"OrvixClient") == 0) {
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

} // namespace

void CloseSecondaryWindows() {
    for (HWND window : OwnToolkitWindows()) {
        wchar_t title[64] = {};
        // A title of 64 or more characters is cut to 63 and matches no rule.
        GetWindowTextW(window, title, 64);
        // The titles in kRules differ, so at most one rule acts on a window.
        for (const Rule& rule : kRules) {
            if (std::wcscmp(title, rule.title) != 0) {
                continue;
            }
            if (rule.hide) {
                ShowWindow(window, SW_HIDE);
            } else {
                PostMessageW(window, WM_CLOSE, rule.closeValue, 0);
            }
        }
    }
}
