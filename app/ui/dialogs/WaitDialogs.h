#pragma once

#include "app/ui/dialogs/WaitDialogCount.h"
#include "app/ui/dialogs/WaitDlg.h"

#include <windows.h>

// The main window's one wait dialog. Every call runs on the user-interface thread: the device
// worker reaches it through the window's marshalled calls.
//
// Show runs a wait dialog modally and returns when it closes. A Show while one is open does
// not touch that dialog, which is still in its modal loop further down the stack: it returns
// at once, and the open dialog now also waits for this request's Close.
class WaitDialogs {
public:
    // What Show did: the open dialog's modal result (WaitDlg::kEndedByRequests,
    // kClosedFromOutside or kLifetimeOver), or one of these.
    static constexpr INT_PTR kJoined = 0x4D0;
    static constexpr INT_PTR kAlreadyClosed = 0x4D1;
    static constexpr INT_PTR kNotCreated = -1;

    explicit WaitDialogs(UINT lifetimeMs = WaitDlg::kMaxLifetimeMs) : m_lifetimeMs(lifetimeMs) {}
    WaitDialogs(const WaitDialogs&) = delete;
    WaitDialogs& operator=(const WaitDialogs&) = delete;

    INT_PTR Show(HWND owner);
    void Close();

    const WaitDialogCount& Count() const { return m_count; }

private:
    UINT m_lifetimeMs;
    WaitDialogCount m_count;
    // The dialog the count is about; null when none is open.
    WaitDlg* m_current = nullptr;
};
