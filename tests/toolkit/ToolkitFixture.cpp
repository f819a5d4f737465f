/*
 * Provides the test harness: a popup window whose procedure hands every message to a PaintManager
 * kept in the window's user data, a Recorder that logs the notifications controls send and passes
 * repaint requests to that manager, Probe controls that turn mouse, scroll and timer input into
 * logged notes or tick counts, and an ARGB pixel buffer for reading painted colours. HostWindow
 * ties the manager to its window before calling Init. RunSteps sends each step's message and
 * compares the notes logged since the previous Take.
 */
#include "ToolkitFixture.h"

#include "toolkit/core/MRender.h"
#include "toolkit/core/Manager.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace toolkit_test {

namespace {

// Its SetUp runs before the first test, so GDI+ drawing works in every test.
class GdiplusEnvironment : public ::testing::Environment {
public:
    void SetUp() override { OrvixUI::Manager::InitGdiplus(); }
};

// Registered during static initialization so gtest takes ownership and calls SetUp before any test
// runs.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pointer is zero until HostWindow stores it and again once its destructor clears it, so
    // messages around creation and destruction go straight to DefWindowProcW.
    auto* manager =
        reinterpret_cast<OrvixUI::PaintManager*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (manager) {
        LRESULT result = manager->OnWindowMessage(message, wParam, lParam);
        // WM_PAINT always returns the manager's result, even zero, so DefWindowProcW never
        // validates the region on its own; any other message the manager answers with zero falls
        // through to default handling.
        if (result || message == WM_PAINT) {
            return result;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

const wchar_t* HostClass() {
    // The class is registered once, on the first call; later calls only return the stored name.
    static const wchar_t* name = [] {
        WNDCLASSW wc = {};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = HostProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OrvixTestHost";
        RegisterClassW(&wc);
        return L"OrvixTestHost";
    }();
    return name;
}

} // namespace

void PrintTo(const Note& note, std::ostream* out) {
    *out << "{id " << note.id << ", code " << note.code << ", " << note.wParam << ", "
         << note.lParam << "}";
}

long Recorder::OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) {
    // Notes with code 3 store lParam as zero, so expected notes need not match that value.
    m_notes.push_back(Note{id, code, wParam, code == 3 ? 0 : lParam});
    return 0;
}

long Recorder::OnControlUpdate(const RECT& rect, BOOL update, OrvixUI::MControl* control) {
    return m_manager.OnControlUpdate(rect, update, control);
}

// Hands back every note since the last call and leaves the log empty, so each RunSteps step sees
// only its own notes.
std::vector<Note> Recorder::Take() {
    std::vector<Note> notes;
    notes.swap(m_notes);
    return notes;
}

Probe::Probe(OrvixUI::MObject* parent, UINT id, const RECT& rect, COLORREF color)
    : MControlFont(parent, id, rect, TRUE, TRUE, TRUE), m_color(color) {}

void Probe::DrawControl(HDC dc, const RECT&) {
    OrvixUI::MRender::FillSolidRect(dc, m_rect, m_color);
}

BOOL Probe::OnControlMouseMove(UINT, POINT point) {
    bool inside = ::PtInRect(&m_rect, point) != FALSE;
    // kEnter or kLeave is sent only when the inside state flips, so repeated moves on the same
    // side log nothing; the return value tells the manager whether the point is on the probe.
    if (inside != m_hovered) {
        m_hovered = inside;
        SendMessageW(inside ? kEnter : kLeave, 0, 0);
    }
    return inside;
}

BOOL Probe::OnControlLButtonDown(UINT, POINT) {
    SendMessageW(1, 0, 0);
    return TRUE;
}

BOOL Probe::OnControlLButtonUp(UINT, POINT point) {
    // Code 2 is logged only for a release over the probe, unlike code 1, which every press logs.
    if (::PtInRect(&m_rect, point)) {
        SendMessageW(2, 0, 0);
    }
    return TRUE;
}

BOOL Probe::OnControlScroll(UINT, UINT direction, POINT) {
    SendMessageW(kScrolled, direction, 0);
    return TRUE;
}

BOOL Probe::OnControlTimer() {
    ++m_ticks;
    return TRUE;
}

HostWindow::HostWindow()
    : m_manager(std::make_unique<OrvixUI::PaintManager>()),
      m_recorder(std::make_unique<Recorder>(*m_manager)) {
    m_hwnd = CreateWindowExW(0, HostClass(), L"host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(m_manager.get()));
    m_manager->Init(m_hwnd, m_recorder.get());
}

HostWindow::~HostWindow() {
    // User data is cleared first so messages sent during DestroyWindow no longer reach the
    // manager, which is released only after the window is gone.
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hwnd);
    m_manager.reset();
}

Probe* HostWindow::AddProbe(UINT id, const RECT& rect, COLORREF color) {
    auto* probe = new Probe(m_recorder.get(), id, rect, color);
    m_manager->AddControl(probe);
    return probe;
}

LRESULT HostWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(m_hwnd, message, wParam, lParam);
}

void RunSteps(HostWindow& host, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        POINT point = {step.x, step.y};
        // WM_MOUSEWHEEL carries screen coordinates, unlike other mouse messages, so step points
        // are written in client terms and converted here.
        if (step.message == WM_MOUSEWHEEL) {
            ClientToScreen(host.hwnd(), &point);
        }
        host.Send(step.message, step.wParam, At(point.x, point.y));
        EXPECT_EQ(host.recorder().Take(), step.expected) << step.what;
    }
}

PixelBuffer::PixelBuffer(int width, int height) : m_width(width), m_height(height) {
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = OrvixUI::MRender::CreateARGB32Bitmap(m_dc, width, height, &m_bits);
    m_old = SelectObject(m_dc, m_bitmap);
}

PixelBuffer::~PixelBuffer() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

DWORD PixelBuffer::Rgb(int x, int y) const { return Argb(x, y) & 0x00FFFFFF; }

DWORD PixelBuffer::Argb(int x, int y) const {
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(m_bits);
    // The bitmap is bottom-up, so row y is stored at row m_height - 1 - y; in a 4x3 buffer, (1, 0)
    // reads index 2*4+1 = 9.
    return pixels[static_cast<size_t>(m_height - 1 - y) * m_width + x];
}

// Written directly: the toolkit's fills keep black just off pure black.
void PixelBuffer::Fill(COLORREF color) {
    GdiFlush();
    std::fill_n(static_cast<DWORD*>(m_bits), static_cast<size_t>(m_width) * m_height, RgbOf(color));
}

// Reorders COLORREF's 0x00BBGGRR into the buffer's 0x00RRGGBB: RGB(1, 2, 3) becomes 0x010203.
DWORD RgbOf(COLORREF color) {
    return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

bool Near(DWORD a, DWORD b, int tolerance) {
    // Checks the bytes at shifts 0, 8 and 16 and ignores alpha; 0x102030 against 0x122E30 differs
    // by 0, 2 and 2, so it passes at tolerance 2.
    for (int shift = 0; shift <= 16; shift += 8) {
        int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) {
            return false;
        }
    }
    return true;
}

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

} // namespace toolkit_test
