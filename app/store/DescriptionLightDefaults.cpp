/*
 * Copies a keyboard description's light modes in their order, plus its default brightness, speed
 * and mode, into the LightDefaults the store writes when a database has no light rows.
 */
#include "app/store/DescriptionLightDefaults.h"

LightDefaults DescriptionLightDefaults(const DeviceDescription& description) {
    LightDefaults defaults;
    defaults.modes.reserve(description.lightModes.size());
    for (const LightModeInfo& mode : description.lightModes) {
        defaults.modes.push_back({mode.name, mode.mode, mode.attribute});
    }
    defaults.brightness = description.defaultBrightness;
    defaults.speed = description.defaultSpeed;
    defaults.mode = description.defaultLightMode;
    return defaults;
}
