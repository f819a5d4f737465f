#pragma once

#include <windows.h>

// The codes with which the toolkit's controls report to the window (the second value of a
// notification), named once for the window and every page.
constexpr UINT kNotifyPressed = 1;
// A button clicked, or a list's, tab bar's or combo box's selection changed.
constexpr UINT kNotifyClicked = 2;
constexpr UINT kNotifyRightClick = 5;
constexpr UINT kNotifyTextChanged = 26;
constexpr UINT kNotifyColourPicked = 27;
constexpr UINT kNotifyEditFinished = 29;
