#pragma once

#include "app/ui/LanguageBindings.h"
#include "app/ui/pages/Page.h"

class PageHost;

// Macros: the macro list with its buttons, the play settings, recording through the key hook
// and the record list with its editing buttons.
class MacroPage : public Page {
public:
    static constexpr UINT kFirstControl = 205;
    static constexpr UINT kLastControl = 243;

    explicit MacroPage(PageHost& host) : m_host(host) {}

    void Build(OrvixUI::MPanel& panel, const RECT& client) override;
    bool Owns(UINT controlId) const override {
        return controlId >= kFirstControl && controlId <= kLastControl;
    }
    long OnMessage(UINT controlId, UINT code, WPARAM wParam, LPARAM lParam) override;
    void ApplyLanguageTexts() override;
    void Leave() override;

    // The macros read again from the database, the first one shown.
    void LoadMacroPage();
    // A key event of the recording hook; non-zero swallows the key.
    LRESULT OnRecordKey(WPARAM keyMessage, LPARAM hookRecord);
    // A command of the macro list's context menu.
    void OnMenuCommand(int item);
    // Raw keyboard input for the key capture field; false when the page did not want it.
    bool OnRawInput(WPARAM wParam, LPARAM lParam);

private:
    PageHost& m_host;
    LanguageBindings m_texts;
};
