/*
 * Replays the emulator's report log through a Keyboard and turns each line into readable text.
 * LogReplay::Describe formats the line's time, interface, kind and bytes, passes output and sent
 * feature reports to its own keyboard, and compares the light state from before and after using
 * DescribeChanges. The keyboard's state carries over from one line to the next, so lines must be
 * described in log order for the listed changes to match the run. DescribeChanges names the
 * changed fields in a fixed order, separated by commas.
 */
#include "emulator/LogReader.h"

#include <cstdio>

namespace emulator {

namespace {

// Appends "name value" with the new value only when it differs; the separator is added only after
// a first entry, so a mode change to 4 and then a brightness change to 3 give "mode 4, brightness
// 3".
void AddNumber(std::string& text, const char* name, int before, int after) {
    if (before != after) {
        text += (text.empty() ? "" : ", ") + std::string(name) + " " + std::to_string(after);
    }
}

// Like AddNumber, but adds the name alone, with no value, when changed is true.
void AddFlag(std::string& text, const char* name, bool changed) {
    if (changed) {
        text += (text.empty() ? "" : ", ") + std::string(name);
    }
}

} // namespace

std::string DescribeChanges(const LightState& before, const LightState& after) {
    std::string text;
    AddNumber(text, "mode", before.mode, after.mode);
    AddNumber(text, "brightness", before.brightness, after.brightness);
    AddNumber(text, "speed", before.speed, after.speed);
    AddNumber(text, "direction", before.direction, after.direction);
    AddNumber(text, "colorful", before.colorful, after.colorful);
    AddNumber(text, "colour index", before.colorIndex, after.colorIndex);
    // The three channels form one entry: a change in any of them reports the whole new colour, so
    // red 255, green 0, blue 16 gives "colour ff0010".
    if (before.red != after.red || before.green != after.green || before.blue != after.blue) {
        char colour[32];
        std::snprintf(colour, sizeof colour, "colour %02x%02x%02x", after.red, after.green,
                      after.blue);
        text += (text.empty() ? "" : ", ") + std::string(colour);
    }
    AddNumber(text, "colour set", before.colourSet, after.colourSet);
    AddNumber(text, "preview mode", before.previewMode, after.previewMode);
    AddNumber(text, "music option", before.musicOption, after.musicOption);
    AddNumber(text, "music colour", before.musicColour, after.musicColour);
    AddNumber(text, "music level", before.musicLevel, after.musicLevel);
    AddNumber(text, "factory resets", before.factoryResets, after.factoryResets);
    // Only the switch from off to on is named; clearing the pending flag or stopping the stream
    // adds nothing.
    AddFlag(text, "parameters pending", !before.resetPending && after.resetPending);
    AddFlag(text, "stream started", !before.streamStarted && after.streamStarted);
    // The colour tables are compared whole and named without values.
    AddFlag(text, "user colours", before.userColours != after.userColours);
    AddFlag(text, "key colours", before.keyColours != after.keyColours);
    return text;
}

std::string LogReplay::Describe(const LogLine& line) {
    char time[32];
    std::snprintf(time, sizeof time, "%.6f", line.time);
    std::string text = std::string(time) + " " + line.interface + " " + line.kind;
    for (std::uint8_t byte : line.bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", byte);
        text += hex;
    }
    const std::string flag = line.flag.empty() ? "" : " !! " + line.flag;
    // A failed report is not passed to the keyboard, so no changes are worked out and the state
    // stays as it was for the next line.
    if (line.failed) {
        return text + " (failed)" + flag;
    }
    // The state is copied before the report is applied so the comparison sees both sides.
    const LightState before = m_keyboard.State();
    // Kinds other than output and feature-send, such as feature-get, leave the keyboard untouched
    // and so never show changes.
    if (line.kind == "output") {
        // An interface name ending in "/aux" tells the keyboard the report came in on the per-key
        // interface.
        m_keyboard.OnOutputReport(line.bytes, line.interface.ends_with("/aux"));
    } else if (line.kind == "feature-send") {
        m_keyboard.OnFeatureReport(line.bytes);
    }
    const std::string changes = DescribeChanges(before, m_keyboard.State());
    return (changes.empty() ? text : text + " -> " + changes) + flag;
}

} // namespace emulator
