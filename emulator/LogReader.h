#pragma once

#include "emulator/Keyboard.h"
#include "emulator/LogFormat.h"

#include <string>

namespace emulator {

// The light-state fields that differ, as "mode 4, brightness 3, key colours"; empty when
// nothing the keyboard keeps changed.
std::string DescribeChanges(const LightState& before, const LightState& after);

// Replays log lines through a keyboard and says, for each report, what it changed.
class LogReplay {
public:
    // "time interface kind bytes", then " -> changes" when the report changed the state, then
    // " !! flag" when it broke the protocol.
    std::string Describe(const LogLine& line);

private:
    Keyboard m_keyboard;
};

} // namespace emulator
