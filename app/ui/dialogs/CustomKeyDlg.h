#pragma once

#include "toolkit/core/MDialog.h"

// Assigns a macro (kind 3) or a shortcut (kind 7) to one key of one profile: the key's name,
// the kind and a list of the macros or the fifteen shortcuts. Apply stores the assignment and
// ends the dialog with IDOK; the close button ends it with IDCANCEL and stores nothing.
class CustomKeyDlg : public OrvixUI::MDialog {
public:
    static constexpr int kWidth = 660;
    static constexpr int kHeight = 360;
    static constexpr UINT kTitleBand = 30;
    static constexpr UINT kTitle = 31;
    static constexpr UINT kCloseButton = 32;
    static constexpr UINT kKeyFrame = 33;
    static constexpr UINT kKeyName = 34;
    static constexpr UINT kKindLabel = 35;
    static constexpr UINT kKindList = 36;
    static constexpr UINT kValueList = 37;
    static constexpr UINT kApplyButton = 44;

    CustomKeyDlg(int keyCode, int profileId, int kind)
        : m_keyCode(keyCode), m_profileId(profileId), m_kind(kind) {}

    // Creates the dialog centred on its owner and runs it modally; the modal result.
    INT_PTR Run(HWND owner);

    BOOL OnInitDialog() override;
    void InitUI(const RECT& rect) override;
    long OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;

private:
    void FillValues();
    void OnApply();
    // A macro whose records are all of type 1 would do nothing when its key is pressed.
    static bool MacroHasKeyEvents(int macroId);

    int m_keyCode;
    int m_profileId;
    int m_kind;
};

// Builds, runs and destroys the dialog; its result.
int RunCustomKeyDialog(HWND owner, int keyCode, int profileId, int kind);
