// Run with PULSE_SERVER naming a server that is not there: under Wine, a machine without sound.
#include "app/light/SystemAudioSource.h"

#include <gtest/gtest.h>

#include <thread>

TEST(NoSoundServerTest, OpeningFailsAndLeavesNothingBehind) {
    std::thread([] {
        SystemAudioSource source;
        EXPECT_FALSE(source.Open());
        EXPECT_TRUE(source.EndpointName().empty());
        AudioSource::Packet packet;
        EXPECT_EQ(source.Read(packet), AudioSource::Status::Lost);
        EXPECT_FALSE(source.Open());
        // COM is left as it was found: not initialised.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        CoUninitialize();
    }).join();
}
