#pragma once

#include <windows.h>

#include <mmdeviceapi.h>

#include <atomic>

// Told by the system when an endpoint changes; remembers that the default endpoint of the
// console role changed for playback and, while a recording endpoint stands in for the playback
// stream, for recording. Calls arrive on the system's threads.
class DefaultDeviceWatcher final : public IMMNotificationClient {
public:
    // A new object with one reference, the caller's.
    static DefaultDeviceWatcher* Create();

    // Forgets earlier changes, and counts no recording endpoint's until CountRecording.
    void Reset();
    void CountRecording();
    // True once after a change that counts.
    bool TakeChange();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE OnDeviceStateChanged(LPCWSTR id, DWORD state) override;
    HRESULT STDMETHODCALLTYPE OnDeviceAdded(LPCWSTR id) override;
    HRESULT STDMETHODCALLTYPE OnDeviceRemoved(LPCWSTR id) override;
    HRESULT STDMETHODCALLTYPE OnDefaultDeviceChanged(EDataFlow flow, ERole role,
                                                     LPCWSTR id) override;
    HRESULT STDMETHODCALLTYPE OnPropertyValueChanged(LPCWSTR id, const PROPERTYKEY key) override;

private:
    DefaultDeviceWatcher() = default;
    ~DefaultDeviceWatcher() = default;

    std::atomic<ULONG> m_references{1};
    std::atomic<bool> m_changed{false};
    std::atomic<bool> m_watchRecording{false};
};
