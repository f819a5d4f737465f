#pragma once

#include "app/light/AudioFormat.h"

#include <windows.h>

#include <mmreg.h>

// The system's wave format record as an AudioFormat; the extensible form's extra fields are read
// only when the record holds them.
AudioFormat ToAudioFormat(const WAVEFORMATEX& wave);
