#pragma once

#include <atomic>
#include <thread>

// Plays a sine tone on the default playback endpoint from Start until Stop or destruction, for
// tests that read back what is played. Works on a thread of its own, COM included, so that the
// caller's thread keeps its COM state.
class TonePlayer {
public:
    TonePlayer() = default;
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // `amplitude` is a fraction of full scale. False when there is no playback endpoint or its
    // mix format is not 32-bit float.
    bool Start(float amplitude, float frequency = 1000.0f);
    void Stop();

private:
    void Play(float amplitude, float frequency);
    void PlayUntilStopped(float amplitude, float frequency);
    // 1 once the tone plays, -1 when it cannot.
    void Report(int started);

    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_started{0};
};
