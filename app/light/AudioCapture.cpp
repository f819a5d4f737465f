#include "app/light/AudioCapture.h"

#include "app/device/TimerResolution.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// A source that never runs dry must not hold the pass for ever.
constexpr int kMaxPacketsPerPass = 256;
} // namespace

AudioCapture::AudioCapture(AudioSourceFactory& sources, TimerResolution& timer)
    : m_sources(sources), m_timer(timer) {}

AudioCapture::~AudioCapture() { Stop(); }

void AudioCapture::SetProxy(Proxy* proxy) {
    std::lock_guard lock(m_proxyMutex);
    m_proxy = proxy;
}

void AudioCapture::Start() {
    if (m_thread.joinable()) {
        return;
    }
    {
        std::lock_guard lock(m_stopMutex);
        m_stop = false;
    }
    m_thread = std::thread([this] { ThreadFunction(); });
}

void AudioCapture::Stop() {
    if (!m_thread.joinable()) {
        return;
    }
    {
        std::lock_guard lock(m_stopMutex);
        m_stop = true;
    }
    m_stopSignal.notify_all();
    m_thread.join();
}

void AudioCapture::ThreadFunction() {
    std::unique_lock lock(m_stopMutex);
    while (!m_stop) {
        lock.unlock();
        RunPass(Clock::now());
        // The 33 ms between passes would otherwise stretch to the system's default tick.
        m_timer.Raise();
        lock.lock();
        m_stopSignal.wait_for(lock, Period(), [this] { return m_stop; });
        m_timer.Restore();
    }
    lock.unlock();
    CloseStream(Clock::now());
    m_source.reset();
    std::lock_guard proxyLock(m_proxyMutex);
    if (m_proxy) {
        m_proxy->OnStop();
    }
}

bool AudioCapture::EnsureOpen(Clock::time_point now) {
    if (m_open) {
        return true;
    }
    if (now < m_nextOpen) {
        return false;
    }
    if (!m_source) {
        m_source = m_sources.CreateAudioSource();
    }
    if (!m_source || !m_source->Open()) {
        m_nextOpen = now + kReopenDelay;
        return false;
    }
    m_open = true;
    m_format = m_source->Format();
    m_pcmFormat = CapturePcmFormat(m_format);
    std::lock_guard lock(m_proxyMutex);
    if (m_proxy) {
        m_proxy->OnFormat(m_pcmFormat);
    }
    return true;
}

void AudioCapture::CloseStream(Clock::time_point nextOpen) {
    if (m_open) {
        m_source->Close();
        m_open = false;
    }
    m_nextOpen = nextOpen;
}

void AudioCapture::RunPass(Clock::time_point now) {
    if (m_open && m_source->TakeDeviceChange()) {
        CloseStream(now);
    }
    AudioSource::Packet newest;
    bool received = false;
    if (EnsureOpen(now)) {
        AudioSource::Packet next;
        for (int i = 0; i < kMaxPacketsPerPass; ++i) {
            const AudioSource::Status status = m_source->Read(next);
            if (status == AudioSource::Status::Empty) {
                break;
            }
            if (status == AudioSource::Status::Lost) {
                CloseStream(now + kReopenDelay);
                break;
            }
            if (next.frames > 0) {
                std::swap(next, newest);
                received = true;
            }
        }
    }
    std::vector<std::int16_t> samples;
    if (received) {
        samples = ToPcm16(newest.bytes, newest.frames, m_format);
        if (newest.silent) {
            std::fill(samples.begin(), samples.end(), std::int16_t{0});
        }
    }
    std::lock_guard lock(m_proxyMutex);
    if (m_proxy) {
        m_proxy->OnData(samples, m_pcmFormat.blockAlign, m_pcmFormat.bitsPerSample,
                        m_pcmFormat.channels);
    }
}
