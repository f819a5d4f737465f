/*
 * Turns each keyboard command into its packets and sends them through the device manager. The
 * command set comes from the device type and, for feature protocol keyboards, the write path comes
 * from the connection kind. Waits go through the injected sleeper. Two flags carry across calls:
 * whether the next report protocol light command sends parameters, and whether the per-key stream
 * has started.
 */
#include "app/device/KeyboardProtocol.h"

using namespace std::chrono_literals;

namespace {

// The connection kind for cable; feature protocol commands take the payload path for any other
// value, and key frames are refused.
constexpr int kCable = 0;
// Below this device type the keyboard takes per-key frames and light previews.
constexpr int kPerKeyTypeLimit = 200;

constexpr auto kAfterReset = 100ms;
// Only the wireless reset waits this long, between its start and end payloads.
constexpr auto kBetweenResetPayloads = 1600ms;
constexpr auto kBeforeChunk = 1ms;

} // namespace

KeyboardProtocol::KeyboardProtocol(DeviceManager& devices, Sleeper& sleeper)
    : m_devices(devices), m_sleeper(sleeper) {}

void KeyboardProtocol::SendLightSettings(int deviceType, int connectionKind,
                                         const std::optional<LightSettings>& light, int colourSet) {
    // An absent row sends nothing for any command set, so the keyboard keeps its current light.
    if (!light) {
        return;
    }
    switch (CommandSetFor(deviceType)) {
    case CommandSet::Feature:
        if (connectionKind == kCable) {
            m_devices.SendFeature(FeatureLightPacket(*light, colourSet));
        } else {
            m_devices.WritePayload(PayloadLightPacket(*light, colourSet));
        }
        break;
    case CommandSet::Report:
        // The flag is read before it is set. A call after SetParametersPending(false) selects the
        // mode, and every later call sends that mode's parameters until the flag is cleared again.
        m_devices.WriteReport(ReportLightPacket(*light, m_parametersPending));
        m_parametersPending = true;
        break;
    case CommandSet::None:
        break;
    }
}

void KeyboardProtocol::RestoreFactorySettings(int deviceType, int connectionKind) {
    switch (CommandSetFor(deviceType)) {
    case CommandSet::Feature:
        if (connectionKind == kCable) {
            m_devices.SendFeature(FeatureResetPacket());
            m_sleeper.SleepFor(kAfterReset);
        } else {
            m_devices.WritePayload(ResetStartPayload());
            m_sleeper.SleepFor(kBetweenResetPayloads);
            m_devices.WritePayload(ResetEndPayload());
        }
        break;
    case CommandSet::Report:
        m_devices.WriteReport(ReportResetPacket());
        m_sleeper.SleepFor(kAfterReset);
        break;
    case CommandSet::None:
        break;
    }
}

bool KeyboardProtocol::SendMusicLevel(int option, int colourIndex, int level) {
    return m_devices.SendFeatureNow(MusicLevelPacket(option, colourIndex, level));
}

bool KeyboardProtocol::UploadUserColours(std::span<const KeyColour> colours,
                                         const LightPositions& positions) {
    // The whole image is built first and each packet slices 60 bytes of it: 8 packets reach offset
    // 420, so the last carries the remaining 20 of the 440 bytes.
    const std::vector<std::uint8_t> image = UserColourImage(colours, positions);
    for (int i = 0; i < kUserColourPackets; ++i) {
        m_sleeper.SleepFor(kBeforeChunk);
        // Stops at the first failed write, so later packets are never tried.
        if (!m_devices.WriteReport(UserColourPacket(image, i))) {
            return false;
        }
    }
    return true;
}

bool KeyboardProtocol::SendKeyFrame(int deviceType, int connectionKind,
                                    std::span<const KeyColour> keys,
                                    const LightPositions& positions) {
    // Only cable keyboards below type 200 take frames; anything else returns false before any
    // image is built or packet sent.
    if (deviceType >= kPerKeyTypeLimit || connectionKind != kCable) {
        return false;
    }
    const std::vector<std::uint8_t> image = KeyColourImage(keys, positions);
    // The stream start goes out only before this object's first frame, so later frames, even after
    // a reconnect, go straight to the frame packets.
    if (!m_streamStarted) {
        m_devices.WriteReport(StreamStartPacket());
        m_streamStarted = true;
    }
    // The 330-byte image fits in 6 packets, and the last one carries 30 bytes from offset 300.
    for (int i = 0; i < kKeyFramePackets; ++i) {
        m_sleeper.SleepFor(kBeforeChunk);
        if (!m_devices.WriteAuxReport(KeyFramePacket(image, i))) {
            return false;
        }
    }
    return true;
}

void KeyboardProtocol::SendLightPreview(int deviceType, const LightSettings& light, int colourSet) {
    // Previews check only the device type, not the connection kind.
    if (deviceType >= kPerKeyTypeLimit) {
        return;
    }
    m_devices.SendFeature(LightPreviewPacket(light, colourSet));
}
