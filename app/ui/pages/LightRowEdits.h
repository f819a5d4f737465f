#pragma once

#include "app/device/KeyboardPackets.h"
#include "app/store/ProfileRecords.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The lighting page's rules that need no window: how a light row's fields are read and written
// by the controls, which controls a mode offers and which modes the list shows.

// Device types 200 to 299 speak the feature protocol (family B); every other type the report
// protocol (family A). The two read the direction and the music controls differently.
bool IsFeatureFamily(int deviceType);

// The direction value a click on the left (or right) button stores.
int HorizontalDirection(int deviceType, bool left);
// Whether a stored direction shows the left button checked; the inverse of the above.
bool ShowsLeft(int deviceType, int direction);

// A colour channel typed by the user: digits only, saturating at 255; anything that is not a
// number reads as 0.
int ParseColourChannel(std::wstring_view text);

// 0x00BBGGRR from its channels (each taken modulo 256), and back.
int ChannelColour(int red, int green, int blue);
int RedOf(int colour);
int GreenOf(int colour);
int BlueOf(int colour);

// The area mode keeps six colour indexes (0 to 15) in the nibbles of three columns: area 1 in
// the high and area 6 in the low nibble of speed, areas 2 and 3 in the low and high nibble of
// direction, areas 4 and 5 in the low and high nibble of colorindex.
constexpr int kAreaCount = 6;
int AreaColourIndex(const LightSetting& row, int area);
void SetAreaColourIndex(LightSetting& row, int area, int index);

// Which control groups a mode's config_func offers.
struct LightControlGroups {
    bool brightness = false;
    bool speed = false;
    bool horizontal = false; // left and right; takes precedence over vertical
    bool vertical = false;   // up and down
    bool picker = false;
    bool swatch = false; // the free colour swatch and the colourful box
    bool colours1 = false;
    bool colours2 = false;
    bool colours3 = false;
    bool perKey = false;
    bool musicReport = false;  // family A music controls
    bool musicFeature = false; // family B music controls
    bool screen = false;
    bool areas = false;
};
LightControlGroups ControlGroupsFor(std::uint32_t functions, int deviceType);

// Modes that play only music (config_func exactly 0x200) need the cable.
constexpr std::uint32_t kMusicOnlyFunctions = 0x200;
bool IsWirelessConnection(int connectionKind);
std::vector<LightSetting> ListedModes(const std::vector<LightSetting>& rows, int connectionKind);
// The mode to select: the stored current one when it is listed, else the first listed mode;
// -1 for an empty list.
int ModeToSelect(const std::vector<LightSetting>& listed, int storedMode);

// The custom colour set as stored after a key was painted: every key of the keyboard view, not
// only the painted one, so the set always describes the whole keyboard.
std::vector<KeyLight> CustomSetRows(std::span<const KeyColour> viewKeys);
