#pragma once

#include "toolkit/core/OrvixApi.h"

#include <windows.h>

#include <functional>
#include <string>

namespace OrvixUI {

// Reads a typed delay in milliseconds: digits only, at most five of them; an empty text means
// 10. Anything else (pasted letters, signs, a longer number) gives false and leaves delay as it
// was.
ORVIXUI_API bool ParseDelayText(const std::wstring& text, int& delay);

// The native single-line edit a record list opens over a row's delay: digits only, at most
// five. It reports its end (Enter, or the keyboard focus moving elsewhere) through onDone;
// Hide() ends it silently.
class DelayEditWnd {
public:
    static constexpr int kMaxDigits = 5;

    explicit DelayEditWnd(std::function<void()> onDone);
    ~DelayEditWnd();
    DelayEditWnd(const DelayEditWnd&) = delete;
    DelayEditWnd& operator=(const DelayEditWnd&) = delete;

    // Shows value with all text selected and takes the keyboard focus. rect is in the host's
    // client coordinates, or screen coordinates for a popup (over a layered host).
    bool Open(HWND host, bool popup, const RECT& rect, HFONT font, bool centred, int value);
    void Hide();
    bool IsOpen() const;
    std::wstring GetText() const;
    HWND GetHwnd() const { return m_hwnd; }

private:
    bool Create(HWND host, bool popup, const RECT& rect, bool centred);
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    std::function<void()> m_onDone;
    HWND m_hwnd = nullptr;
    HWND m_host = nullptr;
    WNDPROC m_previous = nullptr;
    bool m_silent = false;
    bool m_losingFocus = false; // the focus is already on its way elsewhere
};

} // namespace OrvixUI
