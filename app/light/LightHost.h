#pragma once

#include <cstdint>

// Light mode bits of config_func that the engines follow.
constexpr std::uint32_t kMusicLightBit = 0x200;
constexpr std::uint32_t kScreenLightBit = 0x400;
// Device types from here on take no per-key colour frames.
constexpr int kKeyFrameTypeLimit = 200;

// The lighting page's music values for the keyboard's music level command.
struct MusicLevelSettings {
    int option = 1;      // 1 or 2
    int colourIndex = 0; // 0 to 6
    double scale = 1.0;  // the music slider's position / 50
    int periodMs = 33;   // between two levels: 33, 66 or 99
};

// What the light engines read from the main window. Called from the engines' threads; the
// window answers from values it keeps atomic or locked.
class LightHost {
public:
    virtual ~LightHost() = default;
    // The lighting tab is the selected tab of the main window.
    virtual bool LightingTabSelected() = 0;
    // ... and the window is shown (not hidden to the tray, not minimised).
    virtual bool LightingTabShown() = 0;
    // config_func of the light mode selected on the lighting page.
    virtual std::uint32_t SelectedLightFunctions() = 0;
    virtual MusicLevelSettings MusicSettings() = 0;
};
