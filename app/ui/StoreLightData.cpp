/*
 * Adapts the profile store to the LightData the keyboard tasks ask for. Light settings are always
 * read from profile 1, and the user's per-key colours from the custom key-light set.
 */
#include "app/ui/StoreLightData.h"

#include "app/store/ProfileStore.h"

namespace {

// Lighting is stored under this profile whatever profile the key page shows.
constexpr int kLightingProfile = 1;

} // namespace

LightSettings LightSettingsFromRow(const LightSetting& row) {
    LightSettings light;
    light.mode = row.mode;
    light.brightness = row.brightness;
    light.speed = row.speed;
    light.direction = row.direction;
    light.colorful = row.colorful;
    light.colorIndex = row.colorIndex;
    // The stored colour and mode attribute are cast to unsigned 32-bit, and the mode attribute
    // becomes the protocol's configFunc.
    light.colorValue = static_cast<std::uint32_t>(row.colorValue);
    light.configFunc = static_cast<std::uint32_t>(row.modeAttribute);
    return light;
}

std::optional<LightSettings> StoreLightData::LightRow(int mode) {
    LightSetting row;
    // A mode with no stored row gives no settings rather than defaults.
    if (!m_store.GetLightSetting(kLightingProfile, mode, row)) {
        return std::nullopt;
    }
    return LightSettingsFromRow(row);
}

std::vector<KeyColour> StoreLightData::UserColourSet() {
    std::vector<KeyLight> rows;
    // The listing's result is not checked, and the colours follow whatever `rows` holds
    // afterwards, in its order.
    m_store.ListKeyLights(kCustomKeyLightSet, rows);
    std::vector<KeyColour> colours;
    colours.reserve(rows.size());
    for (const KeyLight& row : rows) {
        colours.push_back({row.keyCode, static_cast<std::uint32_t>(row.color)});
    }
    return colours;
}
