#pragma once

#include "app/light/AudioSource.h"

// Makes capture streams of what the computer plays, through the system's audio session
// services (SystemAudioSource).
class SystemAudioFactory : public AudioSourceFactory {
public:
    std::unique_ptr<AudioSource> CreateAudioSource() override;
};
