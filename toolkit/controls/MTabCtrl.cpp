/*
 * Implements a strip of tabs laid out in a row or a column, each TabItemInfo owned by m_items and
 * optionally tied to a page control that is shown only while its tab is selected. Layout turns the
 * item size, padding, separator and visibility into each visible tab's rect and button rect, and
 * every method that changes one of these calls it before repainting. Mouse input goes through
 * m_pointer, which hit-tests with TabAt, to yield the hovered tab and the clicked tab that
 * SetSelectItem then selects. Painting keeps three prerendered layers in a memory DC and copies
 * the hovered and selected tabs from theirs, while a selection change can slide an MTabLayout page
 * in on the kSlideTimer timer.
 */
#include "toolkit/controls/MTabCtrl.h"

#include "toolkit/controls/AccessibleItemState.h"
#include "toolkit/controls/ButtonDrawing.h"
#include "toolkit/controls/MTabLayout.h"
#include "toolkit/core/ImageCache.h"
#include "toolkit/core/PaintManager.h"

#include <oleacc.h>

#include <algorithm>
#include <cwchar>

namespace OrvixUI {

namespace bd = button_drawing;

namespace {

// Layer 0 holds tabs in their normal look and kHoverLayer in the hover look; for stacked tabs
// layer 2 holds the selected look.
constexpr int kLayers = 3;
constexpr int kHoverLayer = 1;
// Distance of the default item button from the tab's top and right edges.
constexpr int kButtonInset = 3;
constexpr int kIconTop = 10;
constexpr int kTitleSize = 13;
// Height of the band a stacked tab's title is drawn in.
constexpr int kTitleBand = 20;
constexpr DWORD kTitleNormal = 0xFFFFFFFF;
constexpr DWORD kTitleLit = 0xFFFF0000;

// The size a tab gets: what was asked, or the share of the room each tab has when that is
// smaller, but never below the minimum. Without tabs there is nothing to share.
int FittedSize(int wanted, int minimum, int room, int count) {
    if (minimum <= 0 || count <= 0) {
        return wanted;
    }
    // Wanting 100 with a minimum of 60 in 400 pixels: five tabs share 80 each and get 80, eight
    // share 50 and get 60, and four share 100 and keep 100.
    const int share = room / count;
    return share < wanted ? std::max(share, minimum) : wanted;
}

} // namespace

MTabCtrl::MTabCtrl(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, visible, enabled, TRUE),
      m_pointer([this](POINT point) { return TabAt(point); }) {
    m_hAlign = 1;
    m_vAlign = 4;
    // Tabs start as tall as the control.
    m_itemHeight = rect.bottom - rect.top;
}

MTabCtrl::~MTabCtrl() {
    if (m_manager) {
        // The slide timer is registered with the manager under this control, so it is killed
        // before the control goes.
        m_manager->KillTimer(this, kSlideTimer);
    }
}

const wchar_t* MTabCtrl::GetClassNameW() { return L"MTabCtrl"; }

bool MTabCtrl::IsValid(int index) const {
    return index >= 0 && index < static_cast<int>(m_items.size());
}

int MTabCtrl::InsertItem(int id, const wchar_t* title, const wchar_t* iconFile, MControl* page,
                         int frames, int width) {
    auto item = std::make_unique<TabItemInfo>();
    item->id = id;
    item->title = title ? title : L"";
    // A frame count of -1 means three frames; any other value below 1 becomes 1.
    item->iconFrames = frames == -1 ? 3 : std::max(frames, 1);
    item->page = page;
    // The icon is only loaded once a manager is known, and its frame size becomes the icon size
    // used for centring.
    if (iconFile && *iconFile && m_manager) {
        item->icon = m_manager->AddImgResInfo(iconFile, item->iconFrames);
        if (item->icon) {
            item->iconWidth = item->icon->frameWidth;
            item->iconHeight = item->icon->frameHeight;
        }
    }
    // While no item width is set, an insert sets it from width when positive, else from the icon
    // width; once set, later widths are ignored.
    if (m_itemWidth <= 0) {
        m_itemWidth = width > 0 ? width : item->iconWidth;
    }
    if (page) {
        // The new tab's index is the current count, so its page is shown only when the selection
        // already points there.
        page->SetVisible(static_cast<int>(m_items.size()) == m_selected);
    }
    m_items.push_back(std::move(item));
    Layout();
    UpdateControl(TRUE, FALSE);
    return 1;
}

// Returns the selection before the call; selecting the current or an out-of-range index changes
// nothing.
int MTabCtrl::SetSelectItem(int index) {
    const int before = m_selected;
    if (index == m_selected || !IsValid(index)) {
        return before;
    }
    m_previous = m_selected;
    m_selected = index;
    // Code 2 with the new index is sent before the pages switch.
    SendMessageW(2, static_cast<WPARAM>(index), 0);
    ShowPages();
    if (m_animate) {
        // Moving to a higher index slides with direction 1 and to a lower one with -1; when
        // nothing was selected (-1), any index slides with 1.
        StartSlide(index > before ? 1 : -1);
    }
    UpdateControl(FALSE, FALSE);
    return before;
}

int MTabCtrl::GetSelectItem() const { return m_selected; }
int MTabCtrl::GetPrevSelectItem() const { return m_previous; }
int MTabCtrl::GetHoverItem() const { return m_pointer.GetHoverIndex(); }
int MTabCtrl::GetItemCount() const { return static_cast<int>(m_items.size()); }

TabItemInfo* MTabCtrl::GetItemInfo(int index) const {
    return IsValid(index) ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

int MTabCtrl::GetItemID(int index) const {
    return IsValid(index) ? m_items[static_cast<size_t>(index)]->id : 0;
}

BOOL MTabCtrl::SetItemText(int index, const wchar_t* text) {
    if (!IsValid(index)) {
        return FALSE;
    }
    m_items[static_cast<size_t>(index)]->title = text ? text : L"";
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL MTabCtrl::SetItemVisible(int index, BOOL visible) {
    if (!IsValid(index)) {
        return FALSE;
    }
    m_items[static_cast<size_t>(index)]->visible = visible ? TRUE : FALSE;
    // The layout moves under the pointer: the next move finds the hovered tab again.
    m_pointer.Reset();
    Layout();
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL MTabCtrl::GetItemVisible(int index) const {
    return IsValid(index) && m_items[static_cast<size_t>(index)]->visible;
}

BOOL MTabCtrl::DeleteItem(int index) {
    if (!IsValid(index)) {
        return FALSE;
    }
    // A running slide is stopped first, while m_selected still names the tab whose page it moves.
    StopSlide();
    MControl* page = m_items[static_cast<size_t>(index)]->page;
    // Erasing frees the item, but the page is not owned by it and is taken out of its owner by
    // RemovePage.
    m_items.erase(m_items.begin() + index);
    RemovePage(page);
    // Kept indexes would name the tab after the removed one, or none at all.
    m_pointer.Reset();
    m_buttonPressed = -1;
    m_previous = -1;
    // Deleting the selected tab leaves none selected; a selection after it shifts down, so with 3
    // selected, deleting 1 selects 2.
    if (m_selected == index) {
        m_selected = -1;
    } else if (m_selected > index) {
        --m_selected;
    }
    Layout();
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

void MTabCtrl::RemovePage(MControl* page) {
    if (!page) {
        return;
    }
    // A page is taken from the control it belongs to, or from the manager when its parent is not a
    // control.
    if (auto* owner = dynamic_cast<MControl*>(page->GetParantObject())) {
        owner->RemoveControl(page);
    } else if (m_manager) {
        m_manager->RemoveControl(page);
    }
}

BOOL MTabCtrl::SetTabTooltip(int index, const wchar_t* text) {
    if (!IsValid(index)) {
        return FALSE;
    }
    m_items[static_cast<size_t>(index)]->tooltip = text ? text : L"";
    return TRUE;
}

void MTabCtrl::ClearTabTooltip() {
    for (auto& item : m_items) {
        item->tooltip.clear();
    }
    // Clears both every tab's text and any tooltip on show.
    ClearTooltip();
}

MControl* MTabCtrl::CreatePanel(const wchar_t* className, UINT id, const RECT& rect) {
    // Only the class name MTabLayout is built; any other name, or null, gives nullptr.
    if (!className || std::wcscmp(className, L"MTabLayout") != 0) {
        return nullptr;
    }
    // The page is made hidden, as a sibling under this control's parent, and is not tied to a tab
    // until it is passed to InsertItem.
    auto* page = new MTabLayout(m_parent, id, rect, FALSE, TRUE);
    if (auto* owner = dynamic_cast<MControl*>(m_parent)) {
        owner->AddControl(page);
    } else if (m_manager) {
        m_manager->AddControl(page);
    } else {
        // With neither a parent control nor a manager to own it, the page is deleted and nullptr
        // is returned.
        delete page;
        return nullptr;
    }
    page->AddMTimer();
    return page;
}

// Region repainted on each slide step; while it is empty, slide steps repaint nothing extra.
void MTabCtrl::SetUpdataRect(const RECT& rect) { m_updateRect = rect; }

int MTabCtrl::GetCtrlWidth() const {
    // A row is as wide as all visible tabs together, and a column as wide as one tab.
    const int tabs = m_type == TAB_TYPE_HORIZONTAL ? VisibleCount() * m_itemWidth : m_itemWidth;
    return m_padLeft + tabs + m_padRight;
}

int MTabCtrl::GetCtrlHeight() const {
    const int count = VisibleCount();
    // Each stacked tab takes one extra pixel, matching the gap Layout leaves between stacked tabs.
    const int tabs = m_type == TAB_TYPE_VERTICAL ? count * (m_itemHeight + 1) : m_itemHeight;
    return m_padTop + tabs + m_padBottom;
}

void MTabCtrl::SetTabType(int type) {
    // Any type other than TAB_TYPE_VERTICAL is taken as horizontal.
    m_type = type == TAB_TYPE_VERTICAL ? TAB_TYPE_VERTICAL : TAB_TYPE_HORIZONTAL;
    Layout();
    UpdateControl(TRUE, FALSE);
}

int MTabCtrl::GetTabType() const { return m_type; }

void MTabCtrl::SetItemWidth(int width, int minimum, BOOL refresh) {
    // The room is the control's width inside the padding; a minimum of 0, as SetTabCtrlWidth
    // passes, keeps the width as given.
    const int room = m_rect.right - m_rect.left - m_padLeft - m_padRight;
    m_itemWidth = FittedSize(width, minimum, room, VisibleCount());
    Layout();
    if (refresh) {
        UpdateControl(TRUE, FALSE);
    }
}

void MTabCtrl::SetItemHeight(int height, int minimum, BOOL refresh) {
    const int room = m_rect.bottom - m_rect.top - m_padTop - m_padBottom;
    m_itemHeight = FittedSize(height, minimum, room, VisibleCount());
    Layout();
    if (refresh) {
        UpdateControl(TRUE, FALSE);
    }
}

void MTabCtrl::SetTabCtrlWidth(int width) { SetItemWidth(width, 0, TRUE); }
void MTabCtrl::SetTabCtrlHeight(int height) { SetItemHeight(height, 0, TRUE); }
int MTabCtrl::GetItemWidth() const { return m_itemWidth; }
int MTabCtrl::GetItemHeight() const { return m_itemHeight; }

void MTabCtrl::SetLeftRightPading(int left, int right) {
    m_padLeft = left;
    m_padRight = right;
    Layout();
    UpdateControl(TRUE, FALSE);
}

void MTabCtrl::SetTopBottomPading(int top, int bottom) {
    m_padTop = top;
    m_padBottom = bottom;
    Layout();
    UpdateControl(TRUE, FALSE);
}

BOOL MTabCtrl::SetSeparatorImage(const wchar_t* fileName) {
    // A failed load, or no manager yet, clears the separator and gives FALSE; Layout then leaves
    // no gap.
    m_separator = m_manager ? m_manager->AddImgResInfo(fileName, 1) : nullptr;
    Layout();
    UpdateControl(TRUE, FALSE);
    return m_separator != nullptr;
}

BOOL MTabCtrl::SetItemButtonImage(const wchar_t* fileName, int frames) {
    // FrameFor picks each button's frame from its tab's buttonState: 2 pressed, 1 under the
    // pointer, 0 otherwise.
    m_button = m_manager ? m_manager->AddImgResInfo(fileName, std::max(frames, 1)) : nullptr;
    Layout();
    UpdateControl(FALSE, FALSE);
    return m_button != nullptr;
}

void MTabCtrl::SetItemButtonPosition(const FS_POSITION_ITEM& x, const FS_POSITION_ITEM& y) {
    m_buttonX = x;
    m_buttonY = y;
    // From now on ButtonRect places buttons by these positions instead of the top-right default.
    m_buttonPlaced = true;
    Layout();
    UpdateControl(FALSE, FALSE);
}

void MTabCtrl::EnableAnimateChangeTab(BOOL enable) {
    m_animate = enable ? TRUE : FALSE;
    if (!m_animate) {
        // Turning animation off ends a running slide and puts the page back at offset 0.
        StopSlide();
    }
}

BOOL MTabCtrl::IsSliding() const { return m_sliding; }

int MTabCtrl::GetSlideOffset() const {
    // The offset shrinks from a full width to 0: direction 1, width 300 and 100 pixels done give
    // 200.
    return m_sliding ? m_slideDirection * (m_rect.right - m_rect.left - m_slideDone) : 0;
}

void MTabCtrl::SetControlRect(const RECT& rect) {
    MControlFont::SetControlRect(rect);
    // Tab rects are absolute, so they are rebuilt when the control moves or resizes.
    Layout();
}

int MTabCtrl::VisibleCount() const {
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const auto& item) { return item->visible; }));
}

void MTabCtrl::Layout() {
    const bool stacked = m_type == TAB_TYPE_VERTICAL;
    // The gap between tabs is the separator's height in a column and its width in a row, or 0
    // without one.
    const int gap = !m_separator ? 0 : stacked ? m_separator->frameHeight : m_separator->frameWidth;
    int x = m_rect.left + m_padLeft, y = m_rect.top + m_padTop;
    int left = VisibleCount();
    for (auto& item : m_items) {
        if (!item->visible) {
            // Hidden tabs get empty rects and take no room.
            item->rect = RECT{};
            item->buttonRect = RECT{};
            continue;
        }
        item->rect = RECT{x, y, x + m_itemWidth, y + m_itemHeight};
        item->buttonRect = ButtonRect(item->rect);
        // Counting down the visible tabs left puts a gap only between tabs, not after the last: in
        // a row starting at x 5 with 80-pixel tabs and a 2-pixel gap, three tabs start at 5, 87
        // and 169.
        const int separator = --left > 0 ? gap : 0;
        if (stacked) {
            y += m_itemHeight + 1 + separator;
        } else {
            x += m_itemWidth + separator;
        }
    }
}

RECT MTabCtrl::ButtonRect(const RECT& tab) const {
    if (!m_button) {
        return RECT{};
    }
    const int width = m_button->frameWidth, height = m_button->frameHeight;
    // By default a 16-pixel button in a tab whose right edge is 100 starts at x 81, 3 pixels below
    // the tab's top.
    int x = tab.right - kButtonInset - width, y = tab.top + kButtonInset;
    if (m_buttonPlaced) {
        // PositionItem2Value is given tab.left to tab.right minus the button width across, and
        // tab.top to tab.bottom minus the height down.
        x = PositionItem2Value(m_buttonX, tab.left, tab.right - width);
        y = PositionItem2Value(m_buttonY, tab.top, tab.bottom - height);
    }
    return RECT{x, y, x + width, y + height};
}

int MTabCtrl::TabAt(POINT point) const {
    // Points outside the control hit no tab; otherwise the first visible tab containing the point
    // wins.
    if (!::PtInRect(&m_rect, point)) {
        return -1;
    }
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->visible && ::PtInRect(&m_items[i]->rect, point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int MTabCtrl::ButtonAt(POINT point) const {
    // Without a button image, no tab has a button to hit.
    if (!m_button) {
        return -1;
    }
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->visible && ::PtInRect(&m_items[i]->buttonRect, point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void MTabCtrl::ShowPages() {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (MControl* page = m_items[i]->page) {
            // Only the selected tab's page is shown; with no selection every tab's page is hidden.
            page->SetVisible(static_cast<int>(i) == m_selected);
        }
    }
}

void MTabCtrl::StartSlide(int direction) {
    // Without a manager there is no timer, so no slide starts and the page simply appears.
    if (!m_manager) {
        return;
    }
    m_slideDirection = direction;
    m_slideDone = 0;
    m_sliding = TRUE;
    // The offset is applied before the first tick so the page starts a full width away.
    ApplySlide();
    m_manager->SetTimer(this, kSlideTimer, kSlideInterval);
}

void MTabCtrl::StopSlide() {
    if (!m_sliding) {
        return;
    }
    m_sliding = FALSE;
    if (m_manager) {
        m_manager->KillTimer(this, kSlideTimer);
    }
    // Applied after m_sliding is cleared, so the page lands at offset 0.
    ApplySlide();
}

void MTabCtrl::ApplySlide() {
    if (!IsValid(m_selected)) {
        return;
    }
    // Only MTabLayout pages take the offset; other pages appear without moving.
    if (auto* page = dynamic_cast<MTabLayout*>(m_items[static_cast<size_t>(m_selected)]->page)) {
        page->SetSlideOffset(GetSlideOffset());
    }
    if (!IsRectEmpty(&m_updateRect)) {
        UpdateControl(m_updateRect, FALSE, FALSE);
    }
}

// A narrow control still moves a pixel a tick, or the slide would never end.
BOOL MTabCtrl::OnControlTimer() {
    if (!m_sliding) {
        return FALSE;
    }
    const int width = m_rect.right - m_rect.left;
    m_slideDone += std::max(width / kSlideSteps, 1);
    // Once the distance done reaches the width the slide stops; otherwise the page moves one step
    // closer.
    if (m_slideDone >= width) {
        StopSlide();
    } else {
        ApplySlide();
    }
    UpdateControl(FALSE, FALSE);
    return TRUE;
}

void MTabCtrl::SetButtonStates(POINT point, int pressed) {
    const int over = ButtonAt(point);
    bool changed = false;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const int index = static_cast<int>(i);
        // A pressed button keeps the pressed state wherever the pointer goes, and any other button
        // under the pointer shows hover; only a real change repaints.
        const int state = index == pressed ? 2 : index == over ? 1 : 0;
        changed = changed || m_items[i]->buttonState != state;
        m_items[i]->buttonState = state;
    }
    if (changed) {
        UpdateControl(FALSE, FALSE);
    }
}

BOOL MTabCtrl::OnControlMouseMove(UINT, POINT point) {
    // Only when the tracker reports a change is the tooltip replaced, anchored on the hovered
    // tab's rect, or cleared.
    if (m_pointer.OnMouseMove(point)) {
        const int hover = m_pointer.GetHoverIndex();
        if (hover >= 0 && !m_items[static_cast<size_t>(hover)]->tooltip.empty()) {
            SetTooltip(m_items[static_cast<size_t>(hover)]->tooltip.c_str(),
                       m_items[static_cast<size_t>(hover)]->rect);
        } else {
            ClearTooltip();
        }
        UpdateControl(FALSE, FALSE);
    }
    // Button states follow every move, whether or not the hovered tab changed.
    SetButtonStates(point, m_buttonPressed);
    return ::PtInRect(&m_rect, point);
}

BOOL MTabCtrl::OnControlLButtonDown(UINT, POINT point) {
    const int button = ButtonAt(point);
    // A press on a tab's button wins over the tab itself: code 9 with the tab index is sent on
    // press, and the selection stays as it is.
    if (button >= 0) {
        m_buttonPressed = button;
        SetButtonStates(point, button);
        SendMessageW(9, static_cast<WPARAM>(button), 0);
        return TRUE;
    }
    return m_pointer.OnButtonDown(point) >= 0;
}

BOOL MTabCtrl::OnControlLButtonUp(UINT, POINT point) {
    // Releasing a pressed button only ends its pressed state; it never selects the tab.
    if (m_buttonPressed >= 0) {
        m_buttonPressed = -1;
        SetButtonStates(point, -1);
        return TRUE;
    }
    const int clicked = m_pointer.OnButtonUp(point);
    if (clicked < 0) {
        return FALSE;
    }
    // The tracker gives a tab index only for a completed click, and only then is that tab
    // selected.
    SetSelectItem(clicked);
    return TRUE;
}

// Three layers of the control's size, one per look (normal, hover, selected): side by side for
// stacked tabs, one under the other for tabs side by side. Titles belong to stacked tabs only.
void MTabCtrl::DrawLayer(HDC dc, int layer, int dx, int dy) {
    const bool stacked = m_type == TAB_TYPE_VERTICAL;
    Gdiplus::Graphics graphics(dc);
    std::unique_ptr<Gdiplus::Font> titleFont;
    for (const auto& item : m_items) {
        if (!item->visible) {
            continue;
        }
        RECT tab = item->rect;
        OffsetRect(&tab, dx, dy);
        const int tabWidth = tab.right - tab.left, tabHeight = tab.bottom - tab.top;
        if (item->icon && item->icon->image) {
            // Stacked tabs use the layer number as the icon frame; tabs in a row use frame 1 only
            // on the hover layer, which also serves for the selected tab.
            const int frame = stacked ? layer : (layer == kHoverLayer ? 1 : 0);
            const int x = tab.left + (tabWidth - item->iconWidth) / 2;
            // A stacked icon is centred in the tab height less 25 pixels kept below it for the
            // title.
            const int y =
                stacked ? tab.top + (tabHeight - item->iconHeight - 25) / 2 : tab.top + kIconTop;
            bd::DrawFrameAt(graphics, item->icon->image, item->iconWidth, item->iconHeight,
                            bd::FrameFor(frame, item->iconFrames), x, y);
        }
        if (!stacked || item->title.empty()) {
            continue;
        }
        // The title font is built once per call, on the first titled tab, starting from the
        // generic sans-serif family and replaced by m_fontFace when that family is found.
        if (!titleFont) {
            titleFont = std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(),
                                                        static_cast<Gdiplus::REAL>(kTitleSize),
                                                        m_fontStyle, Gdiplus::UnitPixel);
            if (Gdiplus::FontFamily* family = GetFontFamily(m_fontFace.c_str())) {
                titleFont =
                    std::make_unique<Gdiplus::Font>(family, static_cast<Gdiplus::REAL>(kTitleSize),
                                                    m_fontStyle, Gdiplus::UnitPixel);
                delete family;
            }
        }
        // The title band is centred in the height the icon leaves and moved 3 pixels down.
        const int top =
            tab.top + item->iconHeight + (tabHeight - item->iconHeight - kTitleBand) / 2 + 3;
        const RECT band = {tab.left, top, tab.right, top + kTitleBand};
        bd::DrawLine(graphics, item->title, titleFont.get(), band,
                     layer == 0 ? kTitleNormal : kTitleLit, 1, 4, m_renderingHint);
    }
}

// Buttons are drawn on the live DC at each paint, so their states change without rebuilding the
// layer cache.
void MTabCtrl::DrawButtons(Gdiplus::Graphics& graphics) {
    if (!m_button || !m_button->image) {
        return;
    }
    for (const auto& item : m_items) {
        if (item->visible) {
            bd::DrawFrameAt(graphics, m_button->image, m_button->frameWidth, m_button->frameHeight,
                            bd::FrameFor(item->buttonState, m_button->frameCount),
                            item->buttonRect.left, item->buttonRect.top);
        }
    }
}

void MTabCtrl::DrawControl(HDC dc, const RECT&) {
    const int width = m_rect.right - m_rect.left, height = m_rect.bottom - m_rect.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    const bool stacked = m_type == TAB_TYPE_VERTICAL;
    // Stacked layers sit side by side, so with a width of 100 layer 2 starts at x 200; otherwise
    // the layers sit one under the other.
    auto layerOrigin = [&](int layer) {
        return POINT{stacked ? layer * width : 0, stacked ? 0 : layer * height};
    };
    // The cache is rebuilt when it is marked invalid or when no memory DC exists yet.
    if (!m_cacheValid || !GetMemDC()) {
        UpdateMemDC(dc, stacked ? kLayers * width : width, stacked ? height : kLayers * height);
        for (int layer = 0; layer < kLayers; ++layer) {
            // Each layer starts from a copy of what is already painted under the control, then the
            // tabs are drawn with an offset that moves control coordinates to that layer's origin.
            const POINT origin = layerOrigin(layer);
            ::BitBlt(GetMemDC(), origin.x, origin.y, width, height, dc, m_rect.left, m_rect.top,
                     SRCCOPY);
            DrawLayer(GetMemDC(), layer, origin.x - m_rect.left, origin.y - m_rect.top);
        }
    }
    ::BitBlt(dc, m_rect.left, m_rect.top, width, height, GetMemDC(), 0, 0, SRCCOPY);
    // Copies one visible tab's area from a layer to its place on screen; invalid or hidden indexes
    // are skipped.
    auto copyTab = [&](int index, int layer) {
        if (!IsValid(index) || !m_items[static_cast<size_t>(index)]->visible) {
            return;
        }
        const RECT& tab = m_items[static_cast<size_t>(index)]->rect;
        const POINT origin = layerOrigin(layer);
        ::BitBlt(dc, tab.left, tab.top, tab.right - tab.left, tab.bottom - tab.top, GetMemDC(),
                 origin.x + tab.left - m_rect.left, origin.y + tab.top - m_rect.top, SRCCOPY);
    };
    // After layer 0 is copied whole, the hovered tab comes from the hover layer and the selected
    // tab last, so a selected tab under the pointer keeps its selected look.
    copyTab(m_pointer.GetHoverIndex(), kHoverLayer);
    copyTab(m_selected, stacked ? 2 : kHoverLayer);
    Gdiplus::Graphics graphics(dc);
    DrawButtons(graphics);
}

int MTabCtrl::VisibleTab(int position) const {
    for (size_t i = 0; i < m_items.size(); ++i) {
        // Counts only visible tabs: with tabs visible, hidden, visible, position 1 gives index 2.
        if (m_items[i]->visible && position-- == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

DWORD MTabCtrl::GetAccessibleRole() { return ROLE_SYSTEM_PAGETABLIST; }

// Accessible item indexes are positions among visible tabs, mapped to real indexes through
// VisibleTab.
int MTabCtrl::GetAccessibleItemCount() { return VisibleCount(); }

std::wstring MTabCtrl::GetAccessibleItemName(int index) {
    const TabItemInfo* item = GetItemInfo(VisibleTab(index));
    if (!item) {
        return {};
    }
    if (!item->title.empty()) {
        return item->title;
    }
    // Icon-only tabs: the tooltip is what a sighted user reads of them.
    return item->tooltip.empty() ? std::to_wstring(item->id) : item->tooltip;
}

RECT MTabCtrl::GetAccessibleItemRect(int index) {
    const TabItemInfo* item = GetItemInfo(VisibleTab(index));
    return item ? item->rect : RECT{};
}

DWORD MTabCtrl::GetAccessibleItemState(int index) {
    const int tab = VisibleTab(index);
    if (tab < 0) {
        return 0;
    }
    // The state is built from the real tab index against the selection and the hovered tab,
    // together with the item and control rects.
    return AccessibleItemState(tab, m_selected, m_pointer.GetHoverIndex(),
                               GetAccessibleItemRect(index), m_rect);
}

DWORD MTabCtrl::GetAccessibleItemRole(int) { return ROLE_SYSTEM_PAGETAB; }

} // namespace OrvixUI
