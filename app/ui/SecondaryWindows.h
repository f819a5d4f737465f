#pragma once

#include <windows.h>

// Closes the program's dialogs and menus (a waiting message box answers cancel, a
// close-behaviour dialog CloseWindowTipDlg::kClosedByProgram) and hides its key tip and combo
// drop-downs: every such window of this process, none of another program's.
void CloseSecondaryWindows();
