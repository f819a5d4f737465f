#pragma once

#include "app/core/DeviceCatalog.h"
#include "app/device/DeviceWorker.h"
#include "app/device/KeyboardProtocol.h"
#include "app/device/MusicLevelSlot.h"
#include "app/input/KeyMapping.h"
#include "app/input/MappingData.h"
#include "app/input/PlaybackSleeper.h"
#include "app/light/LightEngines.h"
#include "app/light/ScreenGrabber_win.h"
#include "app/light/SystemAudio.h"
#include "app/ui/KeyboardDlg.h"
#include "app/ui/ServiceUpdateWork.h"
#include "app/ui/StoreLightData.h"
#include "app/update/HttpDownloader.h"
#include "app/update/UpdateJobs.h"
#include "app/update/UpdateService.h"

#include <memory>

// The running program: the main window and everything it starts and stops (the device list,
// the keyboard protocol and its worker, the key mapping, the light engines, the update
// service). The start order and the stop order are written once, here.
class Application : public MacroPlayer, public UpdateTransfer {
public:
    static constexpr DWORD kStopWaitMs = 1000;

    Application();
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the program until its window ends; the exits end the process before this returns.
    int Run() { return m_window.Run(); }

    // Called by the window once its frame and pages exist; false when the program cannot run
    // (the key mapping has no virtual keyboard).
    bool Start();
    // Stops everything Start started, in reverse; safe to call more than once. Waits at most
    // kStopWaitMs for the worker: an exit must end even when the worker is stuck.
    void Stop();

    void EnqueueTask(int code, WaitDialog wait = WaitDialog::None) {
        m_worker.QueueTask(code, wait);
    }
    DeviceCatalog& Catalog() { return m_catalog; }
    DeviceWorker& Worker() { return m_worker; }
    KeyboardProtocol& Protocol() { return m_protocol; }
    LightEngines& Engines() { return m_lightEngines; }
    // The user left the music mode: a level waiting for the worker is not sent.
    void DropMusicLevel() { m_musicLevels.Clear(); }
    // The current profile's key assignments go to the key filter.
    void ReprogramKeyFilter();
    // The keyboard went away: the releases of the keys it held will never come.
    void ReleaseKeys();
    // The engines colour the keys of the selected layout.
    void SetUpKeyGrid();

    // MacroPlayer.
    void PlayMacro(int macroId) override;

    // UpdateTransfer, through the program's downloader.
    int FetchText(const std::wstring& url, std::wstring& text) override;
    int DownloadFile(const std::wstring& url, const std::filesystem::path& path) override;

private:
    bool StartKeyMapping();

    // First: the services below take it as their host.
    KeyboardDlg m_window;
    DeviceCatalog m_catalog;
    KeyboardProtocol m_protocol;
    HttpDownloader m_downloader;
    UpdateService m_updates;
    // Fixed before the worker starts.
    UpdateSources m_sources;
    ServiceUpdateWork m_updateWork;
    // The update checks' and downloads' own thread; ends before the service it runs.
    UpdateJobs m_updateJobs;
    StoreLightData m_lightData;

    ThreadPlaybackSleeper m_macroSleeper;
    StoreMappingData m_mappingData;
    // Created at start; outlives the worker, which plays macros through it.
    std::unique_ptr<KeyMapping> m_keyMapping;

    SystemAudioFactory m_audioSources;
    GdiScreenGrabberFactory m_screenGrabbers;
    MusicLevelSlot m_musicLevels;
    LightEngines m_lightEngines;

    bool m_stopped = false;
    // Last, so its thread has ended before anything it uses goes.
    DeviceWorker m_worker;
};
