#pragma once

#include "app/input/KeyHook.h"
#include "app/input/MacroRecorder.h"
#include "app/input/RecorderSystem.h"
#include "app/ui/LanguageBindings.h"
#include "app/ui/pages/Page.h"

#include <memory>
#include <string>
#include <vector>

class PageHost;

namespace OrvixUI {
class CRadioButton;
class CRecordList;
class DListBox;
class MComboBox;
class MControl;
class MControlFont;
class MEdit;
class MPanel;
} // namespace OrvixUI

// Macros: the macro list with its buttons, the play settings, recording through the key hook
// and the record list with its editing buttons.
class MacroPage : public Page {
public:
    static constexpr UINT kFirstControl = 205;
    static constexpr UINT kLastControl = 243;

    explicit MacroPage(PageHost& host) : m_host(host) {}

    void Build(OrvixUI::MPanel& panel, const RECT& client) override;
    bool Owns(UINT controlId) const override {
        return controlId >= kFirstControl && controlId <= kLastControl;
    }
    long OnMessage(UINT controlId, UINT code, WPARAM wParam, LPARAM lParam) override;
    void ApplyLanguageTexts() override;
    void Leave() override;

    // The macros read again from the database, the first one shown.
    void LoadMacroPage();
    // A key event of the recording hook; non-zero swallows the key.
    LRESULT OnRecordKey(WPARAM keyMessage, LPARAM hookRecord);
    // A command of the macro list's context menu.
    void OnMenuCommand(int item);
    // Raw keyboard input for the key capture field; false when the page did not want it.
    bool OnRawInput(WPARAM wParam, LPARAM lParam);

private:
    // The recorder's output: the record list and the key capture field.
    class Sink : public IRecordSink {
    public:
        explicit Sink(MacroPage& page) : m_page(page) {}
        void AppendRecord(const RecordedKey& record) override;
        void SetLastRecordDelay(int delay) override;
        void ShowCapturedKey(const std::wstring& name) override;

    private:
        MacroPage& m_page;
    };

    void BuildMacroColumn(OrvixUI::MPanel& panel);
    void BuildEventColumn(OrvixUI::MPanel& panel);
    void BuildRecordColumn(OrvixUI::MPanel& panel);
    OrvixUI::MControlFont* AddButton(OrvixUI::MPanel& panel, UINT id, const RECT& rect, int text);

    // The macro list (MacroPage_win.cpp).
    int SelectedMacro() const;
    void OnMacroPressed(int index);
    void ShowMacro(int macroId);
    void ResetFields();
    void EnableEditing(bool enable);
    void OnNewMacro();
    void OnDeleteMacro();
    void OnCopyMacro();
    void OnPasteMenu();
    // Stores a copy of the macro and its records and appends it to the list; 0 on failure.
    int DuplicateMacro(int sourceId);
    void OnRenameDone(int index);
    bool ListShows(const std::wstring& storedName) const;
    std::wstring DisplayName(const std::wstring& storedName) const;
    void OnImportMacro();
    void OnExportMacro();
    void OnDelayKindChosen();
    void SavePlaySettings();
    void ReadDelaySettings(int& delayType, int& fixedDelay) const;
    // A save the database refused: told, and the macro shown as it is stored.
    void ShowUnsaved(int macroId);

    // Recording, the record list and the key capture field (MacroPageRecords_win.cpp).
    void OnEventKindChosen(UINT button);
    void StartRecording();
    void StopRecording();
    void LockPage(bool locked);
    void SaveRecordList();
    void MoveRecord(int step);
    void DeleteRecord();
    void StartKeyCapture();
    void EndKeyCapture();

    void* Window() const;

    PageHost& m_host;
    LanguageBindings m_texts;
    OrvixUI::MPanel* m_panel = nullptr;
    OrvixUI::DListBox* m_macros = nullptr;
    OrvixUI::MComboBox* m_eventOption = nullptr;
    OrvixUI::CRadioButton* m_eventKinds[3] = {};
    OrvixUI::MEdit* m_keyField = nullptr;
    OrvixUI::MComboBox* m_mouseButton = nullptr;
    OrvixUI::MEdit* m_delayField = nullptr;
    OrvixUI::MEdit* m_playTimes = nullptr;
    OrvixUI::CRadioButton* m_delayKinds[3] = {};
    OrvixUI::MEdit* m_fixedDelay = nullptr;
    OrvixUI::MControl* m_startButton = nullptr;
    OrvixUI::MControl* m_stopButton = nullptr;
    OrvixUI::CRecordList* m_records = nullptr;
    // Controls that act on the selected macro, off while no macro is selected.
    std::vector<OrvixUI::MControl*> m_editing;
    // Controls that would let the user leave a recording half-done.
    std::vector<OrvixUI::MControl*> m_unlocked;

    Sink m_sink{*this};
    SystemKeyNames m_names;
    SystemRecorderClock m_clock;
    MacroRecorder m_recorder{m_sink, m_names, m_clock};
    std::unique_ptr<KeyHook> m_hook;
    int m_copiedMacro = 0;
    int m_recordedCount = 0;
};
