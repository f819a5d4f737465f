/*
 * Draws and drives one menu entry. GetState folds the enabled, hovered, pressed and checked flags
 * into a state number, SliceOfState maps it to a slice of the cached surface, and DrawControl
 * passes that index and the slice count to the base class, while DrawStateSlice paints the slice
 * for a given index. The mouse handlers keep m_hovered and m_pressed, redraw through UpdateControl
 * and send the item's codes. A release only counts after a button-down on the same item has set
 * m_pressed.
 */
#include "toolkit/core/MenuItem.h"

#include "toolkit/core/ImageCache.h"
#include "toolkit/core/MRender.h"

#include <algorithm>

namespace OrvixUI {

namespace {

// ARGB colours for the title, the disabled title and the separator line.
constexpr DWORD kTitleColor = 0xFFFFFFFF;
constexpr DWORD kDisabledTitleColor = 0xFE808080;
constexpr DWORD kSeparatorColor = 0x60FFFFFF;

} // namespace

MenuItem::MenuItem(MObject* parent, UINT id, const RECT& rect, const wchar_t* title, BOOL visible)
    : MControlFont(parent, id, rect, visible, TRUE, TRUE) {
    // A null title becomes empty text.
    m_title = title ? title : L"";
    m_hAlign = 0;
}

const wchar_t* MenuItem::GetClassNameW() { return L"MenuItem"; }

int MenuItem::SliceCount(BOOL checkable, BOOL separator) {
    // Example: a checkable item has 6 slices, so slice indexes run from 0 to 5.
    return separator ? 1 : checkable ? 6 : 4;
}

// Checked and hovered (6) is shown by the fifth slice; every state maps inside the surface.
int MenuItem::SliceOfState(int state, BOOL checkable, BOOL separator) {
    if (separator) {
        return 0;
    }
    // State 6 is the only state past a checkable item's 6 slices, so it is mapped explicitly; any
    // other out-of-range state, such as 5 on a plain item, falls back to slice 0.
    if (checkable && state == kCheckedHover) {
        return 4;
    }
    const int count = SliceCount(checkable, separator);
    return state >= 0 && state < count ? state : 0;
}

int MenuItem::GetState() const {
    // A separator has a single slice, so its state is always normal.
    if (m_separator) {
        return kNormal;
    }
    // Checkable items ignore m_pressed and reuse number 2 for checked; disabled wins over hover.
    if (m_checkable) {
        if (!m_enabled) {
            return m_check ? kCheckedDisabled : kDisabled;
        }
        if (m_hovered) {
            return m_check ? kCheckedHover : kHover;
        }
        return m_check ? kChecked : kNormal;
    }
    if (!m_enabled) {
        return kDisabled;
    }
    // Pressed shows only while hovered; otherwise the item looks normal.
    if (m_hovered) {
        return m_pressed ? kPressed : kHover;
    }
    return kNormal;
}

void MenuItem::DrawControl(HDC dc, const RECT&) {
    // The slice count must match the kind of item, so the chosen index stays inside the surface.
    DrawCachedStates(dc, SliceCount(m_checkable, m_separator),
                     SliceOfState(GetState(), m_checkable, m_separator));
}

void MenuItem::DrawStateSlice(HDC dc, const RECT& slice, int index) {
    Gdiplus::Graphics graphics(dc);
    const int width = slice.right - slice.left, height = slice.bottom - slice.top;
    if (m_separator) {
        // The image is tiled in a band no taller than the slice and centred in it; e.g. a slice 9
        // high and an image 3 high give a band starting at slice.top + 3.
        if (m_image && m_image->image) {
            const int band = std::min(height, static_cast<int>(m_image->image->GetHeight()));
            const int top = slice.top + (height - band) / 2;
            Gdiplus::TextureBrush texture(m_image->image);
            // The texture starts at the band, not at the surface's origin.
            texture.TranslateTransform(static_cast<Gdiplus::REAL>(slice.left),
                                       static_cast<Gdiplus::REAL>(top));
            graphics.FillRectangle(&texture, slice.left, top, width, band);
        } else {
            MRender::DrawColor(dc, slice, kSeparatorColor);
        }
        return;
    }
    // Highlighted slices are hover (1), checked and hovered (4, checkable only) and pressed (2,
    // plain only, since 2 means checked on checkable items).
    const bool highlight =
        index == 1 || (m_checkable && index == 4) || (!m_checkable && index == 2);
    if (highlight) {
        RECT band = {slice.left + m_highlightInset, slice.top, slice.right - m_highlightInset,
                     slice.bottom};
        if (m_hoverImage && m_hoverImage->image) {
            // The whole hover image is stretched as a nine-patch with 4-pixel corners over the
            // inset band.
            MRender::DrawImageFrame(graphics, m_hoverImage->image, band, 0, 0,
                                    static_cast<int>(m_hoverImage->image->GetWidth()),
                                    static_cast<int>(m_hoverImage->image->GetHeight()), 4);
        } else {
            MRender::DrawColor(dc, band, m_hoverColor);
        }
    }
    if (m_image && m_image->image && m_frameWidth > 0) {
        // Plain items with fewer icon frames than slices use the first frame.
        const int frameCount = std::max(1, m_frameCount);
        const int frame = index < frameCount ? index : 0;
        // Centres the icon in the text indent column; e.g. indent 30 and frame width 16 give x =
        // slice.left + 7. Frames sit side by side, frame n starting at n * m_frameWidth.
        const int x = slice.left + (m_textIndent - m_frameWidth) / 2;
        const int y = slice.top + (height - m_frameHeight) / 2;
        graphics.DrawImage(m_image->image, Gdiplus::Rect(x, y, m_frameWidth, m_frameHeight),
                           frame * m_frameWidth, 0, m_frameWidth, m_frameHeight,
                           Gdiplus::UnitPixel);
    }
    // Slices 2, 4 and 5 are a checkable item's checked looks; a plain item's slice 2 (pressed)
    // gets no mark.
    const bool checked = m_checkable && (index == 2 || index == 4 || index == 5);
    if (checked) {
        DrawCheckMark(graphics, slice);
    }
    // Slice 3 is always disabled, slice 5 only when checkable.
    const bool disabled = index == 3 || (m_checkable && index == 5);
    RECT text = {slice.left + m_textIndent, slice.top, slice.right, slice.bottom};
    DrawTitle(graphics, text, disabled ? kDisabledTitleColor : kTitleColor);
}

// In a column at the right end, as wide as the icon column.
void MenuItem::DrawCheckMark(Gdiplus::Graphics& graphics, const RECT& slice) {
    const int height = slice.bottom - slice.top;
    const int left = slice.right - m_iconWidth;
    // A check image is centred in the column at its own size, not scaled.
    if (m_checkImage && m_checkImage->image) {
        const int w = static_cast<int>(m_checkImage->image->GetWidth());
        const int h = static_cast<int>(m_checkImage->image->GetHeight());
        graphics.DrawImage(m_checkImage->image, left + (m_iconWidth - w) / 2,
                           slice.top + (height - h) / 2, w, h);
        return;
    }
    // Without an image, a white two-segment tick is drawn around the column's centre, 11 pixels
    // wide and 8 high.
    const int cx = left + m_iconWidth / 2, cy = slice.top + height / 2;
    Gdiplus::Pen pen(Gdiplus::Color(0xFFFFFFFF), 2.0f);
    Gdiplus::Point tick[] = {{cx - 5, cy}, {cx - 1, cy + 4}, {cx + 6, cy - 4}};
    graphics.DrawLines(&pen, tick, 3);
}

BOOL MenuItem::OnControlMouseMove(UINT, POINT point) {
    const bool inside = ::PtInRect(&m_rect, point) != FALSE;
    // Redraws only when the hover flag flips; leaving also drops m_pressed, so dragging off
    // cancels the click.
    if (inside != m_hovered) {
        m_hovered = inside;
        if (!inside) {
            m_pressed = false;
        }
        UpdateControl(FALSE, FALSE);
    }
    return inside;
}

BOOL MenuItem::OnControlLButtonDown(UINT, POINT point) {
    // Separators refuse the press, so no later release counts for them.
    if (m_separator) {
        return FALSE;
    }
    m_pressed = true;
    // A press outside the rectangle leaves hover false, so the normal look is shown.
    m_hovered = ::PtInRect(&m_rect, point) != FALSE;
    UpdateControl(FALSE, FALSE);
    if (m_checkable) {
        SendMessageW(7, m_check, 1);
    }
    return TRUE;
}

BOOL MenuItem::OnControlLButtonUp(UINT, POINT point) {
    // Only a release after a press on this item counts.
    if (!m_pressed) {
        return FALSE;
    }
    m_pressed = false;
    // A release outside the item, or on a disabled one, cancels: no code is sent and the check is
    // unchanged.
    if (!m_enabled || !::PtInRect(&m_rect, point)) {
        m_hovered = false;
        UpdateControl(FALSE, FALSE);
        return TRUE;
    }
    if (m_checkable) {
        // With a group name set, release only ever checks the item; without one it toggles.
        // Checkable items send nothing at release.
        m_check = m_groupSet ? TRUE : !m_check;
        UpdateControl(FALSE, FALSE);
        return TRUE;
    }
    UpdateControl(FALSE, FALSE);
    // m_pressed is already clear, so the redraw shows the hover look before code 2 is sent.
    SendMessageW(2, 0, 0);
    return TRUE;
}

void MenuItem::SetControlEnabled(BOOL enabled) {
    MControlFont::SetControlEnabled(enabled);
    // Dropping m_pressed means a release after the enabled state changes cannot complete an
    // earlier press.
    m_pressed = false;
}

BOOL MenuItem::GetCheck() const { return m_check; }

void MenuItem::SetCheck(BOOL check) {
    // Normalising makes any non-zero value equal TRUE, so e.g. SetCheck(2) on a checked item does
    // not redraw.
    check = check ? TRUE : FALSE;
    if (check != m_check) {
        m_check = check;
        UpdateControl(FALSE, FALSE);
    }
}

BOOL MenuItem::IsCheckable() const { return m_checkable; }

void MenuItem::SetCheckable(BOOL checkable) {
    m_checkable = checkable ? TRUE : FALSE;
    // This changes the slice count between 4 and 6, and the update passes TRUE where state redraws
    // pass FALSE.
    UpdateControl(TRUE, FALSE);
}

BOOL MenuItem::IsPopup() const { return m_popup; }

void MenuItem::SetPopupMenu(MenuWnd* menu) {
    m_popupMenu = menu;
    // The popup flag follows the pointer; null clears it.
    m_popup = menu ? TRUE : FALSE;
}

MenuWnd* MenuItem::GetPopupMenu() const { return m_popupMenu; }
BOOL MenuItem::IsSeparator() const { return m_separator; }

void MenuItem::SetSeparator(BOOL separator) {
    m_separator = separator ? TRUE : FALSE;
    // m_response is cleared for separators and set for every other item.
    m_response = m_separator ? FALSE : TRUE;
    UpdateControl(TRUE, FALSE);
}

const wchar_t* MenuItem::GetGroupName() const { return m_groupName.c_str(); }

void MenuItem::SetGroupName(const wchar_t* name) {
    m_groupName = name ? name : L"";
    // Only a name given here marks the item as grouped; the default name and a null or empty name
    // leave it ungrouped.
    m_groupSet = !m_groupName.empty();
}

UINT_PTR MenuItem::GetValue() const { return m_value; }
void MenuItem::SetValue(UINT_PTR value) { m_value = value; }
void MenuItem::SetHoverColor(DWORD color) { m_hoverColor = color; }
DWORD MenuItem::GetHoverColor() const { return m_hoverColor; }
void MenuItem::SetHoverImage(ImgResInfo* image) { m_hoverImage = image; }
void MenuItem::SetCheckImage(ImgResInfo* image) { m_checkImage = image; }
// Sets the highlight inset used by DrawStateSlice, not m_frameWidth, the icon frame width;
// negative values become 0.
void MenuItem::SetFrameWidth(int width) { m_highlightInset = std::max(0, width); }
// Negative indents become 0.
void MenuItem::SetTextIndent(int indent) { m_textIndent = std::max(0, indent); }
int MenuItem::GetTextIndent() const { return m_textIndent; }

DWORD MenuItem::GetAccessibleRole() {
    return m_separator ? ROLE_SYSTEM_SEPARATOR : ROLE_SYSTEM_MENUITEM;
}

DWORD MenuItem::GetAccessibleState() {
    // Checked is reported only for checkable items, whatever m_check holds otherwise.
    return MControlFont::GetAccessibleState() | (m_checkable && m_check ? STATE_SYSTEM_CHECKED : 0);
}

} // namespace OrvixUI
