#pragma once

#include "toolkit/controls/FrameSelection.h"
#include "toolkit/controls/KeyInfo.h"
#include "toolkit/controls/KeyStamps.h"
#include "toolkit/controls/LightFrames.h"
#include "toolkit/core/MPanel.h"

#include <memory>
#include <mutex>
#include <vector>

namespace OrvixUI {

class CKeyboardTips;

// The keyboard as a picture with one clickable area per key: picks keys for reassignment and
// previews lighting. Reports to its parent code 2 at a left release (wParam the selected index
// or −1, lParam its key value or 0), code 5 at a right release on a key that becomes the
// selected one, and code 24 when a right-button frame selection ends.
//
// m_itemLock guards the keys, the picture, the frames and the mode: the light engines and the
// device worker colour keys from their threads, and the shared timer ticks on its own. It is
// always the innermost lock: nothing that takes another lock (a repaint request through the
// parent, the key tip) is called while it is held.
class ORVIXUI_API KeyboardCtrl : public MPanel {
public:
    // Display modes; any other value draws the background only.
    static constexpr int kModeLabels = 100;
    static constexpr int kModeSelect = 101;
    static constexpr int kModeLight = 102;
    static constexpr int kModeColors = 103;
    // As kModeColors, without the colour toggle on a click.
    static constexpr int kModeColorsFixed = 104;
    // Codes sent to the parent.
    static constexpr UINT kNotifyClick = 2;
    static constexpr UINT kNotifyRightClick = 5;
    static constexpr UINT kNotifyFrameSelected = 24;

    KeyboardCtrl(MObject* parent, UINT id, const RECT& rect, const wchar_t* title, BOOL visible,
                 BOOL enabled);
    ~KeyboardCtrl() override;

    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC dc, const RECT& clip) override;

    // Returns the new key's index; no repaint. The icon is a file of the skin folder, or empty.
    int AddKeyItem(const wchar_t* name, const wchar_t* text, UINT keyValue, const RECT& rect,
                   const wchar_t* icon);
    void ClearItem();
    // Copies of the keys as they are now: later changes and ClearItem leave them alone.
    std::vector<KEY_INFO> GetKeyItems();
    int GetItemCount();
    // FALSE when the skin folder has no such image (the view then has no picture).
    BOOL SetKeyboardImage(const wchar_t* fileName);
    // The picture's size; with a rectangle, the picture is centred horizontally at the top. A
    // picture wider than the view is scaled down to the view's width, keys and all: a keyboard
    // cut off at the sides would hide keys the page is about.
    void SetWidthAndHeight(int width, int height);
    POINT GetPictureOffset() const;
    float GetScale() const;
    void SetKeyboardCtrlMode(int mode);
    int GetKeyboardCtrlMode();
    void SetSelectItem(int index);
    int GetSelectItem() const;
    int GetHoverItem() const;
    // The key value of the key the last left click inside the view was on, 0 for none.
    UINT GetCurrentKeyValue() const;
    // The first key whose rectangle on the window holds the point, or −1.
    int HitTest(POINT point);

    // By-key changes of the first key with that value; none of them repaints.
    void SetKeyCheck(UINT keyValue, BOOL checked);
    void SetKeyColor(UINT keyValue, COLORREF color);
    // 0 when no key has the value.
    COLORREF GetKeyColor(UINT keyValue);
    // Sets the name and the text.
    void SetKeyDesc(UINT keyValue, const wchar_t* text);

    void ResetAllItemCheck();
    void ResetAllItemCheck(BOOL checked);
    int GetCheckItemCount();
    void ResetAllItemsColor(COLORREF color);
    // The selected key and every checked one.
    void SetAllSelectColor(COLORREF color);
    void SetLightModeColor(BOOL white, COLORREF color);
    // The colour a click in kModeColors gives a key that has none.
    void SetCustomColor(COLORREF color);
    void SetMusicBrightness(int value);

    // Frames of one byte per key (the key's alpha in kModeLight); length / key count frames.
    void SetLightModeData(const BYTE* bytes, int length);
    void SetLightSpeed(int speed);
    int GetLightFrame();
    int GetLightFrameCount();
    // The alpha kModeLight outlines the key at list position `index` with now.
    BYTE GetKeyAlpha(int index);

    void SetTipKey(UINT keyValue, const wchar_t* title, const wchar_t* text);
    void ResetTipKey();
    void EnableKBTips(BOOL on);
    void EnableFrameSelect(BOOL on);
    CKeyboardTips* GetTipsWindow() const;

    // Each key is an item, where it is drawn over the picture.
    DWORD GetAccessibleRole() override;
    int GetAccessibleItemCount() override;
    std::wstring GetAccessibleItemName(int index) override;
    RECT GetAccessibleItemRect(int index) override;
    DWORD GetAccessibleItemState(int index) override;

protected:
    void SetControlRect(const RECT& rect) override;
    BOOL OnControlTimer() override;
    BOOL WantsTimerTicks() override;
    BOOL OnControlMouseMove(UINT flags, POINT point) override;
    BOOL OnControlLButtonDown(UINT flags, POINT point) override;
    BOOL OnControlLButtonUp(UINT flags, POINT point) override;
    BOOL OnControlRButtonDown(UINT flags, POINT point) override;
    BOOL OnControlRButtonUp(UINT flags, POINT point) override;
    void DrawStateSlice(HDC dc, const RECT& slice, int state) override;

private:
    // A key's rectangle in window coordinates.
    RECT ScreenRect(const KEY_INFO& key) const;
    // The key's rectangle at the picture's scale, from the picture's origin at `origin`.
    RECT PlacedRect(const KEY_INFO& key, POINT origin) const;
    int Scaled(int length) const;
    KEY_INFO* FindKey(UINT keyValue);
    int HitTestLocked(POINT point) const;
    bool SuppressesHoverRepaint();
    void CentrePicture();
    void TrackFrame(POINT point);
    void UpdateHover(POINT point);
    void ShowTip(int index);
    void HideTip();
    // Left release: the selected key's value, and in kModeColors its colour toggled.
    UINT ClickSelected();
    void DrawLabels(HDC dc, POINT origin);
    // 0 for a key without an outline in the current mode.
    DWORD OutlineColor(const KEY_INFO& key) const;
    void DrawTextAndIcon(Gdiplus::Graphics& graphics, const KEY_INFO& key, const RECT& box);
    void DrawFrameSelection(HDC dc);
    Gdiplus::Image* Picture();
    void Repaint();
    void WakeAnimation();

    std::mutex m_itemLock;
    std::vector<KEY_INFO> m_items;
    // The picture's file in the skin folder, decoded through the window's image cache when it is
    // first drawn: the views of one window share it, and a view never shown decodes nothing.
    std::wstring m_pictureFile;
    // Drawing only (the window thread); the picture is stamped again after it or its size
    // changed.
    KeyStamps m_stamps;
    bool m_pictureStamped = false;
    LightFrames m_frames;
    int m_mode = kModeLabels;

    int m_hover = -1;
    int m_select = -1;
    POINT m_offset = {6, 6};
    SIZE m_pictureSize = {0, 0};
    float m_scale = 1.0f;
    int m_musicBrightness = 255;
    COLORREF m_customColor = 0x000000FF;
    UINT m_lastKeyValue = 0;
    BOOL m_tipsEnabled = FALSE;
    BOOL m_frameSelectEnabled = FALSE;
    FrameSelection m_frame;
    PaintManager* m_registeredWith = nullptr;

    std::unique_ptr<Gdiplus::StringFormat> m_labelFormat;
    std::unique_ptr<Gdiplus::SolidBrush> m_labelBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_shadowBrush;
    std::unique_ptr<Gdiplus::Font> m_labelFont;
    std::unique_ptr<CKeyboardTips> m_tips;
};

} // namespace OrvixUI
