/*
 * Reports a double click on a row by selecting it and sending code 3 with the row as wParam; a
 * double click outside every row is left unhandled.
 */
#include "toolkit/controls/MListBox.h"

namespace OrvixUI {

MListBox::MListBox(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled)
    : DListBox(parent, id, rect, visible, enabled) {
    m_dblClk = TRUE;
}

const wchar_t* MListBox::GetClassNameW() { return L"MListBox"; }

BOOL MListBox::OnControlLButtonDblClk(UINT, POINT point) {
    const int row = ItemFromPoint(point);
    // A negative row means the point hit no item.
    if (row < 0) {
        return FALSE;
    }
    Select(row);
    SendMessageW(3, static_cast<WPARAM>(row), 0);
    return TRUE;
}

} // namespace OrvixUI
