#pragma once

#include "toolkit/controls/ItemTracker.h"
#include "toolkit/core/MPanel.h"

#include <mutex>
#include <string>
#include <vector>

namespace OrvixUI {

// One entry of the picker. key and key2 are always 0 but take part in matching.
struct ORVIXUI_API KeyFuncItem {
    std::wstring name;
    int data = 0;
    int key = 0;
    int key2 = 0;
    std::wstring icon; // skin file; empty for keys
    RECT rect = {};    // relative to the control's top-left corner
};

// The palette a remapped key's new meaning is picked from: a row of media and launch functions
// as icons above a full keyboard of labelled keys. A left press reports code 1 with wParam = the
// entry under the pointer (−1 over empty space); that entry stays pressed until the next press
// or SetItemCheckByItemData. Buttons take frames 0 normal, 1 hover, 2 pressed or checked of the
// state image. The entry list is guarded by m_itemLock.
//
// Drawing 122 entries through GDI+ costs tens of milliseconds under Wine, so every entry is drawn
// once in its normal frame into the cached surface, beside the background beneath the control;
// a paint copies that and draws only the hovered, pressed and checked entries again.
class ORVIXUI_API KeyFuncControl : public MPanel {
public:
    KeyFuncControl(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled);
    ~KeyFuncControl() override;

    void DrawControl(HDC dc, const RECT& clip) override;

    // Replaces every entry with the 18 functions and the 104 keys.
    void InitItemInfo();
    void ClearItems();
    // The description of the first entry with this code, shown as its tip; no repaint.
    void SetItemDesc(int data, const wchar_t* text);
    // False, with the outputs untouched, while no entry is pressed; spare is never written.
    bool GetCurItemData(int& spare, int& data, int& key, int& key2, std::wstring& name);
    // Clears the pressed and the checked entry, then checks the first entry matching all three
    // values (none for data 0).
    void SetItemCheckByItemData(int data, int key, int key2);

    int GetItemCount();
    // A copy of entry index, or false when there is none.
    bool GetItem(int index, KeyFuncItem& item);
    // The entry under a window point, −1 for none.
    int ItemFromPoint(POINT point);
    int GetHoverIndex() const;
    int GetPressedIndex() const;
    int GetCheckedIndex() const;
    int GetTipIndex() const;

    // Each entry is an item. A function without a description is named after its icon file,
    // so that it is never nameless.
    DWORD GetAccessibleRole() override;
    int GetAccessibleItemCount() override;
    std::wstring GetAccessibleItemName(int index) override;
    RECT GetAccessibleItemRect(int index) override;
    DWORD GetAccessibleItemState(int index) override;

protected:
    BOOL OnControlMouseMove(UINT flags, POINT point) override;
    BOOL OnControlLButtonDown(UINT flags, POINT point) override;
    BOOL OnControlScroll(UINT kind, UINT direction, POINT point) override;

private:
    RECT WindowRect(const KeyFuncItem& item) const;
    int FrameOf(int index) const;
    void DrawItem(Gdiplus::Graphics& graphics, const KeyFuncItem& item, int frame);
    void DrawStateSlice(HDC dc, const RECT& slice, int state) override;
    // The entries have changed: the cached surface is drawn again at the next paint.
    void EntriesChanged();
    void ShowTip(int index);
    void HideTip();
    void ResetIndexes();

    std::recursive_mutex m_itemLock;
    std::vector<KeyFuncItem> m_items;
    ItemTracker m_pointer;
    int m_checked = -1;
    int m_tip = -1;
};

} // namespace OrvixUI
