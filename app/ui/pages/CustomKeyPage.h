#pragma once

#include "app/store/ProfileRecords.h"
#include "app/ui/LanguageBindings.h"
#include "app/ui/pages/Page.h"

#include <string>

class PageHost;

namespace OrvixUI {
class DListBox;
class KeyFuncControl;
class KeyboardCtrl;
} // namespace OrvixUI

// Profiles and what each key does in the current one: the profile list with its buttons, the
// keyboard view that marks assigned keys, the key function picker and the key's context menu.
// The current profile is always the stored active one, so what the page shows is what the key
// filter carries out.
class CustomKeyPage : public Page {
public:
    static constexpr UINT kFirstControl = 59;
    static constexpr UINT kLastControl = 69;
    static constexpr UINT kButtonArea = 59;
    static constexpr UINT kAddButton = 60;
    static constexpr UINT kDeleteButton = 61;
    static constexpr UINT kRenameButton = 62;
    static constexpr UINT kImportButton = 63;
    static constexpr UINT kExportButton = 64;
    static constexpr UINT kListArea = 65;
    static constexpr UINT kProfileList = 66;
    static constexpr UINT kKeyboard = 67;
    static constexpr UINT kPicker = 69;
    // Context menu items.
    static constexpr int kResetItem = 606;
    static constexpr int kDisableItem = 607;
    static constexpr int kMacroItem = 608;
    static constexpr int kShortcutItem = 609;

    explicit CustomKeyPage(PageHost& host) : m_host(host) {}

    void Build(OrvixUI::MPanel& panel, const RECT& client) override;
    bool Owns(UINT controlId) const override {
        return controlId >= kFirstControl && controlId <= kLastControl;
    }
    long OnMessage(UINT controlId, UINT code, WPARAM wParam, LPARAM lParam) override;
    void ApplyLanguageTexts() override;

    // The profiles read again from the database, the active one shown.
    void LoadProfileList();
    // The profile's assignments marked on the keyboard view, each with its tip.
    void ShowProfile(int profileId);
    // The current profile's assignments shown again (a macro they named may be gone).
    void ShowCurrentProfile();
    // A command of the key's context menu.
    void OnMenuCommand(int item);
    OrvixUI::KeyboardCtrl* KeyboardView() { return m_keyboard; }
    // Where this page shows a keyboard picture that the device description puts at `described`.
    RECT KeyboardPlace(const RECT& described) const;

private:
    void BuildProfileColumn(OrvixUI::MPanel& panel, const RECT& client);
    void AddImageButton(OrvixUI::MPanel& panel, UINT id, const wchar_t* image, int tooltip,
                        int left);

    void OnProfileSelected();
    void OnRenameFinished(int row);
    void OnAdd();
    void OnDelete();
    void OnImport();
    void OnExport();
    // Each makes `profileId` the current and stored active profile and shows it.
    void MakeCurrent(int profileId);

    // False when the key cannot be assigned (the user was told).
    bool OnKeyClicked(int keyValue);
    void OnKeyRightClicked(int keyValue);
    void OnPickerChosen();
    void StoreAssignment(KeyAssignment assignment);
    void MarkKey(const KeyAssignment& assignment);
    void CheckInPicker(const KeyAssignment& assignment);
    void RunAssignmentDialog(int kind);

    PageHost& m_host;
    LanguageBindings m_texts;
    OrvixUI::DListBox* m_profiles = nullptr;
    OrvixUI::KeyboardCtrl* m_keyboard = nullptr;
    OrvixUI::KeyFuncControl* m_picker = nullptr;
    int m_currentProfile = 0;
    int m_currentKey = 0;
};
