/*
 * Feeds captured packets and uncovered time into the sample history. Each frame then turns that
 * history into FFT levels, decaying bands, spread, smoothed and eased columns, and finally an
 * image of the foreground scheme composed over the background under the shown columns. The hue
 * carries over from frame to frame.
 */
#include "app/light/VisualizerFrame.h"

#include "app/light/ColumnSmoothing.h"
#include "app/light/ImageComposition.h"
#include "app/light/PacketSamples.h"
#include "app/light/SpectrumBands.h"

namespace {

constexpr int kForegroundBrightness = 100;

float HueInRange(float hue) {
    if (hue >= 360.0f) {
        // Only one step out of range is wrapped: a hue that reached 361.5 restarts at 0 rather
        // than 1.5.
        return 0.0f;
    }
    if (hue < 0.0f) {
        return 360.0f;
    }
    return hue;
}

} // namespace

void VisualizerFrame::AddPacket(const AudioFormat& format, const AudioSource::Packet& packet,
                                int inputGain) {
    AddPacketSamples(format, packet, inputGain, m_history);
    // Kept for AddUncoveredTime, which needs a rate to count missing frames; it stays 0 until the
    // first packet arrives.
    m_rate = format.samplesPerSecond;
    m_coverage.Covered(packet.frames, m_rate);
}

void VisualizerFrame::AddUncoveredTime(AudioCoverage::Clock::time_point now) {
    m_history.PushSilence(m_coverage.UncoveredFrames(now, m_rate));
}

void VisualizerFrame::Render(const VisualizerSettings& settings, VisualizerImage& image) {
    m_history.CopyTo(m_snapshot);
    m_spectrum.Levels(m_snapshot, m_windows.ForSetting(settings.window), m_levels);
    UpdateBands(m_bands, m_levels, settings.decay);
    SpreadBands(m_bands, m_columns);
    SmoothColumns(m_columns, settings.smoothingMode, settings.smoothingWidth);
    FollowColumns(m_shown, m_columns, settings.followFactor);

    m_hue = HueInRange(m_hue);
    m_schemes.Fill(settings.backgroundScheme, settings.backgroundBrightness, m_hue, m_background);
    m_schemes.Fill(settings.foregroundScheme, kForegroundBrightness, m_hue, m_foreground);
    ComposeImage(m_background, m_foreground, m_shown, image);

    // hueStep is in hundredths of a degree per frame: 150 turns the hue 1.5° each frame.
    m_hue += static_cast<float>(settings.hueStep) / 100.0f;
}
