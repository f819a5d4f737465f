/*
 * Builds and runs the program's message box. Run loads a nine-patch background, creates the window
 * and shows it modally. InitUI lays out the title, the message and the buttons for the chosen
 * style. OnMessage ends the dialog on a button click. ShowMessage wraps a box on the stack for a
 * single use.
 */
#include "app/ui/dialogs/CUIMessageBox.h"

#include "app/core/LanguageText.h"
#include "toolkit/controls/MButton.h"
#include "toolkit/controls/MText.h"

namespace {

constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr int kTextSize = 16;
constexpr int kButtonTextSize = 14;
constexpr int kButtonFrame = 8;
// The panel's rounded corners stay unstretched at any box size.
constexpr int kPanelCorner = 30;

constexpr int kOkText = 20;
constexpr int kConfirmText = 23;
constexpr int kCancelText = 25;

} // namespace

// The background and its nine-patch mode are set before Create, so the first drawing already uses
// them.
INT_PTR CUIMessageBox::Run(HWND owner) {
    LoadBKImage(L"bk_prompt.png");
    SetBackMode(OrvixUI::BACK_MODE_NINE_PATCH, kPanelCorner);
    if (!Create(owner, L"MessageBox", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                WS_EX_TOOLWINDOW, RECT{0, 0, kWidth, kHeight})) {
        // A failed create returns -1, which is neither the OK result (1) nor the Cancel result
        // (2).
        return -1;
    }
    CenterWindow(owner);
    return ShowModal(SW_SHOWNORMAL);
}

BOOL CUIMessageBox::OnInitDialog() {
    MDialog::OnInitDialog();
    // Raises the box to the top of the z-order without moving or resizing it.
    SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

// Positions come from the box's size. For 380 x 200, the title is 20..360 x 15..40 and the message
// is 20..360 x 70..130.
void CUIMessageBox::InitUI(const RECT& rect) {
    SetLayeredWindow(TRUE);
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;

    auto* title = static_cast<OrvixUI::MText*>(
        CreateArea(L"MText", kTitleText, RECT{20, 15, w - 20, 40}, m_title.c_str(), TRUE, FALSE));
    if (title) {
        title->SetFontWidth(kTextSize);
        title->SetTextColor(kWhite);
        title->SetAlignment(1, 4);
    }
    auto* message = static_cast<OrvixUI::MText*>(
        CreateArea(L"MText", kMessageText, RECT{20, h / 2 - 30, w - 20, h / 2 + 30},
                   m_message.c_str(), TRUE, FALSE));
    if (message) {
        message->SetFontWidth(kTextSize);
        message->SetTextColor(kWhite);
        message->SetAlignment(1, 4);
        message->EnableMultiLine(TRUE);
        message->EnableVCenter(TRUE);
    }

    // With one button, the button is 60..320 x 160..190. With two, w/2 is 190, giving OK at
    // 70..170 and Cancel at 210..310, both 160..190.
    if (m_style == kOneButton) {
        AddButton(kOkButton, kOkText, RECT{60, h - 40, w - 60, h - 10});
    } else if (m_style == kTwoButtons) {
        AddButton(kOkButton, kConfirmText, RECT{w / 2 - 120, h - 40, w / 2 - 20, h - 10});
        AddButton(kCancelButton, kCancelText, RECT{w / 2 + 20, h - 40, w / 2 + 120, h - 10});
    }
}

void CUIMessageBox::AddButton(UINT id, int textId, const RECT& rect) {
    // The caption is read by key from the current language, so buttons follow its language.
    const std::wstring text = GetText(kTextSection, textId);
    auto* button = static_cast<OrvixUI::MButton*>(
        CreateControl(L"MButton", id, rect, text.c_str(), TRUE, TRUE));
    if (!button) {
        return;
    }
    button->SetImage(L"btn_apply.png", 4);
    button->SetFrameSize(kButtonFrame);
    button->SetFontWidth(kButtonTextSize);
    button->SetTextColor(kWhite);
}

long CUIMessageBox::OnMessage(UINT id, UINT code, WPARAM, LPARAM) {
    // Code 2 is the toolkit's click notification. Any other notification, or a click on any other
    // control, returns 0.
    if (code != 2) {
        return 0;
    }
    if (id == kOkButton) {
        DoOK();
        return 1;
    }
    if (id == kCancelButton) {
        DoCancel();
        return 1;
    }
    return 0;
}

// The box lives only for this call. Its modal result is narrowed to int, giving -1 if creation
// failed.
int ShowMessage(HWND owner, const std::wstring& title, const std::wstring& message, int style) {
    CUIMessageBox box;
    box.SetTitleText(title);
    box.SetMessageText(message);
    box.SetButtonStyle(style);
    return static_cast<int>(box.Run(owner));
}
