#pragma once

#include "app/light/AudioSource.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

// A capture stream fed by the test: queued reads come out in order, then Empty. Counts its
// opens and closes; can refuse to open.
struct FakeAudioStream {
    std::mutex mutex; // guards everything below: the capture thread reads while tests queue
    std::deque<AudioSource::Status> statuses;
    std::deque<AudioSource::Packet> packets;
    AudioFormat format{AudioFormat::kFloatTag, 2, 48000, 384000, 8, 32};
    bool openFails = false;
    int opens = 0;
    int closes = 0;
    std::atomic<bool> deviceChanged{false};

    void QueuePacket(AudioSource::Packet packet) {
        std::lock_guard lock(mutex);
        statuses.push_back(AudioSource::Status::Packet);
        packets.push_back(std::move(packet));
    }
    void QueueLost() {
        std::lock_guard lock(mutex);
        statuses.push_back(AudioSource::Status::Lost);
    }
};

// Float frames of a stereo stream with the same value in both channels.
inline AudioSource::Packet StereoFloatPacket(const std::vector<float>& frames, bool silent = false) {
    AudioSource::Packet packet;
    packet.frames = static_cast<std::uint32_t>(frames.size());
    packet.silent = silent;
    packet.bytes.resize(frames.size() * 8);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::memcpy(packet.bytes.data() + 8 * i, &frames[i], 4);
        std::memcpy(packet.bytes.data() + 8 * i + 4, &frames[i], 4);
    }
    return packet;
}

class FakeAudioSource : public AudioSource {
public:
    explicit FakeAudioSource(FakeAudioStream& stream) : m_stream(stream) {}
    bool Open() override {
        std::lock_guard lock(m_stream.mutex);
        ++m_stream.opens;
        return !m_stream.openFails;
    }
    void Close() override {
        std::lock_guard lock(m_stream.mutex);
        ++m_stream.closes;
    }
    AudioFormat Format() const override {
        std::lock_guard lock(m_stream.mutex);
        return m_stream.format;
    }
    Status Read(Packet& packet) override {
        std::lock_guard lock(m_stream.mutex);
        if (m_stream.statuses.empty()) {
            return Status::Empty;
        }
        const Status status = m_stream.statuses.front();
        m_stream.statuses.pop_front();
        if (status == Status::Packet) {
            packet = std::move(m_stream.packets.front());
            m_stream.packets.pop_front();
        }
        return status;
    }
    bool TakeDeviceChange() override { return m_stream.deviceChanged.exchange(false); }

private:
    FakeAudioStream& m_stream;
};

class FakeAudioSourceFactory : public AudioSourceFactory {
public:
    FakeAudioStream stream;
    std::unique_ptr<AudioSource> CreateAudioSource() override {
        return std::make_unique<FakeAudioSource>(stream);
    }
};
