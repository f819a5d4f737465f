#pragma once

#include "toolkit/controls/InlineEditor.h"
#include "toolkit/controls/ItemTracker.h"
#include "toolkit/core/MPanel.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace OrvixUI {

class MImageList;
struct ImgResInfo;

// One row of a DListBox.
struct ORVIXUI_API DListItem {
    std::wstring text;
    int image = 0;
    long data = 0;
    RECT rect = {};
};

// A scrolling list of rows with an icon and a name, as the profile and macro lists use it.
// The selected row can be renamed in place. Notifications: code 1 at a press on a row, which
// selects it, code 2 at a release on the row pressed, code 5 at a right-button release anywhere
// inside (wParam the row, −1 over empty space; the selection stays), code 29 after a row was
// renamed (lParam the row). Only a press changes the selection, so a page that follows code 1
// always shows the row the list highlights.
class ORVIXUI_API DListBox : public MPanel {
public:
    static constexpr int kTextIndent = 50;
    static constexpr COLORREF kEditBackColor = 0x00351806;

    DListBox(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled);
    ~DListBox() override;

    const wchar_t* GetClassNameW() override;
    void DrawControl(HDC dc, const RECT& clip) override;
    void SetControlFocus(BOOL focus) override;

    // Each returns the index of the last item, or −1 when the index is out of range: −1
    // appends, 0 … count − 1 inserts before that row.
    int AddString(const wchar_t* text, int image);
    int AddString(const wchar_t* text, long data, int image);
    int InsertString(int index, const wchar_t* text, int image, long data);
    int GetItemCount() const;
    const wchar_t* GetItemText(int index) const;
    long GetItemData(int index) const;
    BOOL SetItemData(int index, long data);
    BOOL ModifyItemString(int index, const wchar_t* text);
    int FindString(const wchar_t* text) const;
    int FindItemData(long data) const;
    // Where the row is in the window now; empty for an invalid index.
    RECT GetItemRect(int index) const;
    int GetCurSel() const;
    BOOL SetCurSel(int index);
    long GetCurData() const;
    int SetCurData(long data);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    BOOL SwapItem(int first, int second);
    void SetItemHeight(int height);
    int GetItemHeight() const;
    int GetHoverIndex() const;

    // The row icon strip is the control's state image (SetImage): frame 0 normal, 1 selected.
    BOOL SetEditImage(const wchar_t* fileName, int frameCount);
    void SetImageList(MImageList* list);
    void EnableShowEdit(BOOL enable);
    // Opens the rename editor over the selected row.
    void ShowEdit();
    // The row being renamed, −1 when the editor is closed.
    int GetEditItem() const;
    HWND GetEditWnd() const;

    DWORD GetAccessibleRole() override;
    std::wstring GetAccessibleValue() override;
    int GetAccessibleItemCount() override;
    std::wstring GetAccessibleItemName(int index) override;
    RECT GetAccessibleItemRect(int index) override;
    DWORD GetAccessibleItemState(int index) override;

protected:
    void SetControlRect(const RECT& rect) override;
    void SetControlEnabled(BOOL enabled) override;
    BOOL OnControlMouseMove(UINT flags, POINT point) override;
    BOOL OnControlLButtonDown(UINT flags, POINT point) override;
    BOOL OnControlLButtonUp(UINT flags, POINT point) override;
    BOOL OnControlRButtonDown(UINT flags, POINT point) override;
    BOOL OnControlRButtonUp(UINT flags, POINT point) override;
    BOOL OnControlScroll(UINT kind, UINT direction, POINT point) override;
    void DrawStateSlice(HDC dc, const RECT& slice, int state) override;

    // The row under a window point, −1 over empty space or outside.
    int ItemFromPoint(POINT point) const;
    // Selects a row (or none) and repaints when that changed.
    void Select(int index);

private:
    bool IsValid(int index) const;
    RECT RowRect(int index) const;
    RECT EditorRect(const RECT& row) const;
    void UpdateScrollBar(bool toEnd);
    // The user is done with the editor: a changed name goes into its row.
    void CommitEdit();
    // The rows moved under the editor: its text belongs to no row any more.
    void CancelEdit();
    // The plain rows are drawn once into the control's cached surface, beside what lies
    // beneath them; a paint copies them and draws only the selected, hovered and edited rows
    // again. A change of the rows, or of the scroll offset they were drawn at, draws them anew.
    void RowsChanged();
    // The rows in view, by index.
    std::pair<int, int> RowsInView() const;
    void DrawRow(Gdiplus::Graphics& graphics, int index, const RECT& row, bool plain);

    mutable std::recursive_mutex m_itemLock;
    std::vector<DListItem> m_items;
    int m_selected = -1;
    int m_editing = -1;
    int m_itemHeight = 32;
    DWORD m_hoverColor = 0xFF285055;
    DWORD m_selectColor = 0xFF285055;
    BOOL m_enableEdit = FALSE;
    ImgResInfo* m_editImage = nullptr;
    MImageList* m_imageList = nullptr;
    ItemTracker m_pointer;
    InlineEditor m_editor;
    int m_rowsOffset = 0;
};

} // namespace OrvixUI
