#pragma once

#include "toolkit/controls/MButton.h"

namespace OrvixUI {

// An icon button that shows how far a download has come: the part done is tinted across the
// button from the left, and the title gives the percentage while it runs.
class ORVIXUI_API DownloadButton : public MButton {
public:
    static constexpr DWORD kDoneColor = 0x6000B4FF;

    DownloadButton(MObject* parent, UINT id, const RECT& rect, const wchar_t* title, BOOL visible,
                   BOOL enabled);

    const wchar_t* GetClassNameW() override;
    std::wstring GetAccessibleValue() override;

    // Kept within 0 … 100; 0 shows the plain button.
    void SetDownloadProcess(int percent);
    int GetDownloadProcess() const;

protected:
    void DrawStateSlice(HDC dc, const RECT& slice, int state) override;
    std::wstring ShownTitle() const override;

private:
    int m_percent = 0;
};

} // namespace OrvixUI
