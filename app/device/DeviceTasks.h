#pragma once

// The codes the device worker's task queue carries. The user interface, the hot-plug path and
// the update checks queue them; the numbers are the ones other parts of the program (and the
// messages they exchange) already use, so they are fixed here once. Codes not listed are
// taken off the queue without any work.
constexpr int kTaskFirstConnection = 1;
constexpr int kTaskArrival = 2;
constexpr int kTaskRemoval = 3;
constexpr int kTaskApplyProfile = 5;
constexpr int kTaskLightSettings = 7;
constexpr int kTaskUserColours = 8;
constexpr int kTaskFactoryReset = 10;
constexpr int kTaskProgramCheck = 12;
constexpr int kTaskFirmwareCheck = 13;
constexpr int kTaskProgramInstall = 14;
constexpr int kTaskFirmwareInstall = 15;
