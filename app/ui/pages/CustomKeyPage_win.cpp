/*
 * Builds the custom-key page and keeps the profile list, the keyboard view, the function picker
 * and the stored active profile in step. Every change of profile goes through MakeCurrent, which
 * stores it as active, redraws the keyboard's marks and has the host reprogram the key filter. A
 * key click records m_currentKey and checks that key's stored function in the picker. A picker
 * choice, a context menu item or the assignment dialog then stores an assignment for that key in
 * m_currentProfile and updates the marks and the filter. Until LoadProfileList has run,
 * m_currentProfile is 0 and ShowProfile lists no assignments.
 */
#include "app/ui/pages/CustomKeyPage.h"

#include "app/store/ExchangeFiles.h"
#include "app/store/ProfileStore.h"
#include "app/ui/ForbiddenNames.h"
#include "app/ui/NotificationCodes.h"
#include "app/ui/dialogs/CustomKeyDlg.h"
#include "app/ui/pages/KeyAssignments.h"
#include "app/ui/pages/PageExchangeHost.h"
#include "app/ui/pages/PageHost.h"
#include "app/ui/pages/ProfileNames.h"
#include "toolkit/controls/CArea.h"
#include "toolkit/controls/CImageButton.h"
#include "toolkit/controls/DListBox.h"
#include "toolkit/controls/KeyFuncControl.h"
#include "toolkit/controls/KeyboardCtrl.h"
#include "toolkit/core/MPanel.h"
#include "toolkit/core/MenuWnd.h"

#include <vector>

using namespace OrvixUI;

namespace {

constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr int kOneButton = 0;
constexpr int kTwoButtons = 4;
constexpr int kCancel = 2;
constexpr int kLayer = 0;
// This is the key value the keyboard view reports for a key that takes no assignment; clicks on it
// bring up kNotAssignable.
constexpr int kUnassignable = 255;
constexpr UINT kMenuMessage = 1825;
constexpr int kMenuItemHeight = 30;
constexpr int kMenuWidth = 200;
// The keyboard view spans the page's width at its top; the profile column and the picker
// share the room below it, so that none covers another.
constexpr int kKeyboardTop = 55;
// The keyboard ends 10 above this, at 415; the button row, the profile list and the picker all
// start here.
constexpr int kLowerTop = 425;

// Passed to the assignment dialog as the shortcut kind; the macro kind is kKindMacro.
constexpr int kKindShortcut = 7;

// Texts.
constexpr int kImportText = 26;
constexpr int kExportText = 27;
constexpr int kAddTip = 28;
constexpr int kRenameTip = 29;
constexpr int kDeleteTip = 30;
constexpr int kRenameTitle = 33;
constexpr int kProfileText = 65;
constexpr int kResetText = 201;
constexpr int kDisabledText = 202;
constexpr int kMacroText = 206;
constexpr int kShortcutText = 209;
constexpr int kDeleteQuestion = 290;
constexpr int kDeleteTitle = 291;
constexpr int kProfileLimit = 295;
constexpr int kBadName = 330;
constexpr int kMacroPrefix = 331;
constexpr int kKeyboardTitle = 338;
constexpr int kNotAssignable = 365;
constexpr int kCustomKeyTitle = 366;

// Picker entry ← its description.
constexpr std::pair<int, int> kPickerDescriptions[] = {
    {249, 252}, {242, 270}, {240, 271}, {232, 272}, {238, 230}, {236, 231},
    {237, 232}, {239, 233}, {234, 234}, {233, 235}, {235, 236}, {241, 273},
    {246, 274}, {245, 275}, {243, 276}, {244, 277}, {248, 278}, {247, 279}};

// Stored profile names are shown through DisplayName with the localised profile text as the
// prefix; ApplyLanguageTexts redoes this for every row when the language changes.
std::wstring ProfileDisplayName(const std::wstring& stored) {
    return DisplayName(stored, DialogText(kProfileText), kForeignProfilePrefixes);
}

} // namespace

void CustomKeyPage::Build(MPanel& panel, const RECT& client) {
    const int w = client.right - client.left;
    BuildProfileColumn(panel, client);

    // The keyboard runs from x 100 to 20 short of the page's right edge, and from kKeyboardTop
    // down to kLowerTop - 10.
    m_keyboard = static_cast<KeyboardCtrl*>(
        panel.CreateControl(L"KeyboardCtrl", kKeyboard,
                            RECT{100, kKeyboardTop, w - 20, kLowerTop - 10}, L"", TRUE, TRUE));
    if (m_keyboard) {
        m_keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeSelect);
        m_keyboard->EnableKBTips(TRUE);
        m_keyboard->SetTextColor(kWhite);
    }
    m_texts.Title(m_keyboard, kKeyboardTitle);

    // The picker has a fixed width of 904 starting at x 350, to the right of the profile column,
    // which ends at 320.
    m_picker = static_cast<KeyFuncControl*>(
        panel.CreateControl(L"KeyFuncControl", kPicker,
                            RECT{350, kLowerTop + 15, 1254, kLowerTop + 251}, L"", TRUE, TRUE));
    if (m_picker) {
        m_picker->SetImage(L"img_customkey.png", 4);
        m_picker->SetTextColor(kWhite);
        m_picker->SetFontWidth(10);
        m_picker->InitItemInfo();
    }
    // This runs last so that the texts bound above and the picker descriptions are set, and the
    // current profile's tips are drawn in the current language.
    ApplyLanguageTexts();
}

RECT CustomKeyPage::KeyboardPlace(const RECT& described) const {
    // Keeps the described left, right and height but moves the top to kKeyboardTop: {100, 200,
    // 900, 480} becomes {100, 55, 900, 335}.
    return RECT{described.left, kKeyboardTop, described.right,
                kKeyboardTop + described.bottom - described.top};
}

void CustomKeyPage::BuildProfileColumn(MPanel& panel, const RECT& client) {
    if (auto* area = static_cast<CArea*>(panel.CreateArea(
            L"CArea", kButtonArea, RECT{80, kLowerTop, 320, kLowerTop + 44}, L"", TRUE, TRUE))) {
        area->SetTransparent(70, 70, 0x555028);
    }
    // The buttons are 36 wide at steps of 44, so they sit 8 apart; the last spans 266 to 302,
    // inside the area's 80 to 320.
    AddImageButton(panel, kAddButton, L"imgbtn_add.png", kAddTip, 90);
    AddImageButton(panel, kDeleteButton, L"imgbtn_del.png", kDeleteTip, 134);
    AddImageButton(panel, kRenameButton, L"imgbtn_edit.png", kRenameTip, 178);
    AddImageButton(panel, kImportButton, L"imgbtn_import.png", kImportText, 222);
    AddImageButton(panel, kExportButton, L"imgbtn_export.png", kExportText, 266);

    if (auto* area = static_cast<CArea*>(
            panel.CreateArea(L"CArea", kListArea, RECT{80, kLowerTop + 50, 320, client.bottom - 10},
                             L"", TRUE, TRUE))) {
        area->SetTransparent(70, 70, 0x555028);
    }
    m_profiles = static_cast<DListBox*>(
        panel.CreateControl(L"DListBox", kProfileList,
                            RECT{85, kLowerTop + 55, 315, client.bottom - 15}, L"", TRUE, TRUE));
    if (m_profiles) {
        m_profiles->SetTextColor(kWhite);
        m_profiles->SetImage(L"icon\\icon_circle.png", 2);
        m_profiles->SetEditImage(L"img_edit.png", 4);
        m_profiles->EnableShowEdit(TRUE);
    }
}

void CustomKeyPage::AddImageButton(MPanel& panel, UINT id, const wchar_t* image, int tooltip,
                                   int left) {
    auto* button = static_cast<CImageButton*>(
        panel.CreateControl(L"CImageButton", id,
                            RECT{left, kLowerTop + 4, left + 36, kLowerTop + 40}, L"", TRUE, TRUE));
    if (button) {
        button->SetImage(image, 4);
    }
    m_texts.Tooltip(button, tooltip);
}

void CustomKeyPage::ApplyLanguageTexts() {
    m_texts.Apply();
    if (m_picker) {
        // Each pair sets the description text, given second, of the picker entry given first.
        for (const auto& [item, text] : kPickerDescriptions) {
            m_picker->SetItemDesc(item, DialogText(text).c_str());
        }
    }
    if (m_profiles) {
        ProfileStore& store = ProfileStore::Instance();
        // Rows are renamed from the store's names, looked up by their item data, the profile id; a
        // row whose name cannot be read keeps its text.
        for (int row = 0; row < m_profiles->GetItemCount(); ++row) {
            std::wstring name;
            if (store.GetProfileName(static_cast<int>(m_profiles->GetItemData(row)), name)) {
                m_profiles->ModifyItemString(row, ProfileDisplayName(name).c_str());
            }
        }
    }
    // Redraws the key tips, whose titles and details also come from language texts.
    ShowCurrentProfile();
}

long CustomKeyPage::OnMessage(UINT controlId, UINT code, WPARAM, LPARAM lParam) {
    switch (controlId) {
    // The list, the keyboard and the picker return 1 for every notification; the picker acts on
    // any code, the other two only on the codes checked.
    case kProfileList:
        // The press is what selects a row: a release dragged off it would leave the list
        // highlighting one profile while the keys followed another.
        if (code == kNotifyPressed) {
            OnProfileSelected();
        } else if (code == kNotifyEditFinished) {
            OnRenameFinished(static_cast<int>(lParam));
        }
        return 1;
    case kKeyboard:
        if (code == kNotifyClicked) {
            OnKeyClicked(static_cast<int>(lParam));
        } else if (code == kNotifyRightClick) {
            OnKeyRightClicked(static_cast<int>(lParam));
        }
        return 1;
    case kPicker:
        OnPickerChosen();
        return 1;
    default:
        break;
    }
    if (code != kNotifyClicked) {
        return 0;
    }
    switch (controlId) {
    case kAddButton:
        OnAdd();
        return 1;
    case kDeleteButton:
        OnDelete();
        return 1;
    case kRenameButton:
        // This only opens the row's editor; the result arrives as kNotifyEditFinished with the row
        // in lParam and is handled by OnRenameFinished.
        if (m_profiles && m_profiles->GetCurSel() >= 0) {
            m_profiles->ShowEdit();
        }
        return 1;
    case kImportButton:
        OnImport();
        return 1;
    case kExportButton:
        OnExport();
        return 1;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Profiles

void CustomKeyPage::LoadProfileList() {
    if (!m_profiles) {
        return;
    }
    ProfileStore& store = ProfileStore::Instance();
    m_profiles->DeleteAllItems();
    std::vector<ProfileRecord> profiles;
    store.ListProfiles(profiles);
    // A store with no profiles gets the defaults, named from the profile text, and is read again;
    // if that still yields none, the list stays empty.
    if (profiles.empty()) {
        store.CreateDefaultProfiles(DialogText(kProfileText));
        store.ListProfiles(profiles);
    }
    for (const ProfileRecord& profile : profiles) {
        m_profiles->AddString(ProfileDisplayName(profile.name).c_str(), profile.profileId, 0);
    }
    int active = store.GetActiveProfile();
    // An active profile missing from the list is replaced by the first one listed, and that choice
    // is stored, so the list and the stored active profile agree.
    if (m_profiles->FindItemData(active) < 0 && !profiles.empty()) {
        active = profiles.front().profileId;
        store.SetActiveProfile(active);
    }
    m_currentProfile = active;
    m_profiles->SetCurData(active);
    m_profiles->UpdateControl(TRUE, TRUE);
    if (m_keyboard) {
        m_keyboard->SetEnabled(TRUE);
    }
    // Shows the profile without reprogramming the key filter, unlike MakeCurrent.
    ShowProfile(active);
}

void CustomKeyPage::ShowCurrentProfile() { ShowProfile(m_currentProfile); }

void CustomKeyPage::ShowProfile(int profileId) {
    if (m_picker) {
        // Clears the picker's check with the same (0, 0, 0) that CheckInPicker uses for a key with
        // no picker function.
        m_picker->SetItemCheckByItemData(0, 0, 0);
        m_picker->UpdateControl(TRUE, TRUE);
    }
    if (!m_keyboard) {
        return;
    }
    m_keyboard->ResetAllItemCheck();
    m_keyboard->ResetTipKey();
    std::vector<KeyAssignment> assignments;
    // A profile id of 0 lists nothing, so the keyboard is left with no keys marked.
    if (profileId != 0) {
        ProfileStore::Instance().ListKeyAssignments(profileId, kLayer, assignments);
    }
    for (const KeyAssignment& assignment : assignments) {
        MarkKey(assignment);
    }
    m_keyboard->UpdateControl(TRUE, TRUE);
}

void CustomKeyPage::MarkKey(const KeyAssignment& assignment) {
    const UINT key = static_cast<UINT>(assignment.keyCode);
    m_keyboard->SetKeyCheck(key, TRUE);
    const int title = TipTitleText(assignment.kind);
    // A kind with no tip title still marks the key, but with empty tip texts.
    if (title == 0) {
        m_keyboard->SetTipKey(key, L"", L"");
        return;
    }
    std::wstring detail;
    // Macro names are shown with the localised macro prefix; a disabled key gets a title only; any
    // other kind shows its stored text.
    if (assignment.kind == kKindMacro) {
        detail = DisplayName(assignment.text, DialogText(kMacroPrefix), kForeignMacroPrefixes);
    } else if (assignment.kind != kKindDisabled) {
        detail = assignment.text;
    }
    m_keyboard->SetTipKey(key, DialogText(title).c_str(), detail.c_str());
}

// The member, the stored active profile, the keyboard marks and the key filter are updated
// together here, in that order.
void CustomKeyPage::MakeCurrent(int profileId) {
    m_currentProfile = profileId;
    ProfileStore::Instance().SetActiveProfile(profileId);
    ShowProfile(profileId);
    m_host.ReprogramKeyFilter();
}

void CustomKeyPage::OnProfileSelected() {
    if (!m_profiles || !m_keyboard) {
        return;
    }
    const int row = m_profiles->GetCurSel();
    // With no row selected, the keyboard is disabled and m_currentProfile is left as it was.
    if (row < 0) {
        m_keyboard->SetEnabled(FALSE);
        return;
    }
    m_keyboard->SetEnabled(TRUE);
    MakeCurrent(static_cast<int>(m_profiles->GetItemData(row)));
}

void CustomKeyPage::OnRenameFinished(int row) {
    if (!m_profiles || row < 0 || row >= m_profiles->GetItemCount()) {
        return;
    }
    ProfileStore& store = ProfileStore::Instance();
    const int profileId = static_cast<int>(m_profiles->GetItemData(row));
    const std::wstring entered = m_profiles->GetItemText(row);
    // An empty, forbidden or refused name is reported, and the row gets back the stored name; an
    // accepted name stays as typed.
    if (entered.empty() || IsForbiddenName(entered) || !store.RenameProfile(profileId, entered)) {
        m_host.ShowMessage(kRenameTitle, kBadName, kOneButton);
        std::wstring stored;
        store.GetProfileName(profileId, stored);
        m_profiles->ModifyItemString(row, ProfileDisplayName(stored).c_str());
    }
    m_profiles->UpdateControl(TRUE, TRUE);
}

// The new profile becomes the active one as well: a page that showed one profile while the
// keys followed another would make every new assignment seem to do nothing.
void CustomKeyPage::OnAdd() {
    if (!m_profiles) {
        return;
    }
    // A full list is refused with kProfileLimit before anything is added.
    if (m_profiles->GetItemCount() >= kMaxProfiles) {
        m_host.ShowMessage(kProfileText, kProfileLimit, kOneButton);
        return;
    }
    // The free name is picked against the names as shown in the list.
    std::vector<std::wstring> taken;
    for (int row = 0; row < m_profiles->GetItemCount(); ++row) {
        taken.emplace_back(m_profiles->GetItemText(row));
    }
    ProfileRecord profile;
    profile.name = NextFreeName(DialogText(kProfileText), taken);
    profile.profileId = ProfileStore::Instance().AddProfile(profile);
    // An id of 0 means the store added nothing; the list and the current profile stay as they
    // were.
    if (profile.profileId == 0) {
        return;
    }
    m_profiles->AddString(profile.name.c_str(), profile.profileId, 0);
    m_profiles->SetCurData(profile.profileId);
    m_profiles->UpdateControl(TRUE, TRUE);
    if (m_keyboard) {
        m_keyboard->SetEnabled(TRUE);
    }
    MakeCurrent(profile.profileId);
}

// The profile that takes the deleted one's place becomes active too, so the keys are never
// left following a profile that is gone.
void CustomKeyPage::OnDelete() {
    // The last remaining profile cannot be deleted, so at least one row stays after a deletion and
    // GetItemData(next) below has a row to read.
    if (!m_profiles || m_profiles->GetItemCount() <= 1) {
        return;
    }
    const int row = m_profiles->GetCurSel();
    if (row < 0) {
        return;
    }
    if (m_host.ShowMessage(kDeleteTitle, kDeleteQuestion, kTwoButtons) == kCancel) {
        return;
    }
    if (!ProfileStore::Instance().DeleteProfile(static_cast<int>(m_profiles->GetItemData(row)))) {
        return;
    }
    m_profiles->DeleteItem(row);
    // The row above takes over: deleting row 3 makes the profile at row 2 current, and deleting
    // row 0 makes the profile now at row 0 current.
    const int next = row > 0 ? row - 1 : 0;
    m_profiles->SetCurSel(row > 0 ? next : -1);
    m_profiles->UpdateControl(TRUE, TRUE);
    MakeCurrent(static_cast<int>(m_profiles->GetItemData(next)));
}

void CustomKeyPage::OnImport() {
    if (!m_profiles) {
        return;
    }
    PageExchangeHost exchange(m_host);
    ImportedProfile imported;
    // A failed or cancelled import changes nothing here.
    if (!ExchangeCommands(exchange, ProfileStore::Instance()).ImportProfile(imported)) {
        return;
    }
    // Imported macros are new rows on the macro page, so that page is reloaded to show them.
    if (!imported.newMacros.empty()) {
        m_host.LoadMacroPage();
    }
    m_profiles->AddString(ProfileDisplayName(imported.name).c_str(), imported.profileId, 0);
    m_profiles->SetCurData(imported.profileId);
    m_profiles->UpdateControl(TRUE, TRUE);
    if (m_keyboard) {
        m_keyboard->SetEnabled(TRUE);
    }
    MakeCurrent(imported.profileId);
}

void CustomKeyPage::OnExport() {
    const int row = m_profiles ? m_profiles->GetCurSel() : -1;
    PageExchangeHost exchange(m_host);
    // With no profile selected, 0 is passed as the profile id.
    ExchangeCommands(exchange, ProfileStore::Instance())
        .ExportProfile(row < 0 ? 0 : static_cast<int>(m_profiles->GetItemData(row)));
}

// ---------------------------------------------------------------------------------------------
// Keys

bool CustomKeyPage::OnKeyClicked(int keyValue) {
    // The key is set before the checks, so a rejected click still changes the current key;
    // OnMenuCommand and OnPickerChosen check it again.
    m_currentKey = keyValue;
    if (keyValue <= 0) {
        return false;
    }
    if (keyValue == kUnassignable) {
        if (m_keyboard) {
            // Clears the keyboard's selection so the unassignable key does not stay selected.
            m_keyboard->SetSelectItem(-1);
            m_keyboard->UpdateControl(TRUE, TRUE);
        }
        m_host.ShowMessage(kCustomKeyTitle, kNotAssignable, kOneButton);
        return false;
    }
    KeyAssignment assignment;
    // The result is not checked: a key with no stored assignment leaves the assignment
    // default-constructed, and the picker is checked from that.
    ProfileStore::Instance().GetKeyAssignment(m_currentProfile, kLayer, keyValue, assignment);
    CheckInPicker(assignment);
    return true;
}

void CustomKeyPage::CheckInPicker(const KeyAssignment& assignment) {
    if (!m_picker) {
        return;
    }
    // Only the two picker kinds have an entry to check; every other kind, including macros and
    // shortcuts, clears the check.
    if (assignment.kind == kKindPickerKey || assignment.kind == kKindPickerFunction) {
        m_picker->SetItemCheckByItemData(assignment.value, assignment.value2, assignment.value3);
    } else {
        m_picker->SetItemCheckByItemData(0, 0, 0);
    }
    m_picker->UpdateControl(TRUE, TRUE);
}

void CustomKeyPage::OnKeyRightClicked(int keyValue) {
    // A right-click first does what a left-click does, and shows no menu for a key that the click
    // rejected.
    if (!OnKeyClicked(keyValue)) {
        return;
    }
    POINT cursor = {};
    GetCursorPos(&cursor);
    auto* menu = new MenuWnd();
    menu->AddMenu(DialogText(kResetText).c_str(), kResetItem);
    menu->AddMenu(DialogText(kMacroText).c_str(), kMacroItem);
    menu->AddMenu(DialogText(kShortcutText).c_str(), kShortcutItem);
    menu->AddMenu(DialogText(kDisabledText).c_str(), kDisableItem);
    if (!menu->Create(m_host.WindowHandle(), cursor, kMenuMessage, L"", kMenuItemHeight, kMenuWidth,
                      BACK_MODE_NINE_PATCH)) {
        // The menu is deleted here only when its window failed; after a successful Create it owns
        // itself.
        delete menu;
        return;
    }
    // The menu deletes itself once its window is gone.
    m_host.RunModal([menu] { return static_cast<int>(menu->ShowModal(SW_SHOW)); });
}

void CustomKeyPage::OnMenuCommand(int item) {
    // Refuses a menu command when there is no valid current key, or when it is the unassignable
    // one.
    if (m_currentKey <= 0 || m_currentKey == kUnassignable) {
        return;
    }
    switch (item) {
    case kResetItem:
        // A default KeyAssignment resets the key, and StoreAssignment decides from
        // IsStoredAssignment whether the key stays marked.
        StoreAssignment(KeyAssignment{});
        break;
    case kDisableItem:
        StoreAssignment(DisabledAssignment(DialogText(kDisabledText)));
        break;
    case kMacroItem:
        RunAssignmentDialog(kKindMacro);
        break;
    case kShortcutItem:
        RunAssignmentDialog(kKindShortcut);
        break;
    default:
        break;
    }
}

void CustomKeyPage::RunAssignmentDialog(int kind) {
    const int key = m_currentKey;
    const int profile = m_currentProfile;
    const HWND owner = m_host.WindowHandle();
    const int result =
        m_host.RunModal([&] { return RunCustomKeyDialog(owner, key, profile, kind); });
    // The dialog ends with IDOK only after it has saved, so only then are the marks and the filter
    // brought up to date; any other result leaves them as they are.
    if (result == IDOK) {
        ShowCurrentProfile();
        m_host.ReprogramKeyFilter();
    }
}

void CustomKeyPage::OnPickerChosen() {
    if (!m_picker) {
        return;
    }
    // The unassignable key is tested before the non-positive check, so a picker choice on it is
    // refused with a message rather than silently.
    if (m_currentKey == kUnassignable) {
        m_host.ShowMessage(kCustomKeyTitle, kNotAssignable, kOneButton);
        return;
    }
    if (m_currentKey <= 0) {
        return;
    }
    int spare = 0;
    int data = 0;
    int key = 0;
    int key2 = 0;
    std::wstring name;
    // Nothing is stored when the picker gives no current item; the first value it returns is not
    // used.
    if (!m_picker->GetCurItemData(spare, data, key, key2, name)) {
        return;
    }
    StoreAssignment(PickerAssignment(data, key, key2, name));
}

void CustomKeyPage::StoreAssignment(KeyAssignment assignment) {
    assignment.profile = m_currentProfile;
    assignment.layer = kLayer;
    assignment.keyCode = m_currentKey;
    // wanted decides the outcome: true marks the key with the new assignment, false unmarks it and
    // clears its tip and the keyboard's selection.
    const bool wanted = ProfileStore::IsStoredAssignment(assignment);
    const bool saved = ProfileStore::Instance().SaveKeyAssignment(assignment) != 0;
    if (wanted && !saved) {
        // The store kept the key as it was; show what it holds.
        ShowCurrentProfile();
        m_host.ReprogramKeyFilter();
        return;
    }
    if (m_keyboard) {
        const UINT key = static_cast<UINT>(m_currentKey);
        if (wanted) {
            MarkKey(assignment);
        } else {
            m_keyboard->SetKeyCheck(key, FALSE);
            m_keyboard->SetTipKey(key, L"", L"");
            m_keyboard->SetSelectItem(-1);
        }
        m_keyboard->UpdateControl(TRUE, TRUE);
    }
    // The picker shows the new assignment, or is cleared when it was not wanted.
    CheckInPicker(wanted ? assignment : KeyAssignment{});
    // The key filter is reprogrammed on every path, the refused one included.
    m_host.ReprogramKeyFilter();
}
