/*
 * Keeps the capture stream open around a retry time. Maintain opens the stream when it is closed
 * and the time has come, and Drain reads until the source runs dry or is lost. A loss or a failed
 * open moves the retry one second ahead. m_open guards every call to the source, so Close never
 * closes twice.
 */
#include "app/light/ReopeningCapture.h"

ReopeningCapture::ReopeningCapture(std::unique_ptr<AudioSource> source)
    : m_source(std::move(source)) {}

ReopeningCapture::~ReopeningCapture() { Close(); }

void ReopeningCapture::Maintain(Clock::time_point now) {
    if (!m_source) {
        return;
    }
    if (m_source->TakeDeviceChange()) {
        // The stream still reads the old device: the new one is wanted at once.
        Close();
        Open(now);
    } else if (!m_open && now >= m_retryAt) {
        Open(now);
    }
}

void ReopeningCapture::Drain(Clock::time_point now, const TakePacket& take) {
    for (int read = 0; m_open && read < kMaxPacketsPerDrain; ++read) {
        switch (m_source->Read(m_packet)) {
        case AudioSource::Status::Packet:
            take(m_format, m_packet);
            break;
        case AudioSource::Status::Empty:
            return;
        case AudioSource::Status::Lost:
            Close();
            m_retryAt = now + kRetryPause;
            return;
        }
    }
}

void ReopeningCapture::Suspend() {
    Close();
    // min() lets any now satisfy now >= m_retryAt, so the next Maintain opens at once.
    m_retryAt = Clock::time_point::min();
}

void ReopeningCapture::Open(Clock::time_point now) {
    m_open = m_source->Open();
    if (m_open) {
        // The format is read again on each open, because a new device may deliver a different one.
        m_format = m_source->Format();
    } else {
        m_retryAt = now + kRetryPause;
    }
}

void ReopeningCapture::Close() {
    if (m_open) {
        m_source->Close();
        m_open = false;
    }
}
