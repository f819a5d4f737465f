/*
 * Battery gauge control. SetBatteryIcon loads the level and charging images through the control's
 * paint manager, so it needs the control to be attached first. SetBatteryInfo stores the level and
 * charging flag. InitControl registers the control with the manager's timer, which calls
 * OnControlTimer to move the charging bar forward. DrawControl stacks four layers: the background
 * frame, the level image cut to GetLevelBarWidth, the charging image beside it, and the percentage
 * text from GetLevelText.
 */
#include "toolkit/controls/BatteryCtrl.h"

#include <oleacc.h>

#include "toolkit/controls/ButtonDrawing.h"
#include "toolkit/core/ImageCache.h"
#include "toolkit/core/PaintManager.h"

#include <algorithm>

namespace OrvixUI {

namespace bd = button_drawing;

BatteryCtrl::BatteryCtrl(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, visible, enabled, TRUE) {
    m_frameCount = 1;
    m_fontSize = 14;
    m_hAlign = 1;
    // Turns the animation timer on, which the charging bar relies on.
    m_runTimer = TRUE;
}

const wchar_t* BatteryCtrl::GetClassNameW() { return L"BatteryCtrl"; }

void BatteryCtrl::InitControl(PaintManager* manager) {
    // A control handed to another manager must leave the first one's timer list.
    if (m_registeredWith == manager) {
        // Being registered again with the same manager must not add a second timer entry.
        return;
    }
    if (m_registeredWith) {
        m_registeredWith->DeleteFSTimer(this);
    }
    m_registeredWith = manager;
    if (manager) {
        manager->AddMTimer(this);
    }
}

BOOL BatteryCtrl::SetBatteryIcon(const wchar_t* levelFile, const wchar_t* chargingFile) {
    // With no manager yet, neither image is loaded, but the control still redraws and returns
    // TRUE.
    if (m_manager) {
        m_levelImage = m_manager->AddImgResInfo(levelFile, 1);
        m_chargingImage = m_manager->AddImgResInfo(chargingFile, 1);
    }
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

void BatteryCtrl::SetBatteryInfo(int level, BOOL charging) {
    // For example, 130 is kept as 100 and -5 as 0.
    level = std::clamp(level, 0, 100);
    // Turns any nonzero BOOL into TRUE, so that the comparison below does not treat 2 and TRUE as
    // different.
    charging = charging ? TRUE : FALSE;
    // Unchanged information causes no redraw.
    if (level == m_level && charging == m_charging) {
        return;
    }
    m_level = level;
    if (charging != m_charging) {
        // Starting or stopping charging restarts the animated bar from empty.
        m_chargeLevel = 0;
    }
    m_charging = charging;
    UpdateControl(TRUE, FALSE);
}

int BatteryCtrl::GetBatteryLevel() const { return m_level; }
BOOL BatteryCtrl::IsCharging() const { return m_charging; }

int BatteryCtrl::GetLevelBarWidth() const {
    if (!m_levelImage) {
        return 0;
    }
    const int shown = m_charging ? m_chargeLevel : m_level;
    // Integer pixels: a 40-pixel level image at level 55 shows 55 * 40 / 100 = 22 pixels.
    return shown * m_levelImage->frameWidth / 100;
}

std::wstring BatteryCtrl::GetLevelText() const {
    // No text is drawn while charging or at level 0.
    if (m_charging || m_level <= 0) {
        return {};
    }
    return std::to_wstring(m_level) + L"%";
}

// The charging bar runs from empty to full over and over: the device reports no level while
// it charges.
BOOL BatteryCtrl::OnControlTimer() {
    if (!m_charging || !m_visible) {
        return FALSE;
    }
    // With a step of 10 the bar shows 0, 10, …, 100 and then wraps back to 0.
    m_chargeLevel = m_chargeLevel >= 100 ? 0 : m_chargeLevel + kChargeStep;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

void BatteryCtrl::DrawControl(HDC dc, const RECT&) {
    Gdiplus::Graphics graphics(dc);
    int backWidth = 0, backHeight = m_rect.bottom - m_rect.top;
    if (m_image && m_image->image) {
        backWidth = m_frameWidth;
        backHeight = m_frameHeight;
        bd::DrawFrameAt(graphics, m_image->image, m_frameWidth, m_frameHeight, 0, m_rect.left,
                        m_rect.top);
    }
    if (m_levelImage && m_levelImage->image) {
        // Centres the level image inside the background frame.
        const int x = m_rect.left + (backWidth - m_levelImage->frameWidth) / 2;
        const int y = m_rect.top + (backHeight - m_levelImage->frameHeight) / 2;
        const int width = GetLevelBarWidth();
        if (width > 0) {
            // The source starts at x 0, so the image is cut from the right rather than scaled: its
            // leftmost width pixels are shown.
            graphics.DrawImage(m_levelImage->image,
                               Gdiplus::Rect(x, y, width, m_levelImage->frameHeight), 0, 0, width,
                               m_levelImage->frameHeight, Gdiplus::UnitPixel);
        }
    }
    if (m_charging && m_chargingImage && m_chargingImage->image) {
        // The charging image is centred on the control's full height and placed kChargingGap
        // pixels to the right of the background.
        const int y = m_rect.top + (m_rect.bottom - m_rect.top - m_chargingImage->frameHeight) / 2;
        bd::DrawFrameAt(graphics, m_chargingImage->image, m_chargingImage->frameWidth,
                        m_chargingImage->frameHeight, 0, m_rect.left + backWidth + kChargingGap, y);
    }
    const std::wstring text = GetLevelText();
    if (!text.empty()) {
        // The text box is the background image's area, or the whole control width when there is no
        // background image.
        const RECT box = {m_rect.left, m_rect.top,
                          m_rect.left + (backWidth ? backWidth : m_rect.right - m_rect.left),
                          m_rect.top + backHeight};
        bd::DrawLine(graphics, text, GetTextDrawFont(), box, m_textColor, 1, 4, m_renderingHint);
    }
}

DWORD BatteryCtrl::GetAccessibleRole() { return ROLE_SYSTEM_PROGRESSBAR; }

// Reports the stored level even while charging, when no text is drawn.
std::wstring BatteryCtrl::GetAccessibleValue() { return std::to_wstring(m_level) + L"%"; }

} // namespace OrvixUI
