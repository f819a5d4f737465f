/*
 * Implements the lighting page's window-free rules: direction values for each protocol family,
 * parsing and packing of colour channels, the nibble layout of the area mode, the bit map from a
 * mode's functions to its control groups, and which modes the list shows and selects.
 */
#include "app/ui/pages/LightRowEdits.h"

#include <algorithm>

namespace {

constexpr int kFamilyALeft = 0;
constexpr int kFamilyARight = 1;
constexpr int kFamilyBLeft = 1;
constexpr int kFamilyBRight = 2;

// Each area names the LightSetting column holding its nibble and the nibble's shift, so reading
// and writing share one table.
struct AreaSlot {
    int LightSetting::*field;
    int shift;
};

// Area n (1-based) is kAreaSlots[n - 1].
constexpr AreaSlot kAreaSlots[kAreaCount] = {
    {&LightSetting::speed, 4},      {&LightSetting::direction, 0},  {&LightSetting::direction, 4},
    {&LightSetting::colorIndex, 0}, {&LightSetting::colorIndex, 4}, {&LightSetting::speed, 0},
};

} // namespace

bool IsFeatureFamily(int deviceType) { return deviceType >= 200 && deviceType <= 299; }

// Family A stores left 0 and right 1, family B left 1 and right 2, so a stored 1 means right on
// one family and left on the other.
int HorizontalDirection(int deviceType, bool left) {
    if (IsFeatureFamily(deviceType)) {
        return left ? kFamilyBLeft : kFamilyBRight;
    }
    return left ? kFamilyALeft : kFamilyARight;
}

bool ShowsLeft(int deviceType, int direction) {
    return direction == HorizontalDirection(deviceType, true);
}

int ParseColourChannel(std::wstring_view text) {
    if (text.empty()) {
        return 0;
    }
    int value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9') {
            return 0;
        }
        // Capping at 256 keeps long input from overflowing yet still lets the final min turn
        // anything above 255 into 255: "300" gives 3, 30, then 256, read as 255.
        value = std::min(value * 10 + (c - L'0'), 256);
    }
    return std::min(value, 255);
}

int ChannelColour(int red, int green, int blue) {
    // Example: channels 10, 20 and 30 give 0x1E140A.
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

int RedOf(int colour) { return colour & 0xFF; }
int GreenOf(int colour) { return (colour >> 8) & 0xFF; }
int BlueOf(int colour) { return (colour >> 16) & 0xFF; }

int AreaColourIndex(const LightSetting& row, int area) {
    if (area < 1 || area > kAreaCount) {
        return 0;
    }
    const AreaSlot& slot = kAreaSlots[area - 1];
    // Example: speed 0x35 gives 3 for area 1 and 5 for area 6.
    return (row.*slot.field >> slot.shift) & 0x0F;
}

void SetAreaColourIndex(LightSetting& row, int area, int index) {
    if (area < 1 || area > kAreaCount) {
        return;
    }
    const AreaSlot& slot = kAreaSlots[area - 1];
    int& value = row.*slot.field;
    // Clears the slot's nibble and ORs in the index's low four bits; setting area 1 to 7 turns
    // speed 0x35 into 0x75. An area outside 1 to 6 leaves the row unchanged.
    value = (value & ~(0x0F << slot.shift)) | ((index & 0x0F) << slot.shift);
}

LightControlGroups ControlGroupsFor(std::uint32_t functions, int deviceType) {
    LightControlGroups groups;
    groups.brightness = (functions & 0x0001) != 0;
    groups.speed = (functions & 0x0002) != 0;
    groups.horizontal = (functions & 0x0004) != 0;
    // Example: functions 0x000C offer the horizontal buttons only.
    groups.vertical = !groups.horizontal && (functions & 0x0008) != 0;
    groups.picker = (functions & 0x0010) != 0;
    groups.swatch = (functions & 0x0020) != 0;
    groups.colours1 = (functions & 0x0040) != 0;
    groups.colours2 = (functions & 0x0080) != 0;
    groups.perKey = (functions & 0x0100) != 0;
    const bool music = (functions & 0x0200) != 0;
    // Functions 0x0200 give musicReport on device type 150 and musicFeature on device type 250.
    groups.musicReport = music && !IsFeatureFamily(deviceType);
    groups.musicFeature = music && IsFeatureFamily(deviceType);
    groups.screen = (functions & 0x0400) != 0;
    groups.areas = (functions & 0x0800) != 0;
    groups.colours3 = (functions & 0x1000) != 0;
    return groups;
}

bool IsWirelessConnection(int connectionKind) { return connectionKind == 1 || connectionKind == 2; }

std::vector<LightSetting> ListedModes(const std::vector<LightSetting>& rows, int connectionKind) {
    std::vector<LightSetting> listed;
    for (const LightSetting& row : rows) {
        // Only an exact match is dropped: a mode with 0x0201 stays listed, and on any other
        // connection kind every mode stays.
        if (IsWirelessConnection(connectionKind) &&
            static_cast<std::uint32_t>(row.modeAttribute) == kMusicOnlyFunctions) {
            continue;
        }
        listed.push_back(row);
    }
    return listed;
}

int ModeToSelect(const std::vector<LightSetting>& listed, int storedMode) {
    if (listed.empty()) {
        return -1;
    }
    const bool present = std::any_of(listed.begin(), listed.end(), [&](const LightSetting& row) {
        return row.mode == storedMode;
    });
    return present ? storedMode : listed.front().mode;
}

std::vector<KeyLight> CustomSetRows(std::span<const KeyColour> viewKeys) {
    std::vector<KeyLight> rows;
    rows.reserve(viewKeys.size());
    for (const KeyColour& key : viewKeys) {
        KeyLight row;
        row.profile = 1;
        row.lightId = kCustomKeyLightSet;
        row.keyCode = key.keyCode;
        row.color = static_cast<int>(key.colour);
        rows.push_back(row);
    }
    return rows;
}
