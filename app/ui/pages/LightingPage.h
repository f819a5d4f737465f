#pragma once

#include "app/device/WorkerHost.h"
#include "app/light/LightHost.h"
#include "app/ui/LanguageBindings.h"
#include "app/ui/pages/Page.h"

#include <atomic>
#include <cstdint>
#include <span>

class PageHost;

namespace OrvixUI {
class KeyboardCtrl;
}

// The keyboard's light: the mode list, the keyboard view that previews the mode, and the
// parameters the selected mode offers. Every change is stored in profile 1's light row and
// then sent to the keyboard by the device worker.
class LightingPage : public Page {
public:
    static constexpr UINT kFirstControl = 70;
    static constexpr UINT kLastControl = 204;
    static constexpr UINT kKeyboard = 72;

    explicit LightingPage(PageHost& host) : m_host(host) {}

    void Build(OrvixUI::MPanel& panel, const RECT& client) override;
    bool Owns(UINT controlId) const override {
        return controlId >= kFirstControl && controlId <= kLastControl;
    }
    long OnMessage(UINT controlId, UINT code, WPARAM wParam, LPARAM lParam) override;
    void ApplyLanguageTexts() override;
    void Enter() override;

    // The light rows read again from the database, the current mode shown.
    void LoadLightPage();
    OrvixUI::KeyboardCtrl* KeyboardView() { return m_keyboard; }

    // What the worker reads from any thread. The mode is negative until the page has loaded.
    int SelectedMode() const { return m_mode.load(); }
    std::uint32_t SelectedFunctions() const { return m_functions.load(); }
    int SelectedColourSet() const { return m_colourSet.load(); }
    MusicLevelSettings MusicSettings() const { return {}; }
    // Per-key frames of the music and screen modes; called on the device worker's thread.
    void ShowKeyColours(std::span<const KeyColour> keys);

private:
    PageHost& m_host;
    LanguageBindings m_texts;
    OrvixUI::KeyboardCtrl* m_keyboard = nullptr;
    std::atomic<int> m_mode{-1};
    std::atomic<std::uint32_t> m_functions{0};
    std::atomic<int> m_colourSet{0};
};
