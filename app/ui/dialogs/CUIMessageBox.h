#pragma once

#include "toolkit/core/MDialog.h"

#include <string>

// The program's message box: a 380 x 200 dark panel with a title, a message and, by style,
// one button (OK), two (OK and Cancel) or none. It returns 1 for OK and 2 for Cancel or when
// it is closed from outside; a box without buttons ends only that way.
class CUIMessageBox : public OrvixUI::MDialog {
public:
    static constexpr int kWidth = 380;
    static constexpr int kHeight = 200;
    // Styles: any other value shows no button.
    static constexpr int kOneButton = 0;
    static constexpr int kTwoButtons = 4;
    static constexpr UINT kTitleText = 31;
    static constexpr UINT kMessageText = 32;
    static constexpr UINT kOkButton = 33;
    static constexpr UINT kCancelButton = 34;

    CUIMessageBox() = default;

    void SetTitleText(const std::wstring& title) { m_title = title; }
    void SetMessageText(const std::wstring& message) { m_message = message; }
    void SetButtonStyle(int style) { m_style = style; }

    // Creates the box centred on its owner and runs it modally; the modal result.
    INT_PTR Run(HWND owner);

    BOOL OnInitDialog() override;
    void InitUI(const RECT& rect) override;
    long OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;

private:
    void AddButton(UINT id, int textId, const RECT& rect);

    std::wstring m_title;
    std::wstring m_message;
    int m_style = kOneButton;
};

// Builds, runs and destroys one message box; its result.
int ShowMessage(HWND owner, const std::wstring& title, const std::wstring& message, int style);
