#pragma once

#include "toolkit/controls/ItemTracker.h"
#include "toolkit/core/MControlFont.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvixUI {

struct ImgResInfo;

// Layout of the tabs: side by side, or stacked one under the other.
enum TAB_TYPE { TAB_TYPE_HORIZONTAL = 0, TAB_TYPE_VERTICAL = 1 };

// One tab, as the application reads it back.
struct ORVIXUI_API TabItemInfo {
    BOOL visible = TRUE;
    ImgResInfo* icon = nullptr;
    int iconWidth = 0;
    int iconHeight = 0;
    int iconFrames = 3;
    RECT rect = {};
    std::wstring title;
    int id = 0;
    RECT buttonRect = {};
    // 0 normal, 1 hover, 2 pressed.
    int buttonState = 0;
    // Shown only while this tab is selected.
    MControl* page = nullptr;
    std::wstring tooltip;
};

// A row (or column) of icon tabs that switches page panels. Selecting a tab sends code 2
// (wParam = the tab) and shows its page; a press on a tab's action button sends code 9
// (wParam = the tab). With animation on, the new page slides in on window timer 100.
class ORVIXUI_API MTabCtrl : public MControlFont {
public:
    static constexpr UINT kSlideTimer = 100;
    static constexpr UINT kSlideInterval = 30;
    static constexpr int kSlideSteps = 10;

    MTabCtrl(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled);
    ~MTabCtrl() override;

    const wchar_t* GetClassNameW() override;
    void DrawControl(HDC dc, const RECT& clip) override;

    // Appends a tab whose icon strip (from the skin folder) has frames frames (3 for −1).
    int InsertItem(int id, const wchar_t* title, const wchar_t* iconFile, MControl* page,
                   int frames, int width);
    // Returns the tab selected before the call, whether or not anything changed.
    int SetSelectItem(int index);
    int GetSelectItem() const;
    int GetPrevSelectItem() const;
    int GetHoverItem() const;
    int GetItemCount() const;
    // Null for an invalid index.
    TabItemInfo* GetItemInfo(int index) const;
    int GetItemID(int index) const;
    BOOL SetItemText(int index, const wchar_t* text);
    BOOL SetItemVisible(int index, BOOL visible);
    BOOL GetItemVisible(int index) const;
    // Also destroys the tab's page.
    BOOL DeleteItem(int index);
    BOOL SetTabTooltip(int index, const wchar_t* text);
    void ClearTabTooltip();
    // A page for a tab: "MTabLayout" gives a hidden container beside this control on the
    // shared timer; any other class name gives null.
    MControl* CreatePanel(const wchar_t* className, UINT id, const RECT& rect);
    // The area repainted while a page slides; empty means the pages themselves.
    void SetUpdataRect(const RECT& rect);
    // The room the visible tabs take with the padding.
    int GetCtrlWidth() const;
    int GetCtrlHeight() const;

    void SetTabType(int type);
    int GetTabType() const;
    // With a positive minimum the width shrinks to what the control has room for per tab,
    // but never below the minimum.
    void SetItemWidth(int width, int minimum, BOOL refresh);
    void SetItemHeight(int height, int minimum, BOOL refresh);
    void SetTabCtrlWidth(int width);
    void SetTabCtrlHeight(int height);
    int GetItemWidth() const;
    int GetItemHeight() const;
    void SetLeftRightPading(int left, int right);
    void SetTopBottomPading(int top, int bottom);
    // An image drawn between neighbouring tabs; its width (height when stacked) is the gap.
    BOOL SetSeparatorImage(const wchar_t* fileName);
    // The tabs' action button: one frame per state (normal, hover, pressed).
    BOOL SetItemButtonImage(const wchar_t* fileName, int frames);
    // Places the button inside its tab; without it the button sits 3 pixels in from the
    // tab's top-right corner.
    void SetItemButtonPosition(const FS_POSITION_ITEM& x, const FS_POSITION_ITEM& y);
    void EnableAnimateChangeTab(BOOL enable);
    BOOL IsSliding() const;
    // How far the sliding page still is from its place, signed.
    int GetSlideOffset() const;

    // The items are the visible tabs only: a hidden tab is not there to be chosen.
    DWORD GetAccessibleRole() override;
    int GetAccessibleItemCount() override;
    std::wstring GetAccessibleItemName(int index) override;
    RECT GetAccessibleItemRect(int index) override;
    DWORD GetAccessibleItemState(int index) override;
    DWORD GetAccessibleItemRole(int index) override;

protected:
    void SetControlRect(const RECT& rect) override;
    BOOL OnControlTimer() override;
    BOOL OnControlMouseMove(UINT flags, POINT point) override;
    BOOL OnControlLButtonDown(UINT flags, POINT point) override;
    BOOL OnControlLButtonUp(UINT flags, POINT point) override;

private:
    bool IsValid(int index) const;
    int VisibleCount() const;
    // The tab shown at a position among the visible ones, −1 past them.
    int VisibleTab(int position) const;
    int TabAt(POINT point) const;
    int ButtonAt(POINT point) const;
    void Layout();
    RECT ButtonRect(const RECT& tab) const;
    void ShowPages();
    void StartSlide(int direction);
    void StopSlide();
    void ApplySlide();
    void RemovePage(MControl* page);
    void SetButtonStates(POINT point, int pressed);
    void DrawLayer(HDC dc, int layer, int dx, int dy);
    void DrawButtons(Gdiplus::Graphics& graphics);

    std::vector<std::unique_ptr<TabItemInfo>> m_items;
    ItemTracker m_pointer;
    int m_selected = -1;
    int m_previous = -1;
    int m_buttonPressed = -1;
    int m_type = TAB_TYPE_HORIZONTAL;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    int m_padLeft = 0;
    int m_padRight = 0;
    int m_padTop = 0;
    int m_padBottom = 0;
    ImgResInfo* m_separator = nullptr;
    ImgResInfo* m_button = nullptr;
    bool m_buttonPlaced = false;
    FS_POSITION_ITEM m_buttonX;
    FS_POSITION_ITEM m_buttonY;
    BOOL m_animate = FALSE;
    BOOL m_sliding = FALSE;
    int m_slideDone = 0;
    int m_slideDirection = 1;
    RECT m_updateRect = {};
};

} // namespace OrvixUI
