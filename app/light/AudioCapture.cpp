/*
 * Runs audio capture on its own thread. Each pass opens the stream when the proxy wants data,
 * hands the newest packet to the proxy as 16-bit PCM, and suspends the stream when the proxy no
 * longer wants data. Start does nothing while the thread runs. Stop sets the flag under
 * m_stopMutex, wakes the wait and joins. The proxy can be swapped at any time, and every use of it
 * happens under m_proxyMutex.
 */
#include "app/light/AudioCapture.h"

#include "app/device/TimerResolution.h"

#include <algorithm>
#include <vector>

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
    // Joining before returning means no pass still touches members once Stop or the destructor has
    // returned.
    m_thread.join();
}

void AudioCapture::ThreadFunction() {
    std::unique_lock lock(m_stopMutex);
    while (!m_stop) {
        // The stop mutex is released for the pass, so Stop can set the flag without waiting for
        // the pass to finish.
        lock.unlock();
        const bool capturing = RunPass(Clock::now());
        // The pause between passes would otherwise stretch to the system's default tick.
        m_timer.Raise();
        lock.lock();
        // Stop wakes the wait early. A pass that captured nothing waits kIdlePeriod instead of
        // Period().
        m_stopSignal.wait_for(lock, capturing ? Period() : kIdlePeriod, [this] { return m_stop; });
        // Each pass's Raise is paired with this Restore.
        m_timer.Restore();
    }
    lock.unlock();
    // The stream is the thread's: it is closed where it was opened.
    m_stream.reset();
    std::lock_guard proxyLock(m_proxyMutex);
    if (m_proxy) {
        // The proxy hears of the stop only after the stream is gone.
        m_proxy->OnStop();
    }
}

bool AudioCapture::Wanted() {
    std::lock_guard lock(m_proxyMutex);
    return m_proxy && m_proxy->WantsData();
}

bool AudioCapture::RunPass(Clock::time_point now) {
    if (!Wanted()) {
        if (m_stream) {
            // The stream is suspended, not closed, so the next wanted pass reuses it.
            m_stream->Suspend();
        }
        return false;
    }
    if (!m_stream) {
        // The stream is opened lazily, on the first pass that wants data.
        m_stream = std::make_unique<ReopeningCapture>(m_sources.CreateAudioSource());
    }
    m_stream->Maintain(now);
    AudioFormat format;
    bool received = false;
    // Only the last non-empty packet of this pass is kept, and earlier ones in the same pass are
    // dropped.
    m_stream->Drain(now, [&](const AudioFormat& packetFormat, const AudioSource::Packet& packet) {
        if (packet.frames > 0) {
            m_newest = packet;
            format = packetFormat;
            received = true;
        }
    });
    std::vector<std::int16_t> samples;
    if (received) {
        samples = ToPcm16(m_newest.bytes, m_newest.frames, format);
        if (m_newest.silent) {
            // A silent packet keeps its length, but its samples are zeroed.
            std::fill(samples.begin(), samples.end(), std::int16_t{0});
        }
    }
    std::lock_guard lock(m_proxyMutex);
    if (!m_proxy) {
        return true;
    }
    // A format change reaches the proxy before the data in that format.
    if (received && !(format == m_format)) {
        m_format = format;
        m_proxy->OnFormat(CapturePcmFormat(format));
    }
    const AudioFormat pcm = CapturePcmFormat(m_format);
    // OnData runs on every wanted pass. When nothing arrived, samples are empty and the last known
    // format is passed.
    m_proxy->OnData(samples, pcm.blockAlign, pcm.bitsPerSample, pcm.channels);
    return true;
}
