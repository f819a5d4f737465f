#pragma once

#include <windows.h>

#include <string>

namespace OrvixUI {

// The window class of the toolkit's native edit windows: "FSEditWindow", a plain copy of the
// system edit class. Behaviour is added per window by subclassing, so it does not matter which
// control registered the class first.
inline constexpr wchar_t kEditWindowClass[] = L"FSEditWindow";

// The module the class belongs to: the toolkit's own, or the program's when linked in.
HINSTANCE EditClassInstance();
// Registers the class once; true when it is (or already was) registered.
bool RegisterEditWindowClass();
// The whole text of an edit window; empty for none.
std::wstring EditWindowText(HWND edit);

} // namespace OrvixUI
