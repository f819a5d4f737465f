/*
 * Builds the byte packets the keyboard takes for lighting, reset, music levels and per-key
 * colours, in three forms: 8-byte feature reports, payloads that open with a fixed header, and
 * reports whose data starts at byte 1. CommandSetFor picks the form from the device type. Per-key
 * colours are first laid into a flat image by key position, then cut into 60-byte chunks, and each
 * chunk packet carries its length and its little-endian offset. Colours are read with red in the
 * low byte, green in the next and blue in the third.
 */
#include "app/device/KeyboardPackets.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr std::uint8_t kFeatureId = 0x07;
constexpr std::uint8_t kPayloadHeader[] = {0xBB, 0xAA, 0x99, 0x88};
constexpr int kChunk = 60;

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }
// For a colour of 0x00FF8040 these give red 0x40, green 0x80 and blue 0xFF.
std::uint8_t Red(std::uint32_t colour) { return Byte(static_cast<int>(colour)); }
std::uint8_t Green(std::uint32_t colour) { return Byte(static_cast<int>(colour >> 8)); }
std::uint8_t Blue(std::uint32_t colour) { return Byte(static_cast<int>(colour >> 16)); }

// Levels are sent counted from 0, and a level of 0 stays 0.
std::uint8_t LevelByte(int level) { return Byte(level > 0 ? level - 1 : 0); }

std::uint8_t ColourSetByte(const LightSettings& light, int colourSet) {
    // The colour-set byte is sent only when the light's configFunc has kUsesColourSet; otherwise
    // it is 0.
    return (light.configFunc & kUsesColourSet) ? Byte(colourSet) : 0;
}

DeviceManager::Payload StartPayload() {
    DeviceManager::Payload payload{};
    std::copy(std::begin(kPayloadHeader), std::end(kPayloadHeader), payload.begin());
    return payload;
}

DeviceManager::Report ChunkPacket(std::uint8_t command, std::span<const std::uint8_t> image, int i,
                                  int lastLength, bool last) {
    DeviceManager::Report report{};
    // Chunk i starts at 60*i: for i = 5 the offset is 300 (0x12C), so byte 3 is 0x2C and byte 4 is
    // 0x01. The last chunk declares lastLength instead of 60, and bytes past the end of the image
    // are sent as 0.
    const int offset = kChunk * i;
    report[1] = command;
    report[2] = Byte(last ? lastLength : kChunk);
    report[3] = Byte(offset);
    report[4] = Byte(offset >> 8);
    for (int k = 0; k < kChunk; ++k) {
        const std::size_t at = static_cast<std::size_t>(offset + k);
        report[5 + k] = at < image.size() ? image[at] : 0;
    }
    return report;
}

template <std::size_t BytesPerKey>
std::vector<std::uint8_t> Image(std::size_t size, std::span<const KeyColour> colours,
                                const LightPositions& positions) {
    std::vector<std::uint8_t> image(size, 0);
    for (const KeyColour& key : colours) {
        const auto found = positions.find(key.keyCode);
        // A key that is missing from the positions map or has a negative position is skipped, and
        // so is any position whose bytes would run past the end of the image.
        if (found == positions.end() || found->second < 0) {
            continue;
        }
        // Position 10 with four bytes per key fills bytes 40 to 43, the fourth being 0xFF; with
        // three bytes per key it fills bytes 30 to 32.
        const std::size_t at = static_cast<std::size_t>(found->second) * BytesPerKey;
        if (at + BytesPerKey > size) {
            continue;
        }
        image[at] = Red(key.colour);
        image[at + 1] = Green(key.colour);
        image[at + 2] = Blue(key.colour);
        if constexpr (BytesPerKey == 4) {
            image[at + 3] = 0xFF;
        }
    }
    return image;
}

} // namespace

CommandSet CommandSetFor(int deviceType) {
    // Device types up to 200 use reports, 201 to 299 use feature reports, and anything above has
    // no command set; for example, 250 gives Feature.
    if (deviceType <= 200) {
        return CommandSet::Report;
    }
    return deviceType <= 299 ? CommandSet::Feature : CommandSet::None;
}

DeviceManager::Feature FeatureLightPacket(const LightSettings& light, int colourSet) {
    DeviceManager::Feature packet{kFeatureId,
                                  0xF7,
                                  Byte(light.mode - 1),
                                  Byte(light.colorIndex),
                                  Byte(light.direction),
                                  LevelByte(light.speed),
                                  LevelByte(light.brightness),
                                  ColourSetByte(light, colourSet)};
    // In mode 4 the fixed colour's red, green and blue take the places of the direction, speed and
    // colour-set bytes; the brightness byte stays.
    if (light.mode == 4) {
        packet[4] = Red(light.colorValue);
        packet[5] = Green(light.colorValue);
        packet[7] = Blue(light.colorValue);
    }
    // Mode 9 keeps the same positions but sends speed as given rather than counted from 0, so
    // speed 3 stays 3 instead of becoming 2.
    if (light.mode == 9) {
        packet[3] = Byte(light.colorIndex);
        packet[4] = Byte(light.direction);
        packet[5] = Byte(light.speed);
    }
    return packet;
}

DeviceManager::Payload PayloadLightPacket(const LightSettings& light, int colourSet) {
    DeviceManager::Payload payload = StartPayload();
    payload[4] = 0xAA;
    payload[5] = Byte(light.mode - 1);
    payload[6] = Byte(light.colorIndex);
    payload[7] = Byte(light.direction);
    payload[8] = LevelByte(light.speed);
    payload[9] = LevelByte(light.brightness);
    payload[10] = ColourSetByte(light, colourSet);
    if (light.mode == 4) {
        payload[7] = Red(light.colorValue);
        payload[8] = Green(light.colorValue);
        payload[10] = Blue(light.colorValue);
    }
    return payload;
}

DeviceManager::Report ReportLightPacket(const LightSettings& light, bool parametersPending) {
    DeviceManager::Report report{};
    // Without pending parameters only the mode is sent. Otherwise byte 3 packs direction into bits
    // 4-5, colorful into bit 6 and speed into the low four bits, so direction 2, colorful and
    // speed 5 give 0x65; brightness is sent as given.
    if (!parametersPending) {
        report[1] = 0x88;
        report[3] = Byte(light.mode);
        return report;
    }
    report[1] = 0x89;
    report[3] =
        Byte(((light.direction & 3) << 4) | (light.colorful ? 0x40 : 0) | (light.speed & 0x0F));
    report[4] = Red(light.colorValue);
    report[5] = Green(light.colorValue);
    report[6] = Blue(light.colorValue);
    report[7] = Byte(light.brightness);
    return report;
}

DeviceManager::Feature FeatureResetPacket() { return {kFeatureId, 0xF0, 0xAA, 0, 0, 0, 0, 0}; }

DeviceManager::Payload ResetStartPayload() {
    DeviceManager::Payload payload = StartPayload();
    std::fill_n(payload.begin() + 4, 6, 0xAA);
    return payload;
}

DeviceManager::Payload ResetEndPayload() { return StartPayload(); }

DeviceManager::Report ReportResetPacket() {
    DeviceManager::Report report{};
    report[1] = 0xFF;
    report[2] = 0xFE;
    report[3] = 0xAA;
    report[4] = 0xFF;
    return report;
}

int MusicLevel(int inputLevel, double scale) {
    const double level = inputLevel * scale;
    // The negated test also turns a NaN product into 0; 100 at scale 1.5 gives 150, and 200 at
    // scale 2 is capped at 255.
    if (!(level > 0)) {
        return 0;
    }
    return level >= 255 ? 255 : static_cast<int>(level);
}

DeviceManager::Feature MusicLevelPacket(int option, int colourIndex, int level) {
    return {kFeatureId, 0x23, 0x45, 0x67, 0x89, Byte(option), Byte(colourIndex), Byte(level)};
}

std::vector<std::uint8_t> UserColourImage(std::span<const KeyColour> colours,
                                          const LightPositions& positions) {
    return Image<4>(kUserColourImageSize, colours, positions);
}

std::vector<std::uint8_t> KeyColourImage(std::span<const KeyColour> colours,
                                         const LightPositions& positions) {
    return Image<3>(kKeyColourImageSize, colours, positions);
}

DeviceManager::Report UserColourPacket(std::span<const std::uint8_t> image, int i) {
    // The last user-colour chunk declares 20 bytes, and the last key-frame chunk declares 30.
    return ChunkPacket(0x8B, image, i, 20, i == kUserColourPackets - 1);
}

DeviceManager::Report KeyFramePacket(std::span<const std::uint8_t> image, int i) {
    return ChunkPacket(0xF1, image, i, 30, i == kKeyFramePackets - 1);
}

DeviceManager::Report StreamStartPacket() {
    DeviceManager::Report report{};
    report[1] = 0xF0;
    report[2] = 0xF4;
    report[3] = 0x01;
    return report;
}

DeviceManager::Feature LightPreviewPacket(const LightSettings& light, int colourSet) {
    return {kFeatureId,
            0xFF,
            0xFF,
            Byte(light.mode - 1),
            Byte(light.brightness),
            Byte(light.speed),
            0,
            ColourSetByte(light, colourSet)};
}
