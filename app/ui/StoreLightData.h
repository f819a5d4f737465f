#pragma once

#include "app/device/LightData.h"

class ProfileStore;
struct LightSetting;

// A stored light row as the keyboard protocol sends it.
LightSettings LightSettingsFromRow(const LightSetting& row);

// The light the keyboard is given, read from the profile database at the moment a light task
// runs.
class StoreLightData : public LightData {
public:
    explicit StoreLightData(ProfileStore& store) : m_store(store) {}

    std::optional<LightSettings> LightRow(int mode) override;
    std::vector<KeyColour> UserColourSet() override;

private:
    ProfileStore& m_store;
};
