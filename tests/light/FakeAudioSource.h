#pragma once

#include "app/light/AudioSource.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <numbers>
#include <span>
#include <thread>
#include <utility>
#include <vector>

// 32-bit float samples, interleaved.
inline AudioFormat FloatFormat(int channels, std::uint32_t rate = 48000) {
    AudioFormat format;
    format.tag = AudioFormat::kFloatTag;
    format.channels = static_cast<std::uint16_t>(channels);
    format.samplesPerSecond = rate;
    format.bitsPerSample = 32;
    format.blockAlign = static_cast<std::uint16_t>(4 * channels);
    format.bytesPerSecond = format.blockAlign * rate;
    return format;
}

// A packet holding exactly these interleaved values: not a byte more, so a read past its end
// is caught by AddressSanitizer.
inline AudioSource::Packet FloatPacket(std::span<const float> values, int channels) {
    AudioSource::Packet packet;
    packet.frames = static_cast<std::uint32_t>(values.size() / channels);
    packet.bytes.resize(values.size() * sizeof(float));
    packet.bytes.shrink_to_fit();
    std::memcpy(packet.bytes.data(), values.data(), packet.bytes.size());
    return packet;
}

// `frames` mono frames of a sine that makes `cycles` turns in every 512 frames.
inline std::vector<float> Sine(int frames, double cycles, float amplitude) {
    std::vector<float> values(frames);
    for (int i = 0; i < frames; ++i) {
        values[i] =
            amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * cycles * i / 512.0));
    }
    return values;
}

// What a test controls and observes of its fake stream; shared with the stream, which the
// visualizer owns and uses on its own thread.
struct FakeCapture {
    std::mutex mutex; // guards everything below but deviceChanged
    AudioFormat format = FloatFormat(1);
    std::deque<AudioSource::Packet> packets;
    bool opensSucceed = true;
    bool loseStream = false; // Read answers Lost while set
    bool open = false;
    int opens = 0;
    int closes = 0;
    std::vector<std::thread::id> openThreads;
    std::atomic<bool> deviceChanged{false};

    void Queue(AudioSource::Packet packet) {
        std::lock_guard lock(mutex);
        packets.push_back(std::move(packet));
    }
    int Opens() {
        std::lock_guard lock(mutex);
        return opens;
    }
};

class FakeAudioSource : public AudioSource {
public:
    explicit FakeAudioSource(std::shared_ptr<FakeCapture> capture)
        : m_capture(std::move(capture)) {}

    bool Open() override {
        std::lock_guard lock(m_capture->mutex);
        ++m_capture->opens;
        m_capture->openThreads.push_back(std::this_thread::get_id());
        m_capture->open = m_capture->opensSucceed;
        return m_capture->open;
    }
    void Close() override {
        std::lock_guard lock(m_capture->mutex);
        ++m_capture->closes;
        m_capture->open = false;
    }
    AudioFormat Format() const override {
        std::lock_guard lock(m_capture->mutex);
        return m_capture->format;
    }
    Status Read(Packet& packet) override {
        std::lock_guard lock(m_capture->mutex);
        if (m_capture->loseStream) {
            return Status::Lost;
        }
        if (m_capture->packets.empty()) {
            return Status::Empty;
        }
        packet = std::move(m_capture->packets.front());
        m_capture->packets.pop_front();
        return Status::Packet;
    }
    bool TakeDeviceChange() override { return m_capture->deviceChanged.exchange(false); }

private:
    std::shared_ptr<FakeCapture> m_capture;
};

class FakeAudioSourceFactory : public AudioSourceFactory {
public:
    std::shared_ptr<FakeCapture> capture = std::make_shared<FakeCapture>();
    std::unique_ptr<AudioSource> CreateAudioSource() override {
        return std::make_unique<FakeAudioSource>(capture);
    }
};
