// The main window as a whole process sees it, under Wine or Windows: start to first paint
// (warm, median of 5 after one cold start), idle processor time with the window shown and
// hidden (as in the tray), private memory after start, a full repaint per tab (median of 30) and
// a switch to each tab to the next paint (median of 20). The program runs from a copy of the
// program folder under an application name of its own: without a keyboard for the first figures,
// with the emulated keyboard plugged in for the repaints. Each paint of the window ends with a
// fixed pause of the toolkit's (kPaintPause); the repaint figures are given without it. Run in
// scripts/wine-session from build/win64/benchmarks.

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr wchar_t kName[] = L"ClaviraWindowBench";
constexpr double kPaintPauseMs = 15;
constexpr UINT kExitMessage = 1691;
constexpr LPARAM kExitRequest = 610;
// Client-area centres of the tab bar's items: the bar starts at y 60, items are 80 high and
// drawn one pixel apart.
constexpr int kTabX = 40;
POINT TabCentre(int index) { return POINT{kTabX, 100 + 81 * index}; }

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

fs::path Here() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

// A copy of the program folder under its own name; with `emulated`, the emulator in place of
// hidapi and the keyboard plugged in by cable.
fs::path PrepareFolder(bool emulated) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const fs::path folder = fs::path(temp) / "clavira-window-bench";
    std::error_code error;
    fs::remove_all(folder, error);
    fs::copy(Here() / ".." / "program", folder, fs::copy_options::recursive);
    if (emulated) {
        fs::copy_file(Here() / ".." / "emulator" / "hidapi.dll", folder / "hidapi.dll",
                      fs::copy_options::overwrite_existing);
    }
    std::ifstream in(folder / "config.xml");
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string config = text.str();
    const std::string marker = "<software name=\"";
    const size_t at = config.find(marker);
    if (at != std::string::npos) {
        const size_t end = config.find('"', at + marker.size());
        config.replace(at + marker.size(), end - at - marker.size(), "ClaviraWindowBench");
    }
    std::ofstream(folder / "config.xml") << config;
    for (const char* file : {"emulator-control", "emulator.jsonl"}) {
        std::ofstream(folder / file).close();
    }
    SetEnvironmentVariableW(L"CLAVIRA_EMULATOR_PLUGGED", L"0");
    SetEnvironmentVariableW(L"CLAVIRA_EMULATOR_CONTROL",
                            (folder / "emulator-control").wstring().c_str());
    SetEnvironmentVariableW(L"CLAVIRA_EMULATOR_LOG", (folder / "emulator.jsonl").wstring().c_str());
    SetEnvironmentVariableW(L"CLAVIRA_EMULATOR_STATE",
                            (folder / "emulator-state.json").wstring().c_str());
    return folder;
}

// A window of the process by its title; the main window by default, whose tag comes later, with
// the tray icon.
HWND FindProcessWindow(DWORD process, const wchar_t* name = kName) {
    struct Search {
        DWORD process;
        const wchar_t* name;
        HWND found;
    } search{process, name, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t title[64] = {};
            GetWindowTextW(window, title, 64);
            if (owner == search->process && std::wstring(title) == search->name) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct Started {
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
    double firstPaintMs = -1;
};

// Start to the first moment the window is visible with nothing left to paint.
Started Start(const fs::path& folder) {
    Started started;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    std::wstring command = L"\"" + (folder / "Clavira.exe").wstring() + L"\"";
    const auto t0 = Clock::now();
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.wstring().c_str(), &startup, &started.process)) {
        return started;
    }
    while (Clock::now() - t0 < 30s) {
        HWND window = FindProcessWindow(started.process.dwProcessId);
        if (window && IsWindowVisible(window) && !GetUpdateRect(window, nullptr, FALSE)) {
            started.window = window;
            started.firstPaintMs = Ms(Clock::now() - t0);
            break;
        }
        std::this_thread::sleep_for(1ms);
    }
    return started;
}

void Stop(Started& started) {
    if (started.window) {
        PostMessageW(started.window, kExitMessage, 0, kExitRequest);
    }
    if (WaitForSingleObject(started.process.hProcess, 20000) != WAIT_OBJECT_0) {
        TerminateProcess(started.process.hProcess, 1);
    }
    CloseHandle(started.process.hThread);
    CloseHandle(started.process.hProcess);
}

// Wine answers neither processor times nor memory counters for another process, so both are
// read where the system keeps them: the host's process table, reached through drive Z:. The
// program's host process is the one whose command line names its copy's Clavira.exe.
std::string ReadHostFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path HostProcess() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("Z:\\proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string command = ReadHostFile(entry.path() / "cmdline");
        if (command.find("clavira-window-bench") != std::string::npos &&
            command.find("Clavira.exe") != std::string::npos) {
            return entry.path();
        }
    }
    return {};
}

// User and system time in clock ticks (fields 14 and 15 of stat; the name in field 2 is in
// parentheses and may hold blanks).
double HostCpuSeconds(const fs::path& process) {
    const std::string stat = ReadHostFile(process / "stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; fields >> field && index <= 15; ++index) {
        if (index >= 14) {
            ticks += std::stod(field);
        }
    }
    return ticks / 100.0;
}

double HostPrivateMb(const fs::path& process) {
    std::istringstream rollup(ReadHostFile(process / "smaps_rollup"));
    std::string line;
    double kb = 0;
    while (std::getline(rollup, line)) {
        if (line.rfind("Private_", 0) == 0) {
            kb += std::stod(line.substr(line.find(':') + 1));
        }
    }
    return kb / 1024.0;
}

double CpuShare(const fs::path& process, std::chrono::seconds span) {
    const double before = HostCpuSeconds(process);
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(span);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    return 100.0 * (HostCpuSeconds(process) - before) / wall;
}

bool WaitDialogShown(DWORD process) {
    const HWND dialog = FindProcessWindow(process, L"WaitDlg");
    return dialog && IsWindowVisible(dialog);
}

// A click to its next paint. A click that opens the wait dialog returns only when the keyboard
// has answered and the dialog closed; its page is on the screen once the dialog shows over a
// window with nothing left to paint.
double Click(HWND window, DWORD process, POINT point) {
    const LPARAM at = MAKELPARAM(point.x, point.y);
    const auto t0 = Clock::now();
    SendMessageW(window, WM_MOUSEMOVE, 0, at);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    std::atomic<bool> returned = false;
    std::thread up([&] {
        SendMessageW(window, WM_LBUTTONUP, 0, at);
        returned = true;
    });
    double ms = -1;
    while (ms < 0) {
        if (returned) {
            UpdateWindow(window);
            ms = Ms(Clock::now() - t0);
        } else if (WaitDialogShown(process) && !GetUpdateRect(window, nullptr, FALSE)) {
            ms = Ms(Clock::now() - t0);
        } else {
            std::this_thread::sleep_for(100us);
        }
    }
    up.join();
    return ms - kPaintPauseMs;
}

} // namespace

int main() {
    // Without a keyboard: the emulator's own thread, which watches its control file, would
    // count as the program's.
    fs::path folder = PrepareFolder(false);

    std::vector<double> starts;
    for (int run = 0; run < 6; ++run) {
        Started started = Start(folder);
        if (run > 0 && started.firstPaintMs >= 0) {
            starts.push_back(started.firstPaintMs);
        }
        std::this_thread::sleep_for(1s);
        Stop(started);
    }
    std::printf("start to first paint (warm): median %.0f ms over %zu runs\n", Median(starts),
                starts.size());

    Started started = Start(folder);
    if (!started.window) {
        std::printf("the window did not show\n");
        return 1;
    }
    // The first refresh and the update checks settle first.
    std::this_thread::sleep_for(5s);
    const fs::path host = HostProcess();
    std::printf("private memory after start: %.1f MB (host process, private pages)\n",
                HostPrivateMb(host));
    std::printf("idle, window shown: %.2f %% of a core\n", CpuShare(host, 30s));
    ShowWindow(started.window, SW_HIDE);
    std::printf("idle, window hidden (as in the tray): %.2f %% of a core\n", CpuShare(host, 30s));
    Stop(started);

    // With the keyboard, so that the tab bar shows.
    folder = PrepareFolder(true);
    started = Start(folder);
    std::this_thread::sleep_for(5s);

    constexpr const char* kTabs[] = {"home", "keys", "macros", "lighting", "settings"};
    // From the settings tab to each other tab, timed, and back.
    for (int tab = 1; tab < 4; ++tab) {
        std::vector<double> switches;
        for (int i = 0; i < 20; ++i) {
            switches.push_back(Click(started.window, started.process.dwProcessId, TabCentre(tab)));
            Click(started.window, started.process.dwProcessId, TabCentre(4));
        }
        std::printf("switch to the %s tab to the next paint: median %.2f ms, max %.2f ms "
                    "(without the %.0f ms pause)\n",
                    kTabs[tab], Median(switches),
                    *std::max_element(switches.begin(), switches.end()), kPaintPauseMs);
    }
    // Each tab's page draws its own controls. Home comes last: it hides the tab bar.
    for (int tab : {1, 2, 3, 4, 0}) {
        Click(started.window, started.process.dwProcessId, TabCentre(tab));
        std::vector<double> repaints;
        for (int i = 0; i < 30; ++i) {
            const auto t0 = Clock::now();
            RedrawWindow(started.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            repaints.push_back(Ms(Clock::now() - t0) - kPaintPauseMs);
        }
        std::printf("full repaint, %s tab: median %.2f ms (without the %.0f ms pause)\n",
                    kTabs[tab], Median(repaints), kPaintPauseMs);
    }

    Stop(started);
    return 0;
}
