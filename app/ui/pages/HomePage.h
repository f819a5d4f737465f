#pragma once

#include "app/ui/LanguageBindings.h"
#include "app/ui/pages/Page.h"

#include <string>

class PageHost;

namespace OrvixUI {
class CDeviceCtrl;
class MText;
} // namespace OrvixUI

// The panel shown at start and whenever no keyboard is connected: the connection status, the
// connected keyboard models (a click on one opens the feature tabs), the keyboard's firmware
// version, the program version and the notice line.
class HomePage : public Page {
public:
    static constexpr UINT kStatus = 55;
    static constexpr UINT kDevices = 56;
    static constexpr UINT kNotice = 57;
    static constexpr UINT kVersion = 58;
    // Not one of the page's notifying controls: the firmware line under the selector.
    static constexpr UINT kFirmware = 47;
    static constexpr int kConnectedText = 60;
    static constexpr int kNotConnectedText = 61;
    static constexpr int kFirmwareLabelText = 159;

    explicit HomePage(PageHost& host) : m_host(host) {}

    void Build(OrvixUI::MPanel& panel, const RECT& client) override;
    bool Owns(UINT controlId) const override { return controlId == kDevices; }
    long OnMessage(UINT controlId, UINT code, WPARAM wParam, LPARAM lParam) override;
    void ApplyLanguageTexts() override;

    // The device list's entries and labels.
    void AddDevice(const std::wstring& name, int deviceType);
    void SetVersionLabel(const std::wstring& text);
    void SetNoticeLabel(const std::wstring& text);
    // The refresh's display.
    void ResetDeviceSelector();
    void MarkDeviceConnected(int deviceType);
    void ShowStatus(bool connected);
    // A negative version clears the line.
    void ShowFirmwareVersion(int version);

private:
    void OnKeyboardClicked();

    PageHost& m_host;
    LanguageBindings m_texts;
    OrvixUI::MText* m_status = nullptr;
    OrvixUI::CDeviceCtrl* m_devices = nullptr;
    OrvixUI::MText* m_version = nullptr;
    OrvixUI::MText* m_notice = nullptr;
    OrvixUI::MText* m_firmware = nullptr;
    bool m_connected = false;
    // What the firmware line shows, so that a language change can label it again.
    int m_firmwareVersion = -1;
};
