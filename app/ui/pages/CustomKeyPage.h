#pragma once

#include "app/ui/LanguageBindings.h"
#include "app/ui/pages/Page.h"

class PageHost;

namespace OrvixUI {
class KeyboardCtrl;
}

// Profiles and what each key does in the active one: the profile list with its buttons, the
// keyboard view that marks assigned keys, the key function picker and the key's context menu.
class CustomKeyPage : public Page {
public:
    static constexpr UINT kFirstControl = 59;
    static constexpr UINT kLastControl = 69;
    static constexpr UINT kKeyboard = 67;

    explicit CustomKeyPage(PageHost& host) : m_host(host) {}

    void Build(OrvixUI::MPanel& panel, const RECT& client) override;
    bool Owns(UINT controlId) const override {
        return controlId >= kFirstControl && controlId <= kLastControl;
    }
    long OnMessage(UINT controlId, UINT code, WPARAM wParam, LPARAM lParam) override;
    void ApplyLanguageTexts() override;

    // The profiles read again from the database, the active one shown.
    void LoadProfileList();
    // The current profile's assignments shown again (a macro they named may be gone).
    void ShowCurrentProfile();
    // A command of the key's context menu.
    void OnMenuCommand(int item);
    OrvixUI::KeyboardCtrl* KeyboardView() { return m_keyboard; }

private:
    PageHost& m_host;
    LanguageBindings m_texts;
    OrvixUI::KeyboardCtrl* m_keyboard = nullptr;
};
