#pragma once

#include <windows.h>

// First value of the WM_CLOSE with which the program closes a close-behaviour dialog: the
// dialog's caller then does nothing, where a dialog the user closed without its button leads
// to the setting being read again.
constexpr WPARAM kClosedByProgram = 0x4C1;

// Closes the program's dialogs and menus (a waiting message box answers cancel) and hides its
// key tip and combo drop-downs: every such window of this process, none of another program's.
void CloseSecondaryWindows();
