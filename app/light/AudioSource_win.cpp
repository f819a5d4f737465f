#include "app/light/AudioEndpoints.h"
#include "app/light/CapturePacket.h"
#include "app/light/SystemAudio.h"
#include "app/light/SystemAudioSource.h"
#include "app/light/WaveFormat.h"

#include <avrt.h>

using Microsoft::WRL::ComPtr;

namespace {
constexpr REFERENCE_TIME kUnitsPerMs = 10'000; // the system counts buffer time in 100 ns
// Room for three passes of the slowest reader, so that nothing is dropped when it wakes late.
constexpr REFERENCE_TIME kBufferDuration = 3 * kLongestReadPause.count() * kUnitsPerMs;

// A mix format record as the system allocates it.
struct MixFormat {
    MixFormat() = default;
    ~MixFormat() { CoTaskMemFree(value); }
    MixFormat(const MixFormat&) = delete;
    MixFormat& operator=(const MixFormat&) = delete;

    WAVEFORMATEX* value = nullptr;
};
} // namespace

SystemAudioSource::SystemAudioSource() { m_watcher.Attach(DefaultDeviceWatcher::Create()); }

SystemAudioSource::~SystemAudioSource() { Close(); }

bool SystemAudioSource::Open() {
    Close();
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // On a thread whose COM already runs in a single-threaded apartment the calls below work
    // as well; that initialisation is its owner's to undo.
    if (FAILED(com) && com != RPC_E_CHANGED_MODE) {
        return false;
    }
    m_comStarted = SUCCEEDED(com);
    if (FAILED(OpenEndpoints())) {
        Close();
        return false;
    }
    // Capture works without the system's multimedia scheduling (its service may be off); the
    // thread then keeps its own priority.
    DWORD taskIndex = 0;
    m_task = AvSetMmThreadCharacteristicsW(L"Capture", &taskIndex);
    return true;
}

HRESULT SystemAudioSource::OpenEndpoints() {
    HRESULT result = CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                      IID_PPV_ARGS(&m_enumerator));
    if (FAILED(result)) {
        return result;
    }
    // Watched before the endpoints are chosen: a change in between costs one more reopen
    // instead of going unnoticed.
    m_watcher->Reset();
    result = m_enumerator->RegisterEndpointNotificationCallback(m_watcher.Get());
    if (FAILED(result)) {
        return result;
    }
    m_watching = true;
    ComPtr<IMMDevice> playback;
    result = m_enumerator->GetDefaultAudioEndpoint(eRender, eConsole, &playback);
    if (FAILED(result)) {
        return result;
    }
    result = StartCapture(*playback.Get(), AUDCLNT_STREAMFLAGS_LOOPBACK);
    // Only a system without loopback capture gets a stand-in: Wine takes the loopback flag and
    // then offers no capture service. Any other failure means there is nothing to capture.
    if (result != AUDCLNT_E_WRONG_ENDPOINT_TYPE) {
        return result;
    }
    const ComPtr<IMMDevice> mirror = FindPlaybackMirror(*m_enumerator.Get());
    if (!mirror) {
        return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    }
    m_watcher->CountRecording();
    return StartCapture(*mirror.Get(), 0);
}

HRESULT SystemAudioSource::StartCapture(IMMDevice& device, DWORD flags) {
    ComPtr<IAudioClient> client;
    HRESULT result = device.Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                                     reinterpret_cast<void**>(client.GetAddressOf()));
    if (FAILED(result)) {
        return result;
    }
    MixFormat mix;
    result = client->GetMixFormat(&mix.value);
    if (FAILED(result)) {
        return result;
    }
    // A shared stream takes the mix format as it is; the readers convert to what they need.
    result =
        client->Initialize(AUDCLNT_SHAREMODE_SHARED, flags, kBufferDuration, 0, mix.value, nullptr);
    if (FAILED(result)) {
        return result;
    }
    ComPtr<IAudioCaptureClient> capture;
    result = client->GetService(IID_PPV_ARGS(&capture));
    if (FAILED(result)) {
        return result;
    }
    result = client->Start();
    if (FAILED(result)) {
        return result;
    }
    const auto description = DescribeEndpoint(device);
    m_endpointName = description ? description->name : std::wstring();
    m_format = ToAudioFormat(*mix.value);
    m_client = std::move(client);
    m_capture = std::move(capture);
    return S_OK;
}

void SystemAudioSource::Close() {
    if (m_client) {
        m_client->Stop();
    }
    m_capture.Reset();
    m_client.Reset();
    if (m_watching) {
        m_enumerator->UnregisterEndpointNotificationCallback(m_watcher.Get());
        m_watching = false;
    }
    m_enumerator.Reset();
    m_format = {};
    m_endpointName.clear();
    if (m_task != nullptr) {
        AvRevertMmThreadCharacteristics(m_task);
        m_task = nullptr;
    }
    if (m_comStarted) {
        CoUninitialize();
        m_comStarted = false;
    }
}

AudioFormat SystemAudioSource::Format() const { return m_format; }

AudioSource::Status SystemAudioSource::Read(Packet& packet) {
    if (!m_capture) {
        return Status::Lost;
    }
    return ReadCapturePacket(*m_capture.Get(), m_format.blockAlign, packet);
}

bool SystemAudioSource::TakeDeviceChange() { return m_watcher->TakeChange(); }

std::unique_ptr<AudioSource> SystemAudioFactory::CreateAudioSource() {
    return std::make_unique<SystemAudioSource>();
}
