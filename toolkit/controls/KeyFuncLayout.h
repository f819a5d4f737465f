#pragma once

#include "toolkit/core/OrvixApi.h"

#include <windows.h>

#include <span>

namespace OrvixUI {

// One entry of the key function picker as it is first created: a media or launch function
// (an icon, a code from 232 on) or a keyboard key (a label, its HID keyboard usage id).
struct KeyFuncEntryDef {
    const wchar_t* name; // empty for functions: their description is set later
    const wchar_t* icon; // null for keys
    int data;
    RECT rect; // relative to the picker's top-left corner
};

// Codes above this are functions, not keys; only functions show their description as a tip.
inline constexpr int kLastKeyCode = 231;

// The 18 functions in a row, then the 104 keys of a full keyboard row by row, left to right.
ORVIXUI_API std::span<const KeyFuncEntryDef> KeyFuncLayout();

} // namespace OrvixUI
