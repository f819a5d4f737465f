#pragma once

#include "toolkit/core/MDialog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

namespace dialog_test {

// Sent by the watchdog as WM_CLOSE's first value: a dialog the test failed to end comes back
// with this result instead of hanging the run.
constexpr WPARAM kWatchdogClose = 0x7A7A;

// Runs `step` once a visible window titled `title` exists, from inside whatever modal loop
// then serves the thread. One step waits at a time; a step may queue the next.
void WhenShown(const std::wstring& title, std::function<void(HWND)> step);
// Whether a step is still waiting for its window.
bool StepPending();

// Closes every window titled `title` with kWatchdogClose after a long grace time, so a broken
// dialog fails its test instead of hanging it. Stopped by StopWatchdog.
void StartWatchdog(const std::wstring& title);
void StopWatchdog();

// A visible 600 x 400 owner window for the dialogs, and settings under an application name of
// the test's own, so tests never meet in the registry.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND m_owner = nullptr;
    std::wstring m_name;
};

// The window's rectangle centre.
POINT CentreOf(HWND hwnd);

// Expects the dialog owned by `owner`, with a client area of width x height, centred on it.
void ExpectPlacedOver(HWND dialog, HWND owner, int width, int height);

// The visible top-level window of this process titled `title`; null when there is none. Other
// programs on the same display may show windows of the same title.
HWND FindShown(const std::wstring& title);

// The toolkit dialog behind a window.
OrvixUI::MDialog* DialogOf(HWND hwnd);
// Moves the pointer onto the control's centre and presses and releases the left button there.
void Click(HWND hwnd, UINT controlId);
// Dispatches every queued message of this thread.
void Pump();

} // namespace dialog_test
