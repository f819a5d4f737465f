/*
 * A key-function picker that shows the fixed entries from KeyFuncLayout and lets the user hover,
 * press and check them. m_items is guarded by m_itemLock. The ItemTracker m_pointer maps points to
 * items through ItemFromPoint, and m_checked and m_tip hold indexes into the same list, so
 * ResetIndexes must run whenever the list is rebuilt. Drawing works in two layers: a cached
 * surface with every entry in its normal frame, painted by DrawStateSlice, and on top only the
 * entries whose frame differs, redrawn over a patch of the cached background. A press sends code 1
 * with the index. GetCurItemData reads the pressed entry, and SetItemCheckByItemData ends the
 * press and checks an entry by its data and keys.
 */
#include "toolkit/controls/KeyFuncControl.h"

#include "toolkit/controls/AccessibleItemState.h"
#include "toolkit/controls/KeyFuncLayout.h"
#include "toolkit/core/ImageCache.h"
#include "toolkit/core/MRender.h"
#include "toolkit/core/PaintManager.h"

#include <oleacc.h>

#include <algorithm>
#include <vector>

namespace OrvixUI {

namespace {

// Sent with the pressed index in wParam, which is −1 when the press hit no entry.
constexpr UINT kCodePress = 1;
// Column in the key image strip: frame n starts at n * m_frameWidth.
constexpr int kFrameNormal = 0;
constexpr int kFrameHover = 1;
constexpr int kFramePressed = 2;
// Wider keys keep their rounded corners; narrow ones are stretched whole.
constexpr int kStretchWidth = 60;
constexpr int kFrameCorner = 8;
constexpr int kIconSize = 20;
// The cached surface: the background beneath the control, then every entry in its normal frame.
constexpr int kSliceBackground = 0;
constexpr int kSliceEntries = 1;

// Converts left/top/right/bottom into the GDI+ x, y, width and height form.
Gdiplus::RectF ToRectF(const RECT& rect) {
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect.left),
                          static_cast<Gdiplus::REAL>(rect.top),
                          static_cast<Gdiplus::REAL>(rect.right - rect.left),
                          static_cast<Gdiplus::REAL>(rect.bottom - rect.top));
}

} // namespace

KeyFuncControl::KeyFuncControl(MObject* parent, UINT id, const RECT& rect, BOOL visible,
                               BOOL enabled)
    : MPanel(parent, id, rect, visible, enabled),
      m_pointer([this](POINT point) { return ItemFromPoint(point); }) {}

KeyFuncControl::~KeyFuncControl() = default;

// Indexes kept from the old list would name other entries of the new one, or none at all.
void KeyFuncControl::ResetIndexes() {
    HideTip();
    m_pointer.Reset();
    // Cleared together with the tracker, so no index from the old list survives.
    m_checked = -1;
}

// The single point through which list and text changes request an update.
void KeyFuncControl::EntriesChanged() { SetUpdate(FALSE, 0); }

void KeyFuncControl::InitItemInfo() {
    std::lock_guard guard(m_itemLock);
    // Starts from empty, which also resets the indexes, so calling this twice does not duplicate
    // entries.
    ClearItems();
    for (const KeyFuncEntryDef& entry : KeyFuncLayout()) {
        KeyFuncItem item;
        item.name = entry.name;
        // A null icon becomes empty, which DrawItem treats as drawing the name instead.
        item.icon = entry.icon ? entry.icon : L"";
        item.data = entry.data;
        // Layout rectangles are relative to the control's top-left corner; WindowRect places them
        // on screen.
        item.rect = entry.rect;
        m_items.push_back(item);
    }
}

void KeyFuncControl::ClearItems() {
    std::lock_guard guard(m_itemLock);
    m_items.clear();
    ResetIndexes();
    EntriesChanged();
}

void KeyFuncControl::SetItemDesc(int data, const wchar_t* text) {
    std::lock_guard guard(m_itemLock);
    for (KeyFuncItem& item : m_items) {
        // Only the first entry with this data is renamed.
        if (item.data == data) {
            item.name = text ? text : L"";
            EntriesChanged();
            return;
        }
    }
}

bool KeyFuncControl::GetCurItemData(int&, int& data, int& key, int& key2, std::wstring& name) {
    std::lock_guard guard(m_itemLock);
    const int pressed = m_pointer.GetPressedIndex();
    // With no pressed entry, or one beyond the list, the call returns false and leaves the outputs
    // untouched.
    if (pressed < 0 || pressed >= GetItemCount()) {
        return false;
    }
    const KeyFuncItem& item = m_items[static_cast<size_t>(pressed)];
    data = item.data;
    key = item.key;
    key2 = item.key2;
    name = item.name;
    return true;
}

void KeyFuncControl::SetItemCheckByItemData(int data, int key, int key2) {
    {
        std::lock_guard guard(m_itemLock);
        // A release that lands nowhere ends the press without clicking anything.
        m_pointer.OnButtonUp(kNowhere);
        m_checked = -1;
        // data 0 checks nothing. Otherwise data, key and key2 must all match, and the first match
        // wins.
        for (int i = 0; data != 0 && i < GetItemCount(); ++i) {
            const KeyFuncItem& item = m_items[static_cast<size_t>(i)];
            if (item.data == data && item.key == key && item.key2 == key2) {
                m_checked = i;
                break;
            }
        }
    }
    // The repaint happens after the lock is released.
    UpdateControl(FALSE, FALSE);
}

int KeyFuncControl::GetItemCount() {
    std::lock_guard guard(m_itemLock);
    return static_cast<int>(m_items.size());
}

bool KeyFuncControl::GetItem(int index, KeyFuncItem& item) {
    std::lock_guard guard(m_itemLock);
    if (index < 0 || index >= GetItemCount()) {
        return false;
    }
    item = m_items[static_cast<size_t>(index)];
    return true;
}

int KeyFuncControl::GetHoverIndex() const { return m_pointer.GetHoverIndex(); }
int KeyFuncControl::GetPressedIndex() const { return m_pointer.GetPressedIndex(); }
int KeyFuncControl::GetCheckedIndex() const { return m_checked; }
int KeyFuncControl::GetTipIndex() const { return m_tip; }

// Scrolled position: an item at (10,20) in a control at (100,50) scrolled by 30 lands at (110,40).
RECT KeyFuncControl::WindowRect(const KeyFuncItem& item) const {
    RECT rect = item.rect;
    OffsetRect(&rect, m_rect.left, m_rect.top - GetScrollOffsetY());
    return rect;
}

int KeyFuncControl::ItemFromPoint(POINT point) {
    // Points outside the control hit nothing, even where an item's rectangle reaches beyond it.
    if (!::PtInRect(&m_rect, point)) {
        return -1;
    }
    std::lock_guard guard(m_itemLock);
    // Where rectangles overlap, the first item containing the point wins.
    for (int i = 0; i < GetItemCount(); ++i) {
        const RECT rect = WindowRect(m_items[static_cast<size_t>(i)]);
        if (::PtInRect(&rect, point)) {
            return i;
        }
    }
    return -1;
}

void KeyFuncControl::ShowTip(int index) {
    std::lock_guard guard(m_itemLock);
    const KeyFuncItem& item = m_items[static_cast<size_t>(index)];
    // Only entries above kLastKeyCode that have a name get a tip. An index equal to m_tip is
    // skipped, so the tip is not set again on every move.
    if (index == m_tip || item.data <= kLastKeyCode || item.name.empty()) {
        return;
    }
    m_tip = index;
    SetTooltip(item.name.c_str(), WindowRect(item));
}

void KeyFuncControl::HideTip() {
    // The tooltip is cleared only if it belongs to this control, so another control's tip is left
    // alone.
    if (m_manager && m_manager->GetTooltipCtrlID() == m_id) {
        ClearTooltip();
    }
    m_tip = -1;
}

BOOL KeyFuncControl::OnControlMouseMove(UINT, POINT point) {
    if (!m_enabled) {
        return FALSE;
    }
    const BOOL inside = ::PtInRect(&m_rect, point);
    // Outside points become kNowhere, so leaving the control clears the hover.
    const bool changed = m_pointer.OnMouseMove(inside ? point : kNowhere);
    if (changed) {
        // The old tip belonged to the previous hover; ShowTip below may set one for the new item.
        HideTip();
    }
    const int hover = m_pointer.GetHoverIndex();
    SetCursorEx(hover >= 0 ? kCursorHand : kCursorArrow);
    if (hover >= 0) {
        ShowTip(hover);
    }
    // Repaints only when the hover actually changed and the control is visible.
    if (changed && m_visible) {
        UpdateControl(FALSE, FALSE);
    }
    return inside;
}

BOOL KeyFuncControl::OnControlLButtonDown(UINT, POINT point) {
    if (!::PtInRect(&m_rect, point)) {
        return FALSE;
    }
    // The press is recorded even off any entry, and that −1 is what gets sent.
    const int index = m_pointer.OnButtonDown(point);
    UpdateControl(FALSE, FALSE);
    SendMessageW(kCodePress, static_cast<WPARAM>(index), 0);
    return TRUE;
}

// The picker never scrolls, but a wheel turned over it must not scroll what lies beneath.
BOOL KeyFuncControl::OnControlScroll(UINT, UINT, POINT) { return TRUE; }

int KeyFuncControl::FrameOf(int index) const {
    // The checked entry also shows the pressed frame. Pressed wins over hover.
    if (index == m_checked || index == m_pointer.GetPressedIndex()) {
        return kFramePressed;
    }
    return index == m_pointer.GetHoverIndex() ? kFrameHover : kFrameNormal;
}

void KeyFuncControl::DrawItem(Gdiplus::Graphics& graphics, const KeyFuncItem& item, int frame) {
    const RECT rect = WindowRect(item);
    const int width = rect.right - rect.left;
    // Without a key image, or for a frame the strip does not have, only the icon or the name is
    // drawn.
    if (m_image && m_image->image && frame < m_frameCount) {
        if (width <= kStretchWidth) {
            graphics.DrawImage(m_image->image, ToRectF(rect),
                               static_cast<Gdiplus::REAL>(frame * m_frameWidth), 0,
                               static_cast<Gdiplus::REAL>(m_frameWidth),
                               static_cast<Gdiplus::REAL>(m_frameHeight), Gdiplus::UnitPixel);
        } else {
            MRender::DrawImageFrame(graphics, m_image->image, rect, frame * m_frameWidth, 0,
                                    m_frameWidth, m_frameHeight, kFrameCorner);
        }
    }
    ImgResInfo* icon =
        item.icon.empty() || !m_manager ? nullptr : m_manager->AddImgResInfo(item.icon.c_str(), 1);
    if (icon && icon->image) {
        // Centred: on a 60-pixel-wide key the 20-pixel icon starts 20 pixels in.
        const int x = rect.left + (width - kIconSize) / 2;
        const int y = rect.top + (rect.bottom - rect.top - kIconSize) / 2;
        graphics.DrawImage(icon->image, x, y, kIconSize, kIconSize);
        return;
    }
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    Gdiplus::SolidBrush brush{Gdiplus::Color(m_textColor)};
    // Names are centred on one line; a name wider than the key is not wrapped.
    graphics.DrawString(item.name.c_str(), -1, GetTextDrawFont(), ToRectF(rect), &format, &brush);
}

void KeyFuncControl::DrawStateSlice(HDC dc, const RECT& slice, int state) {
    // Slice 0 holds the background beneath the control, which this method does not paint.
    if (state != kSliceEntries) {
        return;
    }
    Gdiplus::Graphics graphics(dc);
    graphics.SetClip(ToRectF(slice));
    // Shifts the screen-based WindowRect coordinates to the slice's place on the cached surface.
    graphics.TranslateTransform(static_cast<Gdiplus::REAL>(slice.left - m_rect.left),
                                static_cast<Gdiplus::REAL>(slice.top - m_rect.top));
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    std::lock_guard guard(m_itemLock);
    for (const KeyFuncItem& item : m_items) {
        // Every entry is drawn in its normal frame, so the cache holds no hover, press or check
        // look.
        DrawItem(graphics, item, kFrameNormal);
    }
}

void KeyFuncControl::DrawControl(HDC dc, const RECT&) {
    // Copies the cached entries; the per-state looks are painted over them below.
    DrawCachedStates(dc, 2, kSliceEntries);
    std::lock_guard guard(m_itemLock);
    std::vector<int> raised;
    // At most three candidates, with duplicates dropped: a checked entry that is also hovered is
    // drawn once.
    for (const int index : {m_checked, m_pointer.GetPressedIndex(), m_pointer.GetHoverIndex()}) {
        // The bounds check skips indexes that no longer fit the list, and normal-framed entries
        // are already right in the cache.
        if (index >= 0 && index < GetItemCount() && FrameOf(index) != kFrameNormal &&
            std::find(raised.begin(), raised.end(), index) == raised.end()) {
            raised.push_back(index);
        }
    }
    if (raised.empty()) {
        return;
    }
    Gdiplus::Graphics graphics(dc);
    graphics.SetClip(ToRectF(m_rect));
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    for (const int index : raised) {
        const KeyFuncItem& item = m_items[static_cast<size_t>(index)];
        // Restores the cached background under the key first, so the raised frame is not painted
        // over the normal one. The entry is drawn only when that patch succeeds.
        if (DrawCachedSlicePart(dc, kSliceBackground, WindowRect(item))) {
            DrawItem(graphics, item, FrameOf(index));
        }
    }
}

DWORD KeyFuncControl::GetAccessibleRole() { return ROLE_SYSTEM_LIST; }

int KeyFuncControl::GetAccessibleItemCount() { return GetItemCount(); }

std::wstring KeyFuncControl::GetAccessibleItemName(int index) {
    KeyFuncItem item;
    if (!GetItem(index, item)) {
        return {};
    }
    if (!item.name.empty()) {
        return item.name;
    }
    // With no name, the icon's file name without folder or extension is used: "img/keys/copy.png"
    // gives "copy". A name with no dot is kept whole.
    const size_t slash = item.icon.find_last_of(L"/\\");
    const std::wstring file = slash == std::wstring::npos ? item.icon : item.icon.substr(slash + 1);
    return file.substr(0, file.rfind(L'.'));
}

RECT KeyFuncControl::GetAccessibleItemRect(int index) {
    KeyFuncItem item;
    return GetItem(index, item) ? WindowRect(item) : RECT{};
}

DWORD KeyFuncControl::GetAccessibleItemState(int index) {
    DWORD state = AccessibleItemState(index, -1, m_pointer.GetHoverIndex(),
                                      GetAccessibleItemRect(index), m_rect);
    // Checked and pressed are added on top of the flags AccessibleItemState derives from the hover
    // index and the rectangles.
    if (index == m_checked) {
        state |= STATE_SYSTEM_CHECKED;
    }
    if (index == m_pointer.GetPressedIndex()) {
        state |= STATE_SYSTEM_PRESSED;
    }
    return state;
}

} // namespace OrvixUI
