/*
 * Wires the audio capture, the music-level sender, the visualizer and the screen light together.
 * It also hands the device worker's requests for per-key colours to the engine that the light mode
 * selects. The capture calls back through the proxy interface, and each block both posts a level
 * and sets how long the capture waits before the next one.
 */
#include "app/light/LightEngines.h"

LightEngines::LightEngines(const LightPlatform& platform, LightHost& host, MusicLevelSlot& levels)
    : m_platform(platform), m_levels(host, levels), m_capture(platform.audio, platform.timer),
      m_visualizer(host), m_screen(platform.screen, host) {}

LightEngines::~LightEngines() { Stop(); }

void LightEngines::StartCapture() {
    m_capture.SetPeriod(kCapturePeriod);
    m_capture.Start();
    // Stop clears the proxy before it stops the capture, which is the reverse of the order here.
    m_capture.SetProxy(this);
}

void LightEngines::StartVisualizer() { m_visualizer.Start(m_platform.audio); }

void LightEngines::SetUpKeyGrid(const KeyGridLayout& layout) {
    if (layout.Empty()) {
        return;
    }
    m_visualizer.SetUpKeyGrid(layout);
    m_screen.SetUpKeyGrid(layout);
}

void LightEngines::SetLightStreams(bool music, bool screen, int deviceType) {
    // Types from kKeyFrameTypeLimit up turn both per-key streams off whatever the page asks.
    const bool perKey = deviceType < kKeyFrameTypeLimit;
    m_visualizer.SetActive(music && perKey);
    m_screen.SetEnabled(screen && perKey);
}

void LightEngines::Stop() {
    m_screen.Stop();
    m_visualizer.Stop();
    m_capture.SetProxy(nullptr);
    m_capture.Stop();
}

bool LightEngines::KeyColours(std::uint32_t functions, std::vector<KeyColour>& keys) {
    // The music bit is tested first, so functions with both bits set get the visualizer's colours.
    if (functions & kMusicLightBit) {
        return m_visualizer.KeyColours(keys);
    }
    if (functions & kScreenLightBit) {
        return m_screen.KeyColours(keys);
    }
    return false;
}

void LightEngines::OnData(std::span<const std::int16_t> samples, int, int, int) {
    m_levels.OnBlock(samples);
    m_capture.SetPeriod(m_levels.Period());
}
