/*
 * Checks that DefaultDeviceWatcher counts a default-endpoint change only for the console role,
 * always for playback, and for capture only after CountRecording and until Reset. It also checks
 * that TakeChange reports a change once and then clears it.
 */
#include "app/light/DefaultDeviceWatcher.h"

#include <gtest/gtest.h>

#include <wrl/client.h>

namespace {
class DefaultDeviceWatcherTest : public ::testing::Test {
protected:
    // Attach adopts the pointer Create returns without adding a reference of its own.
    DefaultDeviceWatcherTest() { m_watcher.Attach(DefaultDeviceWatcher::Create()); }

    // As the system calls it: through the notification interface.
    void Change(EDataFlow flow, ERole role) {
        IMMNotificationClient* client = m_watcher.Get();
        client->OnDefaultDeviceChanged(flow, role, L"{0.0.0.00000000}.{new}");
    }

    Microsoft::WRL::ComPtr<DefaultDeviceWatcher> m_watcher;
};
} // namespace

TEST_F(DefaultDeviceWatcherTest, ANewDefaultPlaybackEndpointIsTakenOnce) {
    Change(eRender, eConsole);
    EXPECT_TRUE(m_watcher->TakeChange());
    EXPECT_FALSE(m_watcher->TakeChange());
}

TEST_F(DefaultDeviceWatcherTest, TheEndpointForCallsDoesNotCount) {
    Change(eRender, eCommunications);
    EXPECT_FALSE(m_watcher->TakeChange());
}

TEST_F(DefaultDeviceWatcherTest, RecordingCountsOnlyWhileARecordingEndpointStandsIn) {
    Change(eCapture, eConsole);
    EXPECT_FALSE(m_watcher->TakeChange());
    m_watcher->CountRecording();
    Change(eCapture, eConsole);
    EXPECT_TRUE(m_watcher->TakeChange());
    // After Reset, capture changes are no longer counted until CountRecording is called again.
    m_watcher->Reset();
    Change(eCapture, eConsole);
    EXPECT_FALSE(m_watcher->TakeChange());
}
