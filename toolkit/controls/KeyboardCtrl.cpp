/*
 * A keyboard view: a picture of a keyboard with one entry per key, drawn as filled labels, as
 * outlines marking checked, hovered and selected keys, as outlines whose alpha follows an animated
 * light preview, or as outlines in each key's colour. Keys live in m_items under m_itemLock, in
 * picture coordinates that are scaled by m_scale and shifted by m_offset to sit centred in the
 * control. Mouse handlers hit-test those placed rectangles to track hover and tips, left and right
 * selection and a drag frame that checks the keys it covers, and report to the parent through
 * SendMessageW. A timer registered with the paint manager advances the light frames; methods that
 * repaint do so after releasing m_itemLock.
 */
#include "toolkit/controls/KeyboardCtrl.h"

#include "toolkit/controls/AccessibleItemState.h"

#include "toolkit/core/CKeyboardTips.h"
#include "toolkit/core/MRender.h"
#include "toolkit/core/Manager.h"
#include "toolkit/core/PaintManager.h"
#include "toolkit/core/SkinFolder.h"

#include <oleacc.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace OrvixUI {

namespace {

constexpr DWORD kLabelFill = 0xFF007ACC;
constexpr DWORD kLabelShadow = 0xFF505050;
constexpr DWORD kOutlineSelected = 0xFFFF7D00;
// Zero alpha on purpose: the light mode ORs each key's frame alpha into the top byte.
constexpr DWORD kOutlineLight = 0x0000FFFF;
constexpr DWORD kFrameLine = 0xFF4CFF29;
constexpr int kFrameWidth = 2;
// Pixel size at scale 1; the font is made at this size times m_scale.
constexpr float kLabelSize = 10.0f;
// With an icon, the name keeps clear of the bottom band the icon's top reaches into.
constexpr int kIconBand = 20;
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kMusicColor = 0x00FFFF00;

// COLORREF is 0x00BBGGRR and GDI+ wants 0xAARRGGBB, so red and blue swap and alpha is set full:
// the default key colour 0x0000E1FF becomes 0xFFFFE100.
DWORD OpaqueArgb(COLORREF color) {
    return 0xFF000000 | (static_cast<DWORD>(GetRValue(color)) << 16) |
           (static_cast<DWORD>(GetGValue(color)) << 8) | GetBValue(color);
}

std::shared_ptr<Gdiplus::Image> LoadSkinImage(const wchar_t* fileName) {
    // A null or empty name gives no icon rather than a load of the skin folder itself.
    if (!fileName || !*fileName) {
        return nullptr;
    }
    // From here the shared_ptr owns the loaded image and deletes it when the last KEY_INFO copy
    // holding it goes.
    return std::shared_ptr<Gdiplus::Image>(
        MRender::LoadImageFromFile((std::wstring(GetSkinFolder()) + fileName).c_str()));
}

} // namespace

KeyboardCtrl::KeyboardCtrl(MObject* parent, UINT id, const RECT& rect, const wchar_t* title,
                           BOOL visible, BOOL enabled)
    : MPanel(parent, id, rect, visible, enabled) {
    SetTitle(title);
    m_runTimer = TRUE;
}

KeyboardCtrl::~KeyboardCtrl() = default;

// ---------------------------------------------------------------------------------------------
// Keys

int KeyboardCtrl::AddKeyItem(const wchar_t* name, const wchar_t* text, UINT keyValue,
                             const RECT& rect, const wchar_t* icon) {
    // The icon is loaded and measured before the lock is taken, so file loading never holds
    // m_itemLock.
    KEY_INFO key;
    key.keyValue = keyValue;
    key.name = name ? name : L"";
    key.text = text ? text : L"";
    key.rect = rect;
    key.icon = LoadSkinImage(icon);
    if (key.icon) {
        key.iconWidth = static_cast<int>(key.icon->GetWidth());
        key.iconHeight = static_cast<int>(key.icon->GetHeight());
    }
    std::lock_guard guard(m_itemLock);
    // Keys are only appended or all cleared, so index always equals the key's position in m_items;
    // hit tests return index and other methods use it to subscript m_items. The first key gets 0.
    key.index = static_cast<int>(m_items.size());
    m_items.push_back(std::move(key));
    return m_items.back().index;
}

void KeyboardCtrl::ClearItem() {
    std::lock_guard guard(m_itemLock);
    m_items.clear();
}

std::vector<KEY_INFO> KeyboardCtrl::GetKeyItems() {
    std::lock_guard guard(m_itemLock);
    // A full copy taken under the lock; icons are shared with the copies, not duplicated.
    return m_items;
}

int KeyboardCtrl::GetItemCount() {
    std::lock_guard guard(m_itemLock);
    return static_cast<int>(m_items.size());
}

// The caller must hold m_itemLock. With duplicate key values the first wins, and the pointer is
// only good until the list next changes.
KEY_INFO* KeyboardCtrl::FindKey(UINT keyValue) {
    auto found = std::find_if(m_items.begin(), m_items.end(),
                              [keyValue](const KEY_INFO& key) { return key.keyValue == keyValue; });
    return found == m_items.end() ? nullptr : &*found;
}

void KeyboardCtrl::SetKeyCheck(UINT keyValue, BOOL checked) {
    std::lock_guard guard(m_itemLock);
    if (KEY_INFO* key = FindKey(keyValue)) {
        key->checked = checked ? 1 : 0;
    }
}

void KeyboardCtrl::SetKeyColor(UINT keyValue, COLORREF color) {
    std::lock_guard guard(m_itemLock);
    if (KEY_INFO* key = FindKey(keyValue)) {
        key->color = color;
    }
}

COLORREF KeyboardCtrl::GetKeyColor(UINT keyValue) {
    std::lock_guard guard(m_itemLock);
    const KEY_INFO* key = FindKey(keyValue);
    // An unknown key value also reads as 0, the same as black.
    return key ? key->color : 0;
}

void KeyboardCtrl::SetKeyDesc(UINT keyValue, const wchar_t* text) {
    std::lock_guard guard(m_itemLock);
    if (KEY_INFO* key = FindKey(keyValue)) {
        // Name and second label both take the new text; no repaint is requested.
        key->name = text ? text : L"";
        key->text = key->name;
    }
}

void KeyboardCtrl::ResetAllItemCheck() { ResetAllItemCheck(FALSE); }

// Checks or unchecks every key and drops the selection, then repaints.
void KeyboardCtrl::ResetAllItemCheck(BOOL checked) {
    {
        std::lock_guard guard(m_itemLock);
        for (KEY_INFO& key : m_items) {
            key.checked = checked ? 1 : 0;
        }
    }
    m_select = -1;
    Repaint();
}

int KeyboardCtrl::GetCheckItemCount() {
    std::lock_guard guard(m_itemLock);
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const KEY_INFO& key) { return key.checked != 0; }));
}

void KeyboardCtrl::ResetAllItemsColor(COLORREF color) {
    {
        std::lock_guard guard(m_itemLock);
        for (KEY_INFO& key : m_items) {
            key.color = color;
        }
    }
    Repaint();
}

void KeyboardCtrl::SetAllSelectColor(COLORREF color) {
    {
        std::lock_guard guard(m_itemLock);
        for (KEY_INFO& key : m_items) {
            // Only checked keys and the selected key change; everything else keeps its colour.
            if (key.checked || key.index == m_select) {
                key.color = color;
            }
        }
    }
    Repaint();
}

void KeyboardCtrl::SetLightModeColor(BOOL white, COLORREF color) {
    ResetAllItemsColor(white ? kWhite : color);
}

void KeyboardCtrl::SetCustomColor(COLORREF color) { m_customColor = color; }

void KeyboardCtrl::SetMusicBrightness(int value) {
    // A repeated value does nothing; a new one stores it and resets every key to kMusicColor with
    // a repaint.
    if (value == m_musicBrightness) {
        return;
    }
    m_musicBrightness = value;
    ResetAllItemsColor(kMusicColor);
}

void KeyboardCtrl::SetTipKey(UINT keyValue, const wchar_t* title, const wchar_t* text) {
    std::lock_guard guard(m_itemLock);
    // Once either tip string is non-empty, ShowTip uses these instead of the control title and key
    // text.
    if (KEY_INFO* key = FindKey(keyValue)) {
        key->tipTitle = title ? title : L"";
        key->tipText = text ? text : L"";
    }
}

void KeyboardCtrl::ResetTipKey() {
    std::lock_guard guard(m_itemLock);
    for (KEY_INFO& key : m_items) {
        key.tipTitle.clear();
        key.tipText.clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Picture, mode and frames

BOOL KeyboardCtrl::SetKeyboardImage(const wchar_t* fileName) {
    // The file must exist under the skin folder and not be a directory; otherwise the picture name
    // is cleared and FALSE returned. Clearing m_pictureStamped makes the next paint convert the
    // picture again.
    const std::wstring file = fileName ? fileName : L"";
    const DWORD attributes = file.empty() ? INVALID_FILE_ATTRIBUTES
                                          : ::GetFileAttributesW((GetSkinFolder() + file).c_str());
    const bool found =
        attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    std::lock_guard guard(m_itemLock);
    m_pictureFile = found ? file : std::wstring();
    m_pictureStamped = false;
    return found ? TRUE : FALSE;
}

Gdiplus::Image* KeyboardCtrl::Picture() {
    // Looked up through the manager's image resources on each call; null without a manager or a
    // picture name.
    ImgResInfo* info = m_pictureFile.empty() || !m_manager
                           ? nullptr
                           : m_manager->AddImgResInfo(m_pictureFile.c_str(), 1);
    return info ? info->image : nullptr;
}

void KeyboardCtrl::SetWidthAndHeight(int width, int height) {
    {
        std::lock_guard guard(m_itemLock);
        // A zero width or height means the picture's own, as DrawStateSlice reads it.
        m_pictureSize = {width, height};
        m_pictureStamped = false;
    }
    // Centring waits until the control has an area; SetControlRect does it then.
    if (!IsRectEmpty(&m_rect)) {
        CentrePicture();
    }
}

void KeyboardCtrl::CentrePicture() {
    const int width = m_rect.right - m_rect.left;
    std::lock_guard guard(m_itemLock);
    // Only ever shrinks: a 1000-pixel picture in an 800-pixel control gives scale 0.8 and offset
    // 0, while a 600-pixel picture keeps scale 1 and is shifted by (800 − 600) / 2 = 100. The
    // picture stays at the top.
    m_scale = m_pictureSize.cx > width && width > 0
                  ? static_cast<float>(width) / static_cast<float>(m_pictureSize.cx)
                  : 1.0f;
    m_offset = {(width - Scaled(m_pictureSize.cx)) / 2, 0};
    m_pictureStamped = false;
    // The label font's size depends on the scale, so it is made again at the next label paint.
    m_labelFont.reset();
}

int KeyboardCtrl::Scaled(int length) const {
    // Rounds to nearest: 37 at scale 0.8 is 29.6, giving 30.
    return static_cast<int>(std::lround(static_cast<float>(length) * m_scale));
}

RECT KeyboardCtrl::PlacedRect(const KEY_INFO& key, POINT origin) const {
    // Each edge is scaled on its own, so keys sharing an edge in the picture still share it after
    // rounding.
    return RECT{origin.x + Scaled(key.rect.left), origin.y + Scaled(key.rect.top),
                origin.x + Scaled(key.rect.right), origin.y + Scaled(key.rect.bottom)};
}

void KeyboardCtrl::SetControlRect(const RECT& rect) {
    MPanel::SetControlRect(rect);
    // Without a picture size there is nothing to centre yet.
    if (m_pictureSize.cx != 0 && m_pictureSize.cy != 0) {
        CentrePicture();
        Repaint();
    }
}

POINT KeyboardCtrl::GetPictureOffset() const { return m_offset; }
float KeyboardCtrl::GetScale() const { return m_scale; }

void KeyboardCtrl::SetKeyboardCtrlMode(int mode) {
    {
        std::lock_guard guard(m_itemLock);
        m_mode = mode;
    }
    WakeAnimation();
    Repaint();
}

int KeyboardCtrl::GetKeyboardCtrlMode() {
    std::lock_guard guard(m_itemLock);
    return m_mode;
}

void KeyboardCtrl::SetLightModeData(const BYTE* bytes, int length) {
    {
        std::lock_guard guard(m_itemLock);
        m_frames.Set(bytes, length, static_cast<int>(m_items.size()));
    }
    WakeAnimation();
    Repaint();
}

void KeyboardCtrl::SetLightSpeed(int speed) {
    std::lock_guard guard(m_itemLock);
    m_frames.SetSpeed(speed);
}

int KeyboardCtrl::GetLightFrame() {
    std::lock_guard guard(m_itemLock);
    return m_frames.Frame();
}

int KeyboardCtrl::GetLightFrameCount() {
    std::lock_guard guard(m_itemLock);
    return m_frames.Count();
}

BYTE KeyboardCtrl::GetKeyAlpha(int index) {
    std::lock_guard guard(m_itemLock);
    return m_frames.Alpha(static_cast<int>(m_items.size()), index);
}

void KeyboardCtrl::InitControl(PaintManager* manager) {
    MPanel::InitControl(manager);
    // A view handed to another manager must leave the first one's timer list.
    if (m_registeredWith == manager) {
        return;
    }
    if (m_registeredWith) {
        m_registeredWith->DeleteFSTimer(this);
    }
    m_registeredWith = manager;
    if (manager) {
        manager->AddMTimer(this);
    }
}

// Runs on the timer thread. The repaint request goes up through the parents' locks, so the
// item lock is let go first.
BOOL KeyboardCtrl::OnControlTimer() {
    // Set on the first tick and not cleared here; from then on the light preview's own repaints
    // stand in for hover repaints.
    m_animating = TRUE;
    bool advanced = false;
    {
        std::lock_guard guard(m_itemLock);
        // Frames advance only in the light mode; the return value tells the caller whether
        // anything changed.
        advanced = m_mode == kModeLight && m_frames.Tick();
    }
    if (advanced) {
        Repaint();
    }
    return advanced ? TRUE : FALSE;
}

// Only the light preview animates; the other modes change on the user's input alone.
BOOL KeyboardCtrl::WantsTimerTicks() {
    std::lock_guard guard(m_itemLock);
    return m_mode == kModeLight && m_frames.Count() > 0 ? TRUE : FALSE;
}

void KeyboardCtrl::WakeAnimation() {
    // Lets a mode change or new frame data start ticking without waiting for the timer's next
    // check.
    if (m_registeredWith) {
        m_registeredWith->WakeMTimer();
    }
}

// The light preview repaints on every frame; only then would a hover repaint be one too many.
bool KeyboardCtrl::SuppressesHoverRepaint() {
    std::lock_guard guard(m_itemLock);
    return m_animating && m_mode == kModeLight && m_frames.Count() > 0;
}

void KeyboardCtrl::Repaint() { UpdateControl(TRUE, FALSE); }

// ---------------------------------------------------------------------------------------------
// Pointer

RECT KeyboardCtrl::ScreenRect(const KEY_INFO& key) const {
    // The key's rectangle in window coordinates: the control's corner plus the centring offset.
    // Hit tests, tips, frame selection and accessibility all use it.
    return PlacedRect(key, POINT{m_rect.left + m_offset.x, m_rect.top + m_offset.y});
}

int KeyboardCtrl::HitTestLocked(POINT point) const {
    // The caller holds the lock; with overlapping rectangles the earliest key wins, and gaps give
    // −1.
    for (const KEY_INFO& key : m_items) {
        const RECT rect = ScreenRect(key);
        if (::PtInRect(&rect, point)) {
            return key.index;
        }
    }
    return -1;
}

int KeyboardCtrl::HitTest(POINT point) {
    std::lock_guard guard(m_itemLock);
    return HitTestLocked(point);
}

int KeyboardCtrl::GetSelectItem() const { return m_select; }
void KeyboardCtrl::SetSelectItem(int index) { m_select = index; }
int KeyboardCtrl::GetHoverItem() const { return m_hover; }
UINT KeyboardCtrl::GetCurrentKeyValue() const { return m_lastKeyValue; }
void KeyboardCtrl::EnableKBTips(BOOL on) { m_tipsEnabled = on ? TRUE : FALSE; }
void KeyboardCtrl::EnableFrameSelect(BOOL on) { m_frameSelectEnabled = on ? TRUE : FALSE; }
CKeyboardTips* KeyboardCtrl::GetTipsWindow() const { return m_tips.get(); }

BOOL KeyboardCtrl::OnControlMouseMove(UINT flags, POINT point) {
    const bool held = (flags & (MK_LBUTTON | MK_RBUTTON)) != 0;
    // While a button is held on an armed frame, moves grow the frame instead of tracking hover;
    // moves outside the control are still claimed but leave the frame as it is.
    if (m_frameSelectEnabled && held && m_frame.IsArmed()) {
        if (::PtInRect(&m_rect, point)) {
            TrackFrame(point);
        }
        return TRUE;
    }
    UpdateHover(point);
    return ::PtInRect(&m_rect, point);
}

void KeyboardCtrl::TrackFrame(POINT point) {
    // Nothing changes, and nothing repaints, unless Move returns true.
    if (!m_frame.Move(point)) {
        return;
    }
    {
        std::lock_guard guard(m_itemLock);
        for (KEY_INFO& key : m_items) {
            // Every key is recomputed from the frame, so a shrinking frame unchecks keys it leaves
            // and checks made before the drag are overwritten.
            key.checked = m_frame.Selects(ScreenRect(key)) ? 1 : 0;
        }
    }
    Repaint();
}

void KeyboardCtrl::UpdateHover(POINT point) {
    int hover = -1;
    // Outside the control the hover becomes −1.
    if (::PtInRect(&m_rect, point)) {
        bool stillOnIt = false;
        {
            std::lock_guard guard(m_itemLock);
            if (m_hover >= 0 && m_hover < static_cast<int>(m_items.size())) {
                const RECT rect = ScreenRect(m_items[static_cast<size_t>(m_hover)]);
                stillOnIt = ::PtInRect(&rect, point) != FALSE;
            }
            // Staying on the same key skips the full hit test; the tip is shown again and no
            // repaint is asked for.
            hover = stillOnIt ? m_hover : HitTestLocked(point);
        }
        if (stillOnIt) {
            ShowTip(m_hover);
            return;
        }
    }
    HideTip();
    if (hover == m_hover) {
        return;
    }
    m_hover = hover;
    // A new hover repaints, unless the running light preview will repaint anyway.
    if (!SuppressesHoverRepaint()) {
        Repaint();
    }
}

void KeyboardCtrl::ShowTip(int index) {
    // Needs tips enabled and a live paint window; otherwise nothing is shown.
    HWND window = m_manager ? m_manager->GetPaintWnd() : nullptr;
    if (!m_tipsEnabled || !window || !IsWindow(window)) {
        return;
    }
    std::wstring title, text, extra;
    POINT top;
    {
        std::lock_guard guard(m_itemLock);
        if (index < 0 || index >= static_cast<int>(m_items.size())) {
            return;
        }
        const KEY_INFO& key = m_items[static_cast<size_t>(index)];
        // A key with its own tip shows its text, tipTitle and tipText; otherwise its text, the
        // control title and its text again. Strings are copied under the lock so the tip window is
        // driven outside it.
        const bool ownTip = !key.tipTitle.empty() || !key.tipText.empty();
        title = key.text;
        text = ownTip ? key.tipTitle : m_title;
        extra = ownTip ? key.tipText : key.text;
        const RECT rect = ScreenRect(key);
        // Anchored at the top centre of the key, then converted from the window's client
        // coordinates to the screen.
        top = {rect.left + (rect.right - rect.left) / 2, rect.top};
    }
    if (!m_tips) {
        // The tip window is created on first use; if creation fails, none is kept and the next
        // hover tries again.
        auto tips = std::make_unique<CKeyboardTips>();
        if (!tips->Create(window)) {
            return;
        }
        m_tips = std::move(tips);
    }
    ClientToScreen(window, &top);
    m_tips->SetAirBladderMsg(title.c_str(), text.c_str(), extra.c_str(), top);
}

void KeyboardCtrl::HideTip() {
    if (m_tips) {
        m_tips->Hide();
    }
}

BOOL KeyboardCtrl::OnControlLButtonDown(UINT, POINT point) {
    bool changed = m_frame.IsActive();
    // Pressing outside cancels any frame and repaints only if one was showing.
    if (!::PtInRect(&m_rect, point)) {
        m_frame.Reset();
        if (changed) {
            Repaint();
        }
        return FALSE;
    }
    // Selection and hover jump to the key under the pointer, −1 over a gap, and a frame starts at
    // the press point; a repaint follows only if the frame or the selection changed.
    const int select = HitTest(point);
    changed = changed || select != m_select;
    m_hover = select;
    m_select = select;
    m_frame.Start(point);
    if (changed) {
        Repaint();
    }
    return TRUE;
}

BOOL KeyboardCtrl::OnControlLButtonUp(UINT, POINT point) {
    const bool ended = m_frame.IsActive();
    m_frame.Reset();
    if (ended) {
        Repaint();
    }
    // A release outside the control ends the frame but reports no click.
    if (!::PtInRect(&m_rect, point)) {
        return FALSE;
    }
    // The click is for the key selected at the press, not the one under the release. wParam is its
    // index (−1 for none) and lParam its key value (0 for none).
    m_lastKeyValue = ClickSelected();
    SendMessageW(kNotifyClick, static_cast<WPARAM>(m_select), static_cast<LPARAM>(m_lastKeyValue));
    return TRUE;
}

UINT KeyboardCtrl::ClickSelected() {
    bool toggled = false;
    UINT keyValue = 0;
    {
        std::lock_guard guard(m_itemLock);
        if (m_select < 0 || m_select >= static_cast<int>(m_items.size())) {
            return 0;
        }
        KEY_INFO& key = m_items[static_cast<size_t>(m_select)];
        keyValue = key.keyValue;
        // In the colours mode a click toggles the key between 0 and the custom colour: a key at
        // 0x0000E1FF goes to 0, and the next click to m_customColor.
        if (m_mode == kModeColors) {
            key.color = key.color != 0 ? 0 : m_customColor;
            toggled = true;
        }
    }
    if (toggled) {
        Repaint();
    }
    return keyValue;
}

BOOL KeyboardCtrl::OnControlRButtonDown(UINT, POINT point) {
    // Right presses are ignored unless frame selection is on; then they start a frame like a left
    // press.
    if (!m_frameSelectEnabled) {
        return FALSE;
    }
    if (!::PtInRect(&m_rect, point)) {
        m_frame.Reset();
        return FALSE;
    }
    m_frame.Start(point);
    return TRUE;
}

BOOL KeyboardCtrl::OnControlRButtonUp(UINT, POINT point) {
    // Ending a frame drag reports the frame selection, which carries no key, instead of a right
    // click.
    if (m_frame.IsActive()) {
        m_frame.Reset();
        SendMessageW(kNotifyFrameSelected, 0, 0);
        Repaint();
        return TRUE;
    }
    m_frame.Reset();
    if (!::PtInRect(&m_rect, point)) {
        return FALSE;
    }
    UINT keyValue = 0;
    int select = -1;
    {
        std::lock_guard guard(m_itemLock);
        // Otherwise the key under the pointer becomes selected and hovered, and its index and key
        // value (−1 and 0 over a gap) go to the parent.
        select = HitTestLocked(point);
        keyValue = select >= 0 ? m_items[static_cast<size_t>(select)].keyValue : 0;
    }
    const bool changed = select != m_select;
    m_hover = select;
    m_select = select;
    SendMessageW(kNotifyRightClick, static_cast<WPARAM>(select), static_cast<LPARAM>(keyValue));
    if (changed) {
        Repaint();
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void KeyboardCtrl::DrawControl(HDC dc, const RECT&) {
    DrawCachedStates(dc, 1, 0);
    // The dashed frame is drawn over the keys, and only in the select mode.
    if (m_frame.IsActive() && GetKeyboardCtrlMode() == kModeSelect) {
        DrawFrameSelection(dc);
    }
}

// The picture and the outlines are blended into the surface's pixels; only labels need GDI+.
void KeyboardCtrl::DrawStateSlice(HDC dc, const RECT& slice, int) {
    // The slice's corner plus the centring offset is where the picture's (0, 0) lands. The whole
    // slice is drawn under the lock.
    const POINT origin = {slice.left + m_offset.x, slice.top + m_offset.y};
    std::lock_guard guard(m_itemLock);
    // Labels are drawn with GDI+ straight onto the DC and need no DIB; the other modes need a
    // 32-bit DIB, and modes outside the outline range draw nothing.
    if (m_mode == kModeLabels) {
        DrawLabels(dc, origin);
        return;
    }
    SurfaceBits surface(dc);
    if (m_mode < kModeSelect || m_mode > kModeColorsFixed || surface.IsEmpty()) {
        return;
    }
    // Converted only after SetKeyboardImage, SetWidthAndHeight or CentrePicture clears the flag. A
    // zero size uses the image's own: a 1000 x 300 picture at scale 0.8 is stamped at 800 x 240.
    if (!m_pictureStamped) {
        Gdiplus::Image* picture = Picture();
        const int width =
            m_pictureSize.cx || !picture ? m_pictureSize.cx : int(picture->GetWidth());
        const int height =
            m_pictureSize.cy || !picture ? m_pictureSize.cy : int(picture->GetHeight());
        m_stamps.SetPicture(picture, Scaled(width), Scaled(height));
        m_pictureStamped = true;
    }
    m_stamps.DrawPicture(surface, origin.x, origin.y);
    for (const KEY_INFO& key : m_items) {
        // A zero colour means no outline. In the light mode the colour is never zero, but an alpha
        // of 0 gives mask alphas of 0, which Tint skips.
        if (const DWORD color = OutlineColor(key)) {
            m_stamps.DrawOutline(surface, PlacedRect(key, origin), color);
        }
    }
}

DWORD KeyboardCtrl::OutlineColor(const KEY_INFO& key) const {
    switch (m_mode) {
    case kModeSelect:
        // The select mode marks checked, hovered and selected keys alike, and leaves the rest
        // bare.
        return key.checked || key.index == m_hover || key.index == m_select ? kOutlineSelected : 0;
    case kModeLight:
        return kOutlineLight |
               (DWORD{m_frames.Alpha(static_cast<int>(m_items.size()), key.index)} << 24);
    default:
        // The colour modes draw each key in its own colour at full alpha; a black key gives
        // 0xFF000000, which is non-zero, so it still gets a black outline.
        return OpaqueArgb(key.color);
    }
}

void KeyboardCtrl::DrawLabels(HDC dc, POINT origin) {
    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    Gdiplus::SolidBrush fill{Gdiplus::Color(kLabelFill)};
    for (const KEY_INFO& key : m_items) {
        const RECT box = PlacedRect(key, origin);
        // The fill leaves a 1-pixel margin inside each key, so neighbours stay apart.
        graphics.FillRectangle(&fill, static_cast<INT>(box.left + 1), static_cast<INT>(box.top + 1),
                               static_cast<INT>(box.right - box.left - 2),
                               static_cast<INT>(box.bottom - box.top - 2));
        DrawTextAndIcon(graphics, key, box);
    }
}

void KeyboardCtrl::DrawTextAndIcon(Gdiplus::Graphics& graphics, const KEY_INFO& key,
                                   const RECT& box) {
    // The font, format and brushes are made together, keyed on m_labelFont alone, and kept until
    // CentrePicture drops the font. The face is m_fontFace, else the manager's default font, else
    // generic sans-serif.
    if (!m_labelFont) {
        Gdiplus::FontFamily* family =
            m_manager ? m_manager->FindTempFont(m_fontFace.c_str()) : nullptr;
        if (!family && m_manager) {
            family = m_manager->FindTempFont(Manager::GetFontName());
        }
        m_labelFont = std::make_unique<Gdiplus::Font>(
            family ? family : Gdiplus::FontFamily::GenericSansSerif(), kLabelSize * m_scale,
            m_fontStyle, Gdiplus::UnitPixel);
        m_labelFormat = std::make_unique<Gdiplus::StringFormat>();
        m_labelFormat->SetAlignment(Gdiplus::StringAlignmentCenter);
        m_labelFormat->SetLineAlignment(Gdiplus::StringAlignmentCenter);
        m_labelBrush = std::make_unique<Gdiplus::SolidBrush>(Gdiplus::Color(0xFFFFFFFF));
        m_shadowBrush = std::make_unique<Gdiplus::SolidBrush>(Gdiplus::Color(kLabelShadow));
    }
    const int width = box.right - box.left;
    RECT label = box;
    if (key.icon) {
        // An icon without a name is centred vertically; with a name its top sits kIconBand above
        // the bottom and the label area loses that band: a 30-pixel key at top 100 puts the icon
        // at 110 and the label between 100 and 110.
        const int top = key.name.empty() ? box.top + (box.bottom - box.top - key.iconHeight) / 2
                                         : box.bottom - kIconBand;
        graphics.DrawImage(key.icon.get(), box.left + (width - key.iconWidth) / 2, top,
                           key.iconWidth, key.iconHeight);
        label.bottom -= kIconBand;
    }
    if (key.name.empty()) {
        return;
    }
    // The shadow is drawn first, one pixel right and down, so the white text covers it.
    const Gdiplus::RectF shadow(float(label.left + 1), float(label.top + 1), float(width),
                                float(label.bottom - label.top));
    const Gdiplus::RectF text(float(label.left), float(label.top), float(width),
                              float(label.bottom - label.top));
    graphics.DrawString(key.name.c_str(), -1, m_labelFont.get(), shadow, m_labelFormat.get(),
                        m_shadowBrush.get());
    graphics.DrawString(key.name.c_str(), -1, m_labelFont.get(), text, m_labelFormat.get(),
                        m_labelBrush.get());
}

void KeyboardCtrl::DrawFrameSelection(HDC dc) {
    // A dashed outline, kFrameWidth pixels wide, around the span of the current frame.
    const RECT span = m_frame.Span();
    Gdiplus::Graphics graphics(dc);
    Gdiplus::Pen pen{Gdiplus::Color(kFrameLine), static_cast<Gdiplus::REAL>(kFrameWidth)};
    pen.SetDashStyle(Gdiplus::DashStyleDash);
    graphics.DrawRectangle(&pen, static_cast<INT>(span.left), static_cast<INT>(span.top),
                           static_cast<INT>(span.right - span.left),
                           static_cast<INT>(span.bottom - span.top));
}

DWORD KeyboardCtrl::GetAccessibleRole() { return ROLE_SYSTEM_LIST; }

int KeyboardCtrl::GetAccessibleItemCount() { return GetItemCount(); }

std::wstring KeyboardCtrl::GetAccessibleItemName(int index) {
    std::lock_guard guard(m_itemLock);
    if (index < 0 || index >= static_cast<int>(m_items.size())) {
        return {};
    }
    const KEY_INFO& key = m_items[static_cast<size_t>(index)];
    // A key without a name is named by its second label.
    return key.name.empty() ? key.text : key.name;
}

RECT KeyboardCtrl::GetAccessibleItemRect(int index) {
    std::lock_guard guard(m_itemLock);
    return index >= 0 && index < static_cast<int>(m_items.size())
               ? ScreenRect(m_items[static_cast<size_t>(index)])
               : RECT{};
}

DWORD KeyboardCtrl::GetAccessibleItemState(int index) {
    // Taken before this method locks, so the lock is never held twice here.
    const RECT key = GetAccessibleItemRect(index);
    std::lock_guard guard(m_itemLock);
    if (index < 0 || index >= static_cast<int>(m_items.size())) {
        return 0;
    }
    const DWORD state = AccessibleItemState(index, m_select, m_hover, key, m_rect);
    // The shared selection, hover and position state, plus checked for checked keys.
    return m_items[static_cast<size_t>(index)].checked ? state | STATE_SYSTEM_CHECKED : state;
}

} // namespace OrvixUI
