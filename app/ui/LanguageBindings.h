#pragma once

#include <string>
#include <vector>

namespace OrvixUI {
class MControlFont;
}

// The language texts a window's controls show, remembered by the key each was made with, so
// that a change of language gives every control its text again in the new language.
class LanguageBindings {
public:
    // Shows text `textId` as the control's title (or tooltip) now and after every Apply.
    void Title(OrvixUI::MControlFont* control, int textId);
    void Tooltip(OrvixUI::MControlFont* control, int textId);
    void Apply() const;

private:
    struct Binding {
        OrvixUI::MControlFont* control;
        int textId;
        bool tooltip;
    };
    void Show(const Binding& binding) const;

    std::vector<Binding> m_bindings;
};

// The text with that key in section "KB.DIALOG" of the current language.
std::wstring DialogText(int textId);
