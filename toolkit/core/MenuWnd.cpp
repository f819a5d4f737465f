/*
 * Builds and shows a popup menu whose entries are MenuItem controls held by the window's
 * PaintManager m_pm. AddMenu and AddSeparator create items through NewItem, which also stores each
 * item's title, visibility, enabled and check state in m_settings. The SetItem* methods change
 * that record and push it onto the item with ApplySetting. Widen keeps m_neededWidth at least as
 * wide as the widest measured title, and SetMenuPoint lays the items out top to bottom and, once
 * the window exists, sizes and moves it to fit the monitor's work area. OnMessage forwards
 * notifications to the window and message given to Create, and the window deletes itself in
 * PostNcDestroy.
 */
#include "toolkit/core/MenuWnd.h"

#include "toolkit/core/ImageCache.h"
#include "toolkit/core/MRender.h"
#include "toolkit/core/Manager.h"
#include "toolkit/core/MenuItem.h"

#include <algorithm>

namespace OrvixUI {

namespace {

// Room the title needs beyond its own width: the text indent and this.
constexpr int kTitleSlack = 4;
// Vertical space each visible separator takes; its drawn line is one pixel high inside that space.
constexpr int kSeparatorStep = 4;

} // namespace

MenuWnd::MenuWnd(MObject* parent)
    : MPopupWnd(parent), m_fontFace(Manager::GetFontName()), m_fontSize(Manager::GetFontWidth()) {
    m_colorKey = 0xFFFFFF;
}

// Uses the current m_menuWidth and no background image file, still passing BACK_MODE_IMAGE as the
// mode.
HWND MenuWnd::Create(HWND parentHwnd, POINT point, UINT notifyMessage) {
    return Create(parentHwnd, point, notifyMessage, nullptr, 0, m_menuWidth, BACK_MODE_IMAGE);
}

HWND MenuWnd::Create(HWND parentHwnd, POINT point, UINT notifyMessage, const wchar_t* backImage,
                     int modeParameter, int width, enumBackMode backMode) {
    if (backImage && *backImage) {
        m_pm.LoadBKImage(backImage);
    }
    m_pm.SetBackMode(backMode, modeParameter);
    // A width of 0 or less keeps the current m_menuWidth, and the result never drops below the
    // widest title; e.g. width 0, m_menuWidth 120, m_neededWidth 150 gives 150.
    m_menuWidth = std::max(width > 0 ? width : m_menuWidth, m_neededWidth);
    m_notifyHwnd = parentHwnd;
    m_notifyMessage = notifyMessage;
    // The first rectangle is square, m_menuWidth on each side; SetMenuPoint sets the real height
    // from the items once m_hwnd exists.
    return MWindow::Create(parentHwnd, L"Menu Window", kDefaultStyle,
                           WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                           RECT{point.x, point.y, point.x + m_menuWidth, point.y + m_menuWidth});
}

HWND MenuWnd::Create(HWND parentHwnd, POINT point, UINT notifyMessage, UINT resourceId,
                     const wchar_t* resourceType, int modeParameter, int width,
                     enumBackMode backMode) {
    // The resource image is loaded here, and nullptr is passed on so the file branch of the other
    // Create does not replace it.
    m_pm.LoadBKImage(resourceId, resourceType);
    return Create(parentHwnd, point, notifyMessage, nullptr, modeParameter, width, backMode);
}

// With the window's font when its cache has it, else with the system's match for the face
// (before Create the cache is still empty).
int MenuWnd::TitleWidth(const wchar_t* title) {
    // The GDI+ path measures the string on one line in pixels with the window's cached family,
    // size and style.
    if (Gdiplus::FontFamily* family = m_pm.FindTempFont(m_fontFace.c_str())) {
        Gdiplus::Font font(family, static_cast<Gdiplus::REAL>(m_fontSize), m_fontStyle,
                           Gdiplus::UnitPixel);
        Gdiplus::StringFormat format;
        format.SetAlignment(Gdiplus::StringAlignmentNear);
        format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
        return static_cast<int>(MRender::GetTextBounds(font, format, title).cx);
    }
    LOGFONTW face = {};
    lstrcpynW(face.lfFaceName, m_fontFace.c_str(), LF_FACESIZE);
    // A negative lfHeight asks GDI for a character height of m_fontSize pixels; of the style, only
    // bold carries over to this fallback.
    face.lfHeight = -m_fontSize;
    face.lfWeight = (m_fontStyle & Gdiplus::FontStyleBold) ? FW_BOLD : FW_NORMAL;
    face.lfCharSet = DEFAULT_CHARSET;
    HFONT font = CreateFontIndirectW(&face);
    // A memory DC compatible with the screen is enough for measuring; the font is selected out
    // again before the DC and the font are deleted.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {0, 0};
    GetTextExtentPoint32W(dc, title, lstrlenW(title), &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return static_cast<int>(size.cx);
}

void MenuWnd::Widen(const wchar_t* title) {
    // The width only grows: a 60-pixel title with m_textIndent 20 needs 60 + 20 + 4 = 84, and a
    // later 40-pixel title leaves 84 in place.
    m_neededWidth = std::max(m_neededWidth, TitleWidth(title) + m_textIndent + kTitleSlack);
    m_menuWidth = std::max(m_menuWidth, m_neededWidth);
}

// Returns null when the control factory fails, and then no setting record is added. Items start
// with an empty rectangle until SetMenuPoint places them, and a null title becomes an empty one in
// both the control and the record.
MenuItem* MenuWnd::NewItem(const wchar_t* title, UINT id) {
    auto* item = static_cast<MenuItem*>(
        m_pm.CreateControl(this, L"MenuItem", id, RECT{}, title ? title : L"", TRUE, TRUE));
    if (item) {
        item->SetFont(m_fontFace.c_str(), m_fontSize, m_fontStyle);
        item->SetVAlignment(m_vAlign);
        m_settings.push_back(ItemSetting{id, title ? title : L"", TRUE, TRUE, FALSE});
    }
    return item;
}

int MenuWnd::AddMenu(const wchar_t* title, UINT id, const wchar_t* icon, BOOL checkable,
                     BOOL check) {
    // The width is grown before the item is created, so it counts the title even when creation
    // fails.
    Widen(title ? title : L"");
    if (MenuItem* item = NewItem(title, id)) {
        if (icon && *icon) {
            item->SetImage(icon, 4);
        }
        item->SetCheckable(checkable);
        item->SetCheck(check);
        // The check state is mirrored into the record so a later ApplySetting, such as the one in
        // InitUI, keeps it.
        Setting(id).check = check;
    }
    // Every addition lays the whole menu out again, so items may be added before or after the
    // window exists.
    SetMenuPoint();
    return -1;
}

int MenuWnd::AddMenu(const wchar_t* title, UINT id, UINT iconResourceId, BOOL checkable,
                     BOOL check) {
    Widen(title ? title : L"");
    if (MenuItem* item = NewItem(title, id)) {
        // The icon is taken from a PNG resource of the module.
        item->SetImage(iconResourceId, L"PNG", 4);
        item->SetCheckable(checkable);
        item->SetCheck(check);
        Setting(id).check = check;
    }
    SetMenuPoint();
    return -1;
}

// Separators get no Widen call, since their title is empty and they add no width.
int MenuWnd::AddSeparator(UINT id, const wchar_t* image) {
    if (MenuItem* item = NewItem(L"", id)) {
        item->SetSeparator(TRUE);
        if (image && *image) {
            item->SetImage(image, 1);
        }
    }
    SetMenuPoint();
    return -1;
}

// Null when the id is unknown or belongs to a control of another class.
MenuItem* MenuWnd::GetItem(UINT id) {
    MControl* control = m_pm.GetControl(id);
    return control && control->IsClass(L"MenuItem") ? static_cast<MenuItem*>(control) : nullptr;
}

// Returns the first record with this id, or appends one that is visible, enabled and unchecked.
// The returned reference lasts only until m_settings grows again.
MenuWnd::ItemSetting& MenuWnd::Setting(UINT id) {
    for (ItemSetting& setting : m_settings) {
        if (setting.id == id) {
            return setting;
        }
    }
    return m_settings.emplace_back(ItemSetting{id, {}, TRUE, TRUE, FALSE});
}

// Does nothing for an id that has no item yet, so settings may be recorded before their item is
// created.
void MenuWnd::ApplySetting(const ItemSetting& setting) {
    MenuItem* item = GetItem(setting.id);
    if (!item) {
        return;
    }
    item->SetTitle(setting.title.c_str());
    item->SetVisible(setting.visible);
    item->SetEnabled(setting.enabled);
    item->SetCheck(setting.check);
}

void MenuWnd::SetItemTitle(UINT id, const wchar_t* title) {
    // The second Setting(id) call finds the record this line made or changed, so both calls reach
    // one record.
    Setting(id).title = title ? title : L"";
    // A shorter title does not narrow the menu, because Widen only grows.
    Widen(title ? title : L"");
    ApplySetting(Setting(id));
    SetMenuPoint();
}

void MenuWnd::SetItemVisible(UINT id, BOOL visible) {
    // Visibility changes the layout, so this setter lays the menu out again while enable and check
    // below do not.
    Setting(id).visible = visible;
    ApplySetting(Setting(id));
    SetMenuPoint();
}

void MenuWnd::SetItemEnable(UINT id, BOOL enabled) {
    Setting(id).enabled = enabled;
    ApplySetting(Setting(id));
}

void MenuWnd::SetItemCheck(UINT id, BOOL check) {
    Setting(id).check = check;
    ApplySetting(Setting(id));
}

void MenuWnd::SetHoverColor(DWORD color) { m_hoverColor = color; }
void MenuWnd::SetHoverImage(const wchar_t* fileName) { m_hoverImage = fileName ? fileName : L""; }
void MenuWnd::SetCheckImage(const wchar_t* fileName) { m_checkImage = fileName ? fileName : L""; }

// A null face falls back to the Manager default. Items already created keep their font, because
// only NewItem and TitleWidth read these fields.
void MenuWnd::SetMenuFont(const wchar_t* face, int size, int style) {
    m_fontFace = face ? face : Manager::GetFontName();
    m_fontSize = size;
    m_fontStyle = style;
}

// Clamped so every item keeps at least one pixel of height.
void MenuWnd::SetItemHeight(int height) { m_itemHeight = std::max(1, height); }
void MenuWnd::SetTextIndent(int indent) { m_textIndent = std::max(0, indent); }

// A margin of 0 is read as 2 by SetMenuPoint.
void MenuWnd::SetMargins(int top, int bottom) {
    m_topMargin = top;
    m_bottomMargin = bottom;
}

int MenuWnd::GetMenuWidth() const { return m_menuWidth; }

void MenuWnd::InitUI(const RECT&) {
    // Measured again now that the window's own fonts are loaded.
    for (const ItemSetting& setting : m_settings) {
        Widen(setting.title.c_str());
        // Reapplies each record, so changes made before the window existed reach the items.
        ApplySetting(setting);
    }
    SetMenuPoint();
}

void MenuWnd::UISize(const RECT&) {}

void MenuWnd::SetMenuPoint() {
    // Hover and check images are looked up in the image cache on each layout, as single-frame
    // images.
    ImgResInfo* hoverImage =
        m_hoverImage.empty() ? nullptr : m_pm.AddImgResInfo(m_hoverImage.c_str(), 1);
    ImgResInfo* checkImage =
        m_checkImage.empty() ? nullptr : m_pm.AddImgResInfo(m_checkImage.c_str(), 1);
    // y runs down the menu as each visible item is placed.
    int y = m_topMargin ? m_topMargin : 2;
    for (MControl* control : m_pm.GetControls()) {
        if (!control->IsClass(L"MenuItem")) {
            continue;
        }
        auto* item = static_cast<MenuItem*>(control);
        // Hidden items get an empty rectangle and take no vertical space.
        if (!item->IsVisible()) {
            item->SetRect(RECT{});
            continue;
        }
        if (item->IsSeparator()) {
            // The separator line starts just right of the text indent and stays one pixel inside
            // the right edge.
            item->SetRect(RECT{m_textIndent + 1, y + 1, m_menuWidth - 1, y + 2});
            y += kSeparatorStep;
            continue;
        }
        item->SetTextIndent(m_textIndent);
        item->SetHoverColor(m_hoverColor);
        item->SetHoverImage(hoverImage);
        item->SetCheckImage(checkImage);
        // Items are inset 2 pixels from both sides and stacked m_itemHeight apart.
        item->SetRect(RECT{2, y, m_menuWidth - 2, y + m_itemHeight});
        y += m_itemHeight;
    }
    // Before Create only the item rectangles are set; the window has nothing to resize yet.
    if (!m_hwnd) {
        return;
    }
    const int height = y + (m_bottomMargin ? m_bottomMargin : 2);
    RECT window;
    GetWindowRect(&window);
    // Kept on the monitor: a menu opened near the bottom or right edge opens upwards or left.
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(m_hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // Right edge clamp, then left edge: with work.right 1920, window.left 1850 and width 150, x =
    // min(1850, 1770) = 1770. A menu wider than the work area is pinned to work.left.
    const int x =
        std::max(static_cast<int>(work.left), std::min(static_cast<int>(window.left),
                                                       static_cast<int>(work.right) - m_menuWidth));
    // Bottom clamp, then top: with work.bottom 1080, window.top 1000 and height 200, top =
    // min(1000, 880) = 880.
    const int top =
        std::max(static_cast<int>(work.top),
                 std::min(static_cast<int>(window.top), static_cast<int>(work.bottom) - height));
    SetWindowPos(nullptr, x, top, m_menuWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pm.Invalidate();
}

long MenuWnd::OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM) {
    // The target window is checked first, since it may have been destroyed while the menu stayed
    // open; wParam passes through and the control id goes in lParam.
    if (m_notifyHwnd && IsWindow(m_notifyHwnd)) {
        ::PostMessageW(m_notifyHwnd, m_notifyMessage, wParam, static_cast<LPARAM>(id));
    }
    // Only code 2 closes the menu; other codes just notify.
    if (code == 2) {
        CloseWindow();
    }
    return 0;
}

// The window frees its own object after the base cleanup, so a MenuWnd must be created with new
// and not used after its window is destroyed.
void MenuWnd::PostNcDestroy() {
    MPopupWnd::PostNcDestroy();
    delete this;
}

} // namespace OrvixUI
