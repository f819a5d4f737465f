/*
 * Builds the home panel's text lines and device selector on a given panel and keeps them current.
 * The refresh calls ResetDeviceSelector, MarkDeviceConnected, ShowStatus and ShowFirmwareVersion,
 * and a press on the selector opens the feature tabs through the host. ShowStatus and
 * ShowFirmwareVersion record what they showed in m_connected and m_firmwareVersion, so
 * ApplyLanguageTexts can rebuild both lines in the new language. Every setter checks its control
 * pointer first, so calls made before Build, or after a failed creation, do nothing.
 */
#include "app/ui/pages/HomePage.h"

#include "app/core/DeviceCatalog.h"
#include "app/device/DeviceTasks.h"
#include "app/ui/NotificationCodes.h"
#include "app/ui/pages/PageHost.h"
#include "toolkit/controls/CDeviceCtrl.h"
#include "toolkit/controls/MText.h"
#include "toolkit/core/MPanel.h"

#include <cwchar>

namespace {

using namespace OrvixUI;

constexpr DWORD kStatusColour = 0xFFFF0000;
constexpr DWORD kLabelColour = 0xFF969696;
constexpr int kSelectorWidth = 372;
// GDI+ bold.
constexpr int kBold = 1;

// Creates an empty text area and styles it; when the panel cannot create it the result is null and
// unstyled, and every later use checks for that.
MText* CreateText(MPanel& panel, UINT id, const RECT& rect, DWORD colour, int size, int style,
                  int alignment) {
    auto* text = static_cast<MText*>(panel.CreateArea(L"MText", id, rect, L"", TRUE, TRUE));
    if (text) {
        text->SetTextColor(colour);
        text->SetFont(L"", size, style);
        text->SetAlignment(alignment);
    }
    return text;
}

// Sets the title and then asks for a repaint, so the new text shows at once.
void SetText(MText* text, const std::wstring& value) {
    if (text) {
        text->SetTitle(value.c_str());
        text->UpdateControl(TRUE, TRUE);
    }
}

} // namespace

void HomePage::Build(MPanel& panel, const RECT& client) {
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    // Left edge shared by the status, selector and firmware rows; for a client 1000 wide it is
    // 320.
    const int left = (w - 360) / 2;
    m_status = CreateText(panel, kStatus, RECT{left, 280, left + kSelectorWidth, 318},
                          kStatusColour, 20, kBold, 1);
    // Bound here so that m_texts.Apply can title it again, though ApplyLanguageTexts then corrects
    // it to the real state.
    m_texts.Title(m_status, kConnectedText);

    m_devices = static_cast<CDeviceCtrl*>(panel.CreateControl(
        L"CDeviceCtrl", kDevices, RECT{left, 318, left + kSelectorWidth, 580}, L"", TRUE, TRUE));
    if (m_devices) {
        m_devices->SetImage(L"img_device_state.png", 2);
        m_devices->SetTextColor(0xFFFFFFFF);
        m_devices->SetFont(L"", 13, kBold);
    }
    m_firmware = CreateText(panel, kFirmware, RECT{left, 590, left + kSelectorWidth, 620},
                            kLabelColour, 12, 0, 1);
    m_version = CreateText(panel, kVersion, RECT{10, h - 40, 170, h - 5}, kLabelColour, 12, 0, 0);
    m_notice = CreateText(panel, kNotice, RECT{(w - 700) / 2, h - 40, (w + 700) / 2, h - 5},
                          kLabelColour, 12, 0, 1);
}

long HomePage::OnMessage(UINT controlId, UINT code, WPARAM, LPARAM) {
    if (controlId == kDevices && code == kNotifyPressed) {
        OnKeyboardClicked();
        return 1;
    }
    return 0;
}

// Choosing another model does not change the selected keyboard: its task only passes through
// the worker's queue.
void HomePage::OnKeyboardClicked() {
    m_host.ShowFeatureTabs();
    // No control, or no chosen entry, gives 0, which never enqueues a task.
    const int chosen = m_devices ? m_devices->GetCurDeviceType() : 0;
    if (chosen != 0 && chosen != m_host.Catalog().Description().currentDeviceType) {
        m_host.EnqueueTask(kTaskOtherKeyboard);
    }
}

void HomePage::ApplyLanguageTexts() {
    // Apply restores the status to the text bound in Build, the connected one, so ShowStatus must
    // follow it to put back the real state.
    m_texts.Apply();
    ShowStatus(m_connected);
    ShowFirmwareVersion(m_firmwareVersion);
}

void HomePage::AddDevice(const std::wstring& name, int deviceType) {
    if (m_devices) {
        m_devices->AddDevice(name.c_str(), 0, 0, deviceType, FALSE);
    }
}

void HomePage::SetVersionLabel(const std::wstring& text) { SetText(m_version, text); }

void HomePage::SetNoticeLabel(const std::wstring& text) { SetText(m_notice, text); }

void HomePage::ResetDeviceSelector() {
    if (m_devices) {
        m_devices->ResetAllState();
        m_devices->UpdateControl(TRUE, TRUE);
    }
}

void HomePage::MarkDeviceConnected(int deviceType) {
    if (m_devices) {
        m_devices->SetDeviceState(deviceType, DEVICE_CONNECTED);
        m_devices->UpdateControl(TRUE, TRUE);
    }
}

void HomePage::ShowStatus(bool connected) {
    m_connected = connected;
    SetText(m_status, DialogText(connected ? kConnectedText : kNotConnectedText));
    if (!connected) {
        // A disconnected keyboard has no firmware line; storing -1 also keeps the line empty after
        // a language change.
        ShowFirmwareVersion(-1);
    }
}

void HomePage::ShowFirmwareVersion(int version) {
    m_firmwareVersion = version;
    if (version < 0) {
        SetText(m_firmware, {});
        return;
    }
    wchar_t digits[16];
    // Printed in hexadecimal: version 261 shows as 105 after the label.
    std::swprintf(digits, 16, L"%x", static_cast<unsigned>(version));
    SetText(m_firmware, DialogText(kFirmwareLabelText) + L" " + digits);
}
