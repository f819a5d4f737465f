/*
 * Reads one packet from a capture client and reduces every outcome to one of the three AudioSource
 * statuses.
 */
#include "app/light/CapturePacket.h"

AudioSource::Status ReadCapturePacket(IAudioCaptureClient& capture, std::uint16_t blockAlign,
                                      AudioSource::Packet& packet) {
    // Every failure means the stream is no use any more: the device was removed or disabled
    // (AUDCLNT_E_DEVICE_INVALIDATED) or the audio service restarted.
    UINT32 frames = 0;
    if (FAILED(capture.GetNextPacketSize(&frames))) {
        return AudioSource::Status::Lost;
    }
    // Nothing is waiting: GetBuffer is not called, so there is nothing to release.
    if (frames == 0) {
        return AudioSource::Status::Empty;
    }
    BYTE* data = nullptr;
    DWORD flags = 0;
    const HRESULT taken = capture.GetBuffer(&data, &frames, &flags, nullptr, nullptr);
    if (FAILED(taken)) {
        return AudioSource::Status::Lost;
    }
    // This is a success code, so it passes the FAILED test above; no buffer was handed out, so
    // there is nothing to release.
    if (taken == AUDCLNT_S_BUFFER_EMPTY) {
        return AudioSource::Status::Empty;
    }
    const std::size_t size = std::size_t{frames} * blockAlign;
    packet.frames = frames;
    packet.silent =
        (flags & (AUDCLNT_BUFFERFLAGS_SILENT | AUDCLNT_BUFFERFLAGS_TIMESTAMP_ERROR)) != 0;
    if (packet.silent) {
        packet.bytes.assign(size, 0);
    } else {
        // The data is copied before ReleaseBuffer, which hands the memory back to the stream.
        packet.bytes.assign(data, data + size);
    }
    if (FAILED(capture.ReleaseBuffer(frames))) {
        return AudioSource::Status::Lost;
    }
    return AudioSource::Status::Packet;
}
