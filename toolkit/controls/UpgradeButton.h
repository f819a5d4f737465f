#pragma once

#include "toolkit/controls/MButton.h"

namespace OrvixUI {

// A button that signals an available update with a red badge at its top-right corner while
// its upgrade status is not 0.
class ORVIXUI_API UpgradeButton : public MButton {
public:
    static constexpr int kBadgeSize = 16;
    static constexpr DWORD kBadgeColor = 0xFFFF0000;

    UpgradeButton(MObject* parent, UINT id, const RECT& rect, const wchar_t* title, BOOL visible,
                  BOOL enabled);

    const wchar_t* GetClassNameW() override;
    // The badge is all a sighted user sees of the update: the value says it in words.
    std::wstring GetAccessibleValue() override;

    void SetUpgradeStatus(int status);
    int GetUpgradeStatus() const;
    // Where the badge sits in the window, whether or not it is shown.
    RECT GetBadgeRect() const;

protected:
    void DrawStateSlice(HDC dc, const RECT& slice, int state) override;

private:
    int m_upgradeStatus = 0;
};

} // namespace OrvixUI
