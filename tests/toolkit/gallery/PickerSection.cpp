/*
 * Builds a panel, registers it with the manager, and creates inside it a key function picker and
 * two macro record lists. The picker and the long list are put into a pressed or hovered state by
 * calling their mouse handlers directly, using window-coordinate points from Centre. Each
 * rectangle comes from Cell, so the layout moves with the area.
 */
#include "tests/toolkit/gallery/PickerSection.h"

#include "toolkit/controls/CRecordList.h"
#include "toolkit/controls/KeyFuncControl.h"
#include "toolkit/core/MPanel.h"

#include <string>

namespace gallery {

namespace {

using namespace OrvixUI;

constexpr DWORD kLightText = 0xFFE8ECF2;
constexpr int kListTop = 250;
constexpr int kListWidth = 440;
constexpr int kListHeight = 164; // four rows

// Offsets a rectangle from the area's top-left corner.
RECT Cell(const RECT& area, int x, int y, int width, int height) {
    return RECT{area.left + x, area.top + y, area.left + x + width, area.top + y + height};
}

// The middle of a key-sized box at (x, y) of the area, in window coordinates.
POINT Centre(const RECT& area, int x, int y) {
    // The offsets 18 and 14 fall in the middle of a 36 x 28 box; for example, (78, 109) becomes
    // area.left + 96, area.top + 123.
    return POINT{area.left + x + 18, area.top + y + 14};
}

CRecordList* RecordList(MPanel& panel, UINT id, const RECT& rect) {
    auto* list =
        static_cast<CRecordList*>(panel.CreateControl(L"CRecordList", id, rect, L"", TRUE, TRUE));
    list->SetTextColor(kLightText);
    return list;
}

} // namespace

// The picker and the list are made by containers, as the program's pages make them.
void BuildPickerSection(PaintManager& manager, MObject* parent, const RECT& area) {
    auto* panel = new MPanel(parent, kPickerPanel, area, TRUE, TRUE);
    manager.AddControl(panel);

    auto* picker = static_cast<KeyFuncControl*>(panel->CreateControl(
        L"KeyFuncControl", kKeyPicker, Cell(area, 0, 0, 904, 236), L"", TRUE, TRUE));
    picker->SetImage(L"img_keyfunc.png", 3);
    picker->SetTextColor(kLightText);
    picker->SetFontWidth(12);
    // InitItemInfo runs before the calls below that change single items.
    picker->InitItemInfo();
    picker->SetItemDesc(249, L"My computer");
    picker->SetItemCheckByItemData(4, 0, 0);
    // Pressed Q and hovered S, as the pointer leaves them.
    picker->OnLButtonDown(0, Centre(area, 78, 109));
    picker->OnMouseMove(0, Centre(area, 127, 142));

    CRecordList* shortList =
        RecordList(*panel, kRecordShort, Cell(area, 0, kListTop, kListWidth, kListHeight));
    shortList->AddString(L"A", RecordItem::kKeyDown, 4, 0);
    shortList->AddString(L"A", RecordItem::kKeyUp, 4, 85);
    // A wait row with 500 in the value that the key rows use for 0 and 85.
    shortList->AddString(L"Wait", 0, 0, 500);
    shortList->SetCurSel(1);

    CRecordList* longList = RecordList(
        *panel, kRecordLong, Cell(area, kListWidth + 20, kListTop, kListWidth, kListHeight));
    // keys[i] is paired with types[i], and the delays go 30, 40 and on up to 100.
    const wchar_t* keys[] = {L"Ctrl", L"C", L"C", L"Ctrl", L"Ctrl", L"V", L"V", L"Ctrl"};
    const int types[] = {2, 2, 3, 3, 2, 2, 3, 3};
    for (int i = 0; i < 8; ++i) {
        longList->AddString(keys[i], types[i], 0, 30 + 10 * i);
    }
    // The hover point lies 18 pixels inside the long list's left edge and 55 pixels below its top.
    longList->OnMouseMove(0, Centre(area, kListWidth + 20, kListTop + 41));
}

} // namespace gallery
