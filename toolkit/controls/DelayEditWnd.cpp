/*
 * Owns one subclassed native edit for typing a delay, plus the parser for its text. Create builds
 * and hooks the window on the first Open; later Opens reuse it, moving it and setting font, text
 * and focus. Procedure finds the object through a window property and passes messages to
 * OnMessage. OnMessage turns Enter into a focus change and reports focus loss through m_onDone
 * unless m_silent is set. Hide and the destructor set m_silent and Open clears it, so only a focus
 * loss while open counts as finishing.
 */
#include "toolkit/controls/DelayEditWnd.h"

#include "toolkit/controls/EditWindowClass.h"

#include <string>
#include <utility>

namespace OrvixUI {

namespace {

const wchar_t kOwnerProperty[] = L"OrvixUI.DelayEditWnd";
constexpr int kEmptyDelay = 10;

} // namespace

// The edit style keeps typed letters out but not pasted ones, so the text is checked again.
bool ParseDelayText(const std::wstring& text, int& delay) {
    // An empty text is accepted before the length and digit checks run.
    if (text.empty()) {
        delay = kEmptyDelay;
        return true;
    }
    // Five digits cap the value at 99999, well inside int, so the loop cannot overflow.
    if (text.size() > static_cast<size_t>(DelayEditWnd::kMaxDigits)) {
        return false;
    }
    int value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') {
            return false;
        }
        // Accumulates left to right: "250" gives 2, 25, 250. Leading zeros are accepted, so "007"
        // gives 7.
        value = value * 10 + (c - L'0');
    }
    delay = value;
    return true;
}

DelayEditWnd::DelayEditWnd(std::function<void()> onDone) : m_onDone(std::move(onDone)) {}

DelayEditWnd::~DelayEditWnd() {
    if (m_hwnd) {
        // Silenced first: destroying a focused edit sends it WM_KILLFOCUS, which would otherwise
        // call m_onDone during destruction.
        m_silent = true;
        DestroyWindow(m_hwnd);
    }
}

bool DelayEditWnd::Create(HWND host, bool popup, const RECT& rect, bool centred) {
    if (!RegisterEditWindowClass()) {
        return false;
    }
    // ES_NUMBER rejects typed non-digits, and ES_AUTOHSCROLL lets the text scroll past the box
    // width.
    DWORD style = (popup ? WS_POPUP : WS_CHILD) | ES_AUTOHSCROLL | ES_NUMBER;
    if (centred) {
        style |= ES_CENTER;
    }
    // WS_EX_TOOLWINDOW keeps the popup off the taskbar.
    const DWORD exStyle = popup ? WS_EX_TOOLWINDOW : 0;
    m_hwnd = CreateWindowExW(exStyle, kEditWindowClass, L"", style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, host, nullptr,
                             EditClassInstance(), nullptr);
    if (!m_hwnd) {
        return false;
    }
    m_host = host;
    // The property must exist before the procedure is swapped, since Procedure finds this object
    // only through it.
    SetPropW(m_hwnd, kOwnerProperty, this);
    // The edit class's own procedure is kept; OnMessage passes every message on to it unless it
    // swallows one.
    m_previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    ::SendMessageW(m_hwnd, EM_SETLIMITTEXT, kMaxDigits, 0);
    return true;
}

bool DelayEditWnd::Open(HWND host, bool popup, const RECT& rect, HFONT font, bool centred,
                        int value) {
    // The window is created on the first Open only. Later calls reapply the rect, font and value,
    // but not host, popup or centring.
    if (!m_hwnd && !Create(host, popup, rect, centred)) {
        return false;
    }
    MoveWindow(m_hwnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    ::SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowTextW(m_hwnd, std::to_wstring(value).c_str());
    // Cleared before showing and focusing, so the next focus loss reports.
    m_silent = false;
    ShowWindow(m_hwnd, SW_SHOW);
    SetFocus(m_hwnd);
    ::SendMessageW(m_hwnd, EM_SETSEL, 0, -1);
    return true;
}

// Hiding takes the focus away, which must not count as the user finishing.
void DelayEditWnd::Hide() {
    if (!IsOpen()) {
        return;
    }
    m_silent = true;
    // When Hide is called from inside m_onDone, the focus is already leaving, so it is not pulled
    // back to the host.
    const bool focused = !m_losingFocus && GetFocus() == m_hwnd;
    ShowWindow(m_hwnd, SW_HIDE);
    if (focused) {
        // Hands the focus to the host instead of letting the system pick a window after the edit
        // hides.
        SetFocus(m_host);
    }
}

bool DelayEditWnd::IsOpen() const { return m_hwnd && IsWindowVisible(m_hwnd); }

std::wstring DelayEditWnd::GetText() const { return EditWindowText(m_hwnd); }

LRESULT CALLBACK DelayEditWnd::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The property is null before SetPropW and after WM_NCDESTROY, and messages sent then go to
    // DefWindowProcW.
    auto* self = static_cast<DelayEditWnd*>(GetPropW(hwnd, kOwnerProperty));
    if (!self) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT DelayEditWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Copied first because WM_NCDESTROY clears m_hwnd before the previous procedure is called.
    const HWND hwnd = m_hwnd;
    const WNDPROC previous = m_previous;
    switch (message) {
    case WM_KEYDOWN:
        // Enter hands the focus back to the host; losing it is what ends the edit.
        if (wParam == VK_RETURN) {
            SetFocus(m_host);
            return 0;
        }
        break;
    case WM_CHAR:
        // Swallows the carriage return that follows Enter, so the single-line edit does not beep.
        if (wParam == L'\r') {
            return 0;
        }
        break;
    case WM_KILLFOCUS:
        if (!m_silent && m_onDone) {
            // Lets a Hide called from m_onDone know the focus is already moving, so it does not
            // move it again.
            m_losingFocus = true;
            m_onDone();
            m_losingFocus = false;
        }
        break;
    case WM_NCDESTROY: {
        // Undoes the subclass so no later message reaches this object. The null m_hwnd makes the
        // next Open create a new window.
        RemovePropW(hwnd, kOwnerProperty);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        m_hwnd = nullptr;
        return CallWindowProcW(previous, hwnd, message, wParam, lParam);
    }
    default:
        break;
    }
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

} // namespace OrvixUI
