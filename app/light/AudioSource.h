#pragma once

#include "app/light/AudioFormat.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

// The longest pause between two reads of a stream: the music level's slowest period. A
// stream holds several of them, so a reader that wakes late loses nothing.
inline constexpr std::chrono::milliseconds kLongestReadPause{99};

// One capture stream of what the computer plays (never a microphone). Implemented over the
// system's audio session services on Windows and by fakes in tests. Each object is used by one
// thread, except TakeDeviceChange, which any thread may call.
class AudioSource {
public:
    enum class Status {
        Packet, // a packet was read
        Empty,  // nothing is waiting
        Lost    // the device went away (unplugged, disabled): close and open again later
    };
    struct Packet {
        std::vector<std::uint8_t> bytes; // frames × block align bytes in Format()
        std::uint32_t frames = 0;
        bool silent = false; // the system marked the packet as silence
    };

    virtual ~AudioSource() = default;
    // Opens a stream of the default playback device; false when there is none to be had.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // The open stream's format.
    virtual AudioFormat Format() const = 0;
    virtual Status Read(Packet& packet) = 0;
    // True once after the system's default playback device changed: the stream still reads
    // the old device until it is opened again.
    virtual bool TakeDeviceChange() = 0;
};

// Makes the platform's capture streams.
class AudioSourceFactory {
public:
    virtual ~AudioSourceFactory() = default;
    virtual std::unique_ptr<AudioSource> CreateAudioSource() = 0;
};
