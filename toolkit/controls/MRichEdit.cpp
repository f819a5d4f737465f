/*
 * Hosts windowless rich edit text services inside a panel control and passes its edit operations,
 * input and drawing through them. The shared library and its CreateTextServices export are
 * resolved once per process. Each control tries to create its services once, when InitControl
 * first sees a manager, and activates them in place once the manager has a paint window. Until
 * then the text lives in m_title, and every message wrapper returns 0. Painting caches four state
 * slices (0 idle, 1 pointer inside, 2 focused, 3 disabled). Each slice draws the icon, then either
 * the cue text, plain GDI text, or the services' own TxDraw.
 */
#include "toolkit/controls/MRichEdit.h"

#include "toolkit/controls/RichEditHost.h"
#include "toolkit/core/ImageCache.h"
#include "toolkit/core/MRender.h"
#include "toolkit/core/PaintManager.h"
#include "toolkit/core/RichEditLibrary.h"

#include <windowsx.h>

#include <algorithm>
#include <cwchar>

namespace OrvixUI {

namespace {

using CreateTextServicesFn = HRESULT(WINAPI*)(IUnknown*, ITextHost*, IUnknown**);

// The interface id the text services answer to; the library's own export is preferred.
constexpr IID kTextServicesIid = {
    0x8d33f740, 0xcf58, 0x11ce, {0xa8, 0x9d, 0x00, 0xaa, 0x00, 0x6c, 0xad, 0xc5}};
constexpr int kStates = 4;
constexpr COLORREF kGrey = 0x808080;
// Pixels to twips at the 96 dpi the toolkit draws at.
constexpr LONG kTwipsPerPixel = 15;

// create stays null when the library or its export is missing; iid keeps the built-in value unless
// the library exports its own.
struct TextServicesLibrary {
    CreateTextServicesFn create = nullptr;
    IID iid = kTextServicesIid;
};

// The toolkit's one loader keeps the library for the process: live text services depend on it.
const TextServicesLibrary& Library() {
    // The function-local static is built once, thread-safely under C++11, so a failed load is not
    // retried for the life of the process.
    static const TextServicesLibrary library = [] {
        TextServicesLibrary result;
        HMODULE module = LoadRichEditLibrary();
        if (!module) {
            return result;
        }
        // GetProcAddress returns a function pointer type, so the result passes through void* to
        // reach the typed pointer.
        result.create = reinterpret_cast<CreateTextServicesFn>(
            reinterpret_cast<void*>(GetProcAddress(module, "CreateTextServices")));
        // The export is a data symbol holding an IID, so it is read and copied rather than called.
        if (const auto* iid = reinterpret_cast<const IID*>(
                reinterpret_cast<void*>(GetProcAddress(module, "IID_ITextServices")))) {
            result.iid = *iid;
        }
        return result;
    }();
    return library;
}

// Stream callback: the cookie is the file handle. A nonzero return stops the stream and ends up in
// the EDITSTREAM's dwError, which SaveRtf and LoadRtf check.
DWORD CALLBACK WriteToFile(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
    DWORD written = 0;
    const BOOL ok = WriteFile(reinterpret_cast<HANDLE>(cookie), buffer, static_cast<DWORD>(size),
                              &written, nullptr);
    *done = static_cast<LONG>(written);
    return ok ? 0 : 1;
}

DWORD CALLBACK ReadFromFile(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
    DWORD read = 0;
    const BOOL ok = ReadFile(reinterpret_cast<HANDLE>(cookie), buffer, static_cast<DWORD>(size),
                             &read, nullptr);
    *done = static_cast<LONG>(read);
    return ok ? 0 : 1;
}

// Drops the alpha byte and reorders ARGB into COLORREF: 0xFF112233 becomes RGB(0x11, 0x22, 0x33).
COLORREF ToColorRef(DWORD argb) {
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

} // namespace

// A disabled control starts in state 3. The host is given this control before any services exist.
MRichEdit::MRichEdit(MObject* parent, UINT id, const RECT& rect, const wchar_t* title, BOOL visible,
                     BOOL enabled)
    : MPanel(parent, id, rect, visible, enabled), m_host(std::make_unique<RichEditHost>(*this)),
      m_state(enabled ? 0 : 3) {
    m_title = title ? title : L"";
    m_tabStop = TRUE;
    m_paraFormat.cbSize = sizeof m_paraFormat;
    m_paraFormat.dwMask = PFM_ALIGNMENT;
    m_paraFormat.wAlignment = PFA_LEFT;
    // The character format is built now so it is ready when the services are created.
    UpdateCharFormat();
}

MRichEdit::~MRichEdit() { ReleaseServices(); }

// In-place deactivation comes before Release so the services are not released while active. The
// timers in m_timers are also killed, so none fires for a control without services.
void MRichEdit::ReleaseServices() {
    if (m_services) {
        if (m_active) {
            m_services->OnTxInPlaceDeactivate();
        }
        m_services->Release();
        m_services = nullptr;
    }
    if (m_manager) {
        for (UINT id : m_timers) {
            m_manager->KillTimer(this, id);
        }
    }
    m_timers.clear();
}

void MRichEdit::InitControl(PaintManager* manager) {
    MPanel::InitControl(manager);
    // m_servicesTried limits creation to one attempt, so a failed library or interface lookup is
    // not repeated on later InitControl calls.
    if (manager && !m_services && !m_servicesTried) {
        CreateServices();
    }
}

bool MRichEdit::CreateServices() {
    m_servicesTried = true;
    const TextServicesLibrary& library = Library();
    if (!library.create) {
        return false;
    }
    IUnknown* unknown = nullptr;
    // Creation has no outer object. Its callbacks go to m_host, which stays owned by this control
    // for as long as the services live.
    if (FAILED(library.create(nullptr, m_host.get(), &unknown)) || !unknown) {
        return false;
    }
    void* services = nullptr;
    const HRESULT queried = unknown->QueryInterface(library.iid, &services);
    // QueryInterface took its own reference, so the creation reference is released whether the
    // query succeeded or not.
    unknown->Release();
    if (FAILED(queried) || !services) {
        return false;
    }
    m_services = static_cast<ITextServices*>(services);
    // Text set through SetControlTitle before creation is pushed into the new services.
    m_services->TxSetText(m_title.c_str());
    // Asks the services to report text changes.
    TxSendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE);
    EnsureActive();
    return true;
}

void MRichEdit::EnsureActive() {
    // Activation needs a paint window. DrawControl and SetControlFocus call this again, so it
    // keeps being retried until it succeeds.
    if (m_services && !m_active && m_manager && m_manager->GetPaintWnd()) {
        const RECT client = TextClientRect();
        m_active = SUCCEEDED(m_services->OnTxInPlaceActivate(&client));
    }
}

BOOL MRichEdit::IsTextServicesReady() const { return m_services ? TRUE : FALSE; }

// Without services the result stays 0. Every wrapper built on this therefore returns 0, FALSE or
// an empty range in that case.
LRESULT MRichEdit::TxSendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (m_services) {
        m_services->TxSendMessage(message, wParam, lParam, &result);
    }
    return result;
}

// Padding is removed and, with an icon, its frame width plus 6 pixels. For example, rect
// 0,0,200,30 with padding 4 and a 16-pixel icon gives 26,4,196,26. An inverted rect collapses to
// zero size instead.
RECT MRichEdit::TextClientRect() const {
    RECT client = m_rect;
    client.left += m_padding.left;
    client.top += m_padding.top;
    client.right -= m_padding.right;
    client.bottom -= m_padding.bottom;
    if (m_icon && m_icon->image) {
        client.left += m_icon->frameWidth + 6;
    }
    if (client.right < client.left) {
        client.right = client.left;
    }
    if (client.bottom < client.top) {
        client.bottom = client.top;
    }
    return client;
}

void MRichEdit::SetTextFont(const wchar_t* name) {
    MPanel::SetTextFont(name);
    UpdateCharFormat();
    NotifyProperty(TXTBIT_CHARFORMATCHANGE);
}

void MRichEdit::SetTextColor(DWORD color) {
    MPanel::SetTextColor(color);
    UpdateCharFormat();
    NotifyProperty(TXTBIT_CHARFORMATCHANGE);
}

// The bit goes in both mask and value, telling the services that this property changed. The
// control repaints even without services.
void MRichEdit::NotifyProperty(DWORD bit) {
    if (m_services) {
        m_services->OnTxPropertyBitsChange(bit, bit);
    }
    UpdateControl(TRUE, FALSE);
}

void MRichEdit::UpdateCharFormat() {
    m_charFormat = {};
    m_charFormat.cbSize = sizeof m_charFormat;
    m_charFormat.dwMask =
        CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_CHARSET;
    lstrcpynW(m_charFormat.szFaceName, m_fontFace.c_str(), LF_FACESIZE);
    // Heights are in twips: a 12-pixel font gives 180.
    m_charFormat.yHeight = m_fontSize * kTwipsPerPixel;
    // The text services draw with GDI, which leaves pure black see-through in layered windows.
    m_charFormat.crTextColor = ToColorRef(m_textColor);
    MRender::CheckAlphaColor(m_charFormat.crTextColor);
    m_charFormat.bCharSet = DEFAULT_CHARSET;
    m_charFormat.dwEffects = ((m_fontStyle & Gdiplus::FontStyleBold) ? CFE_BOLD : 0) |
                             ((m_fontStyle & Gdiplus::FontStyleItalic) ? CFE_ITALIC : 0) |
                             ((m_fontStyle & Gdiplus::FontStyleUnderline) ? CFE_UNDERLINE : 0);
}

// Without services, m_title is the text. Otherwise room for the terminator is added, and the
// result is trimmed to the length actually copied.
std::wstring MRichEdit::ReadText() {
    if (!m_services) {
        return m_title;
    }
    const auto length = static_cast<size_t>(TxSendMessage(WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto copied = static_cast<size_t>(
        TxSendMessage(WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::min(copied, length));
    return text;
}

void MRichEdit::SetControlTitle(const wchar_t* text) {
    std::wstring value = text ? text : L"";
    // A positive limit truncates the text, for example limit 5 turns "abcdefgh" into "abcde". A
    // limit of 0 keeps all of it.
    if (m_limit > 0 && value.size() > static_cast<size_t>(m_limit)) {
        value.resize(static_cast<size_t>(m_limit));
    }
    m_title = value;
    if (m_services) {
        m_services->TxSetText(m_title.c_str());
    }
}

const wchar_t* MRichEdit::GetControlTitle() {
    // m_title is refreshed from the services, so the returned pointer stays valid only until the
    // title changes again.
    m_title = ReadText();
    return m_title.c_str();
}

// --- Operations ---

long MRichEdit::StreamOut(int format, EDITSTREAM& stream) {
    return static_cast<long>(TxSendMessage(EM_STREAMOUT, static_cast<WPARAM>(format),
                                           reinterpret_cast<LPARAM>(&stream)));
}

long MRichEdit::StreamIn(int format, EDITSTREAM& stream) {
    const long count = static_cast<long>(
        TxSendMessage(EM_STREAMIN, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&stream)));
    // Loaded content changes the text, so the control repaints.
    UpdateControl(TRUE, FALSE);
    return count;
}

BOOL MRichEdit::SaveRtf(const wchar_t* path) {
    if (!m_services || !path) {
        return FALSE;
    }
    HANDLE file =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return FALSE;
    }
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(file), 0, &WriteToFile};
    StreamOut(SF_RTF, stream);
    CloseHandle(file);
    // dwError carries a failed callback's nonzero return, or an error reported by the services.
    return stream.dwError == 0 ? TRUE : FALSE;
}

BOOL MRichEdit::LoadRtf(const wchar_t* path) {
    if (!m_services || !path) {
        return FALSE;
    }
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return FALSE;
    }
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(file), 0, &ReadFromFile};
    StreamIn(SF_RTF, stream);
    CloseHandle(file);
    return stream.dwError == 0 ? TRUE : FALSE;
}

// The icon moves the text's left edge, so the services are told the client rect changed.
BOOL MRichEdit::SetIconImage(const wchar_t* fileName, int frameCount) {
    ImgResInfo* icon =
        m_manager && fileName ? m_manager->AddImgResInfo(fileName, frameCount) : nullptr;
    if (!icon) {
        return FALSE;
    }
    m_icon = icon;
    // A frame count below 1 counts as one, which keeps the FrameWidth division in DrawStateSlice
    // on a positive count.
    m_iconFrames = frameCount < 1 ? 1 : frameCount;
    NotifyProperty(TXTBIT_CLIENTRECTCHANGE);
    return TRUE;
}

void MRichEdit::SetTipInfo(const wchar_t* tip) {
    m_tip = tip ? tip : L"";
    UpdateControl(TRUE, FALSE);
}

void MRichEdit::GetSel(long& start, long& end) {
    CHARRANGE range = {0, 0};
    TxSendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    start = range.cpMin;
    end = range.cpMax;
}

void MRichEdit::SetSel(long start, long end) {
    CHARRANGE range = {start, end};
    TxSendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void MRichEdit::ReplaceSel(const wchar_t* text, BOOL canUndo) {
    TxSendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text ? text : L""));
}

// The result lives in m_buffer, which GetLine shares. The pointer is valid only until the next
// call of either.
const wchar_t* MRichEdit::GetSelText() {
    long start = 0, end = 0;
    GetSel(start, end);
    m_buffer.clear();
    if (m_services && end > start) {
        std::wstring text(static_cast<size_t>(end - start) + 1, L'\0');
        const auto copied = static_cast<size_t>(
            TxSendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.data())));
        // The copy is trimmed to the selection length so the extra terminator slot is dropped.
        text.resize(std::min(copied, static_cast<size_t>(end - start)));
        m_buffer = text;
    }
    return m_buffer.c_str();
}

// An end of -1 selects through the end of the text.
void MRichEdit::SetSelAll() { SetSel(0, -1); }

void MRichEdit::InsertText(long position, const wchar_t* text, BOOL canUndo) {
    SetSel(position, position);
    ReplaceSel(text, canUndo);
}

// Inserting at the text length places the new text after everything already there.
void MRichEdit::AppendText(const wchar_t* text, BOOL canUndo) {
    const long end = static_cast<long>(TxSendMessage(WM_GETTEXTLENGTH, 0, 0));
    InsertText(end, text, canUndo);
}

int MRichEdit::GetLineCount() { return static_cast<int>(TxSendMessage(EM_GETLINECOUNT, 0, 0)); }

const wchar_t* MRichEdit::GetLine(int line) {
    m_buffer.clear();
    const int start = LineIndex(line);
    // A line beyond the last one makes EM_LINEINDEX return -1, which gives an empty string here.
    if (!m_services || start < 0) {
        return m_buffer.c_str();
    }
    const auto length = static_cast<size_t>(TxSendMessage(EM_LINELENGTH, start, 0));
    // EM_GETLINE reads the buffer's size from its first character.
    std::wstring text(std::max<size_t>(length, 1) + 1, L'\0');
    // The size is written into one 16-bit character, so it is capped. An empty line still gets two
    // slots, so the size fits.
    text[0] = static_cast<wchar_t>(std::min<size_t>(text.size(), 0xFFFF));
    const auto copied = static_cast<size_t>(TxSendMessage(EM_GETLINE, static_cast<WPARAM>(line),
                                                          reinterpret_cast<LPARAM>(text.data())));
    // EM_GETLINE adds no terminator, so the copy is cut to the line length.
    text.resize(std::min(copied, length));
    m_buffer = text;
    return m_buffer.c_str();
}

int MRichEdit::LineIndex(int line) {
    return m_services ? static_cast<int>(TxSendMessage(EM_LINEINDEX, static_cast<WPARAM>(line), 0))
                      : -1;
}

BOOL MRichEdit::CanUndo() { return TxSendMessage(EM_CANUNDO, 0, 0) ? TRUE : FALSE; }
BOOL MRichEdit::Undo() { return TxSendMessage(EM_UNDO, 0, 0) ? TRUE : FALSE; }
BOOL MRichEdit::Redo() { return TxSendMessage(EM_REDO, 0, 0) ? TRUE : FALSE; }
void MRichEdit::Copy() { TxSendMessage(WM_COPY, 0, 0); }
void MRichEdit::Cut() { TxSendMessage(WM_CUT, 0, 0); }
void MRichEdit::Paste() { TxSendMessage(WM_PASTE, 0, 0); }

void MRichEdit::SetReadOnly(BOOL readOnly) {
    m_readOnly = readOnly ? TRUE : FALSE;
    NotifyProperty(TXTBIT_READONLY);
}

void MRichEdit::SetPassword(BOOL on, wchar_t character) {
    m_password = on ? TRUE : FALSE;
    // A zero character falls back to '*'.
    m_passwordChar = character ? character : L'*';
    NotifyProperty(TXTBIT_USEPASSWORD);
}

void MRichEdit::SetLimitText(int limit) {
    // Negative limits become 0, which SetControlTitle treats as no limit.
    m_limit = limit < 0 ? 0 : limit;
    NotifyProperty(TXTBIT_MAXLENGTHCHANGE);
}

void MRichEdit::SetWordWrap(BOOL wrap) {
    m_wordWrap = wrap ? TRUE : FALSE;
    NotifyProperty(TXTBIT_WORDWRAP);
}

void MRichEdit::SetMultiLine(BOOL multiLine) {
    m_multiLine = multiLine ? TRUE : FALSE;
    NotifyProperty(TXTBIT_MULTILINE);
}

BOOL MRichEdit::SetDefaultCharFormat(CHARFORMAT2W& format) {
    // cbSize is filled in here, so callers need not set it.
    format.cbSize = sizeof format;
    const BOOL done =
        TxSendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format)) ? TRUE
                                                                                        : FALSE;
    UpdateControl(TRUE, FALSE);
    return done;
}

BOOL MRichEdit::SetParaFormat(PARAFORMAT2& format) {
    format.cbSize = sizeof format;
    const BOOL done =
        TxSendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)) ? TRUE : FALSE;
    UpdateControl(TRUE, FALSE);
    return done;
}

void MRichEdit::SetTextPadding(const RECT& padding) {
    m_padding = padding;
    NotifyProperty(TXTBIT_CLIENTRECTCHANGE);
}

// --- State and input ---

int MRichEdit::GetState() const { return m_state; }
ImgResInfo* MRichEdit::GetIcon() const { return m_icon; }

void MRichEdit::SetState(int state) {
    if (state != m_state) {
        m_state = state;
        UpdateControl(FALSE, FALSE);
    }
}

// Moving or resizing the control moves the text's client rect too.
void MRichEdit::SetControlRect(const RECT& rect) {
    MPanel::SetControlRect(rect);
    if (m_services) {
        m_services->OnTxPropertyBitsChange(TXTBIT_CLIENTRECTCHANGE, TXTBIT_CLIENTRECTCHANGE);
    }
}

void MRichEdit::SetControlEnabled(BOOL enabled) {
    MPanel::SetControlEnabled(enabled);
    // The state is derived again from enabled and focus; focused controls keep state 2.
    m_state = m_enabled ? (m_focused ? 2 : 0) : 3;
}

void MRichEdit::SetControlFocus(BOOL focus) {
    MPanel::SetControlFocus(focus);
    // Focus may arrive before the paint window existed at creation, so activation is retried here.
    EnsureActive();
    if (m_services) {
        if (focus) {
            // UI activation comes before WM_SETFOCUS on gaining focus, and WM_KILLFOCUS before UI
            // deactivation on losing it.
            m_services->OnTxUIActivate();
            TxSendMessage(WM_SETFOCUS, 0, 0);
        } else {
            TxSendMessage(WM_KILLFOCUS, 0, 0);
            m_services->OnTxUIDeactivate();
        }
    }
    if (m_enabled) {
        // Focus wins over hover. Losing focus returns to 1 if the pointer is still inside,
        // otherwise 0.
        SetState(focus ? 2 : (m_inside ? 1 : 0));
    }
    UpdateControl(TRUE, FALSE);
}

BOOL MRichEdit::Forward(UINT message, UINT flags, POINT point) {
    if (!m_services || !m_enabled) {
        return FALSE;
    }
    // The point is passed in window coordinates, the same coordinates the services lay out in.
    TxSendMessage(message, flags, MAKELPARAM(point.x, point.y));
    return TRUE;
}

BOOL MRichEdit::OnControlMouseMove(UINT flags, POINT point) {
    const bool inside = ::PtInRect(&m_rect, point) != FALSE;
    m_inside = inside;
    // State 2 is kept while focused, so hovering does not replace the focus look.
    if (m_enabled && m_state != 2) {
        SetState(inside ? 1 : 0);
    }
    // Moves outside the control still reach the services while capturing, so a drag selection
    // continues past the edge.
    if (inside || m_capturing) {
        Forward(WM_MOUSEMOVE, flags, point);
    }
    return inside;
}

BOOL MRichEdit::OnControlSetCursor(UINT flags, POINT point) {
    if (!m_services || !::PtInRect(&m_rect, point)) {
        return MPanel::OnControlSetCursor(flags, point);
    }
    const RECT client = TextClientRect();
    HDC dc = m_manager ? m_manager->GetPaintDC() : nullptr;
    // The services choose the cursor for the point, using the text client rect and the paint DC
    // when a manager exists.
    m_services->OnTxSetCursor(DVASPECT_CONTENT, -1, nullptr, nullptr, dc, nullptr, &client, point.x,
                              point.y);
    return TRUE;
}

BOOL MRichEdit::OnControlLButtonDown(UINT flags, POINT point) {
    return Forward(WM_LBUTTONDOWN, flags, point);
}

BOOL MRichEdit::OnControlLButtonUp(UINT flags, POINT point) {
    return Forward(WM_LBUTTONUP, flags, point);
}

BOOL MRichEdit::OnControlLButtonDblClk(UINT flags, POINT point) {
    return Forward(WM_LBUTTONDBLCLK, flags, point);
}

BOOL MRichEdit::OnControlRButtonDown(UINT flags, POINT point) {
    return Forward(WM_RBUTTONDOWN, flags, point);
}

BOOL MRichEdit::OnControlRButtonUp(UINT flags, POINT point) {
    return Forward(WM_RBUTTONUP, flags, point);
}

LRESULT MRichEdit::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The panel gets the message first, and anything it handles is not passed on.
    if (LRESULT handled = MPanel::OnWindowMessage(message, wParam, lParam)) {
        return handled;
    }
    if (!m_services) {
        return 0;
    }
    if (message == WM_TIMER) {
        for (UINT id : m_timers) {
            // The manager's timer id is matched back to the id the services asked for, and the
            // services receive their own id.
            if (m_manager && m_manager->GetTimerID(this, id) == static_cast<UINT>(wParam)) {
                TxSendMessage(WM_TIMER, id, 0);
                return 1;
            }
        }
        return 0;
    }
    // Keyboard and IME input reaches the services only while focused and enabled.
    if (!m_focused || !m_enabled) {
        return 0;
    }
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_CHAR:
        // Tab and Escape belong to the window (focus order, closing).
        if ((message == WM_KEYDOWN || message == WM_CHAR) &&
            (wParam == VK_TAB || wParam == VK_ESCAPE)) {
            return 0;
        }
        TxSendMessage(message, wParam, lParam);
        return 1;
    default:
        return 0;
    }
}

// --- Drawing ---

void MRichEdit::DrawControl(HDC dc, const RECT&) {
    // Drawing is one more place activation is retried before the services paint.
    EnsureActive();
    DrawCachedStates(dc, kStates, m_state);
}

// Draws nothing, so each slice shows only the icon and the text.
void MRichEdit::DrawBackdrop(HDC, const RECT&, int) {}

void MRichEdit::OnTextChanged() {
    // Sends code 26 to report the change, then repaints so the cached slices show the new text.
    SendMessageW(26, 0, 0);
    UpdateControl(TRUE, FALSE);
}

void MRichEdit::DrawStateSlice(HDC dc, const RECT& slice, int state) {
    DrawBackdrop(dc, slice, state);
    // The offset from the control rect to this state's slice. For example, a slice at x 300 for a
    // control at x 100 gives dx 200.
    const int dx = slice.left - m_rect.left, dy = slice.top - m_rect.top;
    if (m_icon && m_icon->image) {
        Gdiplus::Graphics graphics(dc);
        // The icon is centred vertically in the slice, using its first frame only.
        const int top = slice.top + (slice.bottom - slice.top - m_icon->frameHeight) / 2;
        const int width = FrameWidth(static_cast<int>(m_icon->image->GetWidth()), m_iconFrames);
        graphics.DrawImage(
            m_icon->image,
            Gdiplus::Rect(slice.left + m_padding.left, top, width, m_icon->frameHeight), 0, 0,
            width, m_icon->frameHeight, Gdiplus::UnitPixel);
    }
    RECT client = TextClientRect();
    const std::wstring text = ReadText();
    if (text.empty()) {
        // The cue is hidden in the focused state 2.
        if (!m_tip.empty() && state != 2) {
            OffsetRect(&client, dx, dy);
            MRender::DrawTextW(dc, client, m_tip.c_str(), kGrey, GetGDIFont(),
                               DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
                                   DT_END_ELLIPSIS);
        }
        return;
    }
    if (!m_services) {
        OffsetRect(&client, dx, dy);
        // Without services, disabled state 3 draws grey text. Multi-line text wraps, while
        // single-line text is centred vertically and cut with an ellipsis.
        MRender::DrawTextW(dc, client, text.c_str(), state == 3 ? kGrey : ToColorRef(m_textColor),
                           GetGDIFont(),
                           DT_LEFT | DT_NOPREFIX |
                               (m_multiLine ? DT_WORDBREAK | DT_EDITCONTROL
                                            : DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS));
        return;
    }
    // The services lay out in window coordinates; the slice is reached by moving the origin.
    POINT oldOrigin;
    // The viewport origin is restored afterwards so later drawing on the DC is not shifted.
    SetViewportOrgEx(dc, dx, dy, &oldOrigin);
    const RECTL bounds = {client.left, client.top, client.right, client.bottom};
    m_services->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, dc, nullptr, &bounds, nullptr,
                       nullptr, nullptr, 0, m_active ? TXTVIEW_ACTIVE : TXTVIEW_INACTIVE);
    SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
}

DWORD MRichEdit::GetAccessibleRole() { return ROLE_SYSTEM_TEXT; }

DWORD MRichEdit::GetAccessibleState() {
    // The password and read-only flags map to the protected and read-only accessible states.
    return MPanel::GetAccessibleState() | STATE_SYSTEM_FOCUSABLE |
           (m_password ? STATE_SYSTEM_PROTECTED : 0) | (m_readOnly ? STATE_SYSTEM_READONLY : 0);
}

// The title is the text; the cue shown while it is empty names the field.
std::wstring MRichEdit::GetAccessibleName() { return m_tip; }

std::wstring MRichEdit::GetAccessibleValue() {
    // A password field exposes no value; otherwise the current text is read back from the
    // services.
    return m_password ? std::wstring() : GetControlTitle();
}

} // namespace OrvixUI
