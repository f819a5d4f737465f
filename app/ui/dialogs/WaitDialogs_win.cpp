#include "app/ui/dialogs/WaitDialogs.h"

namespace {
constexpr int kShowCommand = SW_SHOW;
}

INT_PTR WaitDialogs::Show(HWND owner) {
    switch (m_count.Show()) {
    case WaitDialogCount::Request::Skip:
        return kAlreadyClosed;
    case WaitDialogCount::Request::Join:
        return kJoined;
    case WaitDialogCount::Request::Open:
        break;
    }
    // The change that asked for the wait (a page entered, a row picked) shows beneath the
    // spinner at once: left to the dialog's modal loop, the owner would paint only after the
    // dialog has been made and drawn.
    if (owner) {
        UpdateWindow(owner);
    }
    WaitDlg dialog(m_lifetimeMs);
    if (!dialog.Create(owner)) {
        m_count.Ended();
        return kNotCreated;
    }
    m_current = &dialog;
    const INT_PTR result = dialog.ShowModal(kShowCommand);
    // A dialog that has handed the count on (it was closing when a new request opened another)
    // leaves the count to the newer one.
    if (m_current == &dialog) {
        m_current = nullptr;
        m_count.Ended();
    }
    return result;
}

void WaitDialogs::Close() {
    if (m_count.Close() && m_current) {
        WaitDlg* closing = m_current;
        m_current = nullptr;
        closing->End();
    }
}
