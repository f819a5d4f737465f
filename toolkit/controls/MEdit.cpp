/*
 * Draws a text field from a cached 4-state background strip and lays a native edit window over the
 * text rectangle only while the user edits. m_title holds the committed text. ShowEdit copies it
 * into the window, and OnEditChanged and HideEdit copy the window's text back through Clamp, so
 * the limit and the digit rule hold in both directions. m_syncing marks text the control sets
 * itself, so that the change handler ignores the echo. Mouse, focus and key handlers move
 * m_editState and m_iconState and send numeric notifications. The native font is built lazily and
 * dropped whenever its settings change.
 */
#include "toolkit/controls/MEdit.h"

#include "toolkit/controls/CEditWnd.h"
#include "toolkit/controls/EditTextRule.h"
#include "toolkit/core/ImageCache.h"
#include "toolkit/core/MRender.h"
#include "toolkit/core/PaintManager.h"

namespace OrvixUI {

namespace {

// Number of background frames handed to DrawCachedStates.
constexpr int kStates = 4;
constexpr int kCorner = 4;
constexpr COLORREF kGrey = 0x808080;
// Gap in pixels between the icon's right edge and the control's right edge.
constexpr int kIconInset = 9;

// Turns 0xAARRGGBB into a COLORREF and drops the alpha. For example, 0xFF336699 becomes
// RGB(0x33,0x66,0x99).
COLORREF ToColorRef(DWORD argb) {
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

} // namespace

// The native window object is made here, but its window is created only when the editor first
// opens. A disabled field starts in state 3.
MEdit::MEdit(MObject* parent, UINT id, const RECT& rect, const wchar_t* title, BOOL visible,
             BOOL enabled)
    : MControlFont(parent, id, rect, visible, enabled, TRUE), m_tip(title ? title : L""),
      m_editState(enabled ? 0 : 3), m_edit(std::make_unique<CEditWnd>(*this)) {
    m_tabStop = TRUE;
}

MEdit::~MEdit() {
    // The native window, which uses m_editFont, goes before the font is deleted.
    m_edit.reset();
    ClearEditFont();
}

// --- Text and settings ---

std::wstring MEdit::Clamp(const std::wstring& text) const {
    return ClampEditText(text, static_cast<size_t>(m_limit), m_numberOnly != FALSE);
}

std::wstring MEdit::FitInsertion(const std::wstring& text, size_t length, size_t selected) const {
    return FitEditInsertion(text, length, selected, static_cast<size_t>(m_limit),
                            m_numberOnly != FALSE);
}

bool MEdit::AcceptsChar(wchar_t character) const {
    // With character messages switched off, every character is rejected.
    if (!m_passChars) {
        return false;
    }
    // Control characters (backspace, the clipboard shortcuts) always pass.
    return !m_numberOnly || character < L' ' || IsEditDigit(character);
}

std::wstring MEdit::ReadWindowText() const {
    HWND hwnd = m_edit->GetHwnd();
    // One extra slot for the terminator. The resize then trims the string to the count actually
    // copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool MEdit::IsEditOpen() const {
    HWND hwnd = m_edit->GetHwnd();
    // A hidden window still exists between edits, so visibility marks the editor as open.
    return hwnd && IsWindowVisible(hwnd);
}

const wchar_t* MEdit::GetEditText() {
    // m_readBuffer owns the string, which keeps the returned pointer valid.
    m_readBuffer = IsEditOpen() ? Clamp(ReadWindowText()) : m_title;
    return m_readBuffer.c_str();
}

void MEdit::SetEditText(const wchar_t* text) {
    // Neither the native window nor the painting is touched here.
    std::wstring clamped = Clamp(text ? text : L"");
    if (clamped != m_title) {
        m_title = clamped;
    }
}

void MEdit::SetControlTitle(const wchar_t* text) {
    m_title = Clamp(text ? text : L"");
    if (HWND hwnd = m_edit->GetHwnd()) {
        // Marks this text as the control's own so that OnEditChanged returns early for it.
        m_syncing = true;
        SetWindowTextW(hwnd, m_title.c_str());
        m_syncing = false;
    }
    UpdateControl(TRUE, FALSE);
}

const wchar_t* MEdit::GetControlTitle() {
    // An open editor is committed and closed first, so the title includes what has been typed.
    HideEdit();
    return m_title.c_str();
}

void MEdit::SetTipInfo(const wchar_t* tip) {
    m_tip = tip ? tip : L"";
    UpdateControl(TRUE, FALSE);
}

const wchar_t* MEdit::GetTipInfo() const { return m_tip.c_str(); }

void MEdit::SetLimitText(int limit) {
    // A negative limit becomes 0. EM_SETLIMITTEXT with 0 gives the edit control its default
    // maximum.
    m_limit = limit < 0 ? 0 : limit;
    if (HWND hwnd = m_edit->GetHwnd()) {
        ::SendMessageW(hwnd, EM_SETLIMITTEXT, static_cast<WPARAM>(m_limit), 0);
    }
    std::wstring clamped = Clamp(m_title);
    if (clamped != m_title) {
        // Through SetControlTitle the shortened text reaches the native window and a repaint as
        // well.
        SetControlTitle(clamped.c_str());
    }
}

int MEdit::GetLimitText() const { return m_limit; }

void MEdit::SetReadOnly(BOOL readOnly) {
    m_readOnly = readOnly ? TRUE : FALSE;
    if (HWND hwnd = m_edit->GetHwnd()) {
        ::SendMessageW(hwnd, EM_SETREADONLY, m_readOnly, 0);
    }
}

void MEdit::SetNumberOnly(BOOL numberOnly) {
    m_numberOnly = numberOnly ? TRUE : FALSE;
    if (HWND hwnd = m_edit->GetHwnd()) {
        LONG style = GetWindowLongW(hwnd, GWL_STYLE);
        // Adds or removes ES_NUMBER on a window that already exists, so digit-only input takes
        // effect at once.
        SetWindowLongW(hwnd, GWL_STYLE, m_numberOnly ? style | ES_NUMBER : style & ~ES_NUMBER);
    }
    std::wstring clamped = Clamp(m_title);
    if (clamped != m_title) {
        SetControlTitle(clamped.c_str());
    }
}

void MEdit::EnablePassWord(BOOL on) {
    m_password = on ? TRUE : FALSE;
    if (HWND hwnd = m_edit->GetHwnd()) {
        ::SendMessageW(hwnd, EM_SETPASSWORDCHAR, m_password ? m_passwordChar : 0, 0);
    }
    UpdateControl(TRUE, FALSE);
}

void MEdit::SetPassWordChar(wchar_t character) {
    m_passwordChar = character;
    if (HWND hwnd = m_edit->GetHwnd(); hwnd && m_password) {
        ::SendMessageW(hwnd, EM_SETPASSWORDCHAR, m_passwordChar, 0);
    }
    UpdateControl(TRUE, FALSE);
}

// Read by CreateEditWindow when the window is first made, and by GetTextRect and DrawStateSlice.
void MEdit::EnableMultLine(BOOL on) { m_multiLine = on ? TRUE : FALSE; }
void MEdit::EnableCharMessage(BOOL on) { m_passChars = on ? TRUE : FALSE; }

void MEdit::SetEditFont(const wchar_t* face, int size, BOOL bold, BOOL underline, BOOL italic) {
    m_editFace = face ? face : L"";
    m_editSize = size;
    // Stored as Gdiplus style bits, which GetEditFont later turns into LOGFONT fields.
    m_editStyle = (bold ? Gdiplus::FontStyleBold : 0) | (italic ? Gdiplus::FontStyleItalic : 0) |
                  (underline ? Gdiplus::FontStyleUnderline : 0);
    // Dropping the cached font makes GetEditFont build a new one from the new settings.
    ClearEditFont();
    if (HWND hwnd = m_edit->GetHwnd()) {
        ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetEditFont()), TRUE);
    }
    UpdateControl(TRUE, FALSE);
}

void MEdit::SetEditBKColor(COLORREF color) {
    m_editBack = color;
    if (HWND hwnd = m_edit->GetHwnd()) {
        ::InvalidateRect(hwnd, nullptr, TRUE);
    }
}

COLORREF MEdit::GetEditBKColor() const { return m_editBack; }
COLORREF MEdit::GetEditTextColor() const { return ToColorRef(m_textColor); }

void MEdit::SetTextRect(const RECT& rect) {
    // From now on this replaces the computed text rectangle. It is in the same coordinates as
    // m_rect.
    m_explicitTextRect = rect;
    m_hasTextRect = true;
    UpdateControl(TRUE, FALSE);
}

BOOL MEdit::SetIconImage(const wchar_t* fileName, int frameCount) {
    ImgResInfo* icon =
        m_manager && fileName ? m_manager->AddImgResInfo(fileName, frameCount) : nullptr;
    // With no manager, no file name or a failed load, the previous icon stays.
    if (!icon) {
        return FALSE;
    }
    m_icon = icon;
    // A frame count below 1 is stored as 1.
    m_iconFrames = frameCount < 1 ? 1 : frameCount;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

BOOL MEdit::IsEditFocused() {
    HWND hwnd = m_edit->GetHwnd();
    return hwnd && IsWindowVisible(hwnd) && GetFocus() == hwnd;
}

HWND MEdit::GetEditWnd() const { return m_edit->GetHwnd(); }
int MEdit::GetEditState() const { return m_editState; }
int MEdit::GetIconState() const { return m_iconState; }

HFONT MEdit::GetEditFont() {
    if (!m_editFont) {
        LOGFONTW font = {};
        // Starts from the stock GUI font's LOGFONT and overrides only face, height, charset and
        // style.
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
        // The face name is truncated to fit LF_FACESIZE characters.
        lstrcpynW(font.lfFaceName, m_editFace.c_str(), LF_FACESIZE);
        // A negative height asks for a character height of m_editSize pixels.
        font.lfHeight = -m_editSize;
        font.lfWidth = 0;
        font.lfCharSet = DEFAULT_CHARSET;
        if (m_editStyle & Gdiplus::FontStyleBold) {
            // Adds FW_BOLD to the stock font's weight instead of setting it.
            font.lfWeight += FW_BOLD;
        }
        font.lfItalic = (m_editStyle & Gdiplus::FontStyleItalic) ? TRUE : FALSE;
        font.lfUnderline = (m_editStyle & Gdiplus::FontStyleUnderline) ? TRUE : FALSE;
        m_editFont = CreateFontIndirectW(&font);
    }
    return m_editFont;
}

void MEdit::ClearEditFont() {
    if (m_editFont) {
        DeleteObject(m_editFont);
        m_editFont = nullptr;
    }
}

// --- Geometry ---

RECT MEdit::GetIconRect() const {
    // Without an icon the rectangle is empty, so OnIcon is false everywhere.
    if (!m_icon || !m_icon->image) {
        return RECT{};
    }
    // Width of one frame of the strip; the height is the whole image's height.
    const int width = FrameWidth(static_cast<int>(m_icon->image->GetWidth()), m_iconFrames);
    const int height = static_cast<int>(m_icon->image->GetHeight());
    const int right = m_rect.right - kIconInset;
    // Example: control (0,0,200,30) and icon height 16 give top 7, so the rect is
    // (191-width,7,191,23).
    const int top = m_rect.top + (m_rect.bottom - m_rect.top - height) / 2;
    return RECT{right - width, top, right, top + height};
}

RECT MEdit::GetTextRect() const {
    if (m_hasTextRect) {
        return m_explicitTextRect;
    }
    RECT text = m_rect;
    if (m_multiLine) {
        // A multi-line field is inset 6 pixels at the sides and 5 at top and bottom.
        InflateRect(&text, -6, -5);
    } else {
        InflateRect(&text, -8, 0);
        // One line of text is centred with a height derived from the font size: 10 gives 14, 12
        // gives 18, and any other size is used as it is. Example: m_rect (0,0,200,30) and size 14
        // give (8,8,192,22).
        const int height = m_editSize == 10 ? 14 : m_editSize == 12 ? 18 : m_editSize;
        text.top = m_rect.top + (m_rect.bottom - m_rect.top - height) / 2;
        text.bottom = text.top + height;
    }
    if (m_icon && m_icon->image) {
        const RECT icon = GetIconRect();
        // Leaves room for the icon plus a 6-pixel gap.
        text.right -= (icon.right - icon.left) + 6;
    }
    return text;
}

bool MEdit::OnIcon(POINT point) const {
    const RECT icon = GetIconRect();
    return ::PtInRect(&icon, point) != FALSE;
}

RECT MEdit::EditWindowRect() const {
    RECT rect = GetTextRect();
    // In a layered window the editor is a popup, so the rectangle is moved into screen coordinates
    // by the client origin.
    if (m_manager && m_manager->IsLayered()) {
        POINT origin = {0, 0};
        ClientToScreen(m_manager->GetPaintWnd(), &origin);
        OffsetRect(&rect, origin.x, origin.y);
    }
    return rect;
}

void MEdit::SetControlRect(const RECT& rect) {
    MControlFont::SetControlRect(rect);
    // Keeps an existing native window over the text rectangle after the control moves.
    if (HWND hwnd = m_edit->GetHwnd()) {
        const RECT place = EditWindowRect();
        MoveWindow(hwnd, place.left, place.top, place.right - place.left, place.bottom - place.top,
                   TRUE);
    }
}

// --- Editor ---

void MEdit::CreateEditWindow() {
    // A single-line field scrolls horizontally instead of wrapping.
    DWORD style = m_multiLine ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL;
    // Bit 1 of m_hAlign centres the text; otherwise bit 2 right-aligns it.
    if (m_hAlign & 1) {
        style |= ES_CENTER;
    } else if (m_hAlign & 2) {
        style |= ES_RIGHT;
    }
    if (m_password) {
        style |= ES_PASSWORD;
    }
    if (m_numberOnly) {
        style |= ES_NUMBER;
    }
    // The popup choice matches the coordinates EditWindowRect returns. m_manager is used without a
    // check, so this relies on ShowEdit having checked it.
    const bool popup = m_manager->IsLayered() != FALSE;
    if (!m_edit->Create(m_manager->GetPaintWnd(), popup, EditWindowRect(), style)) {
        return;
    }
    HWND hwnd = m_edit->GetHwnd();
    ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetEditFont()), FALSE);
    if (m_password) {
        ::SendMessageW(hwnd, EM_SETPASSWORDCHAR, m_passwordChar, 0);
    }
    ::SendMessageW(hwnd, EM_SETLIMITTEXT, static_cast<WPARAM>(m_limit), 0);
    m_syncing = true;
    SetWindowTextW(hwnd, m_title.c_str());
    m_syncing = false;
    ::SendMessageW(hwnd, EM_SETMODIFY, FALSE, 0);
    ::SendMessageW(hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    EnableWindow(hwnd, m_enabled);
    ::SendMessageW(hwnd, EM_SETREADONLY, m_readOnly, 0);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    SetFocus(hwnd);
    ::SendMessageW(hwnd, EM_SETSEL, 0, -1);
}

void MEdit::ShowEdit() {
    if (m_readOnly || !m_enabled || !m_manager || !m_manager->GetPaintWnd()) {
        return;
    }
    // Already open with the keyboard: a second opening would reset what is being typed.
    if (IsEditFocused()) {
        return;
    }
    if (!m_edit->GetHwnd()) {
        CreateEditWindow();
        if (!m_edit->GetHwnd()) {
            return;
        }
    } else {
        const RECT place = EditWindowRect();
        // An existing window is reused, moved to the current text rectangle without a repaint.
        MoveWindow(m_edit->GetHwnd(), place.left, place.top, place.right - place.left,
                   place.bottom - place.top, FALSE);
    }
    HWND hwnd = m_edit->GetHwnd();
    m_syncing = true;
    SetWindowTextW(hwnd, m_title.c_str());
    m_syncing = false;
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    const auto end = static_cast<LPARAM>(m_title.size());
    ::SendMessageW(hwnd, EM_SETSEL, static_cast<WPARAM>(end), end);
    SetFocus(hwnd);
    m_focused = TRUE;
    SendMessageW(30, 0, 0);
}

void MEdit::HideEdit() {
    // Cleared even when no editor is open.
    m_focused = FALSE;
    HWND hwnd = m_edit->GetHwnd();
    if (!hwnd || !IsWindowVisible(hwnd)) {
        return;
    }
    // The window's text is clamped, and m_title is updated and repainted only when it differs.
    std::wstring text = Clamp(ReadWindowText());
    if (text != m_title) {
        m_title = text;
        UpdateControl(TRUE, FALSE);
    }
    // The keyboard goes back to the window rather than to nowhere.
    if (GetFocus() == hwnd && m_manager && m_manager->GetPaintWnd()) {
        SetFocus(m_manager->GetPaintWnd());
    }
    // The window is hidden, not destroyed, so the next ShowEdit reuses it.
    ShowWindow(hwnd, SW_HIDE);
    // Code 29 is sent only when a visible editor actually closed.
    SendMessageW(29, 0, 0);
}

void MEdit::OnEditChanged() {
    HWND hwnd = m_edit->GetHwnd();
    // Ignores changes the control caused itself and calls made before the window exists.
    if (m_syncing || !hwnd) {
        return;
    }
    const std::wstring typed = ReadWindowText();
    const std::wstring kept = Clamp(typed);
    if (kept != typed) {
        // Text that came in some other way (dropped, set through the window) still keeps the
        // limit and the digit rule.
        m_syncing = true;
        SetWindowTextW(hwnd, kept.c_str());
        ::SendMessageW(hwnd, EM_SETSEL, kept.size(), static_cast<LPARAM>(kept.size()));
        m_syncing = false;
    }
    // Code 26 goes out only when the committed text changes. A rewrite that yields the same title
    // sends nothing.
    if (kept != m_title) {
        m_title = kept;
        SendMessageW(26, 0, 0);
        UpdateControl(TRUE, FALSE);
    }
}

void MEdit::OnEditDestroyed() { UpdateControl(TRUE, FALSE); }

// --- States and input ---

void MEdit::SetStates(int editState, int iconState) {
    // Repaints only when either state actually changes.
    if (editState != m_editState || iconState != m_iconState) {
        m_editState = editState;
        m_iconState = iconState;
        UpdateControl(FALSE, FALSE);
    }
}

LRESULT MEdit::OnWindowMessage(UINT message, WPARAM, LPARAM) {
    // Set for a button press or double click; OnControlLButtonDown clears it when it handles the
    // press.
    m_pressArriving = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK;
    return 0;
}

// Focus from a press leaves the opening to the press: it knows whether the icon was hit, and
// in a layered window the editor's popup takes the activation, which must not happen while
// the window is still handing the press out.
void MEdit::SetControlFocus(BOOL focus) {
    MControlFont::SetControlFocus(focus);
    if (focus) {
        // When a press caused the focus, the editor is not opened here; OnControlLButtonDown
        // decides.
        if (m_enabled && !m_pressArriving) {
            SetStates(2, m_iconState);
            ShowEdit();
        }
    } else {
        HideEdit();
        // Losing focus returns the field to normal, or disabled, and the icon to normal.
        SetStates(m_enabled ? 0 : 3, 0);
    }
}

void MEdit::SetControlVisible(BOOL visible) {
    MControlFont::SetControlVisible(visible);
    if (!visible) {
        HideEdit();
    }
}

void MEdit::SetControlEnabled(BOOL enabled) {
    MControlFont::SetControlEnabled(enabled);
    if (!enabled) {
        HideEdit();
    }
    if (HWND hwnd = m_edit->GetHwnd()) {
        EnableWindow(hwnd, m_enabled);
    }
    // Assigned directly instead of through SetStates, so no repaint is asked for here.
    m_editState = m_enabled ? 0 : 3;
    m_iconState = 0;
}

BOOL MEdit::OnControlMouseMove(UINT, POINT point) {
    // While the field is pressed or focused (state 2), hover changes are ignored so that look
    // stays.
    if (!m_enabled || m_editState == 2) {
        return FALSE;
    }
    const bool inside = ::PtInRect(&m_rect, point) != FALSE;
    // The icon is hot only when the cursor is both inside the field and on the icon.
    SetStates(inside ? 1 : 0, inside && OnIcon(point) ? 1 : 0);
    return inside;
}

BOOL MEdit::OnControlLButtonDown(UINT, POINT point) {
    m_pressArriving = false;
    if (!::PtInRect(&m_rect, point)) {
        return FALSE;
    }
    // A press on the icon closes the editor and sends 9. Anywhere else in the field it opens the
    // editor and sends 1.
    if (OnIcon(point)) {
        SetStates(m_editState, 2);
        HideEdit();
        SendMessageW(9, 0, 0);
    } else {
        SetStates(2, m_iconState);
        ShowEdit();
        SendMessageW(1, 0, 0);
    }
    return TRUE;
}

BOOL MEdit::OnControlLButtonUp(UINT, POINT point) {
    if (!m_enabled) {
        return FALSE;
    }
    // Releasing outside the field resets both states.
    if (!::PtInRect(&m_rect, point)) {
        SetStates(0, 0);
        return FALSE;
    }
    // A release on the icon sends 31, then falls through to the field's release handling.
    if (OnIcon(point)) {
        SetStates(m_editState, 1);
        HideEdit();
        SendMessageW(31, 0, 0);
    }
    // Code 2 follows only a press the field saw. For example, state 2 on release becomes 1 and
    // sends 2.
    const bool wasPressed = m_editState == 2;
    SetStates(1, m_iconState);
    if (wasPressed) {
        SendMessageW(2, 0, 0);
    }
    return TRUE;
}

BOOL MEdit::OnControlKeyDown(UINT vk, UINT repeat, UINT modifiers) {
    // While the editor is open, Space with no modifiers acts as a full press and release.
    if (m_focused && vk == VK_SPACE && modifiers == 0) {
        SendMessageW(1, 0, 0);
        SendMessageW(2, 0, 0);
        return TRUE;
    }
    return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
}

// --- Drawing ---

void MEdit::DrawControl(HDC dc, const RECT&) {
    // The background comes from the cached strip. The icon is drawn on top each time from its own
    // strip.
    DrawCachedStates(dc, kStates, m_editState);
    if (m_icon && m_icon->image) {
        const RECT icon = GetIconRect();
        const int width = icon.right - icon.left;
        // A state beyond the strip falls back to frame 0. For example, a 1-frame icon in hover
        // still draws frame 0.
        const int frame = m_iconState < m_iconFrames ? m_iconState : 0;
        Gdiplus::Graphics graphics(dc);
        graphics.DrawImage(m_icon->image,
                           Gdiplus::Rect(icon.left, icon.top, width, icon.bottom - icon.top),
                           frame * width, 0, width, icon.bottom - icon.top, Gdiplus::UnitPixel);
    }
}

void MEdit::DrawStateSlice(HDC dc, const RECT& slice, int state) {
    if (m_image && m_image->image) {
        Gdiplus::Graphics graphics(dc);
        // A state beyond the strip falls back to frame 0.
        const int frame = state < m_frameCount ? state : 0;
        MRender::DrawImageFrame(graphics, m_image->image, slice, frame * m_frameWidth, 0,
                                m_frameWidth, m_frameHeight, kCorner);
    }
    if (m_title.empty() && m_tip.empty()) {
        return;
    }
    RECT box = GetTextRect();
    // Moves the text box into the slice's coordinates, the same way as in the combo.
    OffsetRect(&box, slice.left - m_rect.left, slice.top - m_rect.top);
    // The tip shows while the text is empty. A password shows one mask character for each
    // character of text.
    std::wstring shown = m_title.empty() ? m_tip
                         : m_password    ? std::wstring(m_title.size(), m_passwordChar)
                                         : m_title;
    // Disabled text and the tip are drawn in grey.
    const COLORREF color = state == 3 || m_title.empty() ? kGrey : GetEditTextColor();
    UINT format = DT_NOPREFIX;
    // Only m_hAlign of exactly 1 centres the drawn text; right alignment is not applied when
    // drawing.
    if (m_hAlign == 1) {
        format |= DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS;
    } else if (m_multiLine) {
        format |= DT_LEFT | DT_WORDBREAK | DT_EDITCONTROL;
    } else {
        format |= DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS;
    }
    MRender::DrawTextW(dc, box, shown.c_str(), color, GetEditFont(), format);
}

DWORD MEdit::GetAccessibleRole() { return ROLE_SYSTEM_TEXT; }

DWORD MEdit::GetAccessibleState() {
    return MControlFont::GetAccessibleState() | STATE_SYSTEM_FOCUSABLE |
           (m_password ? STATE_SYSTEM_PROTECTED : 0) | (m_readOnly ? STATE_SYSTEM_READONLY : 0);
}

// The title is the text; the cue shown while it is empty names the field.
std::wstring MEdit::GetAccessibleName() { return m_tip; }

// A password field exposes no value. Otherwise GetEditText may read the open native window.
std::wstring MEdit::GetAccessibleValue() { return m_password ? std::wstring() : GetEditText(); }

} // namespace OrvixUI
