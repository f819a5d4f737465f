#include "ToolkitFixture.h"

#include "toolkit/controls/CColorButton.h"
#include "toolkit/controls/MRichEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace toolkit_test {
namespace {

using namespace OrvixUI;

constexpr RECT kPlace = {20, 20, 220, 60};

struct BlackCase {
    const char* name;
    // Builds the control in the host, drawing in black.
    std::function<MControl*(HostWindow&)> build;
};

void PrintTo(const BlackCase& black, std::ostream* out) { *out << black.name; }

MControlFont* Create(HostWindow& host, const wchar_t* className) {
    return static_cast<MControlFont*>(
        host.manager().CreateControl(&host.recorder(), className, 10, kPlace, nullptr, TRUE, TRUE));
}

const BlackCase kBlackCases[] = {
    {"edit text",
     [](HostWindow& host) -> MControl* {
         MControlFont* edit = Create(host, L"MEdit");
         edit->SetTextColor(0xFF000000);
         edit->SetTitle(L"Kestrune WWW");
         return edit;
     }},
    {"rich edit text",
     [](HostWindow& host) -> MControl* {
         // Wine's text services take the colour only when they start, with the first manager.
         auto* rich = new MRichEdit(&host.recorder(), 10, kPlace, nullptr, TRUE, TRUE);
         rich->SetFontWidth(24);
         rich->SetTextColor(0xFF000000);
         host.manager().AddControl(rich);
         rich->SetTitle(L"Kestrune WWW");
         return rich;
     }},
    {"colour swatch fill",
     [](HostWindow& host) -> MControl* {
         auto* swatch = static_cast<CColorButton*>(Create(host, L"CColorButton"));
         swatch->SetColor(RGB(0, 0, 0));
         return swatch;
     }},
};

class LayeredBlack : public ::testing::TestWithParam<BlackCase> {};

// GDI leaves alpha 0 in what it draws, and the layered paint can only make such pixels opaque
// when their colour is not pure black: black from these controls must not become holes.
TEST_P(LayeredBlack, StaysOpaqueOnTheLayeredSurface) {
    HostWindow host;
    host.manager().SetLayeredWindow(TRUE);
    host.manager().SetBackColor(RGB(255, 255, 255), RGB(255, 255, 255));
    MControl* control = GetParam().build(host);
    ASSERT_NE(control, nullptr);
    PixelBuffer buffer(400, 300);
    host.manager().PaintBuffer(buffer.dc(), buffer.bits(), 400, 300, RECT{0, 0, 400, 300});

    int holes = 0, dark = 0;
    for (int y = kPlace.top; y < kPlace.bottom; ++y) {
        for (int x = kPlace.left; x < kPlace.right; ++x) {
            const DWORD argb = buffer.Argb(x, y);
            holes += (argb >> 24) == 0;
            dark += (argb >> 24) == 0xFF && Near(argb & 0xFFFFFF, 0, 8);
        }
    }
    EXPECT_EQ(holes, 0) << "see-through pixels where black was drawn";
    EXPECT_GT(dark, 20) << "the black drawing itself";
}

INSTANTIATE_TEST_SUITE_P(Controls, LayeredBlack, ::testing::ValuesIn(kBlackCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
} // namespace toolkit_test
