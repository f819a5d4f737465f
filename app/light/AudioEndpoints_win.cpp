/*
 * Looks up audio endpoints through the system's device enumerator and reads each one's friendly
 * name and form factor from its property store. FindPlaybackMirror first gathers the names of all
 * active playback endpoints, then tests active recording endpoints with MirrorsPlayback in falling
 * order of preference: first against the default playback endpoint's name alone, then the default
 * recording endpoint against every playback name, then each recording endpoint against every
 * playback name.
 */
#include "app/light/AudioEndpoints.h"

#include <span>
#include <string>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {
// PKEY_Device_FriendlyName and PKEY_AudioEndpoint_FormFactor, defined here so that no import
// library has to supply them.
constexpr PROPERTYKEY kFriendlyNameKey = {
    {0xa45c254e, 0xdf1c, 0x4efd, {0x80, 0x20, 0x67, 0xd1, 0x46, 0xa8, 0x50, 0xe0}}, 14};
constexpr PROPERTYKEY kFormFactorKey = {
    {0x1da5d803, 0xd492, 0x4edd, {0x8c, 0x23, 0xe0, 0xc0, 0xff, 0xee, 0x7f, 0x0e}}, 0};

// A property value that frees what it holds.
struct Property {
    // PropVariantInit runs before any GetValue, so the destructor's PropVariantClear is well
    // defined even when GetValue failed or was never called.
    Property() { PropVariantInit(&value); }
    ~Property() { PropVariantClear(&value); }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    PROPVARIANT value;
};

// If enumeration or counting fails, the list is empty. An item that cannot be fetched is skipped,
// so the list may be shorter than the count.
std::vector<ComPtr<IMMDevice>> ActiveEndpoints(IMMDeviceEnumerator& enumerator, EDataFlow flow) {
    std::vector<ComPtr<IMMDevice>> devices;
    ComPtr<IMMDeviceCollection> collection;
    UINT count = 0;
    if (FAILED(enumerator.EnumAudioEndpoints(flow, DEVICE_STATE_ACTIVE, &collection)) ||
        FAILED(collection->GetCount(&count))) {
        return devices;
    }
    for (UINT i = 0; i < count; ++i) {
        ComPtr<IMMDevice> device;
        if (SUCCEEDED(collection->Item(i, &device))) {
            devices.push_back(std::move(device));
        }
    }
    return devices;
}
} // namespace

std::optional<EndpointDescription> DescribeEndpoint(IMMDevice& device) {
    ComPtr<IPropertyStore> store;
    if (FAILED(device.OpenPropertyStore(STGM_READ, &store))) {
        return std::nullopt;
    }
    Property name;
    Property formFactor;
    // Both values must be present and of the expected variant type. The short-circuit means the
    // form factor is not read when the name has already failed.
    if (FAILED(store->GetValue(kFriendlyNameKey, &name.value)) || name.value.vt != VT_LPWSTR ||
        FAILED(store->GetValue(kFormFactorKey, &formFactor.value)) ||
        formFactor.value.vt != VT_UI4) {
        return std::nullopt;
    }
    // The name is copied out of the variant here, before the two Property destructors clear it at
    // return.
    return EndpointDescription{name.value.pwszVal, formFactor.value.ulVal};
}

ComPtr<IMMDevice> FindPlaybackMirror(IMMDeviceEnumerator& enumerator) {
    std::vector<std::wstring> playbackNames;
    for (const ComPtr<IMMDevice>& device : ActiveEndpoints(enumerator, eRender)) {
        if (const auto description = DescribeEndpoint(*device.Get())) {
            playbackNames.push_back(description->name);
        }
    }
    const auto mirrors = [](IMMDevice& device, std::span<const std::wstring> names) {
        const auto description = DescribeEndpoint(device);
        return description && MirrorsPlayback(*description, names);
    };
    const std::vector<ComPtr<IMMDevice>> recording = ActiveEndpoints(enumerator, eCapture);
    ComPtr<IMMDevice> output;
    if (SUCCEEDED(enumerator.GetDefaultAudioEndpoint(eRender, eConsole, &output))) {
        if (const auto description = DescribeEndpoint(*output.Get())) {
            // A one-element array lets the default output's name alone be passed where a span of
            // names is expected.
            const std::wstring outputName[] = {description->name};
            for (const ComPtr<IMMDevice>& candidate : recording) {
                if (mirrors(*candidate.Get(), outputName)) {
                    return candidate;
                }
            }
        }
    }
    // The default output is a stand-in that plays wherever the sound server plays (Wine's
    // "PulseAudio" endpoint) and names no monitor: any monitor may be the right one.
    ComPtr<IMMDevice> device;
    if (SUCCEEDED(enumerator.GetDefaultAudioEndpoint(eCapture, eConsole, &device)) &&
        mirrors(*device.Get(), playbackNames)) {
        return device;
    }
    for (const ComPtr<IMMDevice>& candidate : recording) {
        if (mirrors(*candidate.Get(), playbackNames)) {
            return candidate;
        }
    }
    return nullptr;
}
