#include "FakeEndpoints_win.h"

#include "app/light/AudioEndpoints.h"

#include <gtest/gtest.h>

namespace {
constexpr DWORD kSpeakers = 1;
constexpr DWORD kLineLevel = 2;
constexpr DWORD kMicrophone = 4;

// Wine with PulseAudio and one sink: the generic endpoints that follow PulseAudio's defaults
// (its default recording endpoint records a microphone on most desktops), the sink, its monitor
// and a microphone.
class AudioEndpointsTest : public ::testing::Test {
protected:
    AudioEndpointsTest() {
        m_enumerator.playback.endpoints = {&m_genericPlayback, &m_speakers};
        m_enumerator.defaultRecording = &m_genericRecording;
    }

    std::wstring Found() {
        const auto device = FindPlaybackMirror(m_enumerator);
        return device ? static_cast<FakeEndpoint*>(device.Get())->Name() : L"(none)";
    }

    FakeEndpoint m_genericPlayback{L"PulseAudio", kSpeakers};
    FakeEndpoint m_speakers{L"Speakers", kSpeakers};
    FakeEndpoint m_genericRecording{L"PulseAudio", kMicrophone};
    FakeEndpoint m_microphone{L"Microphone", kMicrophone};
    FakeEndpoint m_lineIn{L"Line In", kLineLevel};
    FakeEndpoint m_monitor{L"Monitor of Speakers", kLineLevel};
    FakeEnumerator m_enumerator;
};
} // namespace

TEST_F(AudioEndpointsTest, TheMonitorIsFoundBehindTheRoomsRecordingEndpoints) {
    m_enumerator.recording.endpoints = {&m_genericRecording, &m_microphone, &m_lineIn, &m_monitor};
    EXPECT_EQ(Found(), L"Monitor of Speakers");
}

TEST_F(AudioEndpointsTest, WithoutAMonitorNothingIsFound) {
    m_enumerator.recording.endpoints = {&m_genericRecording, &m_microphone, &m_lineIn};
    EXPECT_EQ(Found(), L"(none)");
}

TEST_F(AudioEndpointsTest, TheDefaultRecordingEndpointComesFirstWhenItIsAMonitor) {
    FakeEndpoint headphones{L"Headphones", kSpeakers};
    FakeEndpoint headphonesMonitor{L"Monitor of Headphones", kLineLevel};
    m_enumerator.playback.endpoints.push_back(&headphones);
    m_enumerator.recording.endpoints = {&m_monitor, &headphonesMonitor};
    m_enumerator.defaultRecording = &headphonesMonitor;
    EXPECT_EQ(Found(), L"Monitor of Headphones");
}

// Two outputs, each with its monitor: the one that plays is the default output, whichever
// monitor the default recording endpoint is.
TEST_F(AudioEndpointsTest, TheDefaultOutputsMonitorIsTakenAndFollowsTheDefault) {
    FakeEndpoint headphones{L"Headphones", kSpeakers};
    FakeEndpoint headphonesMonitor{L"Monitor of Headphones", kLineLevel};
    m_enumerator.recording.endpoints = {&m_microphone, &m_monitor, &headphonesMonitor};
    m_enumerator.defaultRecording = &m_monitor;
    m_enumerator.playback.endpoints = {&headphones, &m_genericPlayback, &m_speakers};
    EXPECT_EQ(Found(), L"Monitor of Headphones");

    m_enumerator.defaultRecording = &headphonesMonitor;
    m_enumerator.playback.endpoints = {&m_speakers, &m_genericPlayback, &headphones};
    EXPECT_EQ(Found(), L"Monitor of Speakers");
}
