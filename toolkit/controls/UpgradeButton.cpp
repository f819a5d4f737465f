/*
 * Draws a button as MButton does. While the upgrade status is nonzero, each cached state slice
 * also gets a filled circle with a bold "1" in its top-right corner. Changing the status rebuilds
 * the cache, and the accessible value reports the badge in words.
 */
#include "toolkit/controls/UpgradeButton.h"

#include "toolkit/controls/ButtonDrawing.h"

namespace OrvixUI {

namespace bd = button_drawing;

namespace {

constexpr int kBadgeTextSize = 8;

// The badge is a kBadgeSize square flush with the box's top and right edges. For a box with right
// 100 and top 10, it spans (84, 10) to (100, 26).
RECT BadgeIn(const RECT& box) {
    return RECT{box.right - UpgradeButton::kBadgeSize, box.top, box.right,
                box.top + UpgradeButton::kBadgeSize};
}

} // namespace

UpgradeButton::UpgradeButton(MObject* parent, UINT id, const RECT& rect, const wchar_t* title,
                             BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled) {
    m_frameSize = 8;
}

const wchar_t* UpgradeButton::GetClassNameW() { return L"UpgradeButton"; }

void UpgradeButton::SetUpgradeStatus(int status) {
    // Only a real change rebuilds the cache; every nonzero status looks the same.
    if (status != m_upgradeStatus) {
        m_upgradeStatus = status;
        UpdateControl(TRUE, FALSE);
    }
}

int UpgradeButton::GetUpgradeStatus() const { return m_upgradeStatus; }

RECT UpgradeButton::GetBadgeRect() const { return BadgeIn(m_rect); }

void UpgradeButton::DrawStateSlice(HDC dc, const RECT& slice, int state) {
    MButton::DrawStateSlice(dc, slice, state);
    if (m_upgradeStatus == 0) {
        return;
    }
    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // The badge is placed within each state's slice, so every cached state carries it.
    const RECT badge = BadgeIn(slice);
    Gdiplus::SolidBrush brush{Gdiplus::Color(kBadgeColor)};
    graphics.FillEllipse(&brush, static_cast<INT>(badge.left), static_cast<INT>(badge.top),
                         kBadgeSize - 1, kBadgeSize - 1);
    Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(),
                       static_cast<Gdiplus::REAL>(kBadgeTextSize), Gdiplus::FontStyleBold,
                       Gdiplus::UnitPixel);
    // The digit uses the button's own text colour and rendering hint, centred in the badge square.
    bd::DrawLine(graphics, L"1", &font, badge, m_textColor, 1, 4, m_renderingHint);
}

std::wstring UpgradeButton::GetAccessibleValue() {
    return m_upgradeStatus != 0 ? L"update available" : L"";
}

} // namespace OrvixUI
