#pragma once

#include "app/device/KeyboardPackets.h"

#include <optional>
#include <vector>

// The light the keyboard is given, as the user's profiles hold it. The worker reads it on its
// own thread when a light task runs, so it always sends what is stored at that moment.
class LightData {
public:
    virtual ~LightData() = default;

    // The lighting profile's settings for light mode `mode`; none when nothing is stored for
    // that mode, and the keyboard then gets the mode's defaults.
    virtual std::optional<LightSettings> LightRow(int mode) = 0;
    // The user colour set: one colour per key code.
    virtual std::vector<KeyColour> UserColourSet() = 0;
};
