#pragma once

#include "app/light/AudioFormat.h"
#include "app/light/AudioSource.h"
#include "app/light/SampleHistory.h"

// Adds one captured packet to the history, one sample per frame: the mean of the frame's
// channels × 2 × input gain. A packet the system marked silent adds silence of its length; a
// packet whose data cannot hold its frames, or in a format we cannot read, adds nothing.
void AddPacketSamples(const AudioFormat& format, const AudioSource::Packet& packet, int inputGain,
                      SampleHistory& history);
