/*
 * Routes the macro page's control notifications and runs the macro list and play settings against
 * the profile store. OnMessage first handles notifications from the list, key field, play fields
 * and record list, then passes clicks to the button handlers. Showing a macro resets the fields,
 * loads its play settings and records, and needs the editing controls enabled beforehand. A
 * refused play-settings or record save goes through ShowUnsaved so the screen falls back to what
 * is stored, while successful saves reprogram the host's key filter. The copied macro id is kept
 * for pasting until the list is reloaded or a macro is shown.
 */
#include "app/ui/pages/MacroPage.h"

#include "app/store/ExchangeFiles.h"
#include "app/store/ProfileStore.h"
#include "app/ui/ForbiddenNames.h"
#include "app/ui/NotificationCodes.h"
#include "app/ui/pages/MacroFields.h"
#include "app/ui/pages/MacroPageIds.h"
#include "app/ui/pages/PageExchangeHost.h"
#include "app/ui/pages/PageHost.h"
#include "toolkit/controls/CRadioButton.h"
#include "toolkit/controls/CRecordList.h"
#include "toolkit/controls/DListBox.h"
#include "toolkit/controls/MComboBox.h"
#include "toolkit/controls/MEdit.h"
#include "toolkit/core/MPanel.h"
#include "toolkit/core/MenuWnd.h"
#include "toolkit/core/PaintManager.h"

#include <algorithm>

using namespace OrvixUI;
using namespace MacroPageIds;

namespace {

constexpr int kOneButton = 0;

void Enable(MControl* control, bool enable) {
    if (control) {
        control->SetEnabled(enable ? TRUE : FALSE);
    }
}

} // namespace

void* MacroPage::Window() const {
    // Null until Build has stored the panel, or while the panel has no manager; key capture and
    // the hook register this window.
    return m_panel && m_panel->GetManager() ? m_panel->GetManager()->GetPaintWnd() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Routing

long MacroPage::OnMessage(UINT controlId, UINT code, WPARAM wParam, LPARAM lParam) {
    switch (controlId) {
    case kMacroList:
        if (code == kNotifyPressed) {
            OnMacroPressed(static_cast<int>(wParam));
        } else if (code == kNotifyRightClick) {
            OnPasteMenu();
        } else if (code == kNotifyEditFinished) {
            OnRenameDone(static_cast<int>(lParam));
        }
        // Notifications from these controls are consumed whatever their code, so none of them
        // reaches the click switch below.
        return 1;
    case kKeyField:
        if (code == kNotifyEditOpened) {
            StartKeyCapture();
        } else if (code == kNotifyEditFinished) {
            EndKeyCapture();
        }
        return 1;
    case kPlayTimes:
    case kFixedDelay:
        if (code == kNotifyEditFinished) {
            SavePlaySettings();
        }
        return 1;
    case kRecordList:
        // An edit may end with a click that left no record selected: its delay is stored all
        // the same.
        if (code == kNotifyEditFinished) {
            SaveRecordList();
        }
        return 1;
    default:
        break;
    }
    if (code != kNotifyClicked) {
        return 0;
    }
    switch (controlId) {
    case kEventKey:
    case kEventMouse:
    case kEventDelay:
        OnEventKindChosen(controlId);
        return 1;
    case kNewMacro:
        OnNewMacro();
        return 1;
    case kDeleteMacro:
        OnDeleteMacro();
        return 1;
    case kCopyMacro:
        OnCopyMacro();
        return 1;
    case kImportMacro:
        OnImportMacro();
        return 1;
    case kExportMacro:
        OnExportMacro();
        return 1;
    case kRenameMacro:
        // Opens the list's inline editor on the selected row and focuses it; the rename itself
        // arrives later as kNotifyEditFinished with the row in lParam.
        if (m_macros && m_macros->GetCurSel() >= 0) {
            m_macros->ShowEdit();
            if (HWND editor = m_macros->GetEditWnd()) {
                SetFocus(editor);
            }
        }
        return 1;
    case kRecordedDelays:
    case kNoDelays:
    case kFixedDelays:
        OnDelayKindChosen();
        return 1;
    case kStartRecording:
        StartRecording();
        return 1;
    case kStopRecording:
        StopRecording();
        return 1;
    case kRecordUp:
        MoveRecord(-1);
        return 1;
    case kRecordDown:
        MoveRecord(1);
        return 1;
    case kRecordDelete:
        DeleteRecord();
        return 1;
    case kSaveRecords:
        SaveRecordList();
        return 1;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// The macro list

// A stored default name is shown in the words of the language in use.
void MacroPage::ApplyLanguageTexts() {
    m_texts.Apply();
    if (!m_macros) {
        return;
    }
    for (int row = 0; row < m_macros->GetItemCount(); ++row) {
        MacroInfo info;
        // Rows keep their old text when their macro can no longer be read.
        if (ProfileStore::Instance().GetMacro(static_cast<int>(m_macros->GetItemData(row)), info)) {
            m_macros->ModifyItemString(row, DisplayName(info.name).c_str());
        }
    }
    m_macros->UpdateControl(TRUE, TRUE);
}

void MacroPage::LoadMacroPage() {
    if (!m_macros || !m_records) {
        return;
    }
    // A reload forgets any copied macro and clears both lists before refilling them. The first
    // macro is selected and shown; with no macros, editing stays off.
    m_copiedMacro = 0;
    m_macros->DeleteAllItems();
    m_records->DeleteAllItems();
    EnableEditing(false);
    std::vector<MacroInfo> macros;
    ProfileStore::Instance().ListMacros(macros);
    for (const MacroInfo& macro : macros) {
        m_macros->AddString(DisplayName(macro.name).c_str(), macro.macroId, 0);
    }
    if (!macros.empty()) {
        m_macros->SetCurSel(0);
        EnableEditing(true);
        ShowMacro(macros.front().macroId);
    }
    m_macros->UpdateControl(TRUE, TRUE);
}

// The id of the selected macro, 0 when none is selected.
int MacroPage::SelectedMacro() const {
    if (!m_macros || m_macros->GetCurSel() < 0) {
        return 0;
    }
    // The macro id is the row's item data, set when each row is added.
    return static_cast<int>(m_macros->GetCurData());
}

void MacroPage::OnMacroPressed(int index) {
    // A press that selects no row, or a missing list, disables editing and empties the record
    // list.
    if (index < 0 || !m_macros) {
        EnableEditing(false);
        if (m_records) {
            m_records->DeleteAllItems();
            m_records->UpdateControl(TRUE, TRUE);
        }
        return;
    }
    EnableEditing(true);
    ShowMacro(static_cast<int>(m_macros->GetItemData(index)));
}

void MacroPage::ResetFields() {
    if (m_eventOption) {
        m_eventOption->SetCurSel(0);
    }
    OnEventKindChosen(kEventKey);
    if (m_playTimes) {
        m_playTimes->SetEditText(L"1");
    }
    if (m_delayKinds[0]) {
        m_delayKinds[0]->SetCheck(TRUE);
    }
    if (m_fixedDelay) {
        m_fixedDelay->SetEditText(L"10");
    }
    Enable(m_fixedDelay, false);
    // Each shown macro clears the copy source, so paste works only until another macro is shown;
    // ShowUnsaved keeps it.
    m_copiedMacro = 0;
}

// Radio buttons take a check only while enabled: the caller enables the controls first.
void MacroPage::ShowMacro(int macroId) {
    if (!m_records) {
        return;
    }
    m_records->DeleteAllItems();
    ResetFields();
    ProfileStore& store = ProfileStore::Instance();
    MacroInfo info;
    if (store.GetMacro(macroId, info)) {
        if (m_playTimes) {
            m_playTimes->SetEditText(std::to_wstring(info.playTimes).c_str());
        }
        // Stored delay types 1 to 3 check the radio at index type - 1; any other value leaves the
        // first kind that ResetFields checked.
        if (info.delayType >= 1 && info.delayType <= 3 && m_delayKinds[info.delayType - 1]) {
            m_delayKinds[info.delayType - 1]->SetCheck(TRUE);
        }
        // Only a fixed delay type fills and enables the fixed-delay field; otherwise the field
        // keeps 10 and stays disabled.
        if (info.delayType == 3 && m_fixedDelay) {
            Enable(m_fixedDelay, true);
            m_fixedDelay->SetEditText(std::to_wstring(info.delayTime).c_str());
        }
    }
    std::vector<MacroRecord> records;
    store.ListMacroRecords(macroId, records);
    for (const MacroRecord& record : records) {
        m_records->AddString(record.text.c_str(), record.type, record.value, record.delayTime);
    }
    m_panel->UpdateControl(TRUE, TRUE);
}

void MacroPage::EnableEditing(bool enable) {
    for (MControl* control : m_editing) {
        Enable(control, enable);
    }
    // The fixed-delay field follows both the enable flag and the third delay kind, so enabling the
    // page with recorded delays leaves it off.
    const bool fixed = m_delayKinds[2] && m_delayKinds[2]->GetCheck();
    Enable(m_fixedDelay, enable && fixed);
}

std::wstring MacroPage::DisplayName(const std::wstring& storedName) const {
    return DisplayMacroName(storedName, DialogText(kMacroWordText));
}

bool MacroPage::ListShows(const std::wstring& storedName) const {
    // Compares display forms, so a stored name that differs only in its leading macro word still
    // counts as shown.
    const std::wstring shown = DisplayName(storedName);
    for (int i = 0; m_macros && i < m_macros->GetItemCount(); ++i) {
        if (shown == m_macros->GetItemText(i)) {
            return true;
        }
    }
    return false;
}

void MacroPage::OnNewMacro() {
    if (!m_macros) {
        return;
    }
    // If the list shows the names with suffixes 1 and 2, the new macro gets suffix 3; if all
    // kMaxNameTries numbers are taken, the last one tried is used anyway.
    const std::wstring name = NextFreeName(NewMacroPrefix(DialogText(kMacroWordText)),
                                           [this](const std::wstring& n) { return ListShows(n); });
    const int macroId = ProfileStore::Instance().AddMacro(name);
    // The store reports failure as id 0, and then nothing is added.
    if (macroId == 0) {
        return;
    }
    const int index = m_macros->AddString(DisplayName(name).c_str(), macroId, 0);
    m_macros->SetCurSel(index);
    EnableEditing(true);
    ShowMacro(macroId);
    m_macros->UpdateControl(TRUE, TRUE);
}

// A key that ran the macro loses its assignment with it, so the custom-key page and the key
// filter are refreshed.
void MacroPage::OnDeleteMacro() {
    if (!m_macros) {
        return;
    }
    const int index = m_macros->GetCurSel();
    const int macroId = SelectedMacro();
    if (index >= 0 && macroId > 0 && ProfileStore::Instance().DeleteMacro(macroId)) {
        m_macros->DeleteItem(index);
        // Selects the row above the deleted one. Deleting row 0 selects the new first row, or -1
        // when the list is now empty.
        m_macros->SetCurSel(index > 0 ? index - 1 : (m_macros->GetItemCount() > 0 ? 0 : -1));
        if (m_records) {
            m_records->DeleteAllItems();
        }
        m_host.ShowCurrentProfile();
        m_host.ReprogramKeyFilter();
    }
    // Runs even when the delete failed, so the still-selected macro is shown again from the store.
    if (m_macros->GetCurSel() >= 0) {
        ShowMacro(SelectedMacro());
    }
    EnableEditing(m_macros->GetItemCount() > 0);
    m_macros->UpdateControl(TRUE, TRUE);
    if (m_records) {
        m_records->UpdateControl(TRUE, TRUE);
    }
}

void MacroPage::OnCopyMacro() {
    const int macroId = SelectedMacro();
    if (macroId <= 0) {
        return;
    }
    m_copiedMacro = macroId;
    // Copy both remembers the source for later pastes and makes one duplicate right away.
    DuplicateMacro(macroId);
}

void MacroPage::OnPasteMenu() {
    if (m_copiedMacro == 0) {
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    // The menu is deleted here only if creating its window fails. Once shown, this code keeps no
    // pointer to it, and the chosen item comes back through OnMenuCommand.
    auto* menu = new MenuWnd();
    menu->AddMenu(DialogText(kPasteText).c_str(), kPasteItem);
    if (menu->Create(static_cast<HWND>(Window()), cursor, kMenuMessage, L"", 30, 200,
                     BACK_MODE_NINE_PATCH)) {
        menu->ShowWindow(SW_SHOW);
    } else {
        delete menu;
    }
}

void MacroPage::OnMenuCommand(int item) {
    if (item == kPasteItem && m_copiedMacro != 0) {
        DuplicateMacro(m_copiedMacro);
    }
}

int MacroPage::DuplicateMacro(int sourceId) {
    ProfileStore& store = ProfileStore::Instance();
    MacroInfo info;
    if (!m_macros || !store.GetMacro(sourceId, info)) {
        return 0;
    }
    // The copy is named from the source's stored name plus " - " and the first free number.
    info.name = NextFreeName(CopyMacroPrefix(info.name),
                             [this](const std::wstring& n) { return ListShows(n); });
    std::vector<MacroRecord> records;
    store.ListMacroRecords(sourceId, records);
    int copyId = 0;
    const bool stored = store.Atomically([&] {
        copyId = store.InsertMacro(info);
        // The lambda fails if either the insert or the record copy fails; on failure the list is
        // left unchanged and 0 is returned.
        return copyId != 0 && store.ReplaceMacroRecords(copyId, records);
    });
    if (!stored) {
        return 0;
    }
    // The copy is appended but not selected, so the shown macro and fields stay as they were.
    m_macros->AddString(DisplayName(info.name).c_str(), copyId, 0);
    m_macros->UpdateControl(TRUE, TRUE);
    return copyId;
}

void MacroPage::OnRenameDone(int index) {
    if (!m_macros || index < 0 || index >= m_macros->GetItemCount()) {
        return;
    }
    ProfileStore& store = ProfileStore::Instance();
    const int macroId = static_cast<int>(m_macros->GetItemData(index));
    // The inline editor has already changed the row, so the edited text is read back from the
    // list.
    const std::wstring name = m_macros->GetItemText(index);
    int refusal = 0;
    if (name.empty()) {
        refusal = kEmptyNameText;
    } else if (IsForbiddenName(name)) {
        refusal = kForbiddenNameText;
    }
    // Checks run in order: empty name, forbidden name, then the store's own refusal, each with its
    // own message text.
    if (refusal == 0) {
        if (store.RenameMacro(macroId, name)) {
            return;
        }
        refusal = kNotSavedText;
    }
    m_host.ShowMessage(kRenameText, refusal, kOneButton);
    MacroInfo info;
    if (store.GetMacro(macroId, info)) {
        // After any refusal, the row gets back the stored name in display form.
        m_macros->ModifyItemString(index, DisplayName(info.name).c_str());
        m_macros->UpdateControl(TRUE, TRUE);
    }
}

void MacroPage::OnImportMacro() {
    PageExchangeHost exchange(m_host);
    MacroInfo imported;
    if (!ExchangeCommands(exchange, ProfileStore::Instance()).ImportMacro(imported)) {
        return;
    }
    if (m_macros) {
        const int index =
            m_macros->AddString(DisplayName(imported.name).c_str(), imported.macroId, 0);
        m_macros->SetCurSel(index);
        EnableEditing(true);
        ShowMacro(imported.macroId);
        m_macros->UpdateControl(TRUE, TRUE);
    }
}

void MacroPage::OnExportMacro() {
    PageExchangeHost exchange(m_host);
    // When no macro is selected, 0 is passed.
    ExchangeCommands(exchange, ProfileStore::Instance()).ExportMacro(std::max(SelectedMacro(), 0));
}

// ---------------------------------------------------------------------------------------------
// Play settings

void MacroPage::ReadDelaySettings(int& delayType, int& fixedDelay) const {
    delayType = 1;
    // The last checked kind wins; with none checked, the type stays 1.
    for (int i = 0; i < 3; ++i) {
        if (m_delayKinds[i] && m_delayKinds[i]->GetCheck()) {
            delayType = i + 1;
        }
    }
    fixedDelay = 10;
    if (delayType == 3 && m_fixedDelay) {
        // Only the fixed kind reads the field: "250" gives 250, and an empty field gives 0.
        fixedDelay = ParseFieldNumber(m_fixedDelay->GetEditText());
    }
}

void MacroPage::OnDelayKindChosen() {
    // The fixed-delay field is usable only with the third kind checked, and the choice is saved at
    // once.
    Enable(m_fixedDelay, m_delayKinds[2] && m_delayKinds[2]->GetCheck());
    if (m_fixedDelay) {
        m_fixedDelay->UpdateControl(TRUE, TRUE);
    }
    SavePlaySettings();
}

void MacroPage::SavePlaySettings() {
    const int macroId = SelectedMacro();
    if (macroId <= 0 || !m_playTimes) {
        return;
    }
    // A typed 0 or an empty field becomes 1, and 150 becomes 99; the field is rewritten only when
    // the value was clamped.
    const PlayTimes times = ClampPlayTimes(m_playTimes->GetEditText());
    if (times.clamped) {
        m_playTimes->SetEditText(std::to_wstring(times.value).c_str());
        m_playTimes->UpdateControl(TRUE, TRUE);
    }
    MacroInfo info;
    info.macroId = macroId;
    info.playTimes = times.value;
    // For a non-fixed kind, the delay time is stored as 10.
    ReadDelaySettings(info.delayType, info.delayTime);
    if (!ProfileStore::Instance().UpdateMacroPlayback(info)) {
        ShowUnsaved(macroId);
        return;
    }
    m_host.ReprogramKeyFilter();
}

// The screen would otherwise show a change that the keys will never play.
void MacroPage::ShowUnsaved(int macroId) {
    m_host.ShowMessage(kMacroText, kNotSavedText, kOneButton);
    // ShowMacro clears m_copiedMacro through ResetFields, so the id is saved around the reload to
    // keep a pending paste.
    const int copied = m_copiedMacro;
    ShowMacro(macroId);
    m_copiedMacro = copied;
}
