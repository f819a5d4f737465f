/*
 * Builds a gallery window that places each entry of Sections.inc in a framed, captioned area,
 * spreads the entries over pages, and shows one page at a time under a header of page tabs and a
 * close button. The same include is expanded twice, first to declare each build function and then
 * to fill the section table. Layout runs once and is cached; page counts, frames and areas all
 * read that cache, and Build recreates the manager's controls for the current page. Page changes
 * travel as a posted message, and SaveShot renders one page or all of them into a single tall PNG.
 */
#include "tests/toolkit/gallery/GalleryDialog.h"

#include "tests/toolkit/PngFile.h"
#include "tests/toolkit/gallery/GalleryButton.h"
#include "toolkit/core/MRender.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gallery {

// First expansion declares each section's build function so the table below can name it.
#define GALLERY_SECTION(title, function, width, height)                                            \
    void function(OrvixUI::PaintManager& manager, OrvixUI::MObject* parent, const RECT& area);
#include "tests/toolkit/gallery/Sections.inc"
#undef GALLERY_SECTION

namespace {

// Second expansion fills the table in include order, which is also the order Layout places
// sections in.
const Section kSections[] = {
#define GALLERY_SECTION(title, function, width, height) {title, function, {width, height}},
#include "tests/toolkit/gallery/Sections.inc"
#undef GALLERY_SECTION
};

constexpr int kCaptionHeight = GalleryDialog::kCaptionHeight;
constexpr int kTabWidth = 360;
constexpr int kTabsLeft = 200;

struct Placement {
    int page;
    RECT frame;
};

// Sections fill a page in rows from the top-left; one that would pass the right edge starts a
// new row, one that would pass the bottom starts a new page.
std::vector<Placement> Layout() {
    // The content area is the window inset by kGap on every side, starting below the header.
    const RECT content = {GalleryDialog::kGap, GalleryDialog::kHeader + GalleryDialog::kGap,
                          GalleryDialog::kWidth - GalleryDialog::kGap,
                          GalleryDialog::kHeight - GalleryDialog::kGap};
    std::vector<Placement> placements;
    int page = 0, x = content.left, y = content.top, rowHeight = 0;
    for (const Section& section : kSections) {
        const int width = section.size.cx + 2 * GalleryDialog::kInset;
        const int height = section.size.cy + kCaptionHeight + 2 * GalleryDialog::kInset;
        // With content from x 10 to 500 and kGap 10, a 300-wide section at x 10 moves x to 320; a
        // second one would end at 620 and starts a new row. The x > content.left test keeps an
        // oversized section first on its row rather than opening an empty one.
        if (x > content.left && x + width > content.right) {
            x = content.left;
            y += rowHeight + GalleryDialog::kGap;
            rowHeight = 0;
        }
        // The y > content.top test likewise lets a too-tall section head a page instead of opening
        // an empty one.
        if (y > content.top && y + height > content.bottom) {
            ++page;
            x = content.left;
            y = content.top;
            rowHeight = 0;
        }
        placements.push_back(Placement{page, RECT{x, y, x + width, y + height}});
        x += width + GalleryDialog::kGap;
        // A row advances by its tallest section.
        rowHeight = std::max(rowHeight, height);
    }
    return placements;
}

const std::vector<Placement>& Placements() {
    // Computed on the first call and reused afterwards.
    static const std::vector<Placement> placements = Layout();
    return placements;
}

// A section's frame and title.
class Caption : public OrvixUI::MControlFont {
public:
    Caption(OrvixUI::MObject* parent, const RECT& rect, const wchar_t* title)
        : MControlFont(parent, 0, rect, TRUE, TRUE, FALSE) {
        m_title = title;
        m_textColor = 0xFFB4C8DC;
    }
    DWORD GetAccessibleRole() override { return ROLE_SYSTEM_GROUPING; }
    void DrawControl(HDC dc, const RECT&) override {
        // Draws the frame, then the title in a caption-high band inset 8 px from each side.
        OrvixUI::MRender::DrawRectangle(dc, m_rect, RGB(0x3A, 0x3F, 0x48), 1);
        Gdiplus::Graphics graphics(dc);
        RECT band = {m_rect.left + 8, m_rect.top, m_rect.right - 8, m_rect.top + kCaptionHeight};
        DrawTitle(graphics, band, m_textColor);
    }
};

// The window's close button: the four-state strip img_sys_close.png.
class CloseButton : public GalleryButton {
public:
    CloseButton(OrvixUI::MDialog* dialog, const RECT& rect)
        : GalleryButton(dialog, GalleryDialog::kCloseButton, rect), m_dialog(dialog) {
        m_tooltip = L"Close";
    }
    // The image is set when the manager initializes the control.
    void InitControl(OrvixUI::PaintManager*) override { SetImage(L"img_sys_close.png", 4); }
    void DrawControl(HDC dc, const RECT&) override {
        // The strip holds 4 states; pressed (2) wins over hovered (1), otherwise normal (0).
        DrawCachedStates(dc, 4, m_pressed ? 2 : m_hovered ? 1 : 0);
    }

protected:
    void OnClick() override { m_dialog->DoClose(); }
    BOOL OnControlLButtonDown(UINT, POINT) override {
        m_pressed = true;
        UpdateControl(FALSE, FALSE);
        return TRUE;
    }
    BOOL OnControlLButtonUp(UINT flags, POINT point) override {
        // Pressed is cleared before the base class decides whether the release counts as a click,
        // so the strip redraws even when DoClose follows.
        m_pressed = false;
        UpdateControl(FALSE, FALSE);
        return GalleryButton::OnControlLButtonUp(flags, point);
    }

private:
    OrvixUI::MDialog* m_dialog;
    bool m_pressed = false;
};

// A page's tab in the header: the titles of its sections; the shown page's tab is lit.
class PageTab : public GalleryButton {
public:
    PageTab(OrvixUI::MDialog* dialog, int page, const RECT& rect, const std::wstring& title,
            bool selected)
        : GalleryButton(dialog, GalleryDialog::kFirstTab + static_cast<UINT>(page), rect),
          m_dialog(dialog), m_page(page), m_selected(selected) {
        m_title = title;
        m_hAlign = 1;
        m_textColor = selected ? 0xFFFFFFFF : 0xFF8C96A0;
    }
    void DrawControl(HDC dc, const RECT&) override {
        OrvixUI::MRender::DrawColor(dc, m_rect,
                                    m_selected  ? 0xFF285055
                                    : m_hovered ? 0xFF23272E
                                                : 0xFF181B20);
        OrvixUI::MRender::DrawRectangle(dc, m_rect, RGB(0x3A, 0x3F, 0x48), 1);
        Gdiplus::Graphics graphics(dc);
        DrawTitle(graphics, m_rect, m_textColor);
    }
    DWORD GetAccessibleRole() override { return ROLE_SYSTEM_PAGETAB; }
    DWORD GetAccessibleState() override {
        // Adds the selected flag to the base state for the shown page's tab.
        return GalleryButton::GetAccessibleState() | (m_selected ? STATE_SYSTEM_SELECTED : 0);
    }

protected:
    // Posted: the page change destroys this tab.
    void OnClick() override {
        m_dialog->PostMessageW(GalleryDialog::kShowPageMessage, static_cast<WPARAM>(m_page), 0);
    }

private:
    OrvixUI::MDialog* m_dialog;
    int m_page;
    bool m_selected;
};

} // namespace

const Section* Sections() { return kSections; }
int SectionCount() { return static_cast<int>(std::size(kSections)); }

// The page is not checked here; InitUI clamps it.
GalleryDialog::GalleryDialog(int page) : m_page(page) {}

HWND GalleryDialog::Create() {
    // Centres the window on the primary screen.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    return MWindow::Create(nullptr, L"OrvixUI gallery", kDefaultStyle, 0,
                           RECT{x, y, x + kWidth, y + kHeight});
}

// Pages are assigned in rising order, so the last placement's page plus one is the count; an empty
// table gives zero.
int GalleryDialog::PageCount() { return Placements().empty() ? 0 : Placements().back().page + 1; }

int GalleryDialog::PageOf(int index) {
    // Out-of-range indices give -1 here and an empty rect from SectionFrame.
    return index >= 0 && index < SectionCount() ? Placements()[static_cast<size_t>(index)].page
                                                : -1;
}

RECT GalleryDialog::SectionFrame(int index) {
    return index >= 0 && index < SectionCount() ? Placements()[static_cast<size_t>(index)].frame
                                                : RECT{};
}

RECT GalleryDialog::SectionArea(int index) {
    const RECT frame = SectionFrame(index);
    // The area is the frame minus kInset on each side and the caption band at the top.
    return RECT{frame.left + kInset, frame.top + kCaptionHeight + kInset, frame.right - kInset,
                frame.bottom - kInset};
}

int GalleryDialog::GetPage() const { return m_page; }

bool GalleryDialog::ShowPage(int page) {
    // An out-of-range page changes nothing. Before the window exists, only m_page is recorded and
    // InitUI builds it later.
    if (page < 0 || page >= PageCount()) {
        return false;
    }
    m_page = page;
    if (m_hwnd) {
        // Every control is removed before Build adds the new page's, so none of the old page's
        // controls remain.
        m_pm.ClearAllControls();
        Build();
        InvalidateRect(nullptr, FALSE);
    }
    return true;
}

void GalleryDialog::InitUI(const RECT&) {
    m_pm.SetBackColor(RGB(0x12, 0x14, 0x18), RGB(0x3A, 0x3F, 0x48));
    // An invalid starting page falls back to the first.
    if (m_page < 0 || m_page >= PageCount()) {
        m_page = 0;
    }
    Build();
}

void GalleryDialog::Build() {
    m_pm.AddArea(new Caption(this, RECT{0, 0, kWidth, kHeader}, L"OrvixUI gallery"));
    m_pm.AddControl(new CloseButton(this, RECT{kWidth - 32, 8, kWidth - 8, 32}));
    // The page tabs share the header up to the close button, however many pages there are.
    const int tabWidth = std::min(kTabWidth, (kWidth - 40 - kTabsLeft) / PageCount() - 8);
    for (int page = 0; page < PageCount(); ++page) {
        // A tab reads like "2: " followed by its sections' titles separated by commas.
        std::wstring title = std::to_wstring(page + 1) + L": ";
        bool first = true;
        for (int i = 0; i < SectionCount(); ++i) {
            if (PageOf(i) == page) {
                title += (first ? L"" : L", ") + std::wstring(kSections[i].title);
                first = false;
            }
        }
        const int left = kTabsLeft + page * (tabWidth + 8);
        m_pm.AddControl(
            new PageTab(this, page, RECT{left, 8, left + tabWidth, 32}, title, page == m_page));
    }
    // Only the shown page's sections are built, each caption added before its content.
    for (int i = 0; i < SectionCount(); ++i) {
        if (PageOf(i) != m_page) {
            continue;
        }
        m_pm.AddArea(new Caption(this, SectionFrame(i), kSections[i].title));
        kSections[i].build(m_pm, this, SectionArea(i));
    }
}

LRESULT GalleryDialog::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Posted by the page tabs and the paging keys, so a page change happens after the click
    // handler has returned.
    if (message == kShowPageMessage) {
        ShowPage(static_cast<int>(wParam));
        return 0;
    }
    return MDialog::OnWindowMessage(message, wParam, lParam);
}

LRESULT GalleryDialog::OnKeyDown(UINT vk, UINT, UINT) {
    if (vk == VK_ESCAPE) {
        DoClose();
    } else if (vk == VK_NEXT || vk == VK_PRIOR) {
        const int count = PageCount();
        // Adding count - 1 modulo count steps back one: with 4 pages, PageUp on page 0 gives
        // (0+3)%4 = 3 and PageDown on page 3 gives 0.
        PostMessageW(kShowPageMessage,
                     static_cast<WPARAM>((m_page + (vk == VK_NEXT ? 1 : count - 1)) % count), 0);
    }
    return 0;
}

void GalleryDialog::Render(HDC dc, void* bits, int width, int height) {
    // Paints the whole client rectangle into the caller's buffer.
    m_pm.PaintBuffer(dc, bits, width, height, RECT{0, 0, width, height});
}

bool GalleryDialog::SaveShot(const std::wstring& path, bool allPages) {
    RECT client = {};
    GetClientRect(&client);
    const int width = client.right, pageHeight = client.bottom;
    const int shown = m_page;
    const int first = allPages ? 0 : m_page;
    const int pages = allPages ? PageCount() : 1;
    // Fails without a client area or without pages.
    if (width <= 0 || pageHeight <= 0 || pages <= 0) {
        return false;
    }
    const int height = pageHeight * pages;
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP buffer = OrvixUI::MRender::CreateARGB32Bitmap(dc, width, height, &bits);
    HGDIOBJ old = SelectObject(dc, buffer);
    HDC pageDc = CreateCompatibleDC(nullptr);
    void* pageBits = nullptr;
    HBITMAP page = OrvixUI::MRender::CreateARGB32Bitmap(pageDc, width, pageHeight, &pageBits);
    HGDIOBJ oldPage = SelectObject(pageDc, page);
    // Each page is painted into the page buffer, then copied into the tall buffer at i*pageHeight,
    // stacking pages top to bottom.
    for (int i = 0; i < pages; ++i) {
        if (allPages) {
            ShowPage(first + i);
        }
        Render(pageDc, pageBits, width, pageHeight);
        BitBlt(dc, 0, i * pageHeight, width, pageHeight, pageDc, 0, 0, SRCCOPY);
    }
    if (allPages) {
        // Rebuilds the page shown before the shot.
        ShowPage(shown);
    }
    // Flushes pending GDI work before GDI+ reads the bits.
    GdiFlush();
    // The buffer is bottom-up: start at its last row and step backwards.
    auto* last = static_cast<BYTE*>(bits) + static_cast<size_t>(height - 1) * width * 4;
    // The negative stride makes GDI+ read rows upward from the stored last row, so image row 0 is
    // the top of the first page; PixelFormat32bppRGB ignores the alpha byte.
    Gdiplus::Bitmap image(width, height, -width * 4, PixelFormat32bppRGB, last);
    const bool saved = toolkit_test::SavePng(image, path);
    // The old bitmaps are selected back in before the buffers and DCs are deleted.
    SelectObject(pageDc, oldPage);
    DeleteObject(page);
    DeleteDC(pageDc);
    SelectObject(dc, old);
    DeleteObject(buffer);
    DeleteDC(dc);
    return saved;
}

} // namespace gallery
