#pragma once

#include "app/device/WorkerHost.h"
#include "app/light/LightHost.h"
#include "app/store/ProfileRecords.h"
#include "app/ui/LanguageBindings.h"
#include "app/ui/pages/Page.h"

#include <atomic>
#include <cstdint>
#include <span>

class PageHost;

namespace OrvixUI {
class CCheckButton;
class CColorButton;
class CirclePalette;
class DListBox;
class KeyboardCtrl;
class MComboBox;
class MControl;
class MEdit;
class MPanel;
class MSlider;
} // namespace OrvixUI

// The keyboard's light: the mode list, the keyboard view that previews the mode, and the
// parameters the selected mode offers. Every change is stored in profile 1's light row and
// then sent to the keyboard by the device worker.
class LightingPage : public Page {
public:
    static constexpr UINT kFirstControl = 70;
    static constexpr UINT kLastControl = 204;
    static constexpr UINT kModes = 71;
    static constexpr UINT kKeyboard = 72;
    static constexpr UINT kBrightness = 75;
    static constexpr UINT kSpeed = 77;
    static constexpr UINT kLeft = 79;
    static constexpr UINT kRight = 80;
    static constexpr UINT kUp = 81;
    static constexpr UINT kDown = 82;
    static constexpr UINT kColours1 = 84;
    static constexpr UINT kColours2 = 93;
    static constexpr UINT kColours3 = 102;
    static constexpr UINT kColourSet = 110;
    static constexpr UINT kSwatch = 112;
    static constexpr UINT kColourful = 113;
    static constexpr UINT kWheel = 116;
    static constexpr UINT kRedSlider = 120;
    static constexpr UINT kRedEdit = 123;
    static constexpr UINT kQuickColours = 126;
    static constexpr UINT kForeground = 136;
    static constexpr UINT kAmplitude = 138;
    static constexpr UINT kBackground = 140;
    static constexpr UINT kBackBrightness = 142;
    static constexpr UINT kMusicOption = 144;
    static constexpr UINT kMusicScale = 146;
    static constexpr UINT kMusicPeriod = 148;
    static constexpr UINT kMusicColours = 150;
    static constexpr UINT kFirstArea = 157;
    static constexpr UINT kAreaStride = 8;

    explicit LightingPage(PageHost& host) : m_host(host) {}

    void Build(OrvixUI::MPanel& panel, const RECT& client) override;
    bool Owns(UINT controlId) const override {
        return controlId >= kFirstControl && controlId <= kLastControl;
    }
    long OnMessage(UINT controlId, UINT code, WPARAM wParam, LPARAM lParam) override;
    void ApplyLanguageTexts() override;
    void Enter() override;
    void Leave() override;

    // The light rows read again from the database, the current mode shown.
    void LoadLightPage();
    // The controls set up for the mode selected in the list.
    void ShowCurrentMode();
    OrvixUI::KeyboardCtrl* KeyboardView() { return m_keyboard; }

    // What the worker reads from any thread. The mode is negative until the page has loaded.
    int SelectedMode() const { return m_mode.load(); }
    std::uint32_t SelectedFunctions() const { return m_functions.load(); }
    int SelectedColourSet() const { return m_colourSet.load(); }
    MusicLevelSettings MusicSettings() const;
    // Capture period of the feature protocol's music level, in milliseconds.
    int MusicPeriod() const { return m_musicPeriod.load(); }
    // Per-key frames of the music and screen modes; called on the device worker's thread.
    void ShowKeyColours(std::span<const KeyColour> keys);

private:
    void BuildModes(OrvixUI::MPanel& panel, const RECT& client);
    void BuildParameters(OrvixUI::MPanel& panel);
    void BuildColourGroups(OrvixUI::MPanel& panel);
    void BuildPicker(OrvixUI::MPanel& panel);
    void BuildMusic(OrvixUI::MPanel& panel);
    void BuildAreas(OrvixUI::MPanel& panel);

    int DeviceType();
    void SelectMode();
    bool CurrentRow(LightSetting& row);
    void Save(const LightSetting& row);
    void SendWithWait();
    void ShowRange(UINT first, UINT last, bool show);
    void CheckInGroup(UINT first, int offset);
    void ShowPerKeyColours(int lightId);
    void ShowChannels(int colour);
    void OnChannelSlider(UINT id);
    void OnChannelEdit(UINT id);
    void OnQuickColour(UINT id);
    void OnWheel();
    void ApplyColour(int colour);
    // A colour chosen in the picker ends the colour cycle.
    void EndColourCycle();
    void OnColourful(bool clicked);
    void OnColourSet();
    void OnKeyPainted();
    void OnReportMusic(UINT id);
    void OnAreaColour(UINT id);
    void ShowStreams(bool music, bool screen);

    PageHost& m_host;
    LanguageBindings m_texts;
    OrvixUI::MPanel* m_panel = nullptr;
    OrvixUI::DListBox* m_modes = nullptr;
    OrvixUI::KeyboardCtrl* m_keyboard = nullptr;
    RECT m_keyboardRect{};
    OrvixUI::CCheckButton* m_colourful = nullptr;
    OrvixUI::CColorButton* m_swatch = nullptr;
    OrvixUI::CirclePalette* m_wheel = nullptr;
    OrvixUI::MComboBox* m_colourSetList = nullptr;
    std::atomic<int> m_mode{-1};
    std::atomic<std::uint32_t> m_functions{0};
    std::atomic<int> m_colourSet{0};
    std::atomic<int> m_musicOption{1};
    std::atomic<int> m_musicColour{0};
    std::atomic<double> m_musicScale{1.0};
    std::atomic<int> m_musicPeriod{33};
};
