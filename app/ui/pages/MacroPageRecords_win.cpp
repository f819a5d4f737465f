/*
 * Connects the macro recorder to the page. Its sink writes recorded keys into the record list and
 * captured key names into the key field, while the page starts and stops recording, key capture
 * and the keyboard hook around it. Recording locks the page so only the stop button works, and
 * stopping saves the record list. Moving, deleting or saving records rewrites all of the selected
 * macro's records in the store, and on success reprograms the key filter.
 */
#include "app/store/ProfileStore.h"
#include "app/ui/pages/MacroPage.h"
#include "app/ui/pages/MacroPageIds.h"
#include "app/ui/pages/PageHost.h"
#include "toolkit/controls/CRadioButton.h"
#include "toolkit/controls/CRecordList.h"
#include "toolkit/controls/MComboBox.h"
#include "toolkit/controls/MEdit.h"
#include "toolkit/core/MPanel.h"

using namespace OrvixUI;
using namespace MacroPageIds;

// ---------------------------------------------------------------------------------------------
// The recorder's output

void MacroPage::Sink::AppendRecord(const RecordedKey& record) {
    if (m_page.m_records) {
        m_page.m_records->AddString(record.name.c_str(), record.type, record.value, record.delay);
        m_page.m_records->UpdateControl(TRUE, TRUE);
    }
    // Counts each appended record; StartRecording seeds this count with the number of records
    // already stored for the macro.
    ++m_page.m_recordedCount;
}

void MacroPage::Sink::SetLastRecordDelay(int delay) {
    if (m_page.m_records) {
        m_page.m_records->UpdateDelayTime(delay);
    }
}

void MacroPage::Sink::ShowCapturedKey(const std::wstring& name) {
    if (m_page.m_keyField) {
        m_page.m_keyField->SetEditText(name.c_str());
        m_page.m_keyField->UpdateControl(TRUE, TRUE);
    }
}

// ---------------------------------------------------------------------------------------------
// The event fields

void MacroPage::OnEventKindChosen(UINT button) {
    // button must be kEventKey, kEventMouse or kEventDelay, giving an index of 0, 1 or 2.
    if (m_eventKinds[button - kEventKey]) {
        m_eventKinds[button - kEventKey]->SetCheck(TRUE);
    }
    if (m_keyField) {
        // Switching kind clears the previous input: the text fields are emptied and the mouse box
        // returns to its first item.
        m_keyField->SetEditText(L"");
        m_keyField->SetVisible(button == kEventKey ? TRUE : FALSE, TRUE);
    }
    if (m_mouseButton) {
        m_mouseButton->SetCurSel(0);
        m_mouseButton->SetVisible(button == kEventMouse ? TRUE : FALSE, TRUE);
    }
    if (m_delayField) {
        m_delayField->SetEditText(L"");
        m_delayField->SetVisible(button == kEventDelay ? TRUE : FALSE, TRUE);
    }
}

void MacroPage::StartKeyCapture() {
    // Key capture and recording are separate recorder modes; capture is not started over a running
    // recording.
    if (m_recorder.Mode() == RecorderMode::Recording) {
        return;
    }
    m_recorder.StartKeyCapture();
    RegisterRawKeyInput(Window());
}

void MacroPage::EndKeyCapture() {
    if (m_recorder.Mode() != RecorderMode::KeyCapture) {
        return;
    }
    m_recorder.EndKeyCapture();
    UnregisterRawKeyInput();
}

bool MacroPage::OnRawInput(WPARAM, LPARAM lParam) {
    if (!m_recorder.RawInputActive()) {
        return false;
    }
    // Once the recorder wants raw input, the message is claimed even when no key could be read
    // from it.
    if (const std::optional<RawKey> key = ReadRawKey(static_cast<std::intptr_t>(lParam))) {
        m_recorder.OnRawKey(key->message, key->virtualKey);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Recording

// While the hook swallows every key the user must not wander off the page: only the stop button
// stays usable, and leaving the page by other ways ends the recording.
void MacroPage::LockPage(bool locked) {
    EnableEditing(!locked);
    for (MControl* control : m_unlocked) {
        if (control) {
            control->SetEnabled(locked ? FALSE : TRUE);
        }
    }
    if (m_startButton) {
        m_startButton->SetVisible(locked ? FALSE : TRUE, TRUE);
    }
    if (m_stopButton) {
        m_stopButton->SetVisible(locked ? TRUE : FALSE, TRUE);
    }
    m_host.EnableTabBar(!locked);
    if (m_panel) {
        m_panel->UpdateControl(TRUE, TRUE);
    }
}

void MacroPage::StartRecording() {
    const int macroId = SelectedMacro();
    if (macroId <= 0 || m_recorder.Mode() == RecorderMode::Recording) {
        return;
    }
    // A pending key capture is ended first, so its raw-input registration is removed before the
    // hook starts.
    EndKeyCapture();
    m_recordedCount = ProfileStore::Instance().CountMacroActions(macroId);
    int delayType = 1;
    int fixedDelay = 10;
    ReadDelaySettings(delayType, fixedDelay);
    // The page is locked and the recorder started before the hook is created and aimed at the
    // paint window, so the first hooked key already finds the recorder recording.
    LockPage(true);
    m_recorder.StartRecording(static_cast<DelayMode>(delayType), fixedDelay);
    m_hook = std::make_unique<KeyHook>();
    m_hook->AddTarget(Window());
}

void MacroPage::StopRecording() {
    if (m_recorder.Mode() != RecorderMode::Recording) {
        return;
    }
    // Destroying the hook first stops key events before the recorder leaves recording mode.
    m_hook.reset();
    m_recorder.StopRecording();
    // Unlocked first: a refused save shows the stored macro, whose buttons take checks only
    // while enabled.
    LockPage(false);
    SaveRecordList();
}

void MacroPage::Leave() {
    StopRecording();
    EndKeyCapture();
}

LRESULT MacroPage::OnRecordKey(WPARAM keyMessage, LPARAM hookRecord) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(hookRecord);
    if (key == nullptr) {
        return 0;
    }
    // Returns 1 to swallow the key when the recorder asks for it and 0 to let it through; a null
    // hook record is let through.
    return m_recorder.OnHookKey(static_cast<std::uint32_t>(keyMessage),
                                static_cast<int>(key->vkCode), key->scanCode, key->flags)
               ? 1
               : 0;
}

// ---------------------------------------------------------------------------------------------
// The record list

void MacroPage::SaveRecordList() {
    const int macroId = SelectedMacro();
    if (macroId <= 0 || !m_records) {
        return;
    }
    std::vector<MacroRecord> records;
    for (const RecordItem* item : m_records->GetRecordItems()) {
        MacroRecord record;
        record.macroId = macroId;
        record.type = item->type;
        // Indexes are renumbered from the list's current order, so after a move or delete they run
        // from 0 to n-1 without gaps.
        record.index = static_cast<int>(records.size());
        record.text = item->text;
        record.value = item->code;
        record.delayTime = item->delay;
        records.push_back(record);
    }
    if (!ProfileStore::Instance().ReplaceMacroRecords(macroId, records)) {
        ShowUnsaved(macroId);
        return;
    }
    m_host.ReprogramKeyFilter();
}

void MacroPage::MoveRecord(int step) {
    if (!m_records) {
        return;
    }
    const int selected = m_records->GetCurSel();
    const int target = selected + step;
    // With three records, moving the last one down gives target 3, which equals the count and is
    // ignored; moving the first one up gives -1 and is ignored too.
    if (selected < 0 || target < 0 || target >= m_records->GetItemCount()) {
        return;
    }
    m_records->SwapItem(selected, target);
    m_records->SetCurSel(target);
    m_records->UpdateControl(TRUE, TRUE);
    SaveRecordList();
}

void MacroPage::DeleteRecord() {
    if (!m_records) {
        return;
    }
    const int selected = m_records->GetCurSel();
    if (selected < 0) {
        return;
    }
    m_records->DeleteItem(selected);
    // The same row index stays selected, which now holds the record that followed the deleted one,
    // if any.
    m_records->SetCurSel(selected);
    m_records->UpdateControl(TRUE, TRUE);
    SaveRecordList();
}
