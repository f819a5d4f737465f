#pragma once

#include "toolkit/core/MDialog.h"

// The wait dialog: a 102 x 102 spinner centred on its owner while the device worker runs a
// task. No control closes it; it ends when its requests are done, when it is closed from
// outside, or when its lifetime is over.
class WaitDlg : public OrvixUI::MDialog {
public:
    static constexpr int kSize = 102;
    static constexpr UINT kPicture = 30;
    // A task the device worker drops, or a worker that stops answering, must not leave the
    // program behind a wait dialog for good: a keyboard task takes a few seconds at most, so
    // after 20 s the dialog is surely stale and closes itself.
    static constexpr UINT kMaxLifetimeMs = 20000;

    // How it ended (its modal result).
    static constexpr INT_PTR kEndedByRequests = IDOK;
    static constexpr INT_PTR kClosedFromOutside = IDCANCEL;
    // Apart from the toolkit's own results (1, 2, 6, 7).
    static constexpr INT_PTR kLifetimeOver = 0x4C2;

    explicit WaitDlg(UINT lifetimeMs = kMaxLifetimeMs) : m_lifetimeMs(lifetimeMs) {}

    // The window, centred on the owner's rectangle (on the screen without an owner).
    HWND Create(HWND owner);
    // Ends it with kEndedByRequests.
    void End();

    BOOL OnInitDialog() override;
    void InitUI(const RECT& rect) override;
    LRESULT OnTimer(UINT_PTR id) override;

private:
    // Beyond the ids the toolkit gives its controls' timers and the ones it reserves.
    static constexpr UINT_PTR kLifetimeTimer = 0x4C2;

    UINT m_lifetimeMs;
};
