/*
 * Keeps window controls' texts in step with the current language. DialogText reads a key from
 * section "KB.DIALOG". Title and Tooltip record a control with its key and show the text at once.
 * Apply shows every recorded text again.
 */
#include "app/ui/LanguageBindings.h"

#include "app/core/LanguageText.h"
#include "toolkit/core/MControlFont.h"

#include <string>

std::wstring DialogText(int textId) { return GetText(L"KB.DIALOG", textId); }

void LanguageBindings::Title(OrvixUI::MControlFont* control, int textId) {
    // A null control is neither recorded nor shown, so Apply never meets one. Apply still uses
    // every stored pointer, so each control must outlive its bindings.
    if (!control) {
        return;
    }
    m_bindings.push_back({control, textId, false});
    Show(m_bindings.back());
}

void LanguageBindings::Tooltip(OrvixUI::MControlFont* control, int textId) {
    if (!control) {
        return;
    }
    m_bindings.push_back({control, textId, true});
    Show(m_bindings.back());
}

void LanguageBindings::Apply() const {
    for (const Binding& binding : m_bindings) {
        Show(binding);
    }
}

void LanguageBindings::Show(const Binding& binding) const {
    const std::wstring text = DialogText(binding.textId);
    if (binding.tooltip) {
        binding.control->SetTooltip(text.c_str());
    } else {
        // Only a title change is followed by UpdateControl to repaint the control; a tooltip is
        // only replaced.
        binding.control->SetTitle(text.c_str());
        binding.control->UpdateControl(TRUE, TRUE);
    }
}
