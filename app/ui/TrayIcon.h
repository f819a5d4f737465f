#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>

// The program's icon in the notification area, and its two-item menu.
class TrayIcon {
public:
    static constexpr UINT kIconId = 109;
    static constexpr UINT kCallbackMessage = 1690;
    static constexpr UINT kCloseBehaviourItem = 200;
    static constexpr UINT kExitItem = 100;

    TrayIcon() = default;
    ~TrayIcon() { Remove(); }
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Adds the icon for `window`, with `tip` cut to what the tip field holds.
    bool Add(HWND window, const std::wstring& iconFile, const std::wstring& tip);
    // Adds the icon given to Add once more, whether or not it was added: a restarted Explorer
    // knows none, and a first add fails while there is no taskbar yet.
    bool AddAgain();
    void Remove();
    bool Added() const { return m_added; }
    // Shows the menu at the cursor; the chosen item reaches the window as WM_COMMAND.
    void ShowMenu(const std::wstring& closeBehaviourText, const std::wstring& exitText) const;

private:
    NOTIFYICONDATAW m_data{};
    HICON m_icon = nullptr;
    bool m_prepared = false; // m_data describes the icon
    bool m_added = false;
};
