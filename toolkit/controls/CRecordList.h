#pragma once

#include "toolkit/controls/DelayEditWnd.h"
#include "toolkit/controls/ItemTracker.h"
#include "toolkit/core/MPanel.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace OrvixUI {

class MImageList;

// One event of a macro. The program reads these fields directly: keep their order.
struct ORVIXUI_API RecordItem {
    std::wstring text;
    int type = 0; // kKeyDown, kKeyUp; anything else shows no type
    int code = 0;
    int delay = 0;  // milliseconds
    RECT rect = {}; // where the row was last drawn, relative to the control's visible area

    static constexpr int kKeyDown = 2;
    static constexpr int kKeyUp = 3;
};

// The events of a macro as rows of three columns (key, "Key Down" or "Key Up", delay), to
// select, reorder, delete and retime. A press in the delay column of a row opens an inline
// editor for its delay. Notifications: code 1 at every left press inside (wParam = the new
// selected row, −1 for none), code 5 at a right release over a row (wParam = the row), code 29
// when an edited delay changed (lParam = the row). The rows are guarded by m_itemLock.
class ORVIXUI_API CRecordList : public MPanel {
public:
    static constexpr int kDefaultRowHeight = 41;
    // Columns, from the control's left edge: label, type, delay.
    static constexpr int kColumnLeft[3] = {0, 180, 300};
    static constexpr int kColumnWidth[3] = {160, 100, 120};
    static constexpr int kDelayColumn = 2;
    // Each wheel notch moves the bar this many of its steps.
    static constexpr int kWheelSteps = 10;

    CRecordList(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled);
    ~CRecordList() override;

    void DrawControl(HDC dc, const RECT& clip) override;
    void SetControlFocus(BOOL focus) override;
    long OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;

    // Appends a row and scrolls it into view; returns its index.
    int AddString(const wchar_t* text, int type, int code, int delay);
    // The delay of the last row; false for an empty list.
    bool UpdateDelayTime(int delay);
    int GetItemCount();
    int GetCurSel() const;
    // −1 … count − 1; anything else gives 0 and changes nothing.
    int SetCurSel(int index);
    // Deleting, clearing and swapping close an open delay editor without taking its text: the
    // row it was opened on is gone or has moved.
    int DeleteItem(int index);
    int DeleteAllItems();
    // Exchanges two different valid rows; the caller repaints.
    void SwapItem(int a, int b);
    // The rows, still owned by the list.
    std::vector<RecordItem*> GetRecordItems();
    // Opens the delay editor on the selected row.
    void ShowEdit();

    void SetItemHeight(int height);
    int GetItemHeight() const;
    void SetImageList(MImageList* images);
    void SetHoverColor(DWORD argb);
    void SetSelectedColor(DWORD argb);
    void SetEditEnable(BOOL enable);
    int GetHoverRow() const;
    // The row being edited, −1 when the editor is closed.
    int GetEditRow() const;
    HWND GetEditWnd() const;

    // The row under a window point, −1 for none; column 0 label, 1 type, 2 delay, −1 between.
    int RowFromPoint(POINT point);
    int ColumnFromPoint(POINT point) const;

    // A row reads as its three columns in one: "A Key Down 85".
    DWORD GetAccessibleRole() override;
    int GetAccessibleItemCount() override;
    std::wstring GetAccessibleItemName(int index) override;
    RECT GetAccessibleItemRect(int index) override;
    DWORD GetAccessibleItemState(int index) override;

protected:
    BOOL OnControlMouseMove(UINT flags, POINT point) override;
    BOOL OnControlLButtonDown(UINT flags, POINT point) override;
    BOOL OnControlRButtonUp(UINT flags, POINT point) override;
    BOOL OnControlScroll(UINT kind, UINT direction, POINT point) override;
    void SetControlRect(const RECT& rect) override;

private:
    int ListWidth() const;
    // The top of row index in window coordinates at the current scroll position.
    int RowTop(int index) const;
    void UpdateScrollBar(bool toEnd);
    void DrawRow(Gdiplus::Graphics& graphics, RecordItem& item, int index);
    void DrawCell(Gdiplus::Graphics& graphics, const std::wstring& text, int column, int top,
                  Gdiplus::Brush& brush);
    // Takes the typed delay into the edited row (unless forced, only when another row is now
    // selected) and closes the editor.
    void CommitEdit(bool force);
    // Closes the editor without taking its text: the row it belongs to is gone or has moved.
    void CancelEdit();

    std::recursive_mutex m_itemLock;
    std::vector<std::unique_ptr<RecordItem>> m_items;
    ItemTracker m_pointer;
    int m_selected = -1;
    int m_editRow = -1;
    int m_rowHeight = kDefaultRowHeight;
    MImageList* m_images = nullptr;
    DWORD m_hoverColor = 0xFF285055;
    DWORD m_selectedColor = 0xFF285055;
    BOOL m_editEnable = TRUE;
    DelayEditWnd m_edit;
};

} // namespace OrvixUI
