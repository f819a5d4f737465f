/*
 * Builds the settings column and answers its clicks. Language and autorun change both the running
 * program and the stored settings. Restore defaults resets the settings, the profile database and
 * the keyboard, in that order. The update buttons queue install tasks on the worker.
 * MarkProgramUpdate and MarkFirmwareUpdate set a status on their button that the click handlers
 * read back, and ShowDescription decides whether the firmware button is shown at all.
 */
#include "app/ui/pages/SettingsPage.h"

#include "app/core/DeviceCatalog.h"
#include "app/core/Folders.h"
#include "app/core/Language.h"
#include "app/core/Settings.h"
#include "app/device/DeviceTasks.h"
#include "app/store/ProfileStore.h"
#include "app/ui/NotificationCodes.h"
#include "app/ui/pages/PageHost.h"
#include "toolkit/controls/CArea.h"
#include "toolkit/controls/CCheckButton.h"
#include "toolkit/controls/MComboBox.h"
#include "toolkit/controls/MText.h"
#include "toolkit/controls/UpgradeButton.h"
#include "toolkit/core/MPanel.h"

namespace {

using namespace OrvixUI;

constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr int kOneButton = 0;
constexpr int kTwoButtons = 4;
constexpr int kCancel = 2;

// Texts.
constexpr int kLanguageText = 150;
constexpr int kAutorunText = 151;
constexpr int kRestoreText = 153;
constexpr int kProgramUpdateText = 156;
constexpr int kFirmwareUpdateText = 157;
constexpr int kRestoreQuestion = 167;
constexpr int kRestoreTitle = 168;
constexpr int kNoNewerProgram = 175;
constexpr int kNewerFirmware = 176;
constexpr int kNoNewerFirmware = 177;
constexpr int kDatabaseInUse = 178;

// The control comes back through static_cast, so T must match the class named by className. A null
// result is returned for the caller to test.
template <typename T>
T* Create(MPanel& panel, const wchar_t* className, UINT id, const RECT& rect) {
    auto* control = static_cast<T*>(panel.CreateControl(className, id, rect, L"", TRUE, TRUE));
    if (control) {
        control->SetTextColor(kWhite);
    }
    return control;
}

} // namespace

void SettingsPage::Build(MPanel& panel, const RECT& client) {
    if (auto* column = static_cast<CArea*>(panel.CreateArea(
            L"CArea", kColumn, RECT{80, 50, 320, client.bottom - 1}, L"", TRUE, TRUE))) {
        column->SetTransparent(70, 70, 0x555028);
    }
    auto* label = static_cast<MText*>(
        panel.CreateArea(L"MText", kLanguageLabel, RECT{105, 120, 260, 150}, L"", TRUE, TRUE));
    if (label) {
        label->SetTextColor(kWhite);
    }
    m_texts.Title(label, kLanguageText);

    m_language = Create<MComboBox>(panel, L"MComboBox", kLanguage, RECT{100, 150, 300, 188});
    if (m_language) {
        m_language->SetImage(L"img_combobox.png", 4);
        m_language->AddItem(L"English", kEnglish);
        m_language->SelectData(GetLanguageId());
    }
    m_autorun = Create<CCheckButton>(panel, L"CCheckButton", kAutorun, RECT{100, 200, 300, 238});
    if (m_autorun) {
        m_autorun->SetImage(L"btn_checkbox.png", 8);
        // The box shows the autorun state stored when the page is built.
        m_autorun->SetCheck(IsAutorunSet() ? TRUE : FALSE);
    }
    m_texts.Title(m_autorun, kAutorunText);

    auto* restore =
        Create<MControlFont>(panel, L"MButton", kRestoreDefaults, RECT{100, 360, 300, 398});
    if (restore) {
        restore->SetImage(L"btn_apply.png", 4);
    }
    m_texts.Title(restore, kRestoreText);

    m_programUpdate =
        Create<UpgradeButton>(panel, L"UpgradeButton", kProgramUpdate, RECT{100, 415, 300, 453});
    if (m_programUpdate) {
        m_programUpdate->SetImage(L"btn_apply.png", 4);
    }
    m_texts.Title(m_programUpdate, kProgramUpdateText);

    m_firmwareUpdate =
        Create<UpgradeButton>(panel, L"UpgradeButton", kFirmwareUpdate, RECT{100, 470, 300, 508});
    if (m_firmwareUpdate) {
        m_firmwareUpdate->SetImage(L"btn_apply.png", 4);
        // Hidden until ShowDescription finds a firmware package in the keyboard's layout.
        m_firmwareUpdate->SetVisible(FALSE);
    }
    m_texts.Title(m_firmwareUpdate, kFirmwareUpdateText);
}

// Only a layout that names its firmware package has firmware to update.
void SettingsPage::ShowDescription(const DeviceDescription& description) {
    // Both the version and the file must be non-empty; otherwise the button stays hidden, as Build
    // left it.
    if (m_firmwareUpdate) {
        m_firmwareUpdate->SetVisible(
            !description.firmwareVersion.empty() && !description.firmwareFile.empty() ? TRUE
                                                                                      : FALSE,
            TRUE);
    }
}

long SettingsPage::OnMessage(UINT controlId, UINT code, WPARAM, LPARAM) {
    // Every control here acts on the click notification only. 1 tells the window the id was
    // handled; any other id or code gives 0.
    if (code != kNotifyClicked) {
        return 0;
    }
    switch (controlId) {
    case kLanguage:
        OnLanguageChosen();
        return 1;
    case kAutorun:
        // Without a check box the setting is turned off.
        SetAutorun(m_autorun && m_autorun->GetCheck());
        return 1;
    case kRestoreDefaults:
        OnRestoreDefaults();
        return 1;
    case kProgramUpdate:
        OnProgramUpdate();
        return 1;
    case kFirmwareUpdate:
        OnFirmwareUpdate();
        return 1;
    default:
        return 0;
    }
}

void SettingsPage::MarkProgramUpdate() {
    if (m_programUpdate) {
        // Status 1 is what OnProgramUpdate reads back through GetUpgradeStatus to decide between
        // installing and the no-newer message.
        m_programUpdate->SetUpgradeStatus(1);
        m_programUpdate->UpdateControl(TRUE, TRUE);
    }
}

void SettingsPage::MarkFirmwareUpdate() {
    if (m_firmwareUpdate) {
        m_firmwareUpdate->SetUpgradeStatus(1);
        m_firmwareUpdate->UpdateControl(TRUE, TRUE);
    }
}

void SettingsPage::OnLanguageChosen() {
    if (!m_language) {
        return;
    }
    // The item data is the language id given to AddItem. It is set for the running program first,
    // then stored, then every page reads its texts again in it.
    const int language = static_cast<int>(m_language->GetCurData());
    SetLanguageId(language);
    WriteLanguageId(language);
    m_host.ApplyLanguageTexts();
}

// Settings, profiles and the keyboard itself go back to how they came. The database is
// replaced by a new empty one, so the pages are read again at once: the keyboard's own reset
// is a device task, which the worker drops when no keyboard is there.
void SettingsPage::OnRestoreDefaults() {
    // Style 4 returns 2 for cancel or a box closed by the program; only that stops the reset.
    if (m_host.ShowMessage(kRestoreTitle, kRestoreQuestion, kTwoButtons) == kCancel) {
        return;
    }
    // The settings are reset before the database, so they stay reset even when the database file
    // cannot be deleted.
    WriteSettingString(L"exit_mode", L"0");
    SetLanguageId(kEnglish);
    WriteLanguageId(kEnglish);
    if (m_language) {
        m_language->SelectData(kEnglish);
        m_language->UpdateControl(TRUE, TRUE);
    }
    // The texts are applied after the id is set to English, so every page reads them in English.
    m_host.ApplyLanguageTexts();
    if (m_autorun) {
        m_autorun->SetCheck(FALSE);
    }
    SetAutorun(false);

    if (!ResetDatabase()) {
        m_host.ShowMessage(kRestoreTitle, kDatabaseInUse, kOneButton);
        return;
    }
    DeviceCatalog& catalog = m_host.Catalog();
    // The first connected keyboard decides the type; with none connected, the type already
    // described is kept.
    const int deviceType = catalog.ConnectionList().empty()
                               ? catalog.Description().currentDeviceType
                               : catalog.ConnectionList().front().deviceType;
    // The description, the key filter and the pages are refreshed after the selection, so they
    // follow the keyboard just chosen.
    catalog.SelectKeyboard(deviceType);
    ShowDescription(catalog.Description());
    m_host.ReprogramKeyFilter();
    m_host.ReloadPages();
    m_host.EnqueueTaskWithWait(kTaskFactoryReset);
}

// Reopening a file that could not be deleted would keep every profile while the user was told
// they were reset.
bool SettingsPage::ResetDatabase() {
    ProfileStore& store = ProfileStore::Instance();
    // The same folder and keyboard name go to both the delete and the reopen.
    const std::wstring& keyboard = m_host.Catalog().Description().currentKeyboardName;
    const bool deleted = store.DeleteDatabaseFile(GetDataFolder(), keyboard);
    // The store is reopened whether or not the delete worked; only the return value tells the
    // caller which happened.
    store.Open(GetDataFolder(), keyboard);
    return deleted;
}

void SettingsPage::OnProgramUpdate() {
    // A program install is queued only once the badge status is set; otherwise the user is told no
    // newer program is known.
    if (m_programUpdate && m_programUpdate->GetUpgradeStatus()) {
        m_host.EnqueueTask(kTaskProgramInstall);
        return;
    }
    m_host.ShowMessage(kProgramUpdateText, kNoNewerProgram, kOneButton);
}

// The firmware can be installed again even when nothing newer is known.
void SettingsPage::OnFirmwareUpdate() {
    const bool newer = m_firmwareUpdate && m_firmwareUpdate->GetUpgradeStatus();
    // Only cancel stops. Either answer queues the install, and only the question differs by
    // whether a newer firmware was found.
    if (m_host.ShowMessage(kFirmwareUpdateText, newer ? kNewerFirmware : kNoNewerFirmware,
                           kTwoButtons) != kCancel) {
        m_host.EnqueueTask(kTaskFirmwareInstall);
    }
}
