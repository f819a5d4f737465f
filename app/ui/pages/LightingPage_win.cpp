#include "app/ui/pages/LightingPage.h"

#include "app/ui/pages/PageHost.h"
#include "toolkit/controls/KeyboardCtrl.h"
#include "toolkit/core/MPanel.h"

using namespace OrvixUI;

void LightingPage::Build(MPanel& panel, const RECT& client) {
    const int w = client.right - client.left;
    m_keyboard = static_cast<KeyboardCtrl*>(panel.CreateControl(
        L"KeyboardCtrl", kKeyboard, RECT{300, 80, w - 20, 420}, L"", TRUE, TRUE));
    if (m_keyboard) {
        m_keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeLight);
    }
}

long LightingPage::OnMessage(UINT, UINT, WPARAM, LPARAM) { return 0; }

void LightingPage::ApplyLanguageTexts() { m_texts.Apply(); }

void LightingPage::Enter() {}

void LightingPage::LoadLightPage() {}

void LightingPage::ShowKeyColours(std::span<const KeyColour>) {}
