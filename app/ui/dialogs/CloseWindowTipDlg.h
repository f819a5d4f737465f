#pragma once
#include <windows.h>
inline int RunCloseWindowTip(HWND) { return 1; }
