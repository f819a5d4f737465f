#pragma once

#include "toolkit/core/MPanel.h"

namespace OrvixUI {

// A tab page: a container that draws nothing itself and takes the mouse only over one of its
// children, so that its empty parts do not block what lies beneath. While its tab control
// slides it into view, its children are drawn moved sideways by the slide offset.
class ORVIXUI_API MTabLayout : public MPanel {
public:
    MTabLayout(MObject* parent, UINT id, const RECT& rect, BOOL visible, BOOL enabled);

    const wchar_t* GetClassNameW() override;
    DWORD GetAccessibleRole() override;
    BOOL OnCheckMouseResponse(UINT flags, POINT point) override;
    void DrawSubControls(HDC dc, const RECT& clip) override;

    void SetSlideOffset(int offset);
    int GetSlideOffset() const;

private:
    int m_slideOffset = 0;
};

} // namespace OrvixUI
