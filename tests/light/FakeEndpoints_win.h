/*
 * Fakes the Windows audio interfaces that endpoint lookup walks through. FakeEnumerator hands out
 * one of its two FakeEndpointLists by data flow. It answers the first playback entry as the
 * default output and defaultRecording as the default capture endpoint. Each list yields
 * FakeEndpoint pointers by index. A FakeEndpoint serves as its own property store and answers only
 * its friendly name and form factor, so tests arrange endpoints by name, form factor and list
 * order alone.
 */
#pragma once

#include <windows.h>

#include <mmdeviceapi.h>

#include <cstring>
#include <string>
#include <vector>

// Audio endpoints as the system's enumerator lists them, with a friendly name and a form factor
// each. Every object lives on the test's stack, so reference counting does nothing; the calls
// that finding an endpoint makes are answered, the others refused.

class FakeEndpoint final : public IMMDevice, public IPropertyStore {
public:
    FakeEndpoint(std::wstring name, DWORD formFactor)
        : m_name(std::move(name)), m_formFactor(formFactor) {}

    const std::wstring& Name() const { return m_name; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE Activate(REFIID, DWORD, PROPVARIANT*, void**) override {
        return E_NOTIMPL;
    }
    // Hands back the endpoint itself as its store, without adding a reference; this holds because
    // Release does nothing here.
    HRESULT STDMETHODCALLTYPE OpenPropertyStore(DWORD, IPropertyStore** store) override {
        *store = this;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetId(LPWSTR*) override { return E_NOTIMPL; }
    // Every endpoint reports itself active, so a caller that checks state never skips one.
    HRESULT STDMETHODCALLTYPE GetState(DWORD* state) override {
        *state = DEVICE_STATE_ACTIVE;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetCount(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAt(DWORD, PROPERTYKEY*) override { return E_NOTIMPL; }
    // Starts from an empty PROPVARIANT, so any other key answers S_OK with VT_EMPTY. The name is
    // copied with its terminator into CoTaskMemAlloc memory, which PropVariantClear frees. For
    // example, L"Speakers" takes 9 wide characters, which is 18 bytes with a two-byte wchar_t.
    HRESULT STDMETHODCALLTYPE GetValue(REFPROPERTYKEY key, PROPVARIANT* value) override {
        PropVariantInit(value);
        if (key.fmtid == kFriendlyNameFmtid && key.pid == 14) {
            const std::size_t bytes = (m_name.size() + 1) * sizeof(wchar_t);
            value->vt = VT_LPWSTR;
            value->pwszVal = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
            std::memcpy(value->pwszVal, m_name.c_str(), bytes);
        } else if (key.fmtid == kFormFactorFmtid && key.pid == 0) {
            value->vt = VT_UI4;
            value->ulVal = m_formFactor;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetValue(REFPROPERTYKEY, REFPROPVARIANT) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit() override { return E_NOTIMPL; }

private:
    static constexpr GUID kFriendlyNameFmtid = {
        0xa45c254e, 0xdf1c, 0x4efd, {0x80, 0x20, 0x67, 0xd1, 0x46, 0xa8, 0x50, 0xe0}};
    static constexpr GUID kFormFactorFmtid = {
        0x1da5d803, 0xd492, 0x4edd, {0x8c, 0x23, 0xe0, 0xc0, 0xff, 0xee, 0x7f, 0x0e}};

    std::wstring m_name;
    DWORD m_formFactor;
};

class FakeEndpointList final : public IMMDeviceCollection {
public:
    // Order matters: FakeEnumerator answers the first entry as the default playback endpoint.
    std::vector<FakeEndpoint*> endpoints;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetCount(UINT* count) override {
        *count = static_cast<UINT>(endpoints.size());
        return S_OK;
    }
    // An index at or past the end is refused with E_INVALIDARG and leaves device unset.
    HRESULT STDMETHODCALLTYPE Item(UINT index, IMMDevice** device) override {
        if (index >= endpoints.size()) {
            return E_INVALIDARG;
        }
        *device = endpoints[index];
        return S_OK;
    }
};

class FakeEnumerator final : public IMMDeviceEnumerator {
public:
    FakeEndpointList playback;
    FakeEndpointList recording;
    // Null means there is no default recording endpoint; it is not checked against recording's
    // list.
    FakeEndpoint* defaultRecording = nullptr;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // The state mask is ignored, and any flow other than eRender, eAll included, gets the
    // recording list.
    HRESULT STDMETHODCALLTYPE EnumAudioEndpoints(EDataFlow flow, DWORD,
                                                 IMMDeviceCollection** list) override {
        *list = flow == eRender ? &playback : &recording;
        return S_OK;
    }
    // The role is ignored, and the playback default is whichever endpoint is listed first, so
    // tests reorder the list to change it. With no default, device is set to null and
    // ERROR_NOT_FOUND comes back as an HRESULT.
    HRESULT STDMETHODCALLTYPE GetDefaultAudioEndpoint(EDataFlow flow, ERole,
                                                      IMMDevice** device) override {
        if (flow == eRender && !playback.endpoints.empty()) {
            *device = playback.endpoints.front();
            return S_OK;
        }
        if (flow == eCapture && defaultRecording != nullptr) {
            *device = defaultRecording;
            return S_OK;
        }
        *device = nullptr;
        return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    }
    HRESULT STDMETHODCALLTYPE GetDevice(LPCWSTR, IMMDevice**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE
    RegisterEndpointNotificationCallback(IMMNotificationClient*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE
    UnregisterEndpointNotificationCallback(IMMNotificationClient*) override {
        return E_NOTIMPL;
    }
};
