#include "app/ui/Application.h"

#include "app/core/FilePath.h"
#include "app/core/Folders.h"
#include "app/device/DeviceManager.h"
#include "app/device/DeviceTasks.h"
#include "app/device/QuillpadSetup.h"
#include "app/store/ProfileStore.h"
#include "app/update/UpdateAddresses.h"

Application::Application()
    : m_window(*this), m_catalog(GetProgramFolder(), GetDataFolder(), m_window,
                                 DeviceManager::Instance(), ProfileStore::Instance()),
      m_protocol(DeviceManager::Instance()), m_updates(*this, m_window),
      m_updateWork(m_updates, m_sources, m_window, m_updateJobs),
      m_lightData(ProfileStore::Instance()), m_mappingData(ProfileStore::Instance()),
      m_lightEngines(LightPlatform{m_audioSources, m_screenGrabbers, SystemTimerResolution()},
                     m_window, m_musicLevels),
      m_worker(DeviceWorkerParts{DeviceManager::Instance(), m_protocol, m_lightData, m_updateWork,
                                 m_catalog.ConnectionList(), m_lightEngines, m_musicLevels,
                                 ThreadSleeper(), ThreadSleeper(), SystemTimerResolution()},
               WorkerHost{m_window, m_window, m_window, m_window, *this, m_window}) {}

Application::~Application() { Stop(); }

// The window is already showing its frame and the home page while these run; the worker's
// first tasks (the program check, then the first connection) run after the window's loop has
// begun.
bool Application::Start() {
    if (!StartKeyMapping()) {
        return false;
    }
    m_lightEngines.StartCapture();
    m_window.AddWindowIdentity();

    m_catalog.LoadDeviceList();
    m_window.ShowDescription();
    const DeviceDescription& description = m_catalog.Description();
    m_sources = {description.programVersion, description.upgradeAddress,
                 description.firmwareAddress, PathFromWide(WorkFolder(GetDataFolder()))};

    m_window.StartAnimations();
    m_worker.Start();
    EnqueueTask(kTaskProgramCheck);
    EnqueueTask(kTaskFirstConnection);
    return true;
}

// Nothing the mapping pressed may stay down after the program, and the filter watches no key
// once nobody answers it: first, so that a macro the worker plays ends now instead of holding
// up the worker's stop for as long as the macro lasts, and so that the keys are released even
// when the worker never ends. The update jobs not begun are dropped and a transfer under way is
// cancelled. The worker finishes its pass, and the window calls it makes meanwhile still run,
// so it never waits on the window's thread while that thread waits on it.
void Application::Stop() {
    if (m_stopped) {
        return;
    }
    m_stopped = true;
    if (m_keyMapping) {
        m_keyMapping->Shutdown();
    }
    m_window.BeginClosingCalls();
    m_updateJobs.Stop();
    m_downloader.Cancel();
    m_worker.RequestStop();
    const bool ended =
        UiThreadCalls::WaitRunningCalls([this] { return m_worker.HasEnded(); }, kStopWaitMs);
    // The worker took the engines' colours and levels; with it gone they can stop.
    m_lightEngines.Stop();
    // A worker still running may be inside a keyboard exchange or a store operation: the
    // keyboard and the database stay open for the process's end to close.
    if (ended) {
        DeviceManager::Instance().CloseAll();
    }
    m_window.RemoveWindowIdentity();
    if (ended) {
        ProfileStore::Instance().Close();
    }
}

bool Application::StartKeyMapping() {
    if (SetUpInputChannels() == InputChannelChoice::Unavailable) {
        return false;
    }
    GetQuillpad().Reset();
    m_keyMapping = std::make_unique<KeyMapping>(
        KeyMappingParts{GetQuillpad(), GetFilterChannel(), m_mappingData, m_macroSleeper,
                        [this](int macroId) { m_worker.QueueMacro(macroId); }});
    return true;
}

void Application::ReprogramKeyFilter() {
    m_worker.ClearMacros();
    if (m_keyMapping) {
        m_keyMapping->ReprogramKeyFilter();
    }
}

void Application::ReleaseKeys() {
    m_worker.ClearMacros();
    if (m_keyMapping) {
        m_keyMapping->ReleaseAll();
    }
}

// On the worker's thread, while Restore defaults may select the keyboard again.
void Application::SetUpKeyGrid() {
    const std::shared_ptr<const DeviceDescription> description = m_catalog.Snapshot();
    m_lightEngines.SetUpKeyGrid(
        KeyGridLayout{description->keyGrid, description->gridRows, description->gridColumns});
}

void Application::PlayMacro(int macroId) {
    if (m_keyMapping) {
        m_keyMapping->PlayMacro(macroId);
    }
}

int Application::FetchText(const std::wstring& url, std::wstring& text) {
    return m_downloader.FetchText(url, text);
}

int Application::DownloadFile(const std::wstring& url, const std::filesystem::path& path) {
    return m_downloader.DownloadFile(url, path.wstring(), m_window.GetSafeHwnd());
}
