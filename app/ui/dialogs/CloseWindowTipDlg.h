#pragma once

#include "toolkit/core/MDialog.h"

// Asks what closing the main window does: hide it to the tray (setting "exit_mode" "1") or exit
// the program ("2"). The choice is saved only by its button, which ends the dialog with 1.
class CloseWindowTipDlg : public OrvixUI::MDialog {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 200;
    static constexpr UINT kQuestionText = 30;
    static constexpr UINT kTrayRadio = 31;
    static constexpr UINT kExitRadio = 32;
    static constexpr UINT kSaveButton = 33;

    // The main window closes the dialog itself (posting WM_CLOSE with this as the first value)
    // when the keyboards change; the result then tells its caller that the user chose nothing,
    // apart from a user closing it without the button (2). No toolkit result has this value.
    static constexpr WPARAM kClosedByProgram = 0x4C1;

    // Creates the dialog centred on its owner and runs it modally; the modal result.
    INT_PTR Run(HWND owner);

    BOOL OnInitDialog() override;
    void InitUI(const RECT& rect) override;
    long OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;

private:
    void AddRadio(UINT id, int textId, const RECT& rect);
    bool IsChecked(UINT id);
};

// Builds, runs and destroys the dialog; its result.
int RunCloseWindowTip(HWND owner);
