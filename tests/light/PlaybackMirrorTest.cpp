/*
 * Checks MirrorsPlayback, which decides from a recording endpoint's name and form factor, given
 * the playback endpoint names, whether it mirrors playback. Only a line-level endpoint named
 * "Monitor of " followed by a playback name counts; a microphone form factor never does, and
 * neither does a bare playback name, another line input or a monitor of an absent endpoint.
 */
#include "app/light/PlaybackMirror.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// What Wine shows with PulseAudio: its default endpoint and one sink.
const std::vector<std::wstring> kPlayback = {L"PulseAudio", L"Speakers"};
constexpr std::uint32_t kMicrophoneFormFactor = 4;
} // namespace

TEST(PlaybackMirrorTest, AMonitorOfAPlaybackEndpointMirrorsIt) {
    EXPECT_TRUE(MirrorsPlayback({L"Monitor of Speakers", kLineLevelFormFactor}, kPlayback));
}

TEST(PlaybackMirrorTest, AMicrophoneIsNeverTakenWhateverItIsCalled) {
    EXPECT_FALSE(MirrorsPlayback({L"Monitor of Speakers", kMicrophoneFormFactor}, kPlayback));
    // Wine's default recording endpoint, whichever source it records.
    EXPECT_FALSE(MirrorsPlayback({L"PulseAudio", kMicrophoneFormFactor}, kPlayback));
}

TEST(PlaybackMirrorTest, ALineInputIsNotAMirror) {
    EXPECT_FALSE(MirrorsPlayback({L"Line In", kLineLevelFormFactor}, kPlayback));
    EXPECT_FALSE(MirrorsPlayback({L"Speakers", kLineLevelFormFactor}, kPlayback));
    EXPECT_FALSE(MirrorsPlayback({L"Stereo Mix", kLineLevelFormFactor}, kPlayback));
}

TEST(PlaybackMirrorTest, AMonitorOfNoPlaybackEndpointThereIsNotTaken) {
    EXPECT_FALSE(MirrorsPlayback({L"Monitor of Headphones", kLineLevelFormFactor}, kPlayback));
    // The name after the prefix must match a playback name whole; "Speakers 2" is not "Speakers".
    EXPECT_FALSE(MirrorsPlayback({L"Monitor of Speakers 2", kLineLevelFormFactor}, kPlayback));
    EXPECT_FALSE(
        MirrorsPlayback({L"Monitor of ", kLineLevelFormFactor}, std::vector<std::wstring>{L""}));
}
