#pragma once

#include <cstdint>
#include <span>
#include <string>

// What the system tells about an audio endpoint.
struct EndpointDescription {
    std::wstring name;            // the friendly name
    std::uint32_t formFactor = 0; // the system's endpoint form factor
};

// The system's form factor of line-level endpoints.
constexpr std::uint32_t kLineLevelFormFactor = 2;

// True when the recording endpoint hears what one of the playback endpoints plays and nothing
// else; `playbackNames` are the friendly names of the active playback endpoints.
//
// The light follows what is played; a recording endpoint that could hear the room (a
// microphone, a line input) must never be opened in its place. PulseAudio gives every sink a
// monitor source that it describes as "Monitor of " and the sink's description, and Wine shows
// monitors as line-level endpoints and every other source as a microphone. Only both marks
// together, naming a playback endpoint that is there, identify a monitor. Recording endpoints
// that mix playback on Windows ("Stereo Mix") do not qualify: their names are translated and
// differ between drivers, and Windows captures playback through its loopback stream anyway. A
// monitor whose description the sound server translated is not recognised either, and then
// nothing is captured: the safe side.
bool MirrorsPlayback(const EndpointDescription& recording,
                     std::span<const std::wstring> playbackNames);
