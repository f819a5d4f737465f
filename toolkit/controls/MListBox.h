#pragma once

#include "toolkit/controls/DListBox.h"

namespace OrvixUI {

// A DListBox that also reports a double click on a row: code 3 with wParam = the row, which
// becomes the selection.
class ORVIXUI_API MListBox : public DListBox {
public:
    MListBox(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled);

    const wchar_t* GetClassNameW() override;

protected:
    BOOL OnControlLButtonDblClk(UINT flags, POINT point) override;
};

} // namespace OrvixUI
