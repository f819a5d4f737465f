#include "app/ui/TrayIcon.h"

#include <cwchar>

bool TrayIcon::Add(HWND window, const std::wstring& iconFile, const std::wstring& tip) {
    if (m_added) {
        return true;
    }
    m_icon = static_cast<HICON>(LoadImageW(nullptr, iconFile.c_str(), IMAGE_ICON,
                                           GetSystemMetrics(SM_CXSMICON),
                                           GetSystemMetrics(SM_CYSMICON), LR_LOADFROMFILE));
    // The system's own size of the record for this build, not a fixed number.
    m_data.cbSize = sizeof m_data;
    m_data.hWnd = window;
    m_data.uID = kIconId;
    m_data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_data.uCallbackMessage = kCallbackMessage;
    m_data.hIcon = m_icon ? m_icon : LoadIconW(nullptr, IDI_APPLICATION);
    std::wcsncpy(m_data.szTip, tip.c_str(), std::size(m_data.szTip) - 1);
    m_prepared = true;
    return AddAgain();
}

bool TrayIcon::AddAgain() {
    if (!m_prepared) {
        return false;
    }
    // An icon the notification area still has is not added twice, but it is there.
    m_added = Shell_NotifyIconW(NIM_ADD, &m_data) != FALSE ||
              Shell_NotifyIconW(NIM_MODIFY, &m_data) != FALSE;
    return m_added;
}

void TrayIcon::Remove() {
    if (m_added) {
        Shell_NotifyIconW(NIM_DELETE, &m_data);
        m_added = false;
    }
    if (m_icon) {
        DestroyIcon(m_icon);
        m_icon = nullptr;
    }
    m_prepared = false;
}

void TrayIcon::ShowMenu(const std::wstring& closeBehaviourText,
                        const std::wstring& exitText) const {
    HMENU menu = CreatePopupMenu();
    if (!menu) {
        return;
    }
    AppendMenuW(menu, MF_STRING, kCloseBehaviourItem, closeBehaviourText.c_str());
    AppendMenuW(menu, MF_STRING, kExitItem, exitText.c_str());
    POINT cursor = {};
    GetCursorPos(&cursor);
    // Without the foreground the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(m_data.hWnd);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, m_data.hWnd, nullptr);
    PostMessageW(m_data.hWnd, WM_NULL, 0, 0);
    DestroyMenu(menu);
}
