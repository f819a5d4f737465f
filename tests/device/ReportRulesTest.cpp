/*
 * Checks the emulator's ReportRules, which judge each report handed to an interface and return an
 * empty string or the reason it is flagged. The case lists are built from the program's own packet
 * builders. Every packet the program sends must pass, while broken reports, light values the page
 * never stores and commands of the other command set must each draw one exact reason. Judge feeds
 * a case's steps in order to one rules object, because some rules depend on earlier steps, such as
 * a feature get that needs the firmware request before it.
 */
#include "emulator/ReportRules.h"

#include "app/device/KeyboardPackets.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One report handed to an interface; a feature get's bytes are its request buffer.
struct Step {
    std::string interface;
    std::string kind;
    Bytes bytes;
    // False when the report never reached the keyboard. A firmware request that did not arrive
    // opens no read, so a following get is flagged.
    bool arrived = true;
    // For a feature get, false when the reply had the wrong report id. One retry get is then
    // accepted, but a third get is flagged.
    bool answered = true;
};

// The report protocol's keyboard with the M614-RGB's light ranges.
const emulator::KeyboardModel kReportKeyboard{false, 18, 4, 4, {}};

// The steps go to one set of rules for `keyboard` in order; every step but the last must pass,
// the last one is flagged with `flag` (empty: it passes too).
struct Case {
    std::string name;
    std::vector<Step> steps;
    std::string flag;
    // Left default, the case runs against the feature-protocol keyboard. Report-protocol cases
    // pass kReportKeyboard.
    emulator::KeyboardModel keyboard{};
};

// Copies whatever byte container a builder returns into a vector, so all packets compare and edit
// alike.
template <typename Packet> Bytes Of(const Packet& packet) { return {packet.begin(), packet.end()}; }

// A report of `size` bytes that starts with `head`, zeros after it.
Bytes Zeroed(std::size_t size, std::initializer_list<std::uint8_t> head) {
    Bytes bytes(size, 0);
    std::copy(head.begin(), head.end(), bytes.begin());
    return bytes;
}
// Output reports are 65 bytes and feature reports 8, the lengths the rules check.
Bytes Output(std::initializer_list<std::uint8_t> head) { return Zeroed(65, head); }
Bytes Feature(std::initializer_list<std::uint8_t> head) { return Zeroed(8, head); }
// A payload goes out behind a leading 0x00 report id, as the golden wireless reports start 00 bb.
Bytes Wire(const DeviceManager::Payload& payload) {
    Bytes bytes{0x00};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}
// Takes the packet by value, so one built packet can be broken at a single byte while the original
// stays intact.
Bytes With(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

Step Send(Bytes bytes, std::string interface = "cable/command") {
    return {std::move(interface), "feature-send", std::move(bytes)};
}
Step Write(Bytes bytes, std::string interface = "cable/command") {
    return {std::move(interface), "output", std::move(bytes)};
}
// A get carries the same 07 FD buffer as the firmware request; the rules match it against the
// request that came before.
Step Get(std::string interface = "cable/command", bool answered = true) {
    return {std::move(interface), "feature-get", Feature({0x07, 0xFD}), true, answered};
}
const Step kFirmwareRequest = Send(Feature({0x07, 0xFD}));

// Images without a zero byte, so a chunk that carries too much or too little shows.
std::vector<std::uint8_t> FullImage(std::size_t size) {
    std::vector<std::uint8_t> image(size);
    // Counting from 1 wraps to 0 every 256 bytes. The next line turns those zeros into 0x5A, so no
    // image byte is zero and a chunk carrying padding instead of data stands out.
    std::iota(image.begin(), image.end(), std::uint8_t{1});
    std::replace(image.begin(), image.end(), std::uint8_t{0}, std::uint8_t{0x5A});
    return image;
}

LightSettings Light(int mode) {
    LightSettings light;
    light.mode = mode;
    light.brightness = 4;
    light.speed = 3;
    light.direction = 2;
    light.colorful = 1;
    light.colorIndex = 6;
    light.colorValue = 0x332211;
    light.configFunc = kUsesColourSet;
    return light;
}
LightSettings Light(int mode, int brightness, int speed, int direction) {
    LightSettings light = Light(mode);
    light.brightness = brightness;
    light.speed = speed;
    light.direction = direction;
    return light;
}
// Mode 4 with a colour whose bytes lie far beyond every level.
LightSettings White() {
    LightSettings light = Light(4);
    light.colorValue = 0xFFFFFF;
    return light;
}
// Mode 9 with the highest area colour (6) in both nibbles of direction, speed and colour index.
LightSettings Areas(int speed = 0x66) {
    LightSettings light = Light(9, 4, speed, 0x66);
    light.colorIndex = 0x66;
    return light;
}

// Both use colour set 2. The payload form goes to wireless1 behind its 0x00 report id.
Step FeatureLight(const LightSettings& light) { return Send(Of(FeatureLightPacket(light, 2))); }
Step PayloadLight(const LightSettings& light) {
    return Write(Wire(PayloadLightPacket(light, 2)), "wireless1/command");
}

// Every packet the program builds, on the interface it goes to, with the values the lighting
// page can store at their ends.
std::vector<Case> ProgramPackets() {
    // Each case is one packet at the edge of what the lighting page stores, sent on the interface
    // and to the keyboard kind the protocol uses for it. Firmware reads include the allowed retry
    // after a wrong report id or a failed get.
    std::vector<Case> cases = {
        {"feature light", {FeatureLight(Light(3))}, ""},
        {"feature light, last mode, top levels", {FeatureLight(Light(18, 4, 4, 1))}, ""},
        {"feature light, levels of 0", {FeatureLight(Light(1, 0, 0, 2))}, ""},
        {"feature light, direction of a new row", {FeatureLight(Light(5, 1, 1, 0))}, ""},
        {"feature light mode 4", {FeatureLight(White())}, ""},
        {"feature light mode 9", {FeatureLight(Light(9))}, ""},
        {"feature light mode 9 areas", {FeatureLight(Areas())}, ""},
        {"feature reset", {Send(Of(FeatureResetPacket()))}, ""},
        {"music level", {Send(Of(MusicLevelPacket(2, 6, 255)), "wireless1/command")}, ""},
        {"music level, report protocol",
         {Send(Of(MusicLevelPacket(1, 0, 9)))},
         "",
         kReportKeyboard},
        {"light preview",
         {Send(Of(LightPreviewPacket(Light(18, 4, 4, 1), 1)))},
         "",
         kReportKeyboard},
        {"light preview, levels of 0",
         {Send(Of(LightPreviewPacket(Light(1, 0, 0, 0), 1)))},
         "",
         kReportKeyboard},
        {"payload light", {PayloadLight(Light(3))}, ""},
        {"payload light, last mode, top levels", {PayloadLight(Light(18, 4, 4, 2))}, ""},
        {"payload light, levels of 0", {PayloadLight(Light(1, 0, 0, 0))}, ""},
        {"payload light mode 4",
         {Write(Wire(PayloadLightPacket(White(), 2)), "wireless2/command")},
         ""},
        {"payload light mode 9 areas", {PayloadLight(Areas())}, ""},
        // Sent less one: 0x5f.
        {"payload light mode 9, area 6 at colour 0", {PayloadLight(Areas(0x60))}, ""},
        {"payload reset",
         {Write(Wire(ResetStartPayload()), "wireless1/command"),
          Write(Wire(ResetEndPayload()), "wireless1/command")},
         ""},
        {"report light mode",
         {Write(Of(ReportLightPacket(Light(18), false)))},
         "",
         kReportKeyboard},
        {"report light mode 1",
         {Write(Of(ReportLightPacket(Light(1), false)))},
         "",
         kReportKeyboard},
        {"report light parameters",
         {Write(Of(ReportLightPacket(Light(7, 4, 4, 3), true)))},
         "",
         kReportKeyboard},
        {"report light parameters, levels of 0",
         {Write(Of(ReportLightPacket(Light(7, 0, 0, 0), true)))},
         "",
         kReportKeyboard},
        {"report reset", {Write(Of(ReportResetPacket()))}, "", kReportKeyboard},
        {"stream start", {Write(Of(StreamStartPacket()))}, "", kReportKeyboard},
        {"firmware read", {kFirmwareRequest, Get()}, ""},
        {"firmware read, report protocol", {kFirmwareRequest, Get()}, "", kReportKeyboard},
        {"firmware read over Bluetooth",
         {Send(Feature({0x07, 0xFD}), "wireless2/command"), Get("wireless2/command")},
         ""},
        {"firmware read retried after a wrong report id",
         {kFirmwareRequest, Get("cable/command", false), Get()},
         ""},
        {"firmware read retried after a failed get",
         {kFirmwareRequest, Step{"cable/command", "feature-get", Feature({0x07, 0xFD}), false},
          Get()},
         ""},
    };
    // One case per chunk, both over wireless1 and to the report keyboard's cable. The 440-byte
    // image makes seven 60-byte chunks and a 20-byte last one.
    const auto user = FullImage(kUserColourImageSize);
    for (int i = 0; i < kUserColourPackets; ++i) {
        const std::string name = "user colours " + std::to_string(i);
        cases.push_back({name, {Write(Of(UserColourPacket(user, i)), "wireless1/command")}, ""});
        cases.push_back({name + ", report protocol",
                         {Write(Of(UserColourPacket(user, i)))},
                         "",
                         kReportKeyboard});
    }
    // The 330-byte frame makes five 60-byte chunks and a 30-byte last one. Frames go only on the
    // aux interface and only to the report keyboard.
    const auto frame = FullImage(kKeyColourImageSize);
    for (int i = 0; i < kKeyFramePackets; ++i) {
        cases.push_back({"key frame " + std::to_string(i),
                         {Write(Of(KeyFramePacket(frame, i)), "cable/aux")},
                         "",
                         kReportKeyboard});
    }
    return cases;
}

// Values the lighting page never stores, and commands of the other command set.
std::vector<Case> ImpossibleLight() {
    const auto frame = FullImage(kKeyColourImageSize);
    LightSettings areaBeyond = Areas();
    // Puts a 7 in direction's high nibble while speed and colour index keep 0x66, so the flag
    // names direction.
    areaBeyond.direction = 0x70;
    // Ranges differ by command set. Feature and payload light take brightness and speed 1 to 4,
    // while report-protocol parameters and the preview take 0 to 4. Direction runs 0 to 2, and
    // modes run 1 to 18 unless a layout says otherwise.
    return {
        {"feature light mode beyond the layout",
         {FeatureLight(Light(19))},
         "light mode 19 outside 1 to 18"},
        {"feature light brightness",
         {FeatureLight(Light(3, 5, 3, 1))},
         "brightness 5 outside 1 to 4"},
        {"feature light speed", {FeatureLight(Light(3, 4, 5, 1))}, "speed 5 outside 1 to 4"},
        {"feature light direction",
         {FeatureLight(Light(3, 4, 3, 3))},
         "direction 3 outside 0 to 2"},
        {"feature light mode 4 brightness",
         {FeatureLight(Light(4, 6, 3, 1))},
         "brightness 6 outside 1 to 4"},
        {"feature light mode 9 area colour",
         {FeatureLight(Areas(0x67))},
         "speed 0x67 holds an area colour beyond the area's 7"},
        {"payload light mode beyond the layout",
         {PayloadLight(Light(20))},
         "light mode 20 outside 1 to 18"},
        {"payload light brightness",
         {PayloadLight(Light(3, 5, 3, 1))},
         "brightness 5 outside 1 to 4"},
        {"payload light speed", {PayloadLight(Light(3, 4, 5, 1))}, "speed 5 outside 1 to 4"},
        {"payload light direction",
         {PayloadLight(Light(3, 4, 3, 3))},
         "direction 3 outside 0 to 2"},
        {"payload light mode 9 area colour",
         {PayloadLight(areaBeyond)},
         "direction 0x70 holds an area colour beyond the area's 7"},
        {"light mode select to a feature keyboard",
         {Write(Of(ReportLightPacket(Light(3), false)))},
         "report-protocol light command 0x88 to a feature-protocol keyboard"},
        {"light parameters to a feature keyboard",
         {Write(Of(ReportLightPacket(Light(3), true)), "wireless1/command")},
         "report-protocol light command 0x89 to a feature-protocol keyboard"},
        {"light preview to a feature keyboard",
         {Send(Of(LightPreviewPacket(Light(5), 1)))},
         "report-protocol light preview to a feature-protocol keyboard"},
        {"report reset to a feature keyboard",
         {Write(Of(ReportResetPacket()))},
         "report-protocol factory reset to a feature-protocol keyboard"},
        {"stream start to a feature keyboard",
         {Write(Of(StreamStartPacket()))},
         "report-protocol per-key stream start to a feature-protocol keyboard"},
        {"key frame to a feature keyboard",
         {Write(Of(KeyFramePacket(frame, 0)), "cable/aux")},
         "report-protocol per-key frame to a feature-protocol keyboard"},
        {"light settings to a report keyboard",
         {FeatureLight(Light(3))},
         "feature-protocol light settings to a report-protocol keyboard",
         kReportKeyboard},
        {"payload to a report keyboard",
         {PayloadLight(Light(3))},
         "feature-protocol payload to a report-protocol keyboard",
         kReportKeyboard},
        {"feature reset to a report keyboard",
         {Send(Of(FeatureResetPacket()))},
         "feature-protocol factory reset to a report-protocol keyboard",
         kReportKeyboard},
        {"light mode select of mode 0",
         {Write(Of(ReportLightPacket(Light(0), false)))},
         "light mode 0 outside 1 to 18",
         kReportKeyboard},
        {"light mode select beyond the layout",
         {Write(Of(ReportLightPacket(Light(19), false)))},
         "light mode 19 outside 1 to 18",
         kReportKeyboard},
        {"light parameters speed",
         {Write(Of(ReportLightPacket(Light(3, 4, 5, 1), true)))},
         "speed 5 outside 0 to 4",
         kReportKeyboard},
        {"light parameters brightness",
         {Write(Of(ReportLightPacket(Light(3, 5, 4, 1), true)))},
         "brightness 5 outside 0 to 4",
         kReportKeyboard},
        {"light preview beyond the layout",
         {Send(Of(LightPreviewPacket(Light(19), 1)))},
         "light mode 19 outside 1 to 18",
         kReportKeyboard},
        {"light preview brightness",
         {Send(Of(LightPreviewPacket(Light(3, 5, 4, 1), 1)))},
         "brightness 5 outside 0 to 4",
         kReportKeyboard},
        {"light preview speed",
         {Send(Of(LightPreviewPacket(Light(3, 4, 5, 1), 1)))},
         "speed 5 outside 0 to 4",
         kReportKeyboard},
    };
}

// One case for each rule, each a report the keyboard cannot take.
std::vector<Case> BrokenReports() {
    const auto user = FullImage(kUserColourImageSize);
    const auto frame = FullImage(kKeyColourImageSize);
    // The last chunks carry data in bytes 5 to 24 (user, offset 420, 20 bytes) and 5 to 34 (frame,
    // offset 300, 30 bytes). Byte 25 or 35 is therefore the first padding byte the cases below
    // set.
    const Bytes lastUser = Of(UserColourPacket(user, 7));
    const Bytes lastFrame = Of(KeyFramePacket(frame, 5));
    // Byte edits are traced through the offset and length bytes. Setting byte 3 of the last user
    // chunk to 30 gives offset 0x011E = 286, setting byte 4 of chunk 0 to 2 gives 512, and setting
    // byte 2 to 60 claims 60 bytes at offset 420. A report cut short reads as an unknown command,
    // and its reason lists the command bytes.
    return {
        {"keyboard interface",
         {Send(Of(FeatureResetPacket()), "cable/keyboard")},
         "report on cable/keyboard, which takes none"},
        {"feature report on the per-key interface",
         {Send(Of(FeatureResetPacket()), "cable/aux")},
         "feature report on the per-key interface"},
        {"short output report", {Write(Bytes(64, 0))}, "length 64 instead of 65"},
        {"long feature report", {Send(Bytes(9, 0x07))}, "length 9 instead of 8"},
        {"output report id", {Write(Output({0x01, 0x88}))}, "report id 0x01 on an output report"},
        {"feature report id", {Send(Feature({0x00, 0xF7}))}, "report id 0x00 on a feature report"},
        {"unknown output command", {Write(Output({0x00, 0x42}))}, "unknown command 0x42"},
        {"unknown feature command", {Send(Feature({0x07, 0x42}))}, "unknown command 0x42"},
        {"unknown stream command",
         {Write(Output({0x00, 0xF0, 0xF5, 0x01}))},
         "unknown command 0xf0 0xf5 0x01"},
        {"half a report reset",
         {Write(Output({0x00, 0xFF, 0xFE, 0xAA}))},
         "unknown command 0xff 0xfe 0xaa 0x00"},
        {"half a music level",
         {Send(Feature({0x07, 0x23, 0x45}))},
         "unknown command 0x23 0x45 0x00 0x00"},
        {"light mode padding",
         {Write(With(Of(ReportLightPacket(Light(7), false)), 4, 1))},
         "non-zero padding at byte 4",
         kReportKeyboard},
        {"light parameters padding",
         {Write(With(Of(ReportLightPacket(Light(7), true)), 8, 1))},
         "non-zero padding at byte 8",
         kReportKeyboard},
        {"user colours beyond the image",
         {Write(With(lastUser, 25, 1))},
         "non-zero padding at byte 25"},
        {"user colours chunk too long",
         {Write(With(lastUser, 2, 60))},
         "chunk length 60 at offset 420 instead of 20"},
        {"user colours chunk between chunks",
         {Write(With(lastUser, 3, 30))},
         "chunk offset 286 is not a chunk of the 440-byte image"},
        {"user colours beyond the image's end",
         {Write(With(Of(UserColourPacket(user, 0)), 4, 2))},
         "chunk offset 512 is not a chunk of the 440-byte image"},
        {"key frame beyond the image",
         {Write(With(lastFrame, 35, 1), "cable/aux")},
         "non-zero padding at byte 35",
         kReportKeyboard},
        {"key frame chunk too short",
         {Write(With(Of(KeyFramePacket(frame, 0)), 2, 30), "cable/aux")},
         "chunk length 30 at offset 0 instead of 60",
         kReportKeyboard},
        {"key frame on the command interface",
         {Write(Of(KeyFramePacket(frame, 0)))},
         "per-key frame on the command interface"},
        {"user colours on the per-key interface",
         {Write(Of(UserColourPacket(user, 0)), "cable/aux")},
         "command 0x8b on the per-key interface"},
        {"payload over the cable",
         {Write(Wire(PayloadLightPacket(Light(3), 2)))},
         "payload on the cable connection"},
        {"payload light padding",
         {Write(With(Wire(PayloadLightPacket(Light(3), 2)), 12, 1), "wireless1/command")},
         "non-zero padding at byte 12"},
        {"payload reset padding",
         {Write(With(Wire(ResetStartPayload()), 11, 0xAA), "wireless1/command")},
         "non-zero padding at byte 11"},
        {"unknown payload command",
         {Write(With(Wire(ResetEndPayload()), 7, 1), "wireless1/command")},
         "unknown payload command 0x00"},
        {"feature light over a wireless connection",
         {Send(Of(FeatureLightPacket(Light(3), 2)), "wireless1/command")},
         "light settings feature report on a wireless connection"},
        {"feature reset over a wireless connection",
         {Send(Of(FeatureResetPacket()), "wireless2/command")},
         "factory reset feature report on a wireless connection"},
        {"feature reset padding",
         {Send(With(Of(FeatureResetPacket()), 7, 1))},
         "non-zero padding at byte 7"},
        {"light preview padding",
         {Send(With(Of(LightPreviewPacket(Light(5), 1)), 6, 1))},
         "non-zero padding at byte 6",
         kReportKeyboard},
        {"firmware request padding",
         {Send(Feature({0x07, 0xFD, 0x01}))},
         "non-zero padding at byte 2"},
        {"feature get alone", {Get()}, "feature get without the firmware request before it"},
        {"feature get for another report",
         {kFirmwareRequest, Step{"cable/command", "feature-get", Feature({0x07, 0xF7})}},
         "feature get for 0x07 0xf7 instead of the firmware read"},
        {"feature get on another interface",
         {kFirmwareRequest, Get("wireless1/command")},
         "feature get without the firmware request before it"},
        {"second feature get after an answer",
         {kFirmwareRequest, Get(), Get()},
         "feature get without the firmware request before it"},
        {"third feature get",
         {kFirmwareRequest, Get("cable/command", false), Get("cable/command", false), Get()},
         "feature get without the firmware request before it"},
        {"feature get after another report",
         {kFirmwareRequest, Send(Of(MusicLevelPacket(1, 0, 9))), Get()},
         "feature get without the firmware request before it"},
        {"feature get after a request that did not arrive",
         {Step{"cable/command", "feature-send", Feature({0x07, 0xFD}), false}, Get()},
         "feature get without the firmware request before it"},
    };
}

void Judge(const Case& c) {
    // A fresh rules object per case, so a firmware request in one case never allows a get in
    // another.
    emulator::ReportRules rules(c.keyboard);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        const std::string flag =
            rules.Check({step.interface, step.kind, step.bytes, step.arrived, step.answered});
        const bool last = i + 1 == c.steps.size();
        // Every step before the last must pass. The last one must match the case's flag, so an
        // empty flag means the whole sequence passes.
        EXPECT_EQ(flag, last ? c.flag : "") << c.name << ", step " << i;
    }
}

TEST(ReportRules, PassEveryPacketTheProgramBuilds) {
    for (const Case& c : ProgramPackets()) {
        Judge(c);
    }
}

TEST(ReportRules, FlagEachBrokenRuleWithItsReason) {
    for (const Case& c : BrokenReports()) {
        Judge(c);
    }
}

TEST(ReportRules, FlagLightValuesAndCommandsNoPathOfTheProtocolSends) {
    for (const Case& c : ImpossibleLight()) {
        Judge(c);
    }
}

// A layout with a seventh mode of the six key areas, as a test's program copy may read.
TEST(ReportRules, TakeTheLightModesOfALayout) {
    // WithLayout takes the light modes from the XML. Its highest mode here is 7, so mode 8 is
    // flagged as outside 1 to 7. Mode 7 takes the 0x66 area values in speed, which the default
    // keyboard flags as speed 102 outside 1 to 4.
    const emulator::KeyboardModel keyboard = emulator::WithLayout(
        {}, R"(<light default_mode="5"><info name="401" mode="1" attribute="0"/>
                  <info name="541" mode="7" attribute="2049"/></light>)");
    LightSettings areas = Areas();
    areas.mode = 7;
    LightSettings eight = Light(8);
    const std::vector<Case> cases = {
        {"area mode over the cable", {FeatureLight(areas)}, "", keyboard},
        {"area mode over the receiver", {PayloadLight(areas)}, "", keyboard},
        {"area mode on the shipped keyboard", {FeatureLight(areas)}, "speed 102 outside 1 to 4"},
        {"a mode beyond the layout's",
         {FeatureLight(eight)},
         "light mode 8 outside 1 to 7",
         keyboard},
    };
    for (const Case& c : cases) {
        Judge(c);
    }
    // A light element listing no modes falls back to 18.
    EXPECT_EQ(emulator::WithLayout({}, "<light/>").lightModes, 18) << "no modes: the defaults";
}

TEST(ReportRules, ForgetAPendingFirmwareRequestOnReset) {
    emulator::ReportRules rules;
    const Bytes request = Feature({0x07, 0xFD});
    EXPECT_EQ(rules.Check({"cable/command", "feature-send", request}), "");
    // Reset drops the pending request, so the following get is flagged as if no request had come.
    rules.Reset();
    EXPECT_EQ(rules.Check({"cable/command", "feature-get", request, true, true}),
              "feature get without the firmware request before it");
}

} // namespace
