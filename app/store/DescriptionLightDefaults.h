#pragma once

#include "app/core/DeviceDescription.h"
#include "app/store/ProfileRecords.h"

// The light rows a new database starts with, as the keyboard's layout describes them: one per
// light mode in the layout's order, with the layout's brightness and speed, and its default
// mode as the current one.
LightDefaults DescriptionLightDefaults(const DeviceDescription& description);
