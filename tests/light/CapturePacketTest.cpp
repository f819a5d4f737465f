/*
 * Drives ReadCapturePacket with FakeCapture, an IAudioCaptureClient fed from a queue of byte
 * packets whose frame count is their size divided by kBlockAlign. The fake enforces
 * GetBuffer/ReleaseBuffer pairing and the release size, so AllHandedBack shows the reader released
 * every packet it took with its exact frame count. The tests check that packets are copied in
 * order and that silent or mistimed packets come out zeroed. They also check that an invalidated
 * device, at either the size query or the buffer fetch, is reported as Lost.
 */
#include "app/light/CapturePacket.h"

#include <gtest/gtest.h>

#include <deque>

namespace {
// Eight bytes per frame, used both to size queued packets and to report their frame counts, so
// Bytes(n, ...) is always n frames.
constexpr std::uint16_t kBlockAlign = 8;

// A capture stream that answers as the system's does: one packet is held between GetBuffer and
// ReleaseBuffer, and a second GetBuffer before the release is refused.
class FakeCapture final : public IAudioCaptureClient {
public:
    struct Queued {
        std::vector<BYTE> bytes;
        DWORD flags = 0;
    };

    void Queue(std::vector<BYTE> bytes, DWORD flags = 0) {
        m_packets.push_back({std::move(bytes), flags});
    }
    // True only when every queued packet was both fetched and released; a packet still held or
    // unread makes it false.
    bool AllHandedBack() const { return m_packets.empty() && !m_holding; }
    void FailSizes(HRESULT failure) { m_sizeFailure = failure; }
    void FailBuffers(HRESULT failure) { m_bufferFailure = failure; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // The checks run in this order: an injected failure comes first, then a fetch while a packet
    // is held is refused, then an empty queue reports zero frames with AUDCLNT_S_BUFFER_EMPTY. The
    // returned pointer aims into the queued vector, which lives until ReleaseBuffer pops it.
    HRESULT STDMETHODCALLTYPE GetBuffer(BYTE** data, UINT32* frames, DWORD* flags, UINT64*,
                                        UINT64*) override {
        if (FAILED(m_bufferFailure)) {
            return m_bufferFailure;
        }
        if (m_holding) {
            return AUDCLNT_E_OUT_OF_ORDER;
        }
        if (m_packets.empty()) {
            *frames = 0;
            return AUDCLNT_S_BUFFER_EMPTY;
        }
        *data = m_packets.front().bytes.data();
        *frames = Frames();
        *flags = m_packets.front().flags;
        m_holding = true;
        return S_OK;
    }
    // A release must follow a fetch and give the held packet's exact frame count; on either error
    // the packet stays queued and held.
    HRESULT STDMETHODCALLTYPE ReleaseBuffer(UINT32 frames) override {
        if (!m_holding) {
            return AUDCLNT_E_OUT_OF_ORDER;
        }
        if (frames != Frames()) {
            return AUDCLNT_E_INVALID_SIZE;
        }
        m_holding = false;
        m_packets.pop_front();
        return S_OK;
    }
    // Reports the front packet's frame count, or 0 when the queue is empty, unless a failure was
    // injected.
    HRESULT STDMETHODCALLTYPE GetNextPacketSize(UINT32* frames) override {
        if (FAILED(m_sizeFailure)) {
            return m_sizeFailure;
        }
        *frames = m_packets.empty() ? 0 : Frames();
        return S_OK;
    }

private:
    UINT32 Frames() const {
        return static_cast<UINT32>(m_packets.front().bytes.size() / kBlockAlign);
    }

    std::deque<Queued> m_packets;
    bool m_holding = false;
    HRESULT m_sizeFailure = S_OK;
    HRESULT m_bufferFailure = S_OK;
};

// Byte i is first + i modulo 256, so a copy from the wrong packet or offset shows; for example,
// Bytes(3, 1) holds the 24 bytes 1 to 24.
std::vector<BYTE> Bytes(std::size_t frames, BYTE first) {
    std::vector<BYTE> bytes(frames * kBlockAlign);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<BYTE>(first + i);
    }
    return bytes;
}
} // namespace

TEST(CapturePacketTest, EachPacketIsCopiedAndItsBufferHandedBack) {
    FakeCapture capture;
    capture.Queue(Bytes(3, 1));
    capture.Queue(Bytes(2, 100));
    AudioSource::Packet packet;

    ASSERT_EQ(ReadCapturePacket(capture, kBlockAlign, packet), AudioSource::Status::Packet);
    EXPECT_EQ(packet.frames, 3u);
    EXPECT_EQ(packet.bytes, Bytes(3, 1));
    EXPECT_FALSE(packet.silent);
    ASSERT_EQ(ReadCapturePacket(capture, kBlockAlign, packet), AudioSource::Status::Packet);
    EXPECT_EQ(packet.frames, 2u);
    EXPECT_EQ(packet.bytes, Bytes(2, 100));
    EXPECT_TRUE(capture.AllHandedBack());
    // Both packets have been released and the queue is empty, so the third read is expected to
    // report Empty.
    EXPECT_EQ(ReadCapturePacket(capture, kBlockAlign, packet), AudioSource::Status::Empty);
}

// The data of a packet marked silent is whatever the buffer held before.
TEST(CapturePacketTest, APacketMarkedSilentIsReadAsZeros) {
    FakeCapture capture;
    // The queued bytes are non-zero, so zeros in the result show that the flag, not the data,
    // decided the packet.
    capture.Queue(Bytes(4, 7), AUDCLNT_BUFFERFLAGS_SILENT);
    AudioSource::Packet packet;

    ASSERT_EQ(ReadCapturePacket(capture, kBlockAlign, packet), AudioSource::Status::Packet);
    EXPECT_TRUE(packet.silent);
    EXPECT_EQ(packet.frames, 4u);
    EXPECT_EQ(packet.bytes, std::vector<std::uint8_t>(4 * kBlockAlign, 0));
    EXPECT_TRUE(capture.AllHandedBack());
}

TEST(CapturePacketTest, AMistimedPacketIsReadAsSilence) {
    FakeCapture capture;
    capture.Queue(Bytes(2, 7), AUDCLNT_BUFFERFLAGS_TIMESTAMP_ERROR);
    AudioSource::Packet packet;

    ASSERT_EQ(ReadCapturePacket(capture, kBlockAlign, packet), AudioSource::Status::Packet);
    EXPECT_TRUE(packet.silent);
    EXPECT_EQ(packet.bytes, std::vector<std::uint8_t>(2 * kBlockAlign, 0));
}

TEST(CapturePacketTest, AnInvalidatedDeviceIsLost) {
    FakeCapture asking;
    asking.Queue(Bytes(2, 7));
    asking.FailSizes(AUDCLNT_E_DEVICE_INVALIDATED);
    FakeCapture taking;
    taking.Queue(Bytes(2, 7));
    taking.FailBuffers(AUDCLNT_E_DEVICE_INVALIDATED);
    AudioSource::Packet packet;

    // Each fake fails a different call, GetNextPacketSize or GetBuffer, with the same error, and
    // both must give Lost.
    EXPECT_EQ(ReadCapturePacket(asking, kBlockAlign, packet), AudioSource::Status::Lost);
    EXPECT_EQ(ReadCapturePacket(taking, kBlockAlign, packet), AudioSource::Status::Lost);
}
