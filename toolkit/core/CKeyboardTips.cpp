/*
 * A topmost layered popup that never takes activation and shows a title and two lines of text
 * centred in a fixed-size bubble whose bottom centre sits on a screen point. SetAirBladderMsg
 * stores the texts and point, moves the window and calls Render. Render draws the skin background
 * (or a plain fill), writes the text with GDI, repairs the alpha and presents the frame through a
 * LayeredCanvas. The tip hides on its own timer (armed by StartHideTimer), on losing focus or on
 * deactivation.
 */
#include "toolkit/core/CKeyboardTips.h"

#include "toolkit/core/LayeredCanvas.h"
#include "toolkit/core/MRender.h"
#include "toolkit/core/Manager.h"
#include "toolkit/core/SkinFolder.h"

#include <memory>

namespace OrvixUI {

namespace {

// Keeps the stock GUI font's other metrics and swaps in the toolkit's face name, truncated to
// LF_FACESIZE. The negative height asks for a character height of size pixels.
HFONT MakeFont(int size, int weight) {
    LOGFONTW font = {};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    lstrcpynW(font.lfFaceName, Manager::GetFontName(), LF_FACESIZE);
    font.lfHeight = -size;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = ANTIALIASED_QUALITY;
    return CreateFontIndirectW(&font);
}

} // namespace

CKeyboardTips::CKeyboardTips() = default;

CKeyboardTips::~CKeyboardTips() {
    if (m_titleFont) {
        DeleteObject(m_titleFont);
    }
    if (m_textFont) {
        DeleteObject(m_textFont);
    }
}

const wchar_t* CKeyboardTips::GetWindowClassName() { return L"OrvixKeyboardTips"; }

HWND CKeyboardTips::Create(HWND owner) {
    return MWindow::Create(owner, L"KeyboardTip Window", WS_POPUP,
                           WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_LAYERED,
                           RECT{0, 0, kWidth, kHeight});
}

LRESULT CKeyboardTips::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The hide timer is handled here and not passed on.
    if (message == WM_TIMER && wParam == kHideTimer) {
        Hide();
        return 0;
    }
    // Losing focus or activation hides the tip, then the message still goes to the default
    // handling.
    if (message == WM_KILLFOCUS || (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)) {
        Hide();
    }
    // Clicking the tip does not activate it, so the owner keeps the focus.
    if (message == WM_MOUSEACTIVATE) {
        return MA_NOACTIVATE;
    }
    return MWindow::OnWindowMessage(message, wParam, lParam);
}

// The timer is killed first so a pending tick cannot act after an explicit hide.
void CKeyboardTips::Hide() {
    KillTimer(kHideTimer);
    if (IsWindowVisible()) {
        ::ShowWindow(m_hwnd, SW_HIDE);
    }
}

void CKeyboardTips::StartHideTimer(UINT milliseconds) { SetTimer(kHideTimer, milliseconds); }

BOOL CKeyboardTips::SetAirBladderMsg(const wchar_t* title, const wchar_t* text,
                                     const wchar_t* extra, POINT point) {
    // Null arguments are treated as empty strings, so they compare equal to stored empty texts.
    const std::wstring t = title ? title : L"", x = text ? text : L"", e = extra ? extra : L"";
    // A tip that was hidden comes back for the same texts.
    if (m_placed && t == m_title && x == m_text && e == m_extra && point.x == m_point.x &&
        point.y == m_point.y && IsWindowVisible()) {
        return FALSE;
    }
    m_title = t;
    m_text = x;
    m_extra = e;
    m_point = point;
    m_placed = true;
    // The window's bottom centre lands on the point. Render presents at the same top-left, so the
    // two offsets must stay in step.
    SetWindowPos(nullptr, point.x - kWidth / 2, point.y - kHeight, kWidth, kHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    Render();
    return TRUE;
}

void CKeyboardTips::Render() {
    if (!m_hwnd) {
        return;
    }
    LayeredCanvas canvas(kWidth, kHeight);
    Gdiplus::Graphics* graphics = canvas.Graphics();
    if (!graphics) {
        return;
    }
    // The bubble tip's background: both tips look alike.
    std::unique_ptr<Gdiplus::Image> back(
        MRender::LoadImageFromFile((std::wstring(GetSkinFolder()) + L"img_tip_bk.png").c_str()));
    if (back) {
        // The whole image is drawn as a frame over the full bubble; a missing or unreadable file
        // falls back to the fill below.
        MRender::DrawImageFrame(*graphics, back.get(), RECT{0, 0, kWidth, kHeight}, 0, 0,
                                static_cast<int>(back->GetWidth()),
                                static_cast<int>(back->GetHeight()), 6);
    } else {
        Gdiplus::SolidBrush brush{Gdiplus::Color(0xF0202328)};
        graphics->FillRectangle(&brush, 0, 0, kWidth, kHeight);
    }
    // The GDI+ drawing must reach the pixels before GDI text is drawn on the same DC.
    graphics->Flush(Gdiplus::FlushIntentionSync);
    // Both fonts are made together on the first render and reused by later ones.
    if (!m_titleFont) {
        m_titleFont = MakeFont(16, FW_BOLD);
        m_textFont = MakeFont(13, FW_NORMAL);
    }
    // GDI text leaves alpha 0: the three bands are made opaque below.
    struct Band {
        // A reference to the member string, not a copy; it only lives within Render.
        const std::wstring& text;
        HFONT font;
        RECT rect;
    };
    const Band bands[] = {{m_title, m_titleFont, RECT{0, 10, kWidth, 36}},
                          {m_text, m_textFont, RECT{0, 38, kWidth, 60}},
                          {m_extra, m_textFont, RECT{0, 62, kWidth, 84}}};
    for (const Band& band : bands) {
        MRender::DrawTextW(canvas.GetDC(), band.rect, band.text.c_str(), RGB(255, 255, 255),
                           band.font, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // GDI may batch the text output; this flush makes it reach the pixels before they are read.
    GdiFlush();
    DWORD* pixels = canvas.Pixels();
    // A pixel with zero alpha but some colour was written by GDI text and becomes opaque, e.g.
    // 0x00FFFFFF turns 0xFFFFFFFF. Fully transparent black (0x00000000) is left as it is.
    for (int i = 0; i < kWidth * kHeight; ++i) {
        if ((pixels[i] & 0xFF000000) == 0 && (pixels[i] & 0x00FFFFFF) != 0) {
            pixels[i] |= 0xFF000000;
        }
    }
    canvas.Present(m_hwnd, POINT{m_point.x - kWidth / 2, m_point.y - kHeight});
    ::ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
}

} // namespace OrvixUI
