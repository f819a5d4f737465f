#pragma once

#include "app/device/DriverInstaller.h"

#include <string>

// devcon.exe, the file checks and the system's architecture on Windows.
class WindowsDriverTool : public IDriverTool {
public:
    bool IsFile(const std::wstring& path) override;
    bool Run(const std::wstring& application, const std::wstring& commandLine) override;
    unsigned SystemArchitecture() override;
};
