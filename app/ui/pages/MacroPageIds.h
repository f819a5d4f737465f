/*
 * Gives the macro page its numeric vocabulary: the control ids it creates and routes, the
 * notification and menu values it answers, and the ids of the language texts it shows. The control
 * ids run from 205 to 243, the span MacroPage::Owns accepts. Some neighbouring ids are used as a
 * group by their offset from the first.
 */
#pragma once

#include <windows.h>

// The macro page's control ids, language texts and window messages.
namespace MacroPageIds {

// Controls.
constexpr UINT kMacroArea = 205;
constexpr UINT kMacroTitle = 206;
constexpr UINT kMacroList = 207;
constexpr UINT kEventLabel = 208;
constexpr UINT kEventOption = 209;
// kEventKey, kEventMouse and kEventDelay must stay consecutive: the layout creates them as
// kEventKey + i, and OnEventKindChosen indexes m_eventKinds by button - kEventKey.
constexpr UINT kEventKey = 210;
constexpr UINT kEventMouse = 211;
constexpr UINT kEventDelay = 212;
constexpr UINT kKeyField = 213;
constexpr UINT kDelayField = 214;
constexpr UINT kMouseButton = 215;
constexpr UINT kInsertEvent = 216;
constexpr UINT kNewMacro = 217;
constexpr UINT kDeleteMacro = 218;
constexpr UINT kCopyMacro = 219;
constexpr UINT kImportMacro = 220;
constexpr UINT kExportMacro = 221;
constexpr UINT kRenameMacro = 222;
constexpr UINT kPlayTimes = 223;
constexpr UINT kPlayTimesLabel = 224;
// The three delay kinds are likewise created as kRecordedDelays + i. ReadDelaySettings stores the
// checked one's offset plus one as the macro's delay type, from 1 to 3.
constexpr UINT kRecordedDelays = 225;
constexpr UINT kNoDelays = 226;
constexpr UINT kFixedDelays = 227;
constexpr UINT kFixedDelay = 228;
constexpr UINT kRecordLabel = 229;
constexpr UINT kStartRecording = 230;
constexpr UINT kStopRecording = 231;
constexpr UINT kRecordArea = 232;
constexpr UINT kRecordTitle = 233;
constexpr UINT kRecordTime = 234;
constexpr UINT kRecordUp = 235;
constexpr UINT kRecordDown = 236;
constexpr UINT kRecordDelete = 237;
constexpr UINT kRecordHeaderArea = 238;
constexpr UINT kKeyHeader = 239;
constexpr UINT kActionHeader = 240;
constexpr UINT kDelayHeader = 241;
constexpr UINT kRecordList = 242;
constexpr UINT kSaveRecords = 243;

// The key capture field's editor opened.
constexpr UINT kNotifyEditOpened = 30;

// The macro list's context menu.
constexpr UINT kMenuMessage = 1827;
// The paste entry's menu item id; OnMenuCommand acts only on this id.
constexpr int kPasteItem = 610;

// Texts.
constexpr int kImportText = 26;
constexpr int kExportText = 27;
constexpr int kCopyText = 31;
constexpr int kPasteText = 32;
constexpr int kRenameText = 33;
constexpr int kMacroText = 206;
constexpr int kMacroTitleText = 300;
constexpr int kEventText = 301;
constexpr int kInsertAfterText = 302;
constexpr int kInsertBeforeText = 303;
constexpr int kKeyKindText = 304;
constexpr int kMouseKindText = 305;
constexpr int kDelayKindText = 306;
constexpr int kLeftButtonText = 307;
constexpr int kRightButtonText = 308;
constexpr int kMiddleButtonText = 309;
constexpr int kInsertText = 310;
constexpr int kNewText = 311;
constexpr int kDeleteText = 312;
constexpr int kPlayTimesText = 316;
constexpr int kRecordedDelaysText = 317;
constexpr int kNoDelaysText = 318;
constexpr int kFixedDelayText = 319;
constexpr int kRecordKeysText = 320;
constexpr int kStartText = 321;
constexpr int kStopText = 322;
constexpr int kEventsText = 323;
constexpr int kDelaysText = 325;
constexpr int kMoveUpText = 326;
constexpr int kMoveDownText = 327;
constexpr int kSaveText = 329;
constexpr int kEmptyNameText = 330;
constexpr int kMacroWordText = 331;
constexpr int kKeyHeaderText = 335;
constexpr int kActionHeaderText = 336;
constexpr int kDelayHeaderText = 337;
constexpr int kForbiddenNameText = 621;
// Used both as a rename refusal and by ShowUnsaved after the store rejects a save.
constexpr int kNotSavedText = 160;

} // namespace MacroPageIds
