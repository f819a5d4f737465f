#pragma once

#include <windows.h>

namespace OrvixUI {
class MPanel;
}

// One panel of the main window. A page builds its controls on the panel it is given, answers
// the notifications of the controls in its id range and gives its language texts again when
// the language changes. The window routes to it by control id and knows nothing of its
// controls.
class Page {
public:
    virtual ~Page() = default;
    // `client` is the window's client rectangle; controls are placed in client coordinates.
    virtual void Build(OrvixUI::MPanel& panel, const RECT& client) = 0;
    virtual bool Owns(UINT controlId) const = 0;
    virtual long OnMessage(UINT controlId, UINT code, WPARAM wParam, LPARAM lParam) = 0;
    virtual void ApplyLanguageTexts() {}
    // The page's tab became the current one.
    virtual void Enter() {}
    // The page stops being seen: another tab, the window hidden, the keyboard gone or the
    // program ending. Whatever holds the user on the page (a recording) ends here.
    virtual void Leave() {}
};
