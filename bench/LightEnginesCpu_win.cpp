// The light engines' own cost under Wine or Windows, from the times of the threads each one
// starts: the audio capture with the music level, the visualizer while active and while idle,
// each over a run of seconds (30 unless given as the first argument) while a tone plays; then
// the delay from a tone starting to the first music level it raises (median of 20). Run it in
// scripts/wine-session --audio, so that there is something to capture.

#include "app/device/MusicLevelSlot.h"
#include "app/device/TimerResolution.h"
#include "app/light/LightEngines.h"
#include "app/light/ScreenGrabber_win.h"
#include "app/light/SystemAudio.h"
#include "tests/light/TonePlayer_win.h"

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

class MusicHost : public LightHost {
public:
    bool LightingTabSelected() override { return true; }
    bool LightingTabShown() override { return true; }
    std::uint32_t SelectedLightFunctions() override { return kMusicLightBit; }
    MusicLevelSettings MusicSettings() override { return {}; }
};

std::set<DWORD> ProcessThreads() {
    std::set<DWORD> threads;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) {
            threads.insert(entry.th32ThreadID);
        }
    }
    CloseHandle(snapshot);
    return threads;
}

double ThreadCpuSeconds(DWORD id) {
    HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, id);
    if (!thread) {
        return 0;
    }
    FILETIME created, exited, kernel, user;
    double seconds = 0;
    if (GetThreadTimes(thread, &created, &exited, &kernel, &user)) {
        const auto ticks = [](const FILETIME& time) {
            return static_cast<double>(
                ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart);
        };
        seconds = (ticks(kernel) + ticks(user)) / 1e7;
    }
    CloseHandle(thread);
    return seconds;
}

// The threads that appeared since `before`.
std::vector<DWORD> NewThreads(const std::set<DWORD>& before) {
    std::vector<DWORD> added;
    for (DWORD id : ProcessThreads()) {
        if (!before.count(id)) {
            added.push_back(id);
        }
    }
    return added;
}

// Share of one core the threads used over `seconds` from now; each thread's own share goes
// to `each`, in the order of `threads`.
double CoreShare(const std::vector<DWORD>& threads, int seconds, std::vector<double>& each) {
    std::vector<double> start;
    for (DWORD id : threads) {
        start.push_back(ThreadCpuSeconds(id));
    }
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    each.clear();
    double total = 0;
    for (std::size_t i = 0; i < threads.size(); ++i) {
        each.push_back((ThreadCpuSeconds(threads[i]) - start[i]) / seconds * 100.0);
        total += each.back();
    }
    return total;
}

void PrintShare(const char* what, const std::vector<DWORD>& threads, int seconds) {
    std::vector<double> each;
    std::printf("%s: %.2f %% of a core (threads:", what, CoreShare(threads, seconds, each));
    for (double share : each) {
        std::printf(" %.2f", share);
    }
    std::printf(")\n");
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    TonePlayer tone;
    if (!tone.Start(0.5f)) {
        std::printf("no playback device: run in scripts/wine-session --audio\n");
        return 1;
    }
    SystemAudioFactory audio;
    GdiScreenGrabberFactory screen;
    MusicHost host;
    MusicLevelSlot levels;
    LightEngines engines(LightPlatform{audio, screen, SystemTimerResolution()}, host, levels);

    std::set<DWORD> before = ProcessThreads();
    engines.StartCapture();
    std::this_thread::sleep_for(1s);
    const std::vector<DWORD> capture = NewThreads(before);
    PrintShare("capture and music level", capture, seconds);

    // Idle first: an active visualizer opens a capture stream, whose threads belong to the
    // system's audio service and end when it goes idle again.
    before = ProcessThreads();
    engines.StartVisualizer();
    std::this_thread::sleep_for(1s);
    std::vector<DWORD> visualizer = NewThreads(before);
    PrintShare("visualizer, idle", visualizer, seconds);
    before = ProcessThreads();
    engines.MusicVisualizer().SetActive(true);
    std::this_thread::sleep_for(1s);
    const std::vector<DWORD> stream = NewThreads(before);
    visualizer.insert(visualizer.end(), stream.begin(), stream.end());
    PrintShare("visualizer, active", visualizer, seconds);
    engines.MusicVisualizer().SetActive(false);

    // A tone after silence: the time until the capture posts a level above zero.
    std::vector<double> delays;
    for (int run = 0; run < 20; ++run) {
        tone.Stop();
        std::this_thread::sleep_for(300ms);
        levels.Take();
        const Clock::time_point start = Clock::now();
        tone.Start(0.5f);
        while (Clock::now() - start < 2s) {
            const std::optional<MusicLevelSlot::Level> level = levels.Take();
            if (level && level->level > 0) {
                delays.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                break;
            }
            std::this_thread::sleep_for(1ms);
        }
    }
    std::sort(delays.begin(), delays.end());
    if (!delays.empty()) {
        std::printf("tone to music level: median %.1f ms, max %.1f ms (%zu of 20)\n",
                    delays[delays.size() / 2], delays.back(), delays.size());
    }
    engines.Stop();
    return 0;
}
