/*
 * Recognises a monitor source by its line-level form factor and its prefix. It then looks for the
 * rest of the name among the playback names.
 */
#include "app/light/PlaybackMirror.h"

#include <algorithm>
#include <string_view>

namespace {
constexpr std::wstring_view kMonitorPrefix = L"Monitor of ";
}

bool MirrorsPlayback(const EndpointDescription& recording,
                     std::span<const std::wstring> playbackNames) {
    const std::wstring_view name = recording.name;
    if (recording.formFactor != kLineLevelFormFactor || !name.starts_with(kMonitorPrefix)) {
        return false;
    }
    const std::wstring_view sink = name.substr(kMonitorPrefix.size());
    return !sink.empty() && std::ranges::find(playbackNames, sink) != playbackNames.end();
}
