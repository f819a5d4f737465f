/*
 * Backs the macro recorder with Win32 calls: key names from the layout, wall-clock milliseconds,
 * raw input registration and reading the key out of a raw input message.
 */
#include "app/input/RecorderSystem.h"

#include <windows.h>

std::wstring SystemKeyNames::SystemKeyName(int code) {
    // The name lookup works from the scan code, so the virtual key is mapped to one first.
    const UINT scanCode = MapVirtualKeyW(static_cast<UINT>(code), MAPVK_VK_TO_VSC);
    const LONG scanWord = static_cast<LONG>(KeyNameScanWord(code, scanCode));
    wchar_t name[64] = {};
    // GetKeyNameTextW reads the scan word from bits 16 and up of its key parameter, hence the
    // shift.
    const int length = GetKeyNameTextW(scanWord << 16, name, static_cast<int>(std::size(name)));
    // A zero or failing length gives an empty name.
    return std::wstring(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::int64_t SystemRecorderClock::NowMs() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks;
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    // For example, 25 000 ticks divide to 2 ms; the remainder is dropped.
    return static_cast<std::int64_t>(ticks.QuadPart / 10000);
}

bool RegisterRawKeyInput(void* window) {
    RAWINPUTDEVICE devices[2]{};
    devices[0].usUsagePage = 1;
    devices[0].usUsage = 2; // mouse
    // RIDEV_INPUTSINK requires hwndTarget to be set.
    devices[0].dwFlags = RIDEV_INPUTSINK;
    devices[0].hwndTarget = static_cast<HWND>(window);
    devices[1] = devices[0];
    devices[1].usUsage = 6; // keyboard
    // A failed registration is retried once, right away, with the same devices.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (RegisterRawInputDevices(devices, 2, sizeof(RAWINPUTDEVICE))) {
            return true;
        }
    }
    return false;
}

void UnregisterRawKeyInput() {
    RAWINPUTDEVICE devices[2]{};
    devices[0].usUsagePage = 1;
    devices[0].usUsage = 2;
    // RIDEV_REMOVE needs a null target window, which the zero-initialised array already gives.
    devices[0].dwFlags = RIDEV_REMOVE;
    devices[1] = devices[0];
    devices[1].usUsage = 6;
    RegisterRawInputDevices(devices, 2, sizeof(RAWINPUTDEVICE));
}

std::optional<RawKey> ReadRawKey(std::intptr_t rawInput) {
    RAWINPUT input{};
    UINT size = sizeof(input);
    const UINT read = GetRawInputData(reinterpret_cast<HRAWINPUT>(rawInput), RID_INPUT, &input,
                                      &size, sizeof(RAWINPUTHEADER));
    // GetRawInputData returns (UINT)-1 on error. A result shorter than the header leaves nothing
    // to read, and mouse input carries no key.
    if (read == static_cast<UINT>(-1) || read < sizeof(RAWINPUTHEADER) ||
        input.header.dwType != RIM_TYPEKEYBOARD) {
        return std::nullopt;
    }
    return RawKey{input.data.keyboard.Message, input.data.keyboard.VKey};
}
