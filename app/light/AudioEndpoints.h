#pragma once

#include "app/light/PlaybackMirror.h"

#include <windows.h>

#include <mmdeviceapi.h>
#include <wrl/client.h>

#include <optional>

// The endpoint's friendly name and form factor; nullopt when the system cannot tell them.
std::optional<EndpointDescription> DescribeEndpoint(IMMDevice& device);

// The recording endpoint that hears what is played (MirrorsPlayback): the monitor of the default
// playback endpoint. When that endpoint has none (it stands in for whatever the sound server
// plays to), the default recording endpoint if it is a monitor, otherwise the first active
// monitor; null when there is none. A change of the default playback endpoint reopens the
// stream, which chooses again.
Microsoft::WRL::ComPtr<IMMDevice> FindPlaybackMirror(IMMDeviceEnumerator& enumerator);
