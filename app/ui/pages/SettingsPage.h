#pragma once

#include "app/ui/LanguageBindings.h"
#include "app/ui/pages/Page.h"

struct DeviceDescription;
class PageHost;

namespace OrvixUI {
class CCheckButton;
class MComboBox;
class UpgradeButton;
} // namespace OrvixUI

// The settings panel: language, start with Windows, restore defaults and the two update
// buttons, which carry a badge once the update checks found something newer.
class SettingsPage : public Page {
public:
    static constexpr UINT kFirstId = 244;
    static constexpr UINT kLastId = 252;
    static constexpr UINT kColumn = 244;
    static constexpr UINT kLanguageLabel = 245;
    static constexpr UINT kLanguage = 246;
    static constexpr UINT kAutorun = 247;
    static constexpr UINT kRestoreDefaults = 249;
    static constexpr UINT kProgramUpdate = 250;
    static constexpr UINT kFirmwareUpdate = 251;
    static constexpr int kEnglish = 1033;

    explicit SettingsPage(PageHost& host) : m_host(host) {}

    void Build(OrvixUI::MPanel& panel, const RECT& client) override;
    bool Owns(UINT controlId) const override {
        return controlId >= kFirstId && controlId <= kLastId;
    }
    long OnMessage(UINT controlId, UINT code, WPARAM wParam, LPARAM lParam) override;
    void ApplyLanguageTexts() override { m_texts.Apply(); }

    // The selected keyboard's layout was read.
    void ShowDescription(const DeviceDescription& description);
    // The update checks found a newer program or firmware.
    void MarkProgramUpdate();
    void MarkFirmwareUpdate();

private:
    void OnLanguageChosen();
    void OnRestoreDefaults();
    bool ResetDatabase();
    void OnProgramUpdate();
    void OnFirmwareUpdate();

    PageHost& m_host;
    LanguageBindings m_texts;
    OrvixUI::MComboBox* m_language = nullptr;
    OrvixUI::CCheckButton* m_autorun = nullptr;
    OrvixUI::UpgradeButton* m_programUpdate = nullptr;
    OrvixUI::UpgradeButton* m_firmwareUpdate = nullptr;
};
