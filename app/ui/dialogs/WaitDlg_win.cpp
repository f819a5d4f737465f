/*
 * Makes the spinner window centred on its owner and ends it by posting WM_CLOSE with the modal
 * result in wParam, either from End or when the lifetime timer fires; OnInitDialog starts both the
 * animation tick and that timer.
 */
#include "app/ui/dialogs/WaitDlg.h"

#include "toolkit/controls/CGifPicture.h"

namespace {

constexpr COLORREF kBackground = RGB(0x33, 0x33, 0x33);
constexpr UINT kAnimationTickMs = 10;

} // namespace

HWND WaitDlg::Create(HWND owner) {
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner) {
        ::GetWindowRect(owner, &area);
    }
    // The dialog is centred over the area: an owner spanning 100 to 900 across gives x = 100 +
    // (800 - 102) / 2 = 449.
    const int x = area.left + (area.right - area.left - kSize) / 2;
    const int y = area.top + (area.bottom - area.top - kSize) / 2;
    return MWindow::Create(owner, L"WaitDlg",
                           WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                           WS_EX_TOOLWINDOW, RECT{x, y, x + kSize, y + kSize});
}

void WaitDlg::End() { PostMessageW(WM_CLOSE, static_cast<WPARAM>(kEndedByRequests), 0); }

BOOL WaitDlg::OnInitDialog() {
    MDialog::OnInitDialog();
    m_pm.SetBackColor(kBackground, kBackground);
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetMTimer(kAnimationTickMs);
    EnableWndDrag(TRUE);
    SetTimer(kLifetimeTimer, m_lifetimeMs);
    return TRUE;
}

void WaitDlg::InitUI(const RECT&) {
    SetLayeredWindow(TRUE);
    auto* picture = static_cast<OrvixUI::CGifPicture*>(
        CreateControl(L"CGifPicture", kPicture, RECT{1, 1, 101, 101}, L"", TRUE, TRUE));
    if (!picture) {
        return;
    }
    picture->SetImage(L"loading.gif", 0);
    picture->SetRunState(TRUE, 0);
    m_pm.AddMTimer(picture);
}

LRESULT WaitDlg::OnTimer(UINT_PTR id) {
    if (id == kLifetimeTimer) {
        // The timer is killed first, so the lifetime can end the dialog only once.
        KillTimer(kLifetimeTimer);
        PostMessageW(WM_CLOSE, static_cast<WPARAM>(kLifetimeOver), 0);
    }
    return 0;
}
