#pragma once

#include "app/core/DeviceListHost.h"
#include "app/device/WorkerHost.h"
#include "app/light/LightHost.h"
#include "app/ui/LanguageBindings.h"
#include "app/ui/TrayIcon.h"
#include "app/ui/UiThreadCalls.h"
#include "app/ui/WindowEnabling.h"
#include "app/ui/dialogs/WaitDialogs.h"
#include "app/ui/pages/CustomKeyPage.h"
#include "app/ui/pages/HomePage.h"
#include "app/ui/pages/LightingPage.h"
#include "app/ui/pages/MacroPage.h"
#include "app/ui/pages/PageHost.h"
#include "app/ui/pages/SettingsPage.h"
#include "app/update/UpdateService.h"
#include "toolkit/core/MDialog.h"

// The device list's registration step shares its name with the Windows function, which the
// window calls by its wide name.
#undef RegisterDeviceNotification

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class Application;

namespace OrvixUI {
class CArea;
class CImageButton;
class KeyboardCtrl;
class MTabCtrl;
} // namespace OrvixUI

// The program's main window: the frame (caption, close, minimise and website buttons, the
// vertical tab bar) around the five page panels, the tray icon, the close behaviour and the
// exits. What it starts and stops belongs to the Application; the window shows and asks.
//
// Threads: the device worker calls the worker-host operations on its own thread; every one that
// touches a control runs on the user-interface thread through m_calls while the worker waits,
// and none of them opens a modal loop.
class KeyboardDlg : public OrvixUI::MDialog,
                    public PageHost,
                    public ConnectionDisplay,
                    public WorkerWindowState,
                    public TaskBusyDisplay,
                    public PageReloads,
                    public KeyColourView,
                    public LightHost,
                    public UpdateHost,
                    public DeviceListHost {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    // Frame controls.
    static constexpr UINT kCloseButton = 41;
    static constexpr UINT kMinimiseButton = 42;
    static constexpr UINT kWebsiteButton = 44;
    static constexpr UINT kTabStrip = 48;
    static constexpr UINT kTabBar = 49;
    static constexpr UINT kFirstPanel = 50;
    // Tab indexes.
    static constexpr int kHomeTab = 0;
    static constexpr int kCustomKeyTab = 1;

    explicit KeyboardDlg(Application& application);
    ~KeyboardDlg() override;

    // Creates the window (its initialisation starts the program's services), centres it and
    // runs it until the program ends.
    int Run();
    // Every exit: the services stop, nothing stays pressed, the tray icon goes, the process
    // ends with `code`.
    [[noreturn]] void Exit(int code);

    // Steps of the start and stop orders that belong to the window.
    void AddWindowIdentity();
    void RemoveWindowIdentity();
    void ShowStartFailure();
    void ShowDescription();
    // The toolkit's shared animation timer, which runs while the window can be seen.
    void StartAnimations();
    void BeginClosingCalls() { m_calls.BeginClosing(); }

    // MDialog.
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void InitUI(const RECT& rect) override;
    void UISize(const RECT& rect) override;
    long OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;

    // PageHost.
    void EnqueueTask(int code) override;
    void EnqueueTaskWithWait(int code) override;
    int ShowMessage(int titleText, int messageText, int style) override;
    void ShowFeatureTabs() override;
    DeviceCatalog& Catalog() override;
    bool DeviceFound() override;
    void ReprogramKeyFilter() override;
    void ApplyLanguageTexts() override;
    void ReloadPages() override;
    void EnableTabBar(bool enable) override;
    void ShowCurrentProfile() override;
    void PreviewLight(const LightSettings& light, int colourSet) override;
    int RunModal(const std::function<int()>& run) override;
    HWND WindowHandle() override { return GetSafeHwnd(); }
    int ConnectionKind() override;
    void SelectLightModeNext() override;
    void SetLightStreams(bool music, bool screen) override;
    void DropMusicLevel() override;
    Visualizer& MusicVisualizer() override;

    // ConnectionDisplay.
    void CloseSecondaryWindows() override;
    void ResetDeviceSelector() override;
    void MarkDeviceConnected(int deviceType) override;
    void ShowConnectedState() override;
    void ShowNotConnectedState() override;

    // WorkerWindowState.
    bool IsMainWindowVisible() override;
    int CurrentTab() override { return m_tab.load(); }
    int DeviceType() override;
    std::uint32_t FeatureMask() override { return m_featureMask.load(); }
    LightPositions KeyLightPositions() override;
    // The layout's default mode until the lighting page has loaded.
    int SelectedLightMode() override;
    std::uint32_t SelectedLightFunctions() override { return m_lighting.SelectedFunctions(); }
    int SelectedColourSet() override { return m_lighting.SelectedColourSet(); }

    // TaskBusyDisplay.
    void EnableMainWindow(bool enable) override;
    void CloseWaitDialog() override;

    // PageReloads.
    void LoadMacroPage() override;
    void LoadProfileList() override;
    void LoadLightPage() override;
    void SetUpMusic() override;

    // KeyColourView.
    void ShowKeyColours(std::span<const KeyColour> keys) override;

    // LightHost.
    bool LightingTabSelected() override;
    bool LightingTabShown() override;
    MusicLevelSettings MusicSettings() override { return m_lighting.MusicSettings(); }

    // UpdateHost.
    int ReadFirmwareVersion() override;
    void MarkProgramUpdate() override;
    void MarkFirmwareUpdate() override;
    void QueueFirmwareInstall() override;
    bool StartProgram(const std::filesystem::path& program) override;
    void EndProgram() override;

    // DeviceListHost.
    void AddDevice(const std::wstring& name, int deviceType) override;
    void SetVersionLabel(const std::wstring& text) override;
    void SetCopyrightLabel(const std::wstring& text) override;
    void RegisterDeviceNotification() override;
    void ClearItem(KeyboardView view) override;
    void SetKeyboardPicture(KeyboardView view, const KeyRect& rect, const std::wstring& image,
                            int width, int height) override;
    void AddKeyItem(KeyboardView view, const std::wstring& name, const std::wstring& text,
                    int keyValue, const KeyRect& rect) override;

private:
    // Asks the window, from any thread, to run the exit sequence.
    static constexpr UINT kEndMessage = WM_APP + 0x32;

    void BuildFrame(const RECT& client);
    void BuildTabs(const RECT& client);
    bool OnProgramMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OnDeviceChange(WPARAM event, LPARAM data);
    void OnTrayMessage(LPARAM mouseMessage);
    void OnTabSelected(int index);
    void OnCloseButton();
    void OnTrayCloseBehaviour();
    void ShowCloseTooltip();
    // A hidden or minimised window animates nothing: its timer waking a hundred times a second
    // would be the idle program's largest cost.
    void RunAnimations(bool run);
    void ShowTabBar(bool show);
    void SelectTab(int index);
    // The current page is left and the page at `index` entered.
    void ChangePage(int index);
    Page* PageFor(UINT controlId);
    Page* PageAtTab(int index);
    // The pages of the tabs the user cannot see yet.
    void BuildHiddenPages();
    OrvixUI::KeyboardCtrl* ViewFor(KeyboardView view);

    Application& m_app;
    UiThreadCalls m_calls;
    WindowEnabling m_enabling;
    TrayIcon m_tray;
    // Sent to every top-level window when Explorer's taskbar is created.
    UINT m_taskbarCreated = 0;
    HDEVNOTIFY m_notification = nullptr;
    bool m_animationsStarted = false;
    UINT m_animationTimer = 0;
    LanguageBindings m_texts;

    OrvixUI::CImageButton* m_closeButton = nullptr;
    OrvixUI::CArea* m_tabStrip = nullptr;
    OrvixUI::MTabCtrl* m_tabBar = nullptr;

    HomePage m_home;
    CustomKeyPage m_customKeys;
    MacroPage m_macros;
    LightingPage m_lighting;
    SettingsPage m_settings;
    std::vector<Page*> m_pages;
    // Each tab's layout, in tab order, which its page builds its controls into.
    std::vector<OrvixUI::MPanel*> m_tabLayouts;

    std::atomic<int> m_tab{kHomeTab};
    std::atomic<std::uint32_t> m_featureMask{0x7F};
    WaitDialogs m_waitDialogs;
};
