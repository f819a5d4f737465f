#pragma once
#include <windows.h>
#include <string>
inline int ShowMessage(HWND, const std::wstring&, const std::wstring&, int) { return 1; }
