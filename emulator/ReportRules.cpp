/*
 * Judges each report a program sends against the keyboard's protocol and returns the first rule it
 * breaks as text, or an empty string when it keeps them all. Check calls Rule, which checks the
 * interface and the report length and then passes the bytes to OutputRule, FeatureRule or GetRule.
 * Every helper rule returns empty when it is satisfied, and FirstOf keeps the first non-empty
 * text, so the earliest broken rule wins. Check also records, for each interface, whether a
 * firmware request has just arrived; GetRule needs that record before it accepts a feature get.
 * WithLayout sets the model's mode count and area modes from a layout's text.
 */
#include "emulator/ReportRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <regex>
#include <string>

namespace emulator {

namespace {

constexpr std::size_t kOutputLength = 65; // report id 00 and 64 bytes
constexpr std::size_t kFeatureLength = 8;
constexpr std::uint8_t kFeatureId = 0x07;
constexpr std::uint8_t kFirmwareRead = 0xFD;
// Images are sent 60 data bytes at a time: the 440-byte user colour image takes 8 chunks, the last
// holding 20 bytes, and the 330-byte key colour image takes 6, the last holding 30.
constexpr std::size_t kChunk = 60;
constexpr std::size_t kUserColourImage = 440;
constexpr std::size_t kKeyColourImage = 330;

using Bytes = std::span<const std::uint8_t>;

// Two lowercase hex digits after 0x, such as 0xf0.
std::string Hex(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", byte);
    return text;
}

// "unknown command 0xf0 0xf5": the bytes that name the command, as far as they were read.
std::string Unknown(Bytes bytes, std::size_t from, std::size_t count) {
    std::string text = "unknown command";
    // Stops at the end of the bytes, so a short report names only the bytes it has.
    for (std::size_t i = from; i < from + count && i < bytes.size(); ++i) {
        text += " " + Hex(bytes[i]);
    }
    return text;
}

// Keeps the earlier rule's text when there is one, so chained calls report the first broken rule.
std::string FirstOf(std::string flag, std::string other) { return flag.empty() ? other : flag; }

// False when the report is too short for the whole expected sequence, so callers can test any
// offset without reading past the end.
bool Matches(Bytes bytes, std::size_t at, std::initializer_list<std::uint8_t> expected) {
    return bytes.size() >= at + expected.size() &&
           std::equal(expected.begin(), expected.end(), bytes.begin() + at);
}

// Bytes from..to (exclusive) are zero in every report of the protocol.
std::string Padding(Bytes bytes, std::size_t from, std::size_t to = SIZE_MAX) {
    // By default the check runs to the last byte; Padding(bytes, 2, 3) checks byte 2 alone.
    for (std::size_t i = from; i < to && i < bytes.size(); ++i) {
        if (bytes[i] != 0) {
            return "non-zero padding at byte " + std::to_string(i);
        }
    }
    return {};
}

// An image cut into 60-byte chunks, the last one shorter: [2] length, [3..4] offset, the data
// from [5], zeros after it.
std::string Chunk(Bytes bytes, std::size_t imageSize) {
    // Relies on the report holding bytes 2 to 4, which the length check in Rule ensures before any
    // chunk is read.
    const std::size_t length = bytes[2];
    // The offset is little-endian: bytes 0x2c 0x01 give 300.
    const std::size_t offset = bytes[3] | (bytes[4] << 8);
    // The offset must fall on a chunk start inside the image: for the 330-byte image, 300 passes,
    // while 310 and 330 fail.
    if (offset % kChunk != 0 || offset >= imageSize) {
        return "chunk offset " + std::to_string(offset) + " is not a chunk of the " +
               std::to_string(imageSize) + "-byte image";
    }
    // The last chunk is shorter: at offset 300 of 330 the length must be 30; at offset 0 it must
    // be 60.
    const std::size_t expected = std::min(kChunk, imageSize - offset);
    if (length != expected) {
        return "chunk length " + std::to_string(length) + " at offset " + std::to_string(offset) +
               " instead of " + std::to_string(expected);
    }
    // Everything after the data must be zero; at offset 300 of 330 that means bytes 35 onward.
    return Padding(bytes, 5 + length);
}

bool OnCable(std::string_view interface) { return interface.starts_with("cable/"); }

// The text names the family the command belongs to, which is the opposite of the model's.
std::string OtherFamily(const KeyboardModel& model, std::string command) {
    return model.featureProtocol ? "report-protocol " + command + " to a feature-protocol keyboard"
                                 : "feature-protocol " + command + " to a report-protocol keyboard";
}

// Light modes whose setting bytes carry something else than direction and speed.
constexpr int kSingleColourMode = 4; // the colour's red and green bytes
constexpr int kAreaMode = 9;         // two area colour indexes in each, one per nibble
constexpr int kAreaColours = 7;
constexpr int kDirections = 3; // 0 until the user picks one, then 1 left or 2 right
// Bit 0x800 of a layout's mode attribute marks an area mode; WithLayout reads it.
constexpr int kAreaAttribute = 0x800;

// The range is inclusive: brightness 5 with 4 steps gives "brightness 5 outside 1 to 4".
std::string Outside(std::string_view what, int value, int first, int last) {
    if (value >= first && value <= last) {
        return {};
    }
    return std::string(what) + " " + std::to_string(value) + " outside " + std::to_string(first) +
           " to " + std::to_string(last);
}

std::string AreaColours(std::string_view what, int value) {
    // Each nibble holds one area colour index, which must be below 7: 0x36 passes, while 0x70
    // fails on its high nibble.
    if ((value >> 4) < kAreaColours && (value & 0x0F) < kAreaColours) {
        return {};
    }
    return std::string(what) + " " + Hex(static_cast<std::uint8_t>(value)) +
           " holds an area colour beyond the area's " + std::to_string(kAreaColours);
}

// One light setting of the feature protocol, with its values as the page stored them: the
// 1-based mode and the levels counted from 1.
struct FeatureLight {
    int mode;
    int direction;
    int speed;
    int brightness;
};

std::string FeatureLightValues(const KeyboardModel& model, const FeatureLight& light) {
    // Mode and brightness are checked for every mode; the mode then decides what else is checked.
    std::string flag = Outside("light mode", light.mode, 1, model.lightModes);
    flag = FirstOf(flag, Outside("brightness", light.brightness, 1, model.brightnessSteps));
    // The single-colour mode's direction and speed bytes carry colour, so they get no range check.
    if (light.mode == kSingleColourMode) {
        return flag;
    }
    // Area modes are mode 9 plus any mode the layout marked; each of their two bytes holds two
    // colour indexes instead of a level.
    if (light.mode == kAreaMode || model.areaModes.contains(light.mode)) {
        return FirstOf(flag, FirstOf(AreaColours("direction", light.direction),
                                     AreaColours("speed", light.speed)));
    }
    // Speed counts from 1 here, like brightness, while direction counts from 0 to 2.
    flag = FirstOf(flag, Outside("speed", light.speed, 1, model.speedSteps));
    return FirstOf(flag, Outside("direction", light.direction, 0, kDirections - 1));
}

std::string PayloadRule(const KeyboardModel& model, std::string_view interface, Bytes bytes) {
    // The payload form is accepted only off the cable, and only from a feature-protocol model.
    if (OnCable(interface)) {
        return "payload on the cable connection";
    }
    if (!model.featureProtocol) {
        return OtherFamily(model, "payload");
    }
    // Six AA bytes from byte 5 mark the first half of a factory reset; every byte after them must
    // be zero.
    if (Matches(bytes, 5, {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA})) {
        return Padding(bytes, 11); // factory reset, first half
    }
    // A single AA at byte 5 carries light settings: mode at byte 6, direction at 8, speed at 9 and
    // brightness at 10. Each level is raised by one before the check, so a mode byte of 3 is
    // checked as mode 4, the single-colour mode. Bytes from 12 on must be zero.
    if (bytes[5] == 0xAA) {
        // Levels go counted from 0, and mode 9 has no rule of its own in this form: its speed
        // byte is the two area colours less one.
        return FirstOf(
            Padding(bytes, 12),
            FeatureLightValues(model, {bytes[6] + 1, bytes[8], bytes[9] + 1, bytes[10] + 1}));
    }
    // The factory reset's second half is the header alone.
    return Padding(bytes, 5).empty() ? std::string() : "unknown payload command " + Hex(bytes[5]);
}

// Light mode select (88) and light parameters (89) of the report protocol.
std::string ReportLightRule(const KeyboardModel& model, Bytes bytes) {
    // Both of these commands belong only to the report protocol.
    if (model.featureProtocol) {
        return OtherFamily(model, "light command " + Hex(bytes[1]));
    }
    // Mode select keeps the mode at byte 3, counted from 1; byte 2 and every byte from 4 on must
    // be zero.
    if (bytes[1] == 0x88) {
        return FirstOf(FirstOf(Padding(bytes, 2, 3), Padding(bytes, 4)),
                       Outside("light mode", bytes[3], 1, model.lightModes));
    }
    // Light parameters keep speed in the low nibble of byte 3 and brightness at byte 7, both
    // counted from 0; byte 2 and bytes from 8 on must be zero, and bytes 4 to 6 are not checked.
    const std::string flag = FirstOf(Padding(bytes, 2, 3), Padding(bytes, 8));
    return FirstOf(flag, FirstOf(Outside("speed", bytes[3] & 0x0F, 0, model.speedSteps),
                                 Outside("brightness", bytes[7], 0, model.brightnessSteps)));
}

std::string OutputRule(const KeyboardModel& model, std::string_view interface, Bytes bytes) {
    // Output reports carry report id 0.
    if (bytes[0] != 0x00) {
        return "report id " + Hex(bytes[0]) + " on an output report";
    }
    // The per-key interface takes only F1 frames, which are chunks of the 330-byte key colour
    // image, and only from report-protocol models.
    if (interface.ends_with("/aux")) {
        if (bytes[1] != 0xF1) {
            return "command " + Hex(bytes[1]) + " on the per-key interface";
        }
        return model.featureProtocol ? OtherFamily(model, "per-key frame")
                                     : Chunk(bytes, kKeyColourImage);
    }
    // The payload header is tested before the switch because its first byte, BB, is not a command
    // of its own.
    if (Matches(bytes, 1, {0xBB, 0xAA, 0x99, 0x88})) {
        return PayloadRule(model, interface, bytes);
    }
    switch (bytes[1]) {
    case 0x88: // light mode
    case 0x89: // light parameters
        return ReportLightRule(model, bytes);
    case 0x8B: // user colours, which either family takes
        return Chunk(bytes, kUserColourImage);
    case 0xF0: // per-key stream start
        // Only F0 F4 01 starts the stream; for any other sequence the three bytes read are named.
        if (!Matches(bytes, 1, {0xF0, 0xF4, 0x01})) {
            return Unknown(bytes, 1, 3);
        }
        return model.featureProtocol ? OtherFamily(model, "per-key stream start")
                                     : Padding(bytes, 4);
    case 0xFF: // factory reset
        if (!Matches(bytes, 1, {0xFF, 0xFE, 0xAA, 0xFF})) {
            return Unknown(bytes, 1, 4);
        }
        return model.featureProtocol ? OtherFamily(model, "factory reset") : Padding(bytes, 5);
    // F1 frames belong only on the per-key interface.
    case 0xF1:
        return "per-key frame on the command interface";
    default:
        return Unknown(bytes, 1, 1);
    }
}

std::string FeatureRule(const KeyboardModel& model, std::string_view interface, Bytes bytes) {
    // Feature reports carry report id 7.
    if (bytes[0] != kFeatureId) {
        return "report id " + Hex(bytes[0]) + " on a feature report";
    }
    switch (bytes[1]) {
    case 0xF7: { // light settings: every byte carries a value
        if (!model.featureProtocol) {
            return OtherFamily(model, "light settings");
        }
        // Light settings are accepted only over the cable.
        if (!OnCable(interface)) {
            return "light settings feature report on a wireless connection";
        }
        // Mode 9 sends the stored speed as it is, without the step counted from 0.
        const int mode = bytes[2] + 1;
        // Mode, speed and brightness are sent counted from 0 and are raised by one, except that
        // mode 9's speed byte is passed as sent; byte 3 is not checked.
        return FeatureLightValues(
            model, {mode, bytes[4], mode == kAreaMode ? bytes[5] : bytes[5] + 1, bytes[6] + 1});
    }
    // F0 AA is the feature-protocol factory reset: it is accepted only over the cable, with bytes
    // 3 to 7 zero.
    case 0xF0:
        if (bytes[2] != 0xAA) {
            return Unknown(bytes, 1, 2);
        }
        if (!model.featureProtocol) {
            return OtherFamily(model, "factory reset");
        }
        return OnCable(interface) ? Padding(bytes, 3)
                                  : "factory reset feature report on a wireless connection";
    case 0x23: // music level, which either family takes
        // The four bytes are the whole check; bytes 5 to 7 may hold any level.
        return Matches(bytes, 1, {0x23, 0x45, 0x67, 0x89}) ? "" : Unknown(bytes, 1, 4);
    case 0xFF: // light preview
        if (bytes[2] != 0xFF) {
            return Unknown(bytes, 1, 2);
        }
        if (model.featureProtocol) {
            return OtherFamily(model, "light preview");
        }
        // Light preview: mode at byte 3 counted from 0, brightness at byte 4 and speed at byte 5,
        // both counted from 0; byte 6 must be zero and byte 7 is not checked.
        return FirstOf(Padding(bytes, 6, 7),
                       FirstOf(Outside("light mode", bytes[3] + 1, 1, model.lightModes),
                               FirstOf(Outside("brightness", bytes[4], 0, model.brightnessSteps),
                                       Outside("speed", bytes[5], 0, model.speedSteps))));
    // The firmware request is accepted from either family, with bytes 2 to 7 zero.
    case kFirmwareRead:
        return Padding(bytes, 2);
    default:
        return Unknown(bytes, 1, 1);
    }
}

bool IsFirmwareRequest(const Exchange& exchange) {
    return exchange.kind == "feature-send" &&
           Matches(exchange.bytes, 0, {kFeatureId, kFirmwareRead});
}

} // namespace

KeyboardModel WithLayout(KeyboardModel model, std::string_view layout) {
    // Reads each info element's mode and then its attribute, which must follow with only
    // whitespace between them; the six-digit limit keeps stoi within int.
    static const std::regex info(R"re(<info\s[^>]*mode="(\d{1,6})"\s+attribute="(\d{1,6})")re");
    int last = 0;
    std::set<int> areas;
    for (std::cregex_iterator it(layout.data(), layout.data() + layout.size(), info), end;
         it != end; ++it) {
        const int mode = std::stoi((*it)[1].str());
        // The highest mode listed becomes the mode count, so modes 1, 2 and 5 give 5, not 3.
        last = std::max(last, mode);
        if (std::stoi((*it)[2].str()) & kAreaAttribute) {
            areas.insert(mode);
        }
    }
    // A layout with no info elements, or only mode 0, returns the model as given.
    if (last > 0) {
        model.lightModes = last;
        model.areaModes = areas;
    }
    return model;
}

std::string ReportRules::Check(const Exchange& exchange) {
    // The rule is judged before the read state changes, so GetRule sees the state left by the
    // previous report on that interface.
    const std::string flag = Rule(exchange);
    Read& reads = m_reads[std::string(exchange.interface)];
    // A feature get turns First into Retry when it got no firmware report back, which allows one
    // more get; any other feature get ends the reads.
    if (exchange.kind == "feature-get") {
        const bool replied = exchange.arrived && exchange.answered;
        reads = reads == Read::First && !replied ? Read::Retry : Read::None;
    } else {
        // Any other report closes the reads, except a firmware request that kept the rules and
        // arrived, which opens one read.
        reads = flag.empty() && exchange.arrived && IsFirmwareRequest(exchange) ? Read::First
                                                                                : Read::None;
    }
    return flag;
}

std::string ReportRules::Rule(const Exchange& exchange) const {
    const std::string_view interface = exchange.interface;
    // Only interfaces ending in "/command" or "/aux" take reports; any other name is flagged here.
    const bool aux = interface.ends_with("/aux");
    if (!aux && !interface.ends_with("/command")) {
        return "report on " + std::string(interface) + ", which takes none";
    }
    const bool output = exchange.kind == "output";
    if (aux && !output) {
        return "feature report on the per-key interface";
    }
    // Output reports are 65 bytes and feature reports 8; a wrong length stops every byte check
    // after it.
    const std::size_t length = output ? kOutputLength : kFeatureLength;
    if (exchange.bytes.size() != length) {
        return "length " + std::to_string(exchange.bytes.size()) + " instead of " +
               std::to_string(length);
    }
    if (output) {
        return OutputRule(m_model, interface, exchange.bytes);
    }
    if (exchange.kind == "feature-send") {
        return FeatureRule(m_model, interface, exchange.bytes);
    }
    // What remains is a feature get.
    return GetRule(exchange);
}

std::string ReportRules::GetRule(const Exchange& exchange) const {
    const Bytes request = exchange.bytes;
    // A feature get may only ask for 07 FD.
    if (!Matches(request, 0, {kFeatureId, kFirmwareRead})) {
        return "feature get for " + Hex(request[0]) + " " + Hex(request[1]) +
               " instead of the firmware read";
    }
    const auto reads = m_reads.find(exchange.interface);
    // An interface never seen, or whose reads have been closed, accepts no get.
    if (reads == m_reads.end() || reads->second == Read::None) {
        return "feature get without the firmware request before it";
    }
    return Padding(request, 2);
}

} // namespace emulator
