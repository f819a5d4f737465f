#pragma once

// The codes the device worker's task queue carries, named once for everything that queues
// them: the main window and its pages, the hot-plug path and the update checks. Codes not
// listed are taken off the queue without any work.
constexpr int kTaskFirstConnection = 1;
constexpr int kTaskArrival = 2;
constexpr int kTaskRemoval = 3;
// The user picked a keyboard of another device type; the worker takes it off the queue
// without work.
constexpr int kTaskOtherKeyboard = 4;
constexpr int kTaskApplyProfile = 5;
// A page may show a wait dialog for the next three; the worker closes it whether it runs the
// task or drops it.
constexpr int kTaskLightSettings = 7;
constexpr int kTaskUserColours = 8;
constexpr int kTaskFactoryReset = 10;
constexpr int kTaskProgramCheck = 12;
constexpr int kTaskFirmwareCheck = 13;
constexpr int kTaskProgramInstall = 14;
constexpr int kTaskFirmwareInstall = 15;

// Whether the page that queues a task shows a wait dialog until the task is done. Only those
// requests get a close from the worker: a close for a request that showed none would be taken
// for the next dialog's, which then never appears.
enum class WaitDialog { None, Shown };

// A light task reads the newest settings from the store when it runs, so a request made while
// one of the same code waits joins it instead of queueing the same work again.
inline bool JoinsWaitingTask(int code) {
    return code == kTaskLightSettings || code == kTaskUserColours;
}

// Tasks that change the keyboard's light: among them the newest request of each code keeps
// the order the user made them in, so the keyboard ends with the last change.
inline bool ChangesKeyboardLight(int code) {
    return code == kTaskLightSettings || code == kTaskUserColours || code == kTaskFactoryReset;
}

// The window takes no input while a task runs, except a light settings task: the page queues
// one on every move of the colour wheel and every keystroke in a colour field, and disabling
// the window would cancel the drag (it takes the mouse capture away) and drop the keys typed
// meanwhile. The task is one short command whose later changes join the next one.
inline bool DisablesWindow(int code) { return code != kTaskLightSettings; }
