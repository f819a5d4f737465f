#pragma once

#include "toolkit/core/GdiPlus.h"
#include "toolkit/core/OrvixApi.h"

#include <memory>
#include <string>

namespace OrvixUI {

// One key of the keyboard view. The main program reads these as copies (see
// KeyboardCtrl::GetKeyItems), so a copy must stay whole after the view drops its keys: the icon
// is shared for that reason.
struct ORVIXUI_API KEY_INFO {
    int index = 0;
    // The application's identifier of the key; by-key operations take the first match.
    UINT keyValue = 0;
    // Drawn on the key in the label mode.
    std::wstring name;
    // Second label, the key tip's title.
    std::wstring text;
    std::wstring tipTitle;
    std::wstring tipText;
    // In the coordinates of the keyboard picture.
    RECT rect = {};
    int checked = 0;
    // 0x00BBGGRR.
    COLORREF color = 0x0000E1FF;
    std::shared_ptr<Gdiplus::Image> icon;
    int iconWidth = 0;
    int iconHeight = 0;
};

} // namespace OrvixUI
