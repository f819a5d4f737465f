/*
 * Provides the installer's system access on Windows: file checks by attributes, starting a program
 * and waiting for it to end, and the processor architecture of Windows itself.
 */
#include "app/device/DriverInstaller.h"
#include "app/device/DriverInstallerSystem.h"

#include <windows.h>

#include <vector>

bool WindowsDriverTool::IsFile(const std::wstring& path) {
    // INVALID_FILE_ATTRIBUTES covers both a missing path and one that cannot be queried, so
    // neither counts as a file.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool WindowsDriverTool::Run(const std::wstring& application, const std::wstring& commandLine) {
    // CreateProcessW may write into its command-line buffer, so the const string is copied into a
    // writable buffer that ends in a null.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return false;
    }
    // Waits however long the child runs; the result tells only whether it started, never its exit
    // code.
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// DriverFolder compares against these constants, so they must equal the codes GetNativeSystemInfo
// reports.
static_assert(kArchitectureX86 == PROCESSOR_ARCHITECTURE_INTEL);
static_assert(kArchitectureAmd64 == PROCESSOR_ARCHITECTURE_AMD64);
static_assert(kArchitectureArm64 == PROCESSOR_ARCHITECTURE_ARM64);

// GetSystemInfo would answer for the program's own build under WOW64; the native call answers
// for Windows.
unsigned WindowsDriverTool::SystemArchitecture() {
    SYSTEM_INFO info{};
    GetNativeSystemInfo(&info);
    return info.wProcessorArchitecture;
}
