#pragma once

#include "app/device/KeyboardPackets.h"

#include <cstdint>
#include <vector>

// Where the device worker takes the per-key colours of the music (0x200) and screen (0x400)
// lights from. The light engines implement it; it is called on the worker's thread.
class KeyFrameSource {
public:
    virtual ~KeyFrameSource() = default;
    // The colour of every key of the key grid for the light the bits select; false when that
    // light has no colours to give (not set up, not running).
    virtual bool KeyColours(std::uint32_t functions, std::vector<KeyColour>& keys) = 0;
    // The first connection of the run starts the music visualizer.
    virtual void StartVisualizer() = 0;
};
