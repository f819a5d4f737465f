#pragma once

#include "app/light/AudioSource.h"

#include <chrono>
#include <functional>
#include <memory>

// Keeps a capture stream of the default playback device open for one thread: opens it again
// when the system's default device changes, and when the stream is lost or cannot be opened,
// tries again once a second. While it is closed there is simply no sound.
class ReopeningCapture {
public:
    using Clock = std::chrono::steady_clock;
    using TakePacket = std::function<void(const AudioFormat&, const AudioSource::Packet&)>;
    static constexpr std::chrono::seconds kRetryPause{1};
    // Bounds one drain, so a stream that never runs dry cannot hold up a frame.
    static constexpr int kMaxPacketsPerDrain = 64;

    // A null source never opens.
    explicit ReopeningCapture(std::unique_ptr<AudioSource> source);
    ~ReopeningCapture();
    ReopeningCapture(const ReopeningCapture&) = delete;
    ReopeningCapture& operator=(const ReopeningCapture&) = delete;

    // Opens the stream for the first time, after a device change, or when a retry is due.
    void Maintain(Clock::time_point now);
    // Hands every waiting packet to `take`; a lost stream is closed until a retry is due.
    void Drain(Clock::time_point now, const TakePacket& take);
    // Closes the stream until the next Maintain, which opens it again at once.
    void Suspend();
    bool IsOpen() const { return m_open; }

private:
    void Open(Clock::time_point now);
    void Close();

    std::unique_ptr<AudioSource> m_source;
    bool m_open = false;
    Clock::time_point m_retryAt = Clock::time_point::min();
    AudioFormat m_format;
    AudioSource::Packet m_packet;
};
