/*
 * Builds and runs the program's main window, and handles the messages and requests that reach it.
 * Run creates the window, and its initialisation draws the frame and home page, builds the other
 * pages, then calls Application::Start. Window messages are routed in a fixed order: marshalled
 * worker calls first, then the program's own messages, then the toolkit. Control notifications go
 * to the frame buttons, the tab bar or the page that owns the control. Worker-host operations that
 * touch controls are wrapped in m_calls.Run. The exit paths all end in Exit, which leaves the
 * pages, stops the application and ends the process.
 */
#include "app/ui/KeyboardDlg.h"

#include "app/core/Folders.h"
#include "app/core/Settings.h"
#include "app/device/DeviceManager.h"
#include "app/device/DeviceTasks.h"
#include "app/ui/Application.h"
#include "app/ui/NotificationCodes.h"
#include "app/ui/SecondaryWindows.h"
#include "app/ui/dialogs/CUIMessageBox.h"
#include "app/ui/dialogs/CloseWindowTipDlg.h"
#include "toolkit/controls/CArea.h"
#include "toolkit/controls/CImageButton.h"
#include "toolkit/controls/KeyboardCtrl.h"
#include "toolkit/controls/MPicture.h"
#include "toolkit/controls/MTabCtrl.h"
#include "toolkit/controls/MTabLayout.h"
#include "toolkit/controls/MText.h"
#include "toolkit/controls/PictureContent.h"
#include "toolkit/core/Manager.h"

#include <dbt.h>
#include <imm.h>
#include <shellapi.h>

namespace {

using namespace OrvixUI;

// Window messages from the key hook, the toolkit's context menus and other processes.
constexpr UINT kRecordKeyMessage = 1654;
// Another process can post this to close the program; it only takes effect with kExitRequest as
// its lParam.
constexpr UINT kExitMessage = 1691;
// Any other lParam on kExitMessage is swallowed without exiting.
constexpr LPARAM kExitRequest = 610;
constexpr UINT kCustomKeyMenuMessage = 1825;
constexpr UINT kMacroMenuMessage = 1827;
constexpr UINT kLanguageMessage = 2022;

// Tray mouse messages.
constexpr LPARAM kTrayLeftDown = WM_LBUTTONDOWN;
// Both a left press and a double-click on the tray icon restore the window.
constexpr LPARAM kTrayDoubleClick = WM_LBUTTONDBLCLK;
constexpr LPARAM kTrayRightUp = WM_RBUTTONUP;

// Close behaviour ("exit_mode").
constexpr int kAskOnClose = 0;
// Values of the "exit_mode" setting; OnCloseButton and ShowCloseTooltip compare against them.
constexpr int kHideOnClose = 1;
constexpr int kExitOnClose = 2;

// Texts.
constexpr int kMinimiseText = 2;
// Text ids passed to DialogText.
constexpr int kWebsiteText = 5;
constexpr int kTrayCloseBehaviourText = 10;
constexpr int kTrayExitText = 11;
constexpr int kHideTooltip = 171;
constexpr int kExitTooltip = 172;

// The animation timer the toolkit's controls share.
constexpr UINT kAnimationPeriodMs = 10;

// Colour and size of the vertical tab items; kTabSize is used for both item width and height.
constexpr DWORD kTabTextColour = 0xFFADADAD;
constexpr int kTabSize = 80;
// Must stay equal to the lighting entry's position in kTabs, since m_tab holds tab indexes.
constexpr int kLightingTabIndex = 3;

// The HID device interface class.
constexpr GUID kHidInterfaceClass = {
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

// One tab: the tab bar's item id, its icon path, the DialogText id of its label and the control id
// of its panel.
struct TabDefinition {
    int itemId;
    const wchar_t* icon;
    int text;
    UINT panel;
};

// In index order; the macro page's panel is 53 and the lighting page's 52.
constexpr TabDefinition kTabs[] = {
    {0, L"icon\\tab_home.png", 50, 50},   {1, L"icon\\tab_customkey.png", 51, 51},
    {2, L"icon\\tab_macro.png", 52, 53},  {3, L"icon\\tab_light.png", 53, 52},
    {5, L"icon\\tab_config.png", 56, 54},
};

// The start-up failure names no language text: the language files may be what is missing.
constexpr wchar_t kDriverErrorTitle[] = L"Install Driver";
constexpr wchar_t kDriverErrorText[] = L"InstallDriver Error!";

} // namespace

// The enabling callback checks for a window handle, since it may fire before Create or after the
// window is gone.
KeyboardDlg::KeyboardDlg(Application& application)
    : m_app(application), m_enabling([this](bool enabled) {
          if (GetSafeHwnd()) {
              ::EnableWindow(GetSafeHwnd(), enabled ? TRUE : FALSE);
          }
      }),
      m_home(*this), m_customKeys(*this), m_macros(*this), m_lighting(*this),
      m_settings(*this), m_pages{&m_home, &m_customKeys, &m_macros, &m_lighting, &m_settings} {}

// The pages are members, so they are destroyed along with the window object.
KeyboardDlg::~KeyboardDlg() = default;

// Centred on the work area from the start, so the window never shows anywhere else first.
int KeyboardDlg::Run() {
    // Initialised to the window's own size, so if the work-area query fails the centring gives
    // 0,0. With a 1920×1040 work area: left = (1920 − 1280) / 2 = 320, top = (1040 − 720) / 2 =
    // 160.
    RECT work = {0, 0, kWidth, kHeight};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int left = work.left + (work.right - work.left - kWidth) / 2;
    const int top = work.top + (work.bottom - work.top - kHeight) / 2;
    if (!Create(nullptr, Manager::GetDeviceName(),
                WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                RECT{left, top, left + kWidth, top + kHeight})) {
        // Zero when the window cannot be created; otherwise the result of the modal loop.
        return 0;
    }
    return static_cast<int>(ShowModal(SW_SHOW));
}

// The frame and the home page first, painted at once, so the user sees the window while the
// other pages are built and then the program's services start (in the application's order):
// the services call into every page, so all of them exist before.
BOOL KeyboardDlg::OnInitDialog() {
    // The call queue is attached before anything else, so it is already in place when Start
    // launches the worker that calls through it.
    m_calls.Attach(GetSafeHwnd());
    MDialog::OnInitDialog();
    EnableWndDrag(TRUE);
    // Paints the frame and the home page before BuildHiddenPages builds the remaining pages.
    UpdateWindow(GetSafeHwnd());
    BuildHiddenPages();
    if (!m_app.Start()) {
        ShowStartFailure();
        // Exit never returns, so OnInitDialog does not reach its return after a failed start.
        Exit(0);
    }
    return TRUE;
}

void KeyboardDlg::ShowStartFailure() {
    // Shown through RunModal so the window is disabled while the box is open; the texts are fixed
    // strings, not DialogText ids.
    RunModal(
        [this] { return ::ShowMessage(GetSafeHwnd(), kDriverErrorTitle, kDriverErrorText, 0); });
}

void KeyboardDlg::InitUI(const RECT& client) {
    BuildFrame(client);
    BuildTabs(client);
    UISize(client);
}

// Lays out the fixed frame: a stretched background, four one-pixel border lines, the caption, the
// title, and three caption buttons.
void KeyboardDlg::BuildFrame(const RECT& client) {
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    if (auto* background = static_cast<MPicture*>(
            CreateArea(L"MPicture", 30, RECT{0, 0, w, h}, L"", TRUE, TRUE))) {
        background->SetImage(L"main_bkg.png", 1);
        background->SetShowMode(SHOW_MODE_STRETCH, 0);
    }
    // Left, right, top and bottom edges; with w = 1280 the right line spans x 1279–1280.
    const RECT borders[] = {{0, 0, 1, h}, {w - 1, 0, w, h}, {0, 0, w, 1}, {0, h - 1, w, h}};
    const UINT borderIds[] = {31, 33, 32, 34};
    for (int i = 0; i < 4; ++i) {
        if (auto* line = static_cast<CArea*>(
                CreateArea(L"CArea", borderIds[i], borders[i], L"", TRUE, TRUE))) {
            line->SetTransparent(255, 255, RGB(0x3A, 0x3F, 0x48));
        }
    }
    // The caption is 49 pixels tall and starts at y 1, inside the border lines; the tabs start
    // below it at y 50.
    if (auto* caption = static_cast<MPicture*>(
            CreateArea(L"MPicture", 36, RECT{1, 1, w - 1, 50}, L"", TRUE, TRUE))) {
        caption->SetImage(L"pic_caption.png", 1);
        caption->SetShowMode(SHOW_MODE_STRETCH, 0);
    }
    if (auto* title =
            static_cast<MText*>(CreateArea(L"MText", 38, RECT{(w - 300) / 2, 10, (w + 300) / 2, 40},
                                           L"Kestrune M614-RGB GAMING  KEYBOARD", TRUE, TRUE))) {
        title->SetTextColor(0xFFFFFFFF);
        title->SetFont(L"", 13, 1);
        title->SetAlignment(1, 4);
    }
    // Each button is 30 pixels wide and ends at `right`, so with w = 1280 close covers 1230–1260,
    // minimise 1180–1210 and website 1130–1160.
    const struct {
        UINT id;
        const wchar_t* image;
        int right;
    } buttons[] = {{kCloseButton, L"main_sysbtn_close.png", w - 20},
                   {kMinimiseButton, L"main_sysbtn_min.png", w - 70},
                   {kWebsiteButton, L"main_sysbtn_website.png", w - 120}};
    for (const auto& button : buttons) {
        auto* control = static_cast<CImageButton*>(
            CreateControl(L"CImageButton", button.id, RECT{button.right - 30, 20, button.right, 50},
                          L"", TRUE, TRUE));
        if (control) {
            control->SetImage(button.image, 4);
        }
        if (button.id == kCloseButton) {
            // Kept so ShowCloseTooltip can change its tooltip later when the close behaviour
            // changes.
            m_closeButton = control;
        }
    }
    // Runs after the loop so m_closeButton is set; the other two tooltips are bound through
    // m_texts so ApplyLanguageTexts can refresh them.
    ShowCloseTooltip();
    m_texts.Tooltip(static_cast<CImageButton*>(GetControl(kMinimiseButton)), kMinimiseText);
    m_texts.Tooltip(static_cast<CImageButton*>(GetControl(kWebsiteButton)), kWebsiteText);
}

// Creates the tab strip and the vertical tab bar, gives each kTabs entry a panel, and builds only
// the home page here.
void KeyboardDlg::BuildTabs(const RECT& client) {
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    m_tabStrip = static_cast<CArea*>(
        CreateArea(L"CArea", kTabStrip, RECT{1, 50, 76, h - 1}, L"", FALSE, TRUE));
    if (m_tabStrip) {
        m_tabStrip->SetTransparent(60, 60, RGB(0x0A, 0x0B, 0x0E));
    }
    m_tabBar = static_cast<MTabCtrl*>(
        CreateControl(L"MTabCtrl", kTabBar, RECT{1, 60, 79, h - 10}, L"", FALSE, TRUE));
    if (!m_tabBar) {
        // Without a tab bar no layouts are recorded, so neither the home page nor BuildHiddenPages
        // builds anything.
        return;
    }
    m_tabBar->SetTabType(TAB_TYPE_VERTICAL);
    m_tabBar->SetTextColor(kTabTextColour);
    m_tabBar->SetItemWidth(kTabSize, 0, FALSE);
    m_tabBar->SetItemHeight(kTabSize, 0, FALSE);
    // Layouts are pushed in kTabs order, so m_tabLayouts[i] is the panel of tab index i, matching
    // PageAtTab(i).
    for (const TabDefinition& tab : kTabs) {
        MControl* panel =
            m_tabBar->CreatePanel(L"MTabLayout", tab.panel, RECT{80, 50, w - 1, h - 1});
        m_tabBar->InsertItem(tab.itemId, DialogText(tab.text).c_str(), tab.icon, panel, 3,
                             kTabSize);
        m_tabLayouts.push_back(static_cast<MPanel*>(panel));
    }
    if (MPanel* home = m_tabLayouts[kHomeTab]) {
        m_home.Build(*home, client);
    }
    // Selecting the home item here does not go through ChangePage, which is fine because m_tab
    // starts at kHomeTab.
    m_tabBar->SetSelectItem(kHomeTab);
}

// Builds every page except the home page, which BuildTabs has already built, into its tab's layout
// at the window's client size.
void KeyboardDlg::BuildHiddenPages() {
    RECT client = {};
    ::GetClientRect(GetSafeHwnd(), &client);
    for (std::size_t index = 0; index < m_tabLayouts.size(); ++index) {
        Page* page = PageAtTab(static_cast<int>(index));
        // The index is checked against PageAtTab as well, so a layout without a page, or a page
        // without a layout, is skipped.
        if (index != kHomeTab && page && m_tabLayouts[index]) {
            page->Build(*m_tabLayouts[index], client);
        }
    }
}

// The layout is fixed in BuildFrame and BuildTabs, so a size change moves nothing.
void KeyboardDlg::UISize(const RECT&) {}

// ---------------------------------------------------------------------------------------------
// Messages

LRESULT KeyboardDlg::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Calls the worker marshalled through m_calls run first, ahead of any program or toolkit
    // handling.
    if (UiThreadCalls::Handle(message, wParam, lParam)) {
        return 1;
    }
    LRESULT result = 0;
    // `result` stays 0 unless the handler sets it, for example TRUE for WM_QUERYENDSESSION.
    if (OnProgramMessage(message, wParam, lParam, result)) {
        return result;
    }
    return MDialog::OnWindowMessage(message, wParam, lParam);
}

// The messages the window answers itself; false passes a message on to the toolkit.
bool KeyboardDlg::OnProgramMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Exit is [[noreturn]], so the cases that call it need no break or return after it.
    switch (message) {
    case WM_DEVICECHANGE:
        OnDeviceChange(wParam, lParam);
        return true;
    case WM_COMMAND:
        if (LOWORD(wParam) == TrayIcon::kExitItem) {
            Exit(0);
        }
        if (LOWORD(wParam) == TrayIcon::kCloseBehaviourItem) {
            OnTrayCloseBehaviour();
            return true;
        }
        // Other commands go on to the toolkit.
        return false;
    case TrayIcon::kCallbackMessage:
        OnTrayMessage(lParam);
        return true;
    case kExitMessage:
        if (lParam == kExitRequest) {
            Exit(0);
        }
        return true;
    case kEndMessage:
    case WM_CLOSE:
        Exit(0);
    // Every case above it either returns or calls Exit, so nothing falls into this one.
    case WM_QUERYENDSESSION:
        // The log-off may still be cancelled after this answer: nothing ends before
        // WM_ENDSESSION says it goes ahead.
        result = TRUE;
        return true;
    case WM_ENDSESSION:
        // A zero wParam means the session is not ending, so the program keeps running.
        if (wParam != FALSE) {
            Exit(0);
        }
        return true;
    case WM_SYSCOMMAND:
        // Alt+F4 and the taskbar's "Close window" close as the close button does.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            OnCloseButton();
            return true;
        }
        return false;
    case kLanguageMessage:
        ApplyLanguageTexts();
        // Returns false so the toolkit also sees the language change after the window's texts are
        // updated.
        return false;
    case WM_SHOWWINDOW:
        // Animations run only when the window becomes shown and is not minimised.
        RunAnimations(wParam != FALSE && !IsIconic());
        return false;
    case WM_SIZE:
        // A maximise leaves the animation state as it is; only minimise and restore change it.
        if (wParam == SIZE_MINIMIZED || wParam == SIZE_RESTORED) {
            RunAnimations(wParam == SIZE_RESTORED && IsWindowVisible());
        }
        return false;
    case kRecordKeyMessage:
        result = m_macros.OnRecordKey(wParam, lParam);
        return true;
    case kCustomKeyMenuMessage:
        m_customKeys.OnMenuCommand(static_cast<int>(lParam));
        return true;
    case kMacroMenuMessage:
        m_macros.OnMenuCommand(static_cast<int>(lParam));
        return true;
    case WM_INPUT:
        // The page's answer decides whether the toolkit also gets the raw input.
        return m_macros.OnRawInput(wParam, lParam);
    default:
        // Explorer started again, with a notification area that knows no icon.
        if (message == m_taskbarCreated && m_taskbarCreated != 0) {
            m_tray.AddAgain();
            return true;
        }
        return false;
    }
}

// Only device arrival and removal are passed on; the device name is filled only for interface
// broadcasts and stays empty for other device types.
void KeyboardDlg::OnDeviceChange(WPARAM event, LPARAM data) {
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
    if (!header || (event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE)) {
        return;
    }
    std::wstring name;
    if (header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE) {
        name = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(data)->dbcc_name;
    }
    // The worker decides what the change means; this runs on the user-interface thread.
    m_app.Worker().OnDeviceChange(static_cast<std::uint32_t>(event), header->dbch_devicetype, name);
}

void KeyboardDlg::OnTrayMessage(LPARAM mouseMessage) {
    switch (mouseMessage) {
    case kTrayLeftDown:
    case kTrayDoubleClick:
        // Brings a hidden or minimised window back to the front.
        SetForegroundWindow(GetSafeHwnd());
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow(GetSafeHwnd());
        BringWindowToTop(GetSafeHwnd());
        break;
    case kTrayRightUp:
        m_tray.ShowMenu(DialogText(kTrayCloseBehaviourText), DialogText(kTrayExitText));
        break;
    default:
        // The update download posts its progress with this message number too.
        break;
    }
}

// Notifications from the toolkit's controls; the frame buttons and the tab bar answer 1, and any
// other id goes to the page that owns it, or gets 0 when no page does.
long KeyboardDlg::OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) {
    switch (id) {
    case kCloseButton:
        if (code == kNotifyClicked) {
            OnCloseButton();
        }
        return 1;
    case kMinimiseButton:
        if (code == kNotifyClicked) {
            OnMinimize();
        }
        return 1;
    case kWebsiteButton:
        if (code == kNotifyClicked) {
            ShellExecuteW(GetSafeHwnd(), L"open",
                          m_app.Catalog().Description().websiteAddress.c_str(), nullptr, nullptr,
                          SW_SHOWNORMAL);
        }
        return 1;
    case kTabBar:
        if (code == kNotifyClicked) {
            // wParam carries the index of the clicked tab.
            OnTabSelected(static_cast<int>(wParam));
        }
        return 1;
    default:
        break;
    }
    if (Page* page = PageFor(id)) {
        return page->OnMessage(id, code, wParam, lParam);
    }
    return 0;
}

// In tab order: home, keys, macros, lighting, settings.
Page* KeyboardDlg::PageAtTab(int index) {
    // Any index outside the page list gives null, so callers can pass an unchecked index.
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[index] : nullptr;
}

// The first page that claims the control id wins, so two pages must not claim the same id.
Page* KeyboardDlg::PageFor(UINT controlId) {
    for (Page* page : m_pages) {
        if (page->Owns(controlId)) {
            return page;
        }
    }
    return nullptr;
}

// Clicking the item whose id is 0 (home) hides the tab bar before the page changes.
void KeyboardDlg::OnTabSelected(int index) {
    if (m_tabBar && m_tabBar->GetItemID(index) == 0) {
        // The home page's keyboard selector brings the bar back.
        ShowTabBar(false);
    }
    ChangePage(index);
}

// exchange updates the tab that CurrentTab and LightingTabSelected report on the worker's thread
// at the same moment it returns the old one. Selecting the current tab again calls no Leave or
// Enter. Going from 0 to 3 leaves the home page and enters the lighting page.
void KeyboardDlg::ChangePage(int index) {
    const int previous = m_tab.exchange(index);
    if (previous == index) {
        return;
    }
    if (Page* page = PageAtTab(previous)) {
        page->Leave();
    }
    if (Page* page = PageAtTab(index)) {
        page->Enter();
    }
}

// The strip behind the bar is shown or hidden together with it.
void KeyboardDlg::ShowTabBar(bool show) {
    if (m_tabBar) {
        m_tabBar->SetVisible(show ? TRUE : FALSE, TRUE);
    }
    if (m_tabStrip) {
        m_tabStrip->SetVisible(show ? TRUE : FALSE, TRUE);
    }
}

// A selection the tab bar makes reaches OnTabSelected through its notification.
void KeyboardDlg::SelectTab(int index) {
    // Moves the bar's highlight and then changes the page, so m_tab and the highlighted item
    // agree.
    if (m_tabBar) {
        m_tabBar->SetSelectItem(index);
    }
    ChangePage(index);
}

// ---------------------------------------------------------------------------------------------
// Close behaviour and exits

void KeyboardDlg::OnCloseButton() {
    // The setting is read again after the question, because the tip dialog may have changed it.
    if (ReadSettingInt(L"exit_mode") == kAskOnClose) {
        const int result = RunModal([this] { return RunCloseWindowTip(GetSafeHwnd()); });
        // A device refresh closed the question: the user decided nothing.
        if (result == static_cast<int>(CloseWindowTipDlg::kClosedByProgram)) {
            // Nothing is hidden or closed in this case.
            return;
        }
    }
    ShowCloseTooltip();
    if (ReadSettingInt(L"exit_mode") == kHideOnClose) {
        // Without an icon (the taskbar did not exist yet when the program started) a hidden
        // window could not be reached again.
        if (!m_tray.Added() && !m_tray.AddAgain()) {
            // Minimising keeps the window reachable from the taskbar when there is no tray icon to
            // restore it from.
            OnMinimize();
            return;
        }
        if (Page* page = PageAtTab(m_tab.load())) {
            // The current page is left before hiding, as Exit does for all pages.
            page->Leave();
        }
        ShowWindow(SW_HIDE);
        return;
    }
    // The exit path: the setting is kExitOnClose, or the question left it at a value other than
    // hide.
    Exit(0);
}

// Lets the tray menu change the close behaviour; secondary windows are closed first, then the
// tooltip is updated to the new choice.
void KeyboardDlg::OnTrayCloseBehaviour() {
    ::CloseSecondaryWindows();
    RunModal([this] { return RunCloseWindowTip(GetSafeHwnd()); });
    ShowCloseTooltip();
}

void KeyboardDlg::ShowCloseTooltip() {
    if (m_closeButton) {
        // Only kExitOnClose gets the exit tooltip; asking and hiding both show the hide tooltip.
        const int text = ReadSettingInt(L"exit_mode") == kExitOnClose ? kExitTooltip : kHideTooltip;
        m_closeButton->SetTooltip(DialogText(text).c_str());
    }
}

// Pages are left, the application stops (keys released, worker and devices closed), then the
// process ends without returning to the message loop.
void KeyboardDlg::Exit(int code) {
    for (Page* page : m_pages) {
        page->Leave();
    }
    m_app.Stop();
    ExitProcess(static_cast<UINT>(code));
}

// Before this is called, RunAnimations ignores show and size messages, so no timer runs during
// start-up.
void KeyboardDlg::StartAnimations() {
    m_animationsStarted = true;
    RunAnimations(IsWindowVisible() && !IsIconic());
}

void KeyboardDlg::RunAnimations(bool run) {
    // Returns when the timer is already in the requested state, so repeated show messages never
    // start a second timer.
    if (!m_animationsStarted || run == (m_animationTimer != 0)) {
        return;
    }
    if (run) {
        m_animationTimer = SetMTimer(kAnimationPeriodMs);
    } else {
        KillMTimer(m_animationTimer);
        m_animationTimer = 0;
    }
}

// Disables the main window through m_enabling for as long as `run` lasts, and returns what `run`
// returns.
int KeyboardDlg::RunModal(const std::function<int()>& run) {
    m_enabling.BeginModal();
    const int result = run();
    m_enabling.EndModal();
    return result;
}

void KeyboardDlg::AddWindowIdentity() {
    const wchar_t* name = Manager::GetDeviceName();
    // Stored for OnProgramMessage, which re-adds the tray icon when Explorer restarts.
    m_taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    // Marks the window with a property named after the program; RemoveWindowIdentity removes it.
    SetPropW(GetSafeHwnd(), name, reinterpret_cast<HANDLE>(1));
    m_tray.Add(GetSafeHwnd(), GetProgramFolder() + L"skins\\theme1\\Clavira.ico", name);
    SetIcon(107);
    // Key presses go to the window's own handlers, never to an input method's composition.
    if (HIMC context = ImmGetContext(GetSafeHwnd())) {
        ImmSetOpenStatus(context, FALSE);
        ImmReleaseContext(GetSafeHwnd(), context);
    }
    // Detaching the input context keeps an input method from taking key presses for the life of
    // the window.
    ImmAssociateContext(GetSafeHwnd(), nullptr);
}

void KeyboardDlg::ShowDescription() {
    m_settings.ShowDescription(m_app.Catalog().Description());
    // The mask stays at its 0x7F start value until the description has been loaded.
    m_featureMask = m_app.Catalog().Description().featureMask;
}

// Undoes AddWindowIdentity and RegisterDeviceNotification; each step is guarded, so it is harmless
// if they never ran.
void KeyboardDlg::RemoveWindowIdentity() {
    if (m_notification) {
        UnregisterDeviceNotification(m_notification);
        m_notification = nullptr;
    }
    m_tray.Remove();
    if (GetSafeHwnd()) {
        RemovePropW(GetSafeHwnd(), Manager::GetDeviceName());
    }
}

// ---------------------------------------------------------------------------------------------
// Pages' requests

void KeyboardDlg::EnqueueTask(int code) { m_app.EnqueueTask(code); }

// The task is queued before the wait dialog opens; the dialog stays up until the worker calls
// CloseWaitDialog through m_calls.
void KeyboardDlg::EnqueueTaskWithWait(int code) {
    m_app.EnqueueTask(code, WaitDialog::Shown);
    RunModal([this] {
        m_waitDialogs.Show(GetSafeHwnd());
        return 0;
    });
}

// Both texts are DialogText ids; the box's answer is returned through RunModal.
int KeyboardDlg::ShowMessage(int titleText, int messageText, int style) {
    return RunModal([&] {
        return ::ShowMessage(GetSafeHwnd(), DialogText(titleText), DialogText(messageText), style);
    });
}

void KeyboardDlg::ShowFeatureTabs() {
    ShowTabBar(true);
    // Device types up to 299 open on the custom-key tab; higher types keep the current tab.
    if (DeviceType() <= 299) {
        SelectTab(kCustomKeyTab);
    }
}

DeviceCatalog& KeyboardDlg::Catalog() { return m_app.Catalog(); }

bool KeyboardDlg::DeviceFound() { return m_app.Worker().DeviceFound(); }

void KeyboardDlg::ReprogramKeyFilter() { m_app.ReprogramKeyFilter(); }

// Updates every text on screen to the current language: bound controls, the close tooltip, the tab
// labels and each page.
void KeyboardDlg::ApplyLanguageTexts() {
    m_texts.Apply();
    ShowCloseTooltip();
    if (m_tabBar) {
        for (int index = 0; index < m_tabBar->GetItemCount(); ++index) {
            for (const TabDefinition& tab : kTabs) {
                // Labels are matched by item id, not by position, because the item ids (0, 1, 2,
                // 3, 5) are not the tab indexes.
                if (tab.itemId == m_tabBar->GetItemID(index)) {
                    m_tabBar->SetItemText(index, DialogText(tab.text).c_str());
                }
            }
        }
        // Repaints the bar once after all labels have been set.
        m_tabBar->UpdateControl(TRUE, TRUE);
    }
    for (Page* page : m_pages) {
        page->ApplyLanguageTexts();
    }
}

void KeyboardDlg::EnableTabBar(bool enable) {
    if (m_tabBar) {
        m_tabBar->SetEnabled(enable ? TRUE : FALSE);
    }
}

void KeyboardDlg::ShowCurrentProfile() { m_customKeys.ShowCurrentProfile(); }

void KeyboardDlg::PreviewLight(const LightSettings& light, int colourSet) {
    m_app.Worker().QueueLightPreview(light, colourSet);
}

int KeyboardDlg::ConnectionKind() { return m_app.Worker().ConnectionKind(); }

// Clears the protocol's pending-parameters flag.
void KeyboardDlg::SelectLightModeNext() { m_app.Protocol().SetParametersPending(false); }

void KeyboardDlg::SetLightStreams(bool music, bool screen) {
    m_app.Engines().SetLightStreams(music, screen, DeviceType());
}

void KeyboardDlg::DropMusicLevel() { m_app.DropMusicLevel(); }

Visualizer& KeyboardDlg::MusicVisualizer() { return m_app.Engines().MusicVisualizer(); }

// Each load is marshalled through m_calls, so this can be called from any thread.
void KeyboardDlg::ReloadPages() {
    LoadMacroPage();
    LoadProfileList();
    LoadLightPage();
}

// ---------------------------------------------------------------------------------------------
// The worker's calls (any thread)

void KeyboardDlg::CloseSecondaryWindows() {
    // Every call in this group that touches a control runs on the user-interface thread while the
    // calling thread waits.
    m_calls.Run([] { ::CloseSecondaryWindows(); });
}

void KeyboardDlg::ResetDeviceSelector() {
    m_calls.Run([this] { m_home.ResetDeviceSelector(); });
}

void KeyboardDlg::MarkDeviceConnected(int deviceType) {
    m_calls.Run([this, deviceType] { m_home.MarkDeviceConnected(deviceType); });
}

void KeyboardDlg::ShowConnectedState() {
    m_calls.Run([this] {
        m_home.ShowStatus(true);
        if (m_tabBar) {
            // Starts at 1 so the home item is left as it is; all other items are made visible.
            for (int index = 1; index < m_tabBar->GetItemCount(); ++index) {
                m_tabBar->SetItemVisible(index, TRUE);
            }
        }
        const int deviceType = DeviceType();
        // Types 201–299 replace the description's mask with a fixed four-feature mask.
        if (deviceType >= 201 && deviceType <= 299) {
            m_featureMask =
                kFeatureCustomKeys | kFeatureMacros | kFeatureLighting | kFeatureSettings;
        }
        ShowTabBar(true);
        SelectTab(kCustomKeyTab);
    });
}

void KeyboardDlg::ShowNotConnectedState() {
    // Keys are released on the calling thread, before waiting for the window's thread.
    m_app.ReleaseKeys();
    m_calls.Run([this] {
        m_home.ShowStatus(false);
        // Home is selected before the bar is hidden, so the current page is left correctly.
        SelectTab(kHomeTab);
        ShowTabBar(false);
    });
}

// A minimised window shows no key colours: the worker paints and sends none for it.
bool KeyboardDlg::IsMainWindowVisible() { return IsWindowVisible() != FALSE && !IsIconic(); }

// The worker reads the description while Restore defaults may select the keyboard again.
int KeyboardDlg::DeviceType() { return m_app.Catalog().Snapshot()->currentDeviceType; }

LightPositions KeyboardDlg::KeyLightPositions() {
    return m_app.Catalog().Snapshot()->lightPositions;
}

// A negative mode means the lighting page has nothing selected yet.
int KeyboardDlg::SelectedLightMode() {
    const int mode = m_lighting.SelectedMode();
    return mode >= 0 ? mode : m_app.Catalog().Snapshot()->defaultLightMode;
}

void KeyboardDlg::EnableMainWindow(bool enable) {
    // The worker's enable maps to its busy flag inverted: enable false marks the worker busy.
    m_calls.Run([this, enable] { m_enabling.SetWorkerBusy(!enable); });
}

void KeyboardDlg::CloseWaitDialog() {
    m_calls.Run([this] { m_waitDialogs.Close(); });
}

void KeyboardDlg::LoadMacroPage() {
    m_calls.Run([this] { m_macros.LoadMacroPage(); });
}

void KeyboardDlg::LoadProfileList() {
    m_calls.Run([this] { m_customKeys.LoadProfileList(); });
}

void KeyboardDlg::LoadLightPage() {
    m_calls.Run([this] { m_lighting.LoadLightPage(); });
}

// Runs on the calling thread, not through m_calls, because it sets up engine state and touches no
// control.
void KeyboardDlg::SetUpMusic() { m_app.SetUpKeyGrid(); }

void KeyboardDlg::ShowKeyColours(std::span<const KeyColour> keys) {
    // Called directly, without m_calls.
    m_lighting.ShowKeyColours(keys);
}

bool KeyboardDlg::LightingTabSelected() { return m_tab.load() == kLightingTabIndex; }

// A minimised window shows nothing either, so the screen light need not read the screen.
bool KeyboardDlg::LightingTabShown() {
    // Requires the lighting tab to be selected and the window visible and not minimised.
    return LightingTabSelected() && IsWindowVisible() && !IsIconic();
}

int KeyboardDlg::ReadFirmwareVersion() {
    // Any failure reports -1, whatever the read left in `version`; the value is also shown on the
    // home page.
    int version = -1;
    if (!DeviceManager::Instance().ReadFirmwareVersion(version)) {
        version = -1;
    }
    m_calls.Run([this, version] { m_home.ShowFirmwareVersion(version); });
    return version;
}

void KeyboardDlg::MarkProgramUpdate() {
    m_calls.Run([this] { m_settings.MarkProgramUpdate(); });
}

void KeyboardDlg::MarkFirmwareUpdate() {
    m_calls.Run([this] { m_settings.MarkFirmwareUpdate(); });
}

void KeyboardDlg::QueueFirmwareInstall() { EnqueueTask(kTaskFirmwareInstall); }

// The shell wants the thread that initialised COM, which is this window's.
bool KeyboardDlg::StartProgram(const std::filesystem::path& program) {
    bool started = false;
    m_calls.Run([&] {
        const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
            GetSafeHwnd(), L"open", program.wstring().c_str(), nullptr, nullptr, SW_SHOW));
        // ShellExecuteW signals success with a value greater than 32. `started` is captured by
        // reference, which works because Run waits for the call to finish.
        started = result > 32;
    });
    return started;
}

// Called on the update thread once an installer runs: the worker takes no further task and
// the window runs the exit sequence.
void KeyboardDlg::EndProgram() {
    // The worker is stopped first so it takes no new task; the posted kEndMessage then makes the
    // window's thread call Exit.
    m_app.Worker().RequestStop();
    PostMessageW(kEndMessage, 0, 0);
}

// ---------------------------------------------------------------------------------------------
// The device list (user-interface thread)

void KeyboardDlg::AddDevice(const std::wstring& name, int deviceType) {
    m_home.AddDevice(name, deviceType);
}

void KeyboardDlg::SetVersionLabel(const std::wstring& text) { m_home.SetVersionLabel(text); }

void KeyboardDlg::SetCopyrightLabel(const std::wstring& text) { m_home.SetNoticeLabel(text); }

// Registers once for HID interface arrivals and removals; the handle is released in
// RemoveWindowIdentity.
void KeyboardDlg::RegisterDeviceNotification() {
    if (m_notification) {
        return;
    }
    DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = kHidInterfaceClass;
    m_notification =
        ::RegisterDeviceNotificationW(GetSafeHwnd(), &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
}

// Only the custom-key and lighting pages have a keyboard view; Settings gives null, and the
// callers below then do nothing.
KeyboardCtrl* KeyboardDlg::ViewFor(KeyboardView view) {
    switch (view) {
    case KeyboardView::CustomKeys:
        return m_customKeys.KeyboardView();
    case KeyboardView::Lighting:
        return m_lighting.KeyboardView();
    case KeyboardView::Settings:
        break;
    }
    return nullptr;
}

void KeyboardDlg::ClearItem(KeyboardView view) {
    if (KeyboardCtrl* keyboard = ViewFor(view)) {
        keyboard->ClearItem();
    }
}

void KeyboardDlg::SetKeyboardPicture(KeyboardView view, const KeyRect& rect,
                                     const std::wstring& image, int width, int height) {
    KeyboardCtrl* keyboard = ViewFor(view);
    if (!keyboard) {
        return;
    }
    RECT place{rect.left, rect.top, rect.right, rect.bottom};
    // The custom-key page moves the picture's rectangle to fit its own layout before it is
    // applied.
    if (view == KeyboardView::CustomKeys) {
        place = m_customKeys.KeyboardPlace(place);
    }
    keyboard->SetRect(place);
    keyboard->SetKeyboardImage(image.c_str());
    keyboard->SetWidthAndHeight(width, height);
}

void KeyboardDlg::AddKeyItem(KeyboardView view, const std::wstring& name, const std::wstring& text,
                             int keyValue, const KeyRect& rect) {
    if (KeyboardCtrl* keyboard = ViewFor(view)) {
        // The key value is passed to the control as unsigned.
        keyboard->AddKeyItem(name.c_str(), text.c_str(), static_cast<UINT>(keyValue),
                             RECT{rect.left, rect.top, rect.right, rect.bottom}, L"");
    }
}
