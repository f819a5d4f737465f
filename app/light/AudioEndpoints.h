#pragma once

#include "app/light/PlaybackMirror.h"

#include <windows.h>

#include <mmdeviceapi.h>
#include <wrl/client.h>

#include <optional>

// The endpoint's friendly name and form factor; nullopt when the system cannot tell them.
std::optional<EndpointDescription> DescribeEndpoint(IMMDevice& device);

// The recording endpoint that hears what is played (MirrorsPlayback): the default recording
// endpoint when it is one, otherwise the first active one that is; null when there is none.
Microsoft::WRL::ComPtr<IMMDevice> FindPlaybackMirror(IMMDeviceEnumerator& enumerator);
