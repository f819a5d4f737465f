/*
 * Builds the macro page's controls in three columns: the macro list with its buttons, the event
 * and play settings, and the record list with its tool buttons. Small helpers create each control
 * through the panel and give it white text and its images. Titles and tooltips are registered with
 * m_texts so ApplyLanguageTexts can change them later. While building, each control that needs a
 * selected macro goes into m_editing, and each that must be off during a recording goes into
 * m_unlocked; Build then disables the editing set because no macro is selected yet.
 */
#include "app/ui/pages/MacroFields.h"
#include "app/ui/pages/MacroPage.h"
#include "app/ui/pages/MacroPageIds.h"
#include "toolkit/controls/CArea.h"
#include "toolkit/controls/CImageButton.h"
#include "toolkit/controls/CRadioButton.h"
#include "toolkit/controls/CRecordList.h"
#include "toolkit/controls/DListBox.h"
#include "toolkit/controls/MComboBox.h"
#include "toolkit/controls/MEdit.h"
#include "toolkit/controls/MText.h"
#include "toolkit/core/MPanel.h"

using namespace OrvixUI;
using namespace MacroPageIds;

namespace {

constexpr DWORD kWhite = 0xFFFFFFFF;

// Creates a control of the given class and casts it to T. A null result is returned as is, so
// callers check before use.
template <typename T>
T* Make(MPanel& panel, const wchar_t* className, UINT id, const RECT& rect, BOOL visible = TRUE) {
    auto* control = static_cast<T*>(panel.CreateControl(className, id, rect, L"", visible, TRUE));
    if (control) {
        control->SetTextColor(kWhite);
    }
    return control;
}

// Labels are created with CreateArea rather than CreateControl, unlike the controls made by Make.
MText* MakeText(MPanel& panel, UINT id, const RECT& rect) {
    auto* text = static_cast<MText*>(panel.CreateArea(L"MText", id, rect, L"", TRUE, TRUE));
    if (text) {
        text->SetTextColor(kWhite);
    }
    return text;
}

void MakeArea(MPanel& panel, UINT id, const RECT& rect) {
    if (auto* area = static_cast<CArea*>(panel.CreateArea(L"CArea", id, rect, L"", TRUE, TRUE))) {
        area->SetTransparent(70, 70, 0x555028);
    }
}

MEdit* MakeEdit(MPanel& panel, UINT id, const RECT& rect, const wchar_t* text, BOOL visible) {
    auto* edit = Make<MEdit>(panel, L"MEdit", id, rect, visible);
    if (edit) {
        edit->SetImage(L"img_edit.png", 4);
        edit->SetEditText(text);
    }
    return edit;
}

} // namespace

// The title is registered even when the button could not be created, and the result may be null.
// Both control lists take null entries, since Enable and LockPage skip them.
MControlFont* MacroPage::AddButton(MPanel& panel, UINT id, const RECT& rect, int text) {
    auto* button = Make<MControlFont>(panel, L"MButton", id, rect);
    if (button) {
        button->SetImage(L"btn_apply.png", 4);
    }
    m_texts.Title(button, text);
    return button;
}

void MacroPage::Build(MPanel& panel, const RECT&) {
    m_panel = &panel;
    BuildMacroColumn(panel);
    BuildEventColumn(panel);
    BuildRecordColumn(panel);
    // Runs after all three columns so m_editing is complete; it also keeps the fixed-delay field
    // off because no macro is selected.
    EnableEditing(false);
}

void MacroPage::BuildMacroColumn(MPanel& panel) {
    MakeArea(panel, kMacroArea, RECT{100, 70, 380, 690});
    m_texts.Title(MakeText(panel, kMacroTitle, RECT{115, 78, 370, 108}), kMacroTitleText);
    m_macros = static_cast<DListBox*>(
        panel.CreateControl(L"DListBox", kMacroList, RECT{110, 112, 370, 560}, L"", TRUE, TRUE));
    if (m_macros) {
        m_macros->SetTextColor(kWhite);
        m_macros->EnableShowEdit(TRUE);
        m_macros->SetEditImage(L"img_edit.png", 4);
        m_macros->SetImage(L"icon\\icon_circle.png", 2);
    }
    // The list, New and Import work without a selection, so they are only in m_unlocked and stay
    // usable until a recording locks the page.
    m_unlocked.push_back(m_macros);
    m_unlocked.push_back(AddButton(panel, kNewMacro, RECT{110, 580, 190, 618}, kNewText));
    m_editing.push_back(AddButton(panel, kDeleteMacro, RECT{200, 580, 280, 618}, kDeleteText));
    m_editing.push_back(AddButton(panel, kCopyMacro, RECT{290, 580, 370, 618}, kCopyText));
    m_unlocked.push_back(AddButton(panel, kImportMacro, RECT{110, 630, 190, 668}, kImportText));
    m_editing.push_back(AddButton(panel, kExportMacro, RECT{200, 630, 280, 668}, kExportText));
    m_editing.push_back(AddButton(panel, kRenameMacro, RECT{290, 630, 370, 668}, kRenameText));
}

void MacroPage::BuildEventColumn(MPanel& panel) {
    m_texts.Title(MakeText(panel, kEventLabel, RECT{410, 78, 700, 108}), kEventText);
    m_eventOption = Make<MComboBox>(panel, L"MComboBox", kEventOption, RECT{410, 112, 700, 150});
    if (m_eventOption) {
        m_eventOption->SetImage(L"img_combobox.png", 4);
        m_eventOption->AddItem(DialogText(kInsertAfterText).c_str(), 0);
        m_eventOption->AddItem(DialogText(kInsertBeforeText).c_str(), 0);
        m_eventOption->SetCurSel(0);
    }
    m_editing.push_back(m_eventOption);
    const int kindTexts[] = {kKeyKindText, kMouseKindText, kDelayKindText};
    for (int i = 0; i < 3; ++i) {
        // Three 95-pixel buttons placed 97 pixels apart: the third spans 604 to 699, inside the
        // column's right edge at 700.
        const int left = 410 + i * 97;
        m_eventKinds[i] = Make<CRadioButton>(panel, L"CRadioButton", kEventKey + i,
                                             RECT{left, 160, left + 95, 190});
        if (m_eventKinds[i]) {
            m_eventKinds[i]->SetImage(L"btn_radiobox.png", 8);
            m_eventKinds[i]->SetGroupName(L"MACRO_EVENT");
        }
        m_texts.Title(m_eventKinds[i], kindTexts[i]);
        m_editing.push_back(m_eventKinds[i]);
    }
    if (m_eventKinds[0]) {
        m_eventKinds[0]->SetCheck(TRUE);
    }
    // The key field, mouse-button box and delay field share this rectangle. The latter two start
    // hidden, and OnEventKindChosen shows only the one for the chosen kind.
    const RECT field{410, 198, 700, 236};
    m_keyField = MakeEdit(panel, kKeyField, field, L"", TRUE);
    if (m_keyField) {
        // The field shows the captured key's name; typed characters would only garble it.
        m_keyField->EnableCharMessage(FALSE);
    }
    m_mouseButton = Make<MComboBox>(panel, L"MComboBox", kMouseButton, field, FALSE);
    if (m_mouseButton) {
        m_mouseButton->SetImage(L"img_combobox.png", 4);
        // The mouse-button items carry the data 1, 2 and 3 in list order.
        m_mouseButton->AddItem(DialogText(kLeftButtonText).c_str(), 1);
        m_mouseButton->AddItem(DialogText(kRightButtonText).c_str(), 2);
        m_mouseButton->AddItem(DialogText(kMiddleButtonText).c_str(), 3);
        m_mouseButton->SetCurSel(0);
    }
    m_delayField = MakeEdit(panel, kDelayField, field, L"", FALSE);
    if (m_delayField) {
        m_delayField->SetNumberOnly(TRUE);
        m_delayField->SetLimitText(kDelayDigits);
    }
    m_editing.insert(m_editing.end(), {m_keyField, m_mouseButton, m_delayField});
    m_editing.push_back(AddButton(panel, kInsertEvent, RECT{410, 246, 490, 284}, kInsertText));

    m_texts.Title(MakeText(panel, kPlayTimesLabel, RECT{410, 310, 700, 340}), kPlayTimesText);
    // These defaults, 1 play and 10 for the fixed delay, are the same values ResetFields writes
    // back for each shown macro.
    m_playTimes = MakeEdit(panel, kPlayTimes, RECT{410, 344, 700, 382}, L"1", TRUE);
    if (m_playTimes) {
        m_playTimes->SetNumberOnly(TRUE);
    }
    m_editing.push_back(m_playTimes);
    const int delayTexts[] = {kRecordedDelaysText, kNoDelaysText, kFixedDelayText};
    for (int i = 0; i < 3; ++i) {
        const int top = 392 + i * 36;
        m_delayKinds[i] = Make<CRadioButton>(panel, L"CRadioButton", kRecordedDelays + i,
                                             RECT{410, top, 700, top + 32});
        if (m_delayKinds[i]) {
            m_delayKinds[i]->SetImage(L"btn_radiobox.png", 8);
            m_delayKinds[i]->SetGroupName(L"DELAY_TIME");
        }
        m_texts.Title(m_delayKinds[i], delayTexts[i]);
        m_editing.push_back(m_delayKinds[i]);
    }
    if (m_delayKinds[0]) {
        m_delayKinds[0]->SetCheck(TRUE);
    }
    // The fixed-delay field is in neither list; EnableEditing turns it on only when the third
    // delay kind is checked.
    m_fixedDelay = MakeEdit(panel, kFixedDelay, RECT{410, 500, 700, 538}, L"10", TRUE);
    if (m_fixedDelay) {
        m_fixedDelay->SetNumberOnly(TRUE);
        m_fixedDelay->SetLimitText(kDelayDigits);
    }
    m_texts.Title(MakeText(panel, kRecordLabel, RECT{410, 570, 700, 600}), kRecordKeysText);
    m_startButton = AddButton(panel, kStartRecording, RECT{410, 606, 570, 644}, kStartText);
    // Start and stop occupy the same rectangle, and LockPage swaps their visibility. Only the
    // start button is in m_editing, so EnableEditing never disables the stop button.
    m_stopButton = AddButton(panel, kStopRecording, RECT{410, 606, 570, 644}, kStopText);
    if (m_stopButton) {
        m_stopButton->SetVisible(FALSE);
    }
    m_editing.push_back(m_startButton);
}

void MacroPage::BuildRecordColumn(MPanel& panel) {
    m_texts.Title(MakeText(panel, kRecordTitle, RECT{740, 78, 1000, 108}), kEventsText);
    const struct {
        UINT id;
        const wchar_t* image;
        int tooltip;
    } buttons[] = {{kRecordTime, L"btn_record_time.png", kDelaysText},
                   {kRecordUp, L"btn_record_up.png", kMoveUpText},
                   {kRecordDown, L"btn_record_down.png", kMoveDownText},
                   {kRecordDelete, L"btn_record_del.png", kDeleteText}};
    // Four 32-pixel image buttons placed 40 pixels apart, at 1090, 1130, 1170 and 1210.
    int left = 1090;
    for (const auto& button : buttons) {
        auto* control = static_cast<CImageButton*>(panel.CreateControl(
            L"CImageButton", button.id, RECT{left, 76, left + 32, 108}, L"", TRUE, TRUE));
        if (control) {
            control->SetImage(button.image, 4);
        }
        m_texts.Tooltip(control, button.tooltip);
        m_editing.push_back(control);
        left += 40;
    }
    // The header strip and the list area are two adjoining areas, spanning 114 to 150 and 150 to
    // 650.
    MakeArea(panel, kRecordHeaderArea, RECT{730, 114, 1260, 150});
    MakeArea(panel, kRecordArea, RECT{730, 150, 1260, 650});
    const int listLeft = 740;
    const UINT headers[] = {kKeyHeader, kActionHeader, kDelayHeader};
    const int headerTexts[] = {kKeyHeaderText, kActionHeaderText, kDelayHeaderText};
    for (int i = 0; i < 3; ++i) {
        // Headers take their offsets and widths from CRecordList, so the titles line up with the
        // list's columns from its left edge at 740.
        const int x = listLeft + CRecordList::kColumnLeft[i];
        m_texts.Title(
            MakeText(panel, headers[i], RECT{x, 118, x + CRecordList::kColumnWidth[i], 146}),
            headerTexts[i]);
    }
    m_records = static_cast<CRecordList*>(panel.CreateControl(
        L"CRecordList", kRecordList, RECT{listLeft, 154, 1250, 646}, L"", TRUE, TRUE));
    if (m_records) {
        m_records->SetTextColor(kWhite);
    }
    m_editing.push_back(m_records);
    m_editing.push_back(AddButton(panel, kSaveRecords, RECT{1170, 658, 1250, 696}, kSaveText));
}
