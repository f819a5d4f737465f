/*
 * Builds the key-assignment dialog, fills its value list and stores the chosen assignment. InitUI
 * lays out the controls and puts the dialog's kind into the kind list as its only entry.
 * OnInitDialog then has FillValues read that kind back and list either the stored macros or the
 * fifteen shortcuts. OnMessage passes the two button clicks on, and OnApply turns the selected row
 * into a KeyAssignment for the profile and key given at construction, checks it, saves it, and
 * ends with IDOK only once the store accepts it.
 */
#include "app/ui/dialogs/CustomKeyDlg.h"

#include "app/input/KeyActions.h"
#include "app/store/ProfileStore.h"
#include "app/ui/LanguageBindings.h"
#include "app/ui/dialogs/CUIMessageBox.h"
#include "app/ui/pages/ProfileNames.h"
#include "toolkit/controls/CArea.h"
#include "toolkit/controls/CImageButton.h"
#include "toolkit/controls/MButton.h"
#include "toolkit/controls/MComboBox.h"
#include "toolkit/controls/MText.h"

#include <algorithm>
#include <vector>

using namespace OrvixUI;

namespace {

constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr int kLayer = 0;
constexpr int kBold = 1;
// Shortcuts are numbered 1 to 15 and take their texts from kFirstShortcutText + number, so from
// 701 to 715.
constexpr int kShortcutCount = 15;
// A macro record of this type carries no key event.
constexpr int kRecordWithoutKey = 1;

// Texts.
constexpr int kApplyText = 22;
// The language file has no text "Close" yet; "Exit" is the nearest.
constexpr int kCloseTip = 1;
constexpr int kFunctionText = 204;
constexpr int kMacroText = 206;
constexpr int kShortcutText = 209;
constexpr int kNoKeyEvents = 293;
constexpr int kNotSaved = 160;
constexpr int kNoMacros = 161;
constexpr int kMacroPrefix = 331;
constexpr int kFirstShortcutText = 700;

// Creates a white MText area with the given id, rectangle and text and one shared alignment; it
// returns null when creation fails, so every caller checks the result before styling it further.
template <typename T>
T* Text(MDialog& dialog, UINT id, const RECT& rect, const std::wstring& text) {
    auto* control =
        static_cast<T*>(dialog.CreateArea(L"MText", id, rect, text.c_str(), TRUE, FALSE));
    if (control) {
        control->SetTextColor(kWhite);
        control->SetAlignment(1, 4);
    }
    return control;
}

} // namespace

INT_PTR CustomKeyDlg::Run(HWND owner) {
    // A window that cannot be created gives IDCANCEL, the same result as the close button, so the
    // caller treats it as nothing stored.
    if (!Create(owner, L"CustomKeyDlg", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                0, RECT{0, 0, kWidth, kHeight})) {
        return IDCANCEL;
    }
    CenterWindow(owner);
    return ShowModal(SW_SHOW);
}

BOOL CustomKeyDlg::OnInitDialog() {
    MDialog::OnInitDialog();
    // The value list is filled only here, once, from the kind list's data; FillValues fills
    // nothing when either list is missing.
    FillValues();
    return TRUE;
}

void CustomKeyDlg::InitUI(const RECT& rect) {
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // The same text serves as the title and as the kind list's only entry; any kind other than
    // kKindMacro is shown as a shortcut.
    const std::wstring kindText = DialogText(m_kind == kKindMacro ? kMacroText : kShortcutText);

    if (auto* band = static_cast<CArea*>(
            CreateArea(L"CArea", kTitleBand, RECT{1, 1, w - 1, 51}, L"", TRUE, FALSE))) {
        band->SetTransparent(70, 70, 0x555028);
    }
    Text<MText>(*this, kTitle, RECT{w / 2 - 100, 1, w / 2 + 100, 51}, kindText);
    if (auto* close = static_cast<CImageButton*>(CreateControl(
            L"CImageButton", kCloseButton, RECT{w - 40, 10, w - 10, 40}, L"", TRUE, TRUE))) {
        close->SetImage(L"main_sysbtn_close.png", 4);
        close->SetTooltip(DialogText(kCloseTip).c_str());
    }

    if (auto* frame = static_cast<CArea*>(
            CreateArea(L"CArea", kKeyFrame, RECT{50, 130, 170, 198}, L"", TRUE, FALSE))) {
        frame->SetTransparent(70, 70, 0x555028);
    }
    if (auto* key = Text<MText>(*this, kKeyName, RECT{50, 130, 170, 198}, UsageName(m_keyCode))) {
        key->SetFontStyle(kBold);
    }
    if (auto* label =
            Text<MText>(*this, kKindLabel, RECT{200, 130, 320, 160}, DialogText(kFunctionText))) {
        label->SetAlignment(0, 4);
    }

    // The kind list holds one entry whose data is m_kind and selects it, so GetCurData in
    // FillValues returns m_kind and the kind cannot be switched here.
    if (auto* kind = static_cast<MComboBox*>(
            CreateControl(L"MComboBox", kKindList, RECT{200, 160, 400, 198}, L"", TRUE, TRUE))) {
        kind->SetImage(L"img_combobox.png", 4);
        kind->SetTextColor(kWhite);
        kind->AddItem(kindText.c_str(), m_kind);
        kind->SetCurSel(0);
    }
    if (auto* value = static_cast<MComboBox*>(
            CreateControl(L"MComboBox", kValueList, RECT{410, 160, 610, 198}, L"", TRUE, TRUE))) {
        value->SetImage(L"img_combobox.png", 4);
        value->SetTextColor(kWhite);
    }

    // Anchored to the bottom-right corner: at 660 by 360 it spans 520 to 640 across and 302 to 340
    // down.
    if (auto* apply = static_cast<MButton*>(
            CreateControl(L"MButton", kApplyButton, RECT{w - 140, h - 58, w - 20, h - 20},
                          DialogText(kApplyText).c_str(), TRUE, TRUE))) {
        apply->SetImage(L"btn_apply.png", 4);
        apply->SetTextColor(kWhite);
    }
}

void CustomKeyDlg::FillValues() {
    auto* kind = dynamic_cast<MComboBox*>(GetControl(kKindList));
    auto* values = dynamic_cast<MComboBox*>(GetControl(kValueList));
    if (!kind || !values) {
        return;
    }
    if (kind->GetCurData() == kKindMacro) {
        std::vector<MacroInfo> macros;
        ProfileStore::Instance().ListMacros(macros);
        const std::wstring prefix = DialogText(kMacroPrefix);
        for (const MacroInfo& macro : macros) {
            // Each macro's item data is its macroId, which OnApply stores as the assignment's
            // value; the shown name goes through DisplayName with the localised macro prefix.
            values->AddItem(DisplayName(macro.name, prefix, kForeignMacroPrefixes).c_str(),
                            macro.macroId);
        }
    } else {
        for (int number = 1; number <= kShortcutCount; ++number) {
            // The item data is the shortcut's number, 1 to 15, which becomes the assignment's
            // value.
            values->AddItem(DialogText(kFirstShortcutText + number).c_str(), number);
        }
    }
    // An empty macro list is left with no selection, so Apply reports kNoMacros instead of storing
    // anything.
    values->SetCurSel(values->GetItemCount() > 0 ? 0 : -1);
    values->UpdateControl(TRUE, TRUE);
}

bool CustomKeyDlg::MacroHasKeyEvents(int macroId) {
    std::vector<MacroRecord> records;
    ProfileStore::Instance().ListMacroRecords(macroId, records);
    // any_of is false on an empty list, so a macro with no records at all is refused, as is one
    // whose records are all of type 1.
    return std::any_of(records.begin(), records.end(),
                       [](const MacroRecord& record) { return record.type != kRecordWithoutKey; });
}

void CustomKeyDlg::OnApply() {
    auto* values = dynamic_cast<MComboBox*>(GetControl(kValueList));
    const int row = values ? values->GetCurSel() : -1;
    const std::wstring title = DialogText(m_kind == kKindMacro ? kMacroText : kShortcutText);
    if (row < 0) {
        ShowMessage(GetSafeHwnd(), title, DialogText(kNoMacros), 0);
        return;
    }
    KeyAssignment assignment;
    assignment.profile = m_profileId;
    assignment.layer = kLayer;
    assignment.keyCode = m_keyCode;
    assignment.kind = m_kind;
    // The value is the row's item data, a macroId or a shortcut number; the text is the row's
    // shown text.
    assignment.value = static_cast<int>(values->GetItemData(row));
    assignment.text = values->GetItemText(row);
    // This check runs before saving, so a macro without key events leaves the key's stored
    // assignment untouched.
    if (m_kind == kKindMacro && !MacroHasKeyEvents(assignment.value)) {
        ShowMessage(GetSafeHwnd(), title, DialogText(kNoKeyEvents), 0);
        return;
    }
    // Nothing of the key changed: a refused store leaves the old assignment in place.
    if (ProfileStore::Instance().SaveKeyAssignment(assignment) == 0) {
        ShowMessage(GetSafeHwnd(), title, DialogText(kNotSaved), 0);
        return;
    }
    // IDOK is reached only after a successful save, so a caller can take IDOK to mean the store
    // changed.
    DoOK();
}

long CustomKeyDlg::OnMessage(UINT id, UINT code, WPARAM, LPARAM) {
    // Only notifications with code 2 are acted on; any other code returns 0, as do controls other
    // than the two buttons.
    if (code != 2) {
        return 0;
    }
    switch (id) {
    case kCloseButton:
        DoCancel();
        return 1;
    case kApplyButton:
        OnApply();
        return 1;
    default:
        return 0;
    }
}

int RunCustomKeyDialog(HWND owner, int keyCode, int profileId, int kind) {
    CustomKeyDlg dialog(keyCode, profileId, kind);
    return static_cast<int>(dialog.Run(owner));
}
