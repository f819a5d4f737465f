#pragma once

#include "app/light/AudioSource.h"

#include <windows.h>

#include <audioclient.h>

// Takes the next packet of a started capture stream whose frames are `blockAlign` bytes, hands
// the buffer back to the stream, and tells what it found. A packet the system marks as silence
// or as mistimed comes out as zeros marked silent: its data is not to be read.
AudioSource::Status ReadCapturePacket(IAudioCaptureClient& capture, std::uint16_t blockAlign,
                                      AudioSource::Packet& packet);
