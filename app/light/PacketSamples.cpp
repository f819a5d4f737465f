/*
 * Down-mixes one captured packet into the sample history, frame by frame.
 */
#include "app/light/PacketSamples.h"

#include <cstddef>
#include <vector>

void AddPacketSamples(const AudioFormat& format, const AudioSource::Packet& packet, int inputGain,
                      SampleHistory& history) {
    if (packet.silent) {
        history.PushSilence(packet.frames);
        return;
    }
    const std::vector<float> values = ToFloat(packet.bytes, packet.frames, format);
    const std::size_t channels = format.channels;
    if (channels == 0 || values.size() != std::size_t{packet.frames} * channels) {
        return;
    }
    // Dividing by the channel count turns the sum into a mean. With 2 channels and gain 1 the
    // scale is 1, so a frame of 0.5 and 0.3 pushes 0.8.
    const float scale = 2.0f * static_cast<float>(inputGain) / static_cast<float>(channels);
    for (std::size_t frame = 0; frame < packet.frames; ++frame) {
        float sum = 0.0f;
        for (std::size_t channel = 0; channel < channels; ++channel) {
            sum += values[frame * channels + channel];
        }
        history.Push(sum * scale);
    }
}
