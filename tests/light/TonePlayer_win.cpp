/*
 * Plays a sine tone through a shared-mode WASAPI stream on the default console render endpoint,
 * from a thread of its own. Start runs Play on that thread and blocks on m_started until the
 * thread reports 1 (playing) or -1 (failed). Play sets up COM for its thread, then
 * PlayUntilStopped opens the endpoint, fills the whole buffer, starts the stream and refills the
 * free part every kFillPauseMs until Stop sets m_stopping. Only a 32-bit float mix format is
 * accepted, because Sine writes floats.
 */
#include "TonePlayer_win.h"

#include "app/light/WaveFormat.h"

#include <audioclient.h>
#include <mmdeviceapi.h>
#include <wrl/client.h>

#include <cmath>
#include <numbers>

using Microsoft::WRL::ComPtr;

namespace {
// A buffer that outlasts the filling thread's pauses many times over; in units of 100 ns.
constexpr REFERENCE_TIME kBufferDuration = 2'000'000;
// The 200 ms buffer of kBufferDuration lasts twenty of these pauses.
constexpr DWORD kFillPauseMs = 10;

// The sine's samples in the mix format, continuing across buffers.
class Sine {
public:
    Sine(float amplitude, float frequency, const AudioFormat& format)
        : m_amplitude(amplitude),
          m_step(2.0 * std::numbers::pi * frequency / format.samplesPerSecond),
          m_channels(format.channels) {}

    bool Fill(IAudioRenderClient& render, UINT32 frames) {
        BYTE* data = nullptr;
        // A count of zero, which occurs when the buffer is full, counts as success and asks for no
        // buffer.
        if (frames == 0 || FAILED(render.GetBuffer(frames, &data))) {
            return frames == 0;
        }
        auto* samples = reinterpret_cast<float*>(data);
        for (UINT32 frame = 0; frame < frames; ++frame) {
            const auto value = static_cast<float>(m_amplitude * std::sin(m_phase));
            // Keeping the phase within one turn keeps the argument to sin small over a long run.
            // At 1 kHz and 44 100 Hz one step is about 0.142.
            m_phase = std::fmod(m_phase + m_step, 2.0 * std::numbers::pi);
            // Every channel of a frame gets the same value, one after another, as the interleaved
            // mix format lays them out.
            for (int channel = 0; channel < m_channels; ++channel) {
                *samples++ = value;
            }
        }
        return SUCCEEDED(render.ReleaseBuffer(frames, 0));
    }

private:
    double m_amplitude;
    double m_step;
    int m_channels;
    double m_phase = 0.0;
};

struct Playback {
    ComPtr<IAudioClient> client;
    ComPtr<IAudioRenderClient> render;
    AudioFormat format;
    UINT32 bufferFrames = 0;
};

bool OpenPlayback(Playback& playback) {
    ComPtr<IMMDeviceEnumerator> enumerator;
    ComPtr<IMMDevice> device;
    WAVEFORMATEX* mix = nullptr;
    if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                IID_PPV_ARGS(&enumerator))) ||
        FAILED(enumerator->GetDefaultAudioEndpoint(eRender, eConsole, &device)) ||
        FAILED(device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                                reinterpret_cast<void**>(playback.client.GetAddressOf()))) ||
        FAILED(playback.client->GetMixFormat(&mix))) {
        return false;
    }
    // The mix format itself goes to Initialize, and mix is freed whether or not the stream opens.
    playback.format = ToAudioFormat(*mix);
    const bool opened = playback.format.IsFloat() && playback.format.bitsPerSample == 32 &&
                        SUCCEEDED(playback.client->Initialize(AUDCLNT_SHAREMODE_SHARED, 0,
                                                              kBufferDuration, 0, mix, nullptr)) &&
                        SUCCEEDED(playback.client->GetBufferSize(&playback.bufferFrames)) &&
                        SUCCEEDED(playback.client->GetService(IID_PPV_ARGS(&playback.render)));
    CoTaskMemFree(mix);
    return opened;
}
} // namespace

TonePlayer::~TonePlayer() { Stop(); }

bool TonePlayer::Start(float amplitude, float frequency) {
    // Any tone already playing is stopped first. m_started is reset before the thread starts
    // because the wait below lasts until it leaves 0.
    Stop();
    m_stopping = false;
    m_started = 0;
    m_thread = std::thread([this, amplitude, frequency] { Play(amplitude, frequency); });
    // Returns once Report has stored a non-zero value.
    m_started.wait(0);
    if (m_started == 1) {
        return true;
    }
    // The thread ends right after reporting -1, so joining it here leaves m_thread free for
    // another Start.
    m_thread.join();
    return false;
}

void TonePlayer::Stop() {
    m_stopping = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void TonePlayer::Play(float amplitude, float frequency) {
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    if (com) {
        PlayUntilStopped(amplitude, frequency);
        CoUninitialize();
    }
    // Still 0 means that COM or playback never started; without reporting -1, Start would wait
    // forever.
    if (m_started == 0) {
        Report(-1);
    }
}

void TonePlayer::PlayUntilStopped(float amplitude, float frequency) {
    Playback playback;
    if (!OpenPlayback(playback)) {
        return;
    }
    Sine sine(amplitude, frequency, playback.format);
    // The whole buffer is filled before the stream starts, so playback begins with tone.
    if (!sine.Fill(*playback.render.Get(), playback.bufferFrames) ||
        FAILED(playback.client->Start())) {
        return;
    }
    Report(1);
    UINT32 padding = 0;
    while (!m_stopping && SUCCEEDED(playback.client->GetCurrentPadding(&padding)) &&
           sine.Fill(*playback.render.Get(), playback.bufferFrames - padding)) {
        Sleep(kFillPauseMs);
    }
    playback.client->Stop();
}

void TonePlayer::Report(int started) {
    m_started = started;
    m_started.notify_one();
}
