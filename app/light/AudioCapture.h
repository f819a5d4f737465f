#pragma once

#include "app/light/AudioFormat.h"
#include "app/light/AudioSource.h"
#include "app/light/ReopeningCapture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

class TimerResolution;

// The thread that records what the computer plays and hands each pass's newest block, as
// 16-bit samples, to its proxy. It runs from the window's start until it is stopped.
//
// Each pass drains every packet that arrived since the last one (they come about every 10 ms,
// passes every music period) and reports the newest, or an empty block when nothing came. The
// stream follows the default playback device and is opened again after losing it.
class AudioCapture {
public:
    // Callbacks of the capture's owner, on the capture thread.
    class Proxy {
    public:
        virtual ~Proxy() = default;
        virtual void OnStop() {}
        // samples is empty when no audio came in this pass. OnFormat comes before the first
        // block of every new format.
        virtual void OnData(std::span<const std::int16_t> samples, int blockAlign,
                            int bitsPerSample, int channels) = 0;
        virtual void OnFormat(const AudioFormat&) {}
        // False while nothing would use the audio: the capture then closes its stream (the
        // system's audio stream costs more than anything done with it) and looks again every
        // kIdlePeriod.
        virtual bool WantsData() { return true; }
    };

    static constexpr std::chrono::milliseconds kDefaultPeriod{100};
    // Short enough that music lights up at once when the user picks a music mode.
    static constexpr std::chrono::milliseconds kIdlePeriod{250};

    using Clock = ReopeningCapture::Clock;

    AudioCapture(AudioSourceFactory& sources, TimerResolution& timer);
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    void SetPeriod(std::chrono::milliseconds period) {
        m_periodMs = static_cast<int>(period.count());
    }
    std::chrono::milliseconds Period() const {
        return std::chrono::milliseconds(m_periodMs.load());
    }
    // The proxy may be registered after the thread has started; null unregisters it.
    void SetProxy(Proxy* proxy);

    // Starts the thread unless it runs.
    void Start();
    // Ends the thread and waits for it.
    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }

    // One pass as the thread runs it, at time `now`: opens the stream when it is due, drains
    // it and reports to the proxy. False when no proxy wants the audio: the stream is closed.
    bool RunPass(Clock::time_point now);
    bool IsOpen() const { return m_stream && m_stream->IsOpen(); }
    bool Wanted();

private:
    void ThreadFunction();

    AudioSourceFactory& m_sources;
    TimerResolution& m_timer;
    std::atomic<int> m_periodMs{static_cast<int>(kDefaultPeriod.count())};

    std::mutex m_proxyMutex; // guards m_proxy: registration races the thread's callbacks
    Proxy* m_proxy = nullptr;

    // Capture thread only (or the test's thread through RunPass).
    std::unique_ptr<ReopeningCapture> m_stream;
    AudioFormat m_format; // of the last block reported
    AudioSource::Packet m_newest;

    std::mutex m_stopMutex; // guards m_stop
    std::condition_variable m_stopSignal;
    bool m_stop = false;
    std::thread m_thread;
};
