/*
 * Wraps a system edit window created for an MEdit owner and subclasses it, so reflected
 * notifications, colours, focus loss, typed characters and pastes pass through the owner. Create
 * stores this object as a window property and swaps in Procedure, which finds the object again
 * through that property; every message left unhandled goes to the previous procedure. On
 * WM_NCDESTROY the property, procedure and brush are released before the owner hears of it.
 * Destroy clears m_owner first, so messages sent during destruction never call into an owner being
 * torn down.
 */
#include "toolkit/controls/CEditWnd.h"

#include "toolkit/controls/EditTextRule.h"
#include "toolkit/controls/EditWindowClass.h"
#include "toolkit/controls/MEdit.h"

#include <string>

namespace OrvixUI {

namespace {

const wchar_t kOwnerProperty[] = L"OrvixUI.CEditWnd";
// The paint manager reflects a child's notifications back to it as message + 0x2000.
constexpr UINT kReflected = 0x2000;

std::wstring ClipboardText(HWND hwnd) {
    std::wstring text;
    // Returns empty when there is no Unicode text or the clipboard cannot be opened.
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(hwnd)) {
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // wcsnlen is bounded by the block size, so text without a terminator stays inside the
            // block.
            text.assign(chars, wcsnlen(chars, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace

CEditWnd::CEditWnd(MEdit& owner) : m_owner(&owner) {}

CEditWnd::~CEditWnd() { Destroy(); }

bool CEditWnd::Create(HWND host, bool popup, const RECT& rect, DWORD style) {
    // A second call returns true without creating anything; a failed class registration returns
    // false.
    if (m_hwnd || !RegisterEditWindowClass()) {
        return m_hwnd != nullptr;
    }
    const DWORD kind = popup ? WS_POPUP : WS_CHILD;
    // A popup is a tool window that does not activate, so showing it leaves activation with the
    // host.
    const DWORD exStyle = popup ? WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE : 0;
    m_hwnd = CreateWindowExW(exStyle, kEditWindowClass, L"", kind | style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, host, nullptr,
                             EditClassInstance(), nullptr);
    if (!m_hwnd) {
        return false;
    }
    // The property goes on before the procedure swap, so the first subclassed message already
    // finds this object.
    SetPropW(m_hwnd, kOwnerProperty, this);
    m_previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    return true;
}

void CEditWnd::Destroy() {
    if (m_hwnd) {
        // The owner is going away: the window's last messages must not reach it.
        m_owner = nullptr;
        DestroyWindow(m_hwnd);
    }
}

LRESULT CALLBACK CEditWnd::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<CEditWnd*>(GetPropW(hwnd, kOwnerProperty));
    if (!self) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT CEditWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Local copies are needed because WM_NCDESTROY clears m_hwnd before it still uses the handle
    // and procedure.
    const HWND hwnd = m_hwnd;
    const WNDPROC previous = m_previous;
    switch (message) {
    case kReflected + WM_COMMAND:
        if (HIWORD(wParam) == EN_CHANGE && m_owner) {
            m_owner->OnEditChanged();
        } else if (HIWORD(wParam) == EN_UPDATE) {
            // EN_UPDATE repaints the whole window without erasing its background.
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case kReflected + WM_CTLCOLOREDIT:
    case kReflected + WM_CTLCOLORSTATIC:
        // Subtracting the offset hands OnColor the plain WM_CTLCOLOR message.
        return OnColor(message - kReflected, wParam, lParam);
    case WM_KILLFOCUS:
        if (m_owner) {
            // Code 29 tells the owner focus left; the message then still reaches the system edit.
            m_owner->SendMessageW(29, 0, 0);
        }
        break;
    case WM_CHAR:
        if (m_owner && !m_owner->AcceptsChar(static_cast<wchar_t>(wParam))) {
            // A character the owner rejects is dropped and never reaches the edit.
            return 0;
        }
        break;
    case WM_PASTE:
        // Pastes never reach the system edit directly; OnPaste inserts the fitted text instead.
        OnPaste();
        return 0;
    case WM_NCDESTROY: {
        RemovePropW(hwnd, kOwnerProperty);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        MEdit* owner = m_owner;
        m_hwnd = nullptr;
        if (m_brush) {
            DeleteObject(m_brush);
            m_brush = nullptr;
        }
        // The previous procedure sees WM_NCDESTROY after this object's state is cleared, and the
        // owner is told last.
        LRESULT result = CallWindowProcW(previous, hwnd, message, wParam, lParam);
        if (owner) {
            owner->OnEditDestroyed();
        }
        return result;
    }
    default:
        break;
    }
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

LRESULT CEditWnd::OnColor(UINT message, WPARAM wParam, LPARAM lParam) {
    const COLORREF back = m_owner ? m_owner->GetEditBKColor() : CLR_INVALID;
    // CLR_INVALID means the owner wants no custom background, so default handling is used.
    if (back == CLR_INVALID) {
        return DefWindowProcW(GetParent(m_hwnd), message, wParam, lParam);
    }
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_owner->GetEditTextColor());
    SetBkColor(dc, back);
    // The brush is cached and recreated only when the colour changes; WM_NCDESTROY frees it.
    if (!m_brush || m_brushColor != back) {
        if (m_brush) {
            DeleteObject(m_brush);
        }
        m_brush = CreateSolidBrush(back);
        m_brushColor = back;
    }
    return reinterpret_cast<LRESULT>(m_brush);
}

// The system edit limits pasted text to its length limit but lets letters into a digits-only
// field; both rules are applied here before the text goes in.
void CEditWnd::OnPaste() {
    // A read-only edit ignores pastes entirely.
    if (!m_owner || (GetWindowLongW(m_hwnd, GWL_STYLE) & ES_READONLY)) {
        return;
    }
    DWORD start = 0, end = 0;
    CallWindowProcW(m_previous, m_hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                    reinterpret_cast<LPARAM>(&end));
    const auto length = static_cast<std::size_t>(GetWindowTextLengthW(m_hwnd));
    // The selection's length is passed because that text will be replaced.
    std::wstring fitted = m_owner->FitInsertion(ClipboardText(m_hwnd), length, end - start);
    if (!fitted.empty()) {
        // wParam TRUE makes the replacement undoable.
        CallWindowProcW(m_previous, m_hwnd, EM_REPLACESEL, TRUE,
                        reinterpret_cast<LPARAM>(fitted.c_str()));
    }
}

} // namespace OrvixUI
