/*
 * A rename editor that reuses one subclassed edit window. Open calls Create, which keeps the
 * window unless the host or the popup mode changed, then sets colours, font, text and caret and
 * takes the focus. OnMessage, reached through a window property, answers the reflected colour
 * request with the stored brush. It calls m_done for Enter or focus loss while m_open is set.
 * Close clears m_open before hiding, so the focus change it causes does not report, and
 * WM_NCDESTROY undoes the subclass.
 */
#include "toolkit/controls/InlineEditor.h"

#include "toolkit/controls/EditWindowClass.h"

#include <utility>

namespace OrvixUI {

namespace {

const wchar_t kOwnerProperty[] = L"OrvixUI.InlineEditor";
// The paint manager reflects a child's notifications back to it as message + 0x2000.
constexpr UINT kReflected = 0x2000;

} // namespace

InlineEditor::InlineEditor(Done done) : m_done(std::move(done)) {}

InlineEditor::~InlineEditor() {
    m_open = false;
    if (m_hwnd) {
        DestroyWindow(m_hwnd);
    }
    if (m_brush) {
        DeleteObject(m_brush);
    }
}

bool InlineEditor::Create(HWND host, bool popup) {
    // A window for another host or mode is destroyed first. m_open is cleared so its focus loss
    // does not report, and its WM_NCDESTROY clears m_hwnd so a fresh one is created below.
    if (m_hwnd && (m_popup != popup || GetParent(m_hwnd) != host)) {
        m_open = false;
        DestroyWindow(m_hwnd);
    }
    if (m_hwnd) {
        return true;
    }
    if (!RegisterEditWindowClass()) {
        return false;
    }
    const DWORD style = (popup ? WS_POPUP : WS_CHILD) | ES_LEFT | ES_AUTOHSCROLL;
    const DWORD exStyle = popup ? WS_EX_TOOLWINDOW : 0;
    // Created with zero size; Open positions and shows it.
    m_hwnd = CreateWindowExW(exStyle, kEditWindowClass, L"", style, 0, 0, 0, 0, host, nullptr,
                             EditClassInstance(), nullptr);
    if (!m_hwnd) {
        return false;
    }
    m_popup = popup;
    SetPropW(m_hwnd, kOwnerProperty, this);
    m_previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    return true;
}

bool InlineEditor::Open(HWND host, bool popup, const RECT& rect, HFONT font, COLORREF back,
                        COLORREF text, const std::wstring& content) {
    if (!host || !Create(host, popup)) {
        return false;
    }
    m_back = back;
    m_text = text;
    // Each Open replaces the brush, since the background colour may differ from the last call.
    if (m_brush) {
        DeleteObject(m_brush);
    }
    m_brush = CreateSolidBrush(back);
    SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowTextW(m_hwnd, content.c_str());
    SetWindowPos(m_hwnd, HWND_TOP, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_SHOWWINDOW);
    // Caret at the end: start and end both equal the text length.
    const auto end = static_cast<LPARAM>(content.size());
    SendMessageW(m_hwnd, EM_SETSEL, static_cast<WPARAM>(end), end);
    // From here on, Enter and focus loss report through m_done.
    m_open = true;
    SetFocus(m_hwnd);
    return true;
}

void InlineEditor::Close() {
    if (!m_open) {
        return;
    }
    m_open = false;
    // A popup's host is its owner, not its parent, so this picks the right window to refocus.
    HWND parent = m_popup ? GetWindow(m_hwnd, GW_OWNER) : GetParent(m_hwnd);
    // Read before hiding, since hiding moves the focus away.
    const bool hadFocus = GetFocus() == m_hwnd;
    ShowWindow(m_hwnd, SW_HIDE);
    if (hadFocus && parent) {
        SetFocus(parent);
    }
}

bool InlineEditor::IsOpen() const { return m_open; }

std::wstring InlineEditor::GetText() const { return EditWindowText(m_hwnd); }

LRESULT CALLBACK InlineEditor::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<InlineEditor*>(GetPropW(hwnd, kOwnerProperty));
    if (!self) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT InlineEditor::OnColor(WPARAM wParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, m_text);
    SetBkColor(dc, m_back);
    // The returned brush paints the background. This object keeps ownership and deletes it at the
    // next Open or in the destructor.
    return reinterpret_cast<LRESULT>(m_brush);
}

LRESULT InlineEditor::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND hwnd = m_hwnd;
    const WNDPROC previous = m_previous;
    switch (message) {
    // The colour request reflected back from the paint manager is answered with this editor's
    // colours.
    case kReflected + WM_CTLCOLOREDIT:
        return OnColor(wParam);
    // Reflected command notifications need no handling here.
    case kReflected + WM_COMMAND:
        return 0;
    case WM_GETDLGCODE:
        // Asks for all keys, so a dialog-style host does not take Enter or Tab away from the
        // editor.
        return CallWindowProcW(previous, hwnd, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            // Enter reports but leaves the focus where it is; whether the editor closes is up to
            // m_done.
            if (m_open && m_done) {
                m_done();
            }
            return 0;
        }
        break;
    case WM_CHAR:
        // A single-line edit beeps at Enter; the key was taken at WM_KEYDOWN.
        if (wParam == L'\r' || wParam == L'\n') {
            return 0;
        }
        break;
    case WM_KILLFOCUS:
        if (m_open && m_done) {
            m_done();
        }
        break;
    case WM_NCDESTROY: {
        RemovePropW(hwnd, kOwnerProperty);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        // Once the window is gone, a null m_hwnd makes the next Create build a new one.
        m_hwnd = nullptr;
        m_open = false;
        return CallWindowProcW(previous, hwnd, message, wParam, lParam);
    }
    default:
        break;
    }
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

} // namespace OrvixUI
