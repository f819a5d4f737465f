#pragma once

#include "toolkit/core/MControlFont.h"

namespace OrvixUI {

struct ImgResInfo;

// A battery gauge: the background image, over it the level image cut to the level, and the
// level as a percentage; while charging, the charging image beside it and a bar that fills
// on the shared animation timer.
class ORVIXUI_API BatteryCtrl : public MControlFont {
public:
    static constexpr int kChargingGap = 5;
    static constexpr int kChargeStep = 10;

    BatteryCtrl(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled);

    const wchar_t* GetClassNameW() override;
    DWORD GetAccessibleRole() override;
    std::wstring GetAccessibleValue() override;
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC dc, const RECT& clip) override;

    BOOL SetBatteryIcon(const wchar_t* levelFile, const wchar_t* chargingFile);
    // The level is kept within 0 … 100.
    void SetBatteryInfo(int level, BOOL charging);
    int GetBatteryLevel() const;
    BOOL IsCharging() const;
    // How much of the level image is shown now, in pixels.
    int GetLevelBarWidth() const;
    // The text drawn over the gauge; empty when none is.
    std::wstring GetLevelText() const;

protected:
    BOOL OnControlTimer() override;

private:
    ImgResInfo* m_levelImage = nullptr;
    ImgResInfo* m_chargingImage = nullptr;
    int m_level = 100;
    BOOL m_charging = FALSE;
    int m_chargeLevel = 0;
    PaintManager* m_registeredWith = nullptr;
};

} // namespace OrvixUI
