/*
 * Fakes for the parts of the program that DeviceWorker talks to: the main window, the light
 * engine, the update steps and the timer resolution. A test steers them through public fields and
 * checks afterwards what the worker did. Each recording fake appends a short text per call to a
 * list guarded by its own mutex, so the worker's thread can add to the list while the test thread
 * reads it. FakeWorkerHost serves all six window interfaces at once, so calls made through
 * different interfaces land in one list in the order they happened. ShippedConnections builds the
 * three-mode device list that the fixtures hand to the worker.
 */
#pragma once

#include "app/core/DeviceEntry.h"
#include "app/device/DeviceWorker.h"
#include "app/device/KeyFrameSource.h"
#include "app/device/TimerResolution.h"
#include "app/device/UpdateWork.h"
#include "app/device/WorkerHost.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

// The main window as the worker sees it: answers from plain fields, and every call it
// receives written down in order ("enable 0", "close wait", "play 7", ...).
class FakeWorkerHost : public WorkerWindowState,
                       public TaskBusyDisplay,
                       public PageReloads,
                       public KeyColourView,
                       public MacroPlayer,
                       public ConnectionDisplay {
public:
    // The answers are atomics so the test can change them while a worker thread reads them through
    // the overrides below.
    std::atomic<bool> visible{true};
    std::atomic<int> tab{1};
    std::atomic<int> deviceType{201};
    std::atomic<std::uint32_t> featureMask{0x47};
    std::atomic<int> lightMode{1};
    std::atomic<std::uint32_t> lightFunctions{0};
    std::atomic<int> colourSet{0};
    LightPositions positions{{41, 0}, {42, 1}};
    // Runs inside ResetDeviceSelector, i.e. in the middle of a refresh.
    std::function<void()> duringRefresh;
    // Runs inside CloseWaitDialog, i.e. at the end of a task that is still under way.
    std::function<void()> duringClose;

    // The same object fills all six WorkerHost slots, which is why one call list can show the
    // order of calls across every interface.
    WorkerHost Hosts() { return {*this, *this, *this, *this, *this, *this}; }

    // Returns a copy taken under the lock, so the caller can inspect it while new calls keep being
    // noted.
    std::vector<std::string> Calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    // Counts exact matches on a snapshot, so "play 7" is not counted when looking for "play 70".
    int Count(const std::string& call) const {
        const std::vector<std::string> calls = Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    void ClearCalls() {
        std::lock_guard lock(m_mutex);
        m_calls.clear();
    }

    bool IsMainWindowVisible() override { return visible; }
    int CurrentTab() override { return tab; }
    int DeviceType() override { return deviceType; }
    std::uint32_t FeatureMask() override { return featureMask; }
    LightPositions KeyLightPositions() override { return positions; }
    int SelectedLightMode() override { return lightMode; }
    std::uint32_t SelectedLightFunctions() override { return lightFunctions; }
    int SelectedColourSet() override { return colourSet; }

    void EnableMainWindow(bool enable) override { Note(enable ? "enable 1" : "enable 0"); }
    // The call is noted before the hook runs, so anything the hook causes is recorded after "close
    // wait".
    void CloseWaitDialog() override {
        Note("close wait");
        if (duringClose) {
            duringClose();
        }
    }
    void LoadMacroPage() override { Note("macro page"); }
    void LoadProfileList() override { Note("key page"); }
    void ReprogramKeyFilter() override { Note("key filter"); }
    void LoadLightPage() override { Note("light page"); }
    void SetUpMusic() override { Note("music set-up"); }
    void ShowKeyColours(std::span<const KeyColour> keys) override {
        Note("show " + std::to_string(keys.size()) + " keys");
    }
    void PlayMacro(int macroId) override { Note("play " + std::to_string(macroId)); }

    void CloseSecondaryWindows() override { Note("close secondary"); }
    // As with CloseWaitDialog, "reset selector" is recorded first and then the hook runs in the
    // middle of the worker's refresh.
    void ResetDeviceSelector() override {
        Note("reset selector");
        if (duringRefresh) {
            duringRefresh();
        }
    }
    void MarkDeviceConnected(int type) override { Note("mark " + std::to_string(type)); }
    void ShowConnectedState() override { Note("connected"); }
    void ShowNotConnectedState() override { Note("not connected"); }

private:
    // Every recorded call funnels through here under the mutex, which keeps the list whole when
    // notes arrive from two threads.
    void Note(std::string call) {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
    }

    // Mutable so that the const readers Calls and Count can still take the lock.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// The light engines as the worker sees them: fixed colours for whichever light is asked for,
// and every request written down ("colours 512", "visualizer").
class FakeKeyFrameSource : public KeyFrameSource {
public:
    std::atomic<bool> result{true};
    std::vector<KeyColour> keys{{41, 0x0000FF}, {42, 0x00FF00}};

    // Records the function bits in decimal, so 512 becomes "colours 512". It always fills out with
    // keys, even when result is set to false, so a test can check that the worker ignores colours
    // from a failed call.
    bool KeyColours(std::uint32_t functions, std::vector<KeyColour>& out) override {
        Note("colours " + std::to_string(functions));
        out = keys;
        return result;
    }
    void StartVisualizer() override { Note("visualizer"); }

    // Counts exact matches under the lock; this fake exposes no full call list.
    int Count(const std::string& call) const {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), call));
    }

private:
    void Note(std::string call) {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// The update steps as the worker sees them: each one written down in the order it ran
// ("check program", "install firmware", ...).
class FakeUpdateWork : public UpdateWork {
public:
    // Each step only notes its name, so a test checks the order of the update steps through Calls.
    void CheckProgram() override { Note("check program"); }
    void InstallProgram() override { Note("install program"); }
    void CheckFirmware() override { Note("check firmware"); }
    void InstallFirmware() override { Note("install firmware"); }

    std::vector<std::string> Calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

private:
    void Note(std::string call) {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// Counts raises and restores without recording their order, so a test can check that the two are
// paired.
class CountingResolution : public TimerResolution {
public:
    void Raise() override { ++raised; }
    void Restore() override { ++restored; }
    std::atomic<int> raised{0};
    std::atomic<int> restored{0};
};

// The keyboard's three connection modes as the shipped device list describes them.
inline std::vector<DeviceEntry> ShippedConnections(int deviceType = 201) {
    // Entry index equals connectionMode, so a mode can index the list directly. Product ids come
    // out as 0x4614, 0x4615 and 0x4616; the third fragment is written in a different form from the
    // first two. Name and description are left at their defaults.
    std::vector<DeviceEntry> list(3);
    const wchar_t* fragments[] = {L"VID_35F1&PID_4614", L"VID_35F1&PID_4615",
                                  L"VID&000235F1_PID&4616"};
    for (int mode = 0; mode < 3; ++mode) {
        list[mode].deviceType = deviceType;
        list[mode].connectionMode = mode;
        list[mode].vendorId = 0x35F1;
        list[mode].productId = 0x4614 + mode;
        list[mode].interfaceFragment = fragments[mode];
    }
    return list;
}
