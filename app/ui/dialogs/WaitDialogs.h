#pragma once
#include <windows.h>
class WaitDialogs { public: void Show(HWND) {} void Close() {} };
