#pragma once

#include "app/light/AudioSource.h"
#include "app/light/DefaultDeviceWatcher.h"

#include <windows.h>

#include <audioclient.h>
#include <mmdeviceapi.h>
#include <wrl/client.h>

#include <string>

// Captures the loopback stream of the default playback endpoint. Where the system has no
// loopback stream (Wine), a recording endpoint that hears exactly what is played stands in for
// it (FindPlaybackMirror), never any other. Opens COM for its thread as it needs it, so it is
// opened, read, closed and destroyed on one thread.
class SystemAudioSource : public AudioSource {
public:
    SystemAudioSource();
    ~SystemAudioSource() override;
    SystemAudioSource(const SystemAudioSource&) = delete;
    SystemAudioSource& operator=(const SystemAudioSource&) = delete;

    bool Open() override;
    void Close() override;
    AudioFormat Format() const override;
    Status Read(Packet& packet) override;
    bool TakeDeviceChange() override;

    // The friendly name of the endpoint the open stream reads; empty while closed.
    const std::wstring& EndpointName() const { return m_endpointName; }

private:
    HRESULT OpenEndpoints();
    HRESULT StartCapture(IMMDevice& device, DWORD flags);

    Microsoft::WRL::ComPtr<DefaultDeviceWatcher> m_watcher;
    Microsoft::WRL::ComPtr<IMMDeviceEnumerator> m_enumerator;
    Microsoft::WRL::ComPtr<IAudioClient> m_client;
    Microsoft::WRL::ComPtr<IAudioCaptureClient> m_capture;
    AudioFormat m_format;
    std::wstring m_endpointName;
    bool m_comStarted = false;
    bool m_watching = false;
    HANDLE m_task = nullptr;
};
