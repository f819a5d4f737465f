#pragma once

#include <windows.h>

#include <functional>
#include <string>

class DeviceCatalog;
struct LightSettings;
class Visualizer;

// What the pages ask of the main window. Called on the user-interface thread only.
class PageHost {
public:
    virtual ~PageHost() = default;
    virtual void EnqueueTask(int code) = 0;
    // Queues the task and runs a wait dialog over the window until the worker has done it.
    virtual void EnqueueTaskWithWait(int code) = 0;
    // The program's message box over the window: style 0 one OK button, 4 OK and cancel.
    // 1 for OK, 2 for cancel or a box closed by the program.
    virtual int ShowMessage(int titleText, int messageText, int style) = 0;
    // Shows the tab bar again, with the custom-key page for the program's keyboards.
    virtual void ShowFeatureTabs() = 0;
    virtual DeviceCatalog& Catalog() = 0;
    virtual bool DeviceFound() = 0;
    virtual void ReprogramKeyFilter() = 0;
    // Every page gives its texts again, read in the current language.
    virtual void ApplyLanguageTexts() = 0;
    // The pages that show profile data read it again from the database.
    virtual void ReloadPages() = 0;
    // While a page holds the user (a recording), the tab bar takes no clicks.
    virtual void EnableTabBar(bool enable) = 0;
    // The custom-key page shows its profile's assignments again (a macro they named may be gone).
    virtual void ShowCurrentProfile() = 0;
    // Runs a dialog over the window (a file dialog, a page's own dialog), the window disabled
    // under it; the dialog's result.
    virtual int RunModal(const std::function<int()>& run) = 0;
    // The owner of the pages' dialogs and menus.
    virtual HWND WindowHandle() = 0;
    // The macro page reads its macros again (an imported profile brought new ones).
    virtual void LoadMacroPage() = 0;
    // The keyboard shows a user colour set for a moment; the worker sends it between tasks.
    virtual void PreviewLight(const LightSettings& light, int colourSet) = 0;
    // 0 over the cable, 1 and 2 over the wireless connections.
    virtual int ConnectionKind() = 0;
    // The next report-protocol light command selects the mode instead of sending its values.
    virtual void SelectLightModeNext() = 0;
    // Which per-key streams run: the music visualizer's and the screen light's.
    virtual void SetLightStreams(bool music, bool screen) = 0;
    // A music level waiting for the keyboard is dropped: the music mode is no longer shown.
    virtual void DropMusicLevel() = 0;
    virtual Visualizer& MusicVisualizer() = 0;
};
