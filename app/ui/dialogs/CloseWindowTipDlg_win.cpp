/*
 * Shows the close-behaviour dialog. Run creates it topmost and modal, and InitUI builds the
 * question, two radio buttons in one group and a save button. OnInitDialog checks the radio button
 * matching the saved "exit_mode". Only a click on save writes the setting, as the string "1" or
 * "2", and ends the dialog with DoOK.
 */
#include "app/ui/dialogs/CloseWindowTipDlg.h"

#include "app/core/LanguageText.h"
#include "app/core/Settings.h"
#include "toolkit/controls/CRadioButton.h"
#include "toolkit/controls/MButton.h"
#include "toolkit/controls/MText.h"

namespace {

// The setting is written as a string but read back as an int, and only the value 2 counts as exit.
constexpr wchar_t kExitMode[] = L"exit_mode";
constexpr wchar_t kHideToTray[] = L"1";
constexpr wchar_t kExitProgram[] = L"2";
constexpr int kExitModeExit = 2;

constexpr int kExitText = 170;
constexpr int kTrayText = 171;
constexpr int kSaveText = 22;
constexpr wchar_t kRadioGroup[] = L"exit_mode";

} // namespace

// A failed create returns -1 without showing anything.
INT_PTR CloseWindowTipDlg::Run(HWND owner) {
    if (!Create(owner, L"CloseWindowTipDlg",
                WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                RECT{0, 0, kWidth, kHeight})) {
        return -1;
    }
    CenterWindow(owner);
    return ShowModal(SW_SHOW);
}

BOOL CloseWindowTipDlg::OnInitDialog() {
    MDialog::OnInitDialog();
    // HWND_TOPMOST keeps the dialog above other non-topmost windows. SWP_SHOWWINDOW makes it
    // visible without moving or resizing it.
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    // A missing or unreadable setting, "0" or "1", checks the tray radio button. Only 2 checks the
    // exit one.
    const UINT chosen = ReadSettingInt(kExitMode) == kExitModeExit ? kExitRadio : kTrayRadio;
    if (auto* radio = dynamic_cast<OrvixUI::CRadioButton*>(GetControl(chosen))) {
        radio->SetCheck(TRUE);
    }
    return TRUE;
}

void CloseWindowTipDlg::InitUI(const RECT& rect) {
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;

    const std::wstring question = GetText(kTextSection, kExitText);
    if (auto* text = static_cast<OrvixUI::MText*>(CreateArea(L"MText", kQuestionText,
                                                             RECT{w / 2 - 130, 5, w / 2 + 130, 35},
                                                             question.c_str(), TRUE, FALSE))) {
        text->SetAlignment(1, 4);
    }
    // Both radio buttons span x 30..355, with tray at y 60..90 and exit at y 95..125.
    AddRadio(kTrayRadio, kTrayText, RECT{30, 60, 355, 90});
    AddRadio(kExitRadio, kExitText, RECT{30, 95, 355, 125});
    // The tray radio button is checked while the controls are built.
    if (auto* tray = dynamic_cast<OrvixUI::CRadioButton*>(GetControl(kTrayRadio))) {
        tray->SetCheck(TRUE);
    }

    const std::wstring save = GetText(kTextSection, kSaveText);
    // For 360 x 200, the save button sits at 240..340 x 150..180.
    if (auto* button = static_cast<OrvixUI::MButton*>(
            CreateControl(L"MButton", kSaveButton, RECT{w - 120, h - 50, w - 20, h - 20},
                          save.c_str(), TRUE, TRUE))) {
        button->SetImage(L"btn_apply.png", 4);
    }
}

void CloseWindowTipDlg::AddRadio(UINT id, int textId, const RECT& rect) {
    const std::wstring text = GetText(kTextSection, textId);
    auto* radio = dynamic_cast<OrvixUI::CRadioButton*>(
        CreateControl(L"CRadioButton", id, rect, text.c_str(), TRUE, TRUE));
    if (!radio) {
        return;
    }
    radio->SetImage(L"btn_radiobox.png", 8);
    // Both radio buttons get the same group name, kRadioGroup, which puts them in one group.
    radio->SetGroupName(kRadioGroup);
}

bool CloseWindowTipDlg::IsChecked(UINT id) {
    auto* radio = dynamic_cast<OrvixUI::CRadioButton*>(GetControl(id));
    return radio && radio->GetCheck();
}

long CloseWindowTipDlg::OnMessage(UINT id, UINT code, WPARAM, LPARAM) {
    if (code != 2) {
        return 0;
    }
    if (id == kSaveButton) {
        // Anything but a checked tray radio button saves "2" (exit), including when the tray
        // control is not found.
        WriteSettingString(kExitMode, IsChecked(kTrayRadio) ? kHideToTray : kExitProgram);
        DoOK();
    }
    // Every click notification is reported as handled, whichever control sent it. Other codes
    // return 0.
    return 1;
}

// The dialog is a local object destroyed on return, and its modal result is narrowed to int.
int RunCloseWindowTip(HWND owner) {
    CloseWindowTipDlg dialog;
    return static_cast<int>(dialog.Run(owner));
}
