#pragma once

#include <mutex>
#include <optional>
#include <utility>

// The newest music level waiting for the device worker. The capture thread posts one every
// pass; the worker sends it between its own report sequences, so a level never lands inside
// a multi-report command. A level the worker had no time for is replaced, not queued, and one
// nobody wants any more (the user left the music mode) is dropped.
class MusicLevelSlot {
public:
    struct Level {
        int option = 1;
        int colourIndex = 0;
        int level = 0;
    };

    void Post(const Level& level) {
        std::lock_guard lock(m_mutex);
        m_level = level;
    }
    std::optional<Level> Take() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_level, std::nullopt);
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_level.reset();
    }

private:
    std::mutex m_mutex; // guards m_level: posted by the capture thread, taken by the worker
    std::optional<Level> m_level;
};
