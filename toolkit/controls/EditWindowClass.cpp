/*
 * Helpers shared by the toolkit's native edits. They pick the module that owns the window class,
 * register a copy of the system Edit class under kEditWindowClass, and read an edit's full text.
 */
#include "toolkit/controls/EditWindowClass.h"

#include "toolkit/core/Manager.h"

namespace OrvixUI {

HINSTANCE EditClassInstance() {
    HMODULE module = Manager::GetModule();
    // Falls back to the executable's module when Manager reports none.
    return module ? module : GetModuleHandleW(nullptr);
}

bool RegisterEditWindowClass() {
    WNDCLASSEXW info = {};
    info.cbSize = sizeof info;
    if (GetClassInfoExW(EditClassInstance(), kEditWindowClass, &info)) {
        return true;
    }
    // Copies the system Edit class description, including its window procedure, so the new class
    // behaves as a plain edit.
    if (!GetClassInfoExW(nullptr, L"Edit", &info)) {
        return false;
    }
    info.cbSize = sizeof info;
    info.hInstance = EditClassInstance();
    info.lpszClassName = kEditWindowClass;
    // A registration by someone else between the check and here still counts as success.
    return RegisterClassExW(&info) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

std::wstring EditWindowText(HWND edit) {
    if (!edit) {
        return {};
    }
    // One extra character for the terminator GetWindowTextW writes. The string is then cut to the
    // count it returns.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace OrvixUI
