#pragma once

#include "app/light/KeyGridLayout.h"
#include "app/light/LightHost.h"
#include "app/light/ScreenGrabber.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

// The main window as the engines see it; `asked` counts the questions whether the lighting
// tab is shown.
class FakeLightHost : public LightHost {
public:
    bool LightingTabSelected() override { return selected; }
    bool LightingTabShown() override {
        ++asked;
        return shown;
    }
    std::uint32_t SelectedLightFunctions() override { return functions; }
    MusicLevelSettings MusicSettings() override {
        std::lock_guard lock(m_mutex);
        return music;
    }
    void SetMusic(const MusicLevelSettings& settings) {
        std::lock_guard lock(m_mutex);
        music = settings;
    }

    std::atomic<bool> selected{true};
    std::atomic<bool> shown{true};
    std::atomic<std::uint32_t> functions{kScreenLightBit};
    std::atomic<int> asked{0};

private:
    std::mutex m_mutex; // guards music
    MusicLevelSettings music;
};

// Grabs go to `grab`, with the number of the grab, counting from 1.
class FakeGrabbers : public ScreenGrabberFactory {
public:
    explicit FakeGrabbers(std::function<bool(int, ScreenImage&)> grab) : m_grab(std::move(grab)) {}

    std::unique_ptr<ScreenGrabber> CreateScreenGrabber() override {
        return std::make_unique<Grabber>(*this);
    }

    std::atomic<int> grabs{0};

private:
    class Grabber : public ScreenGrabber {
    public:
        explicit Grabber(FakeGrabbers& owner) : m_owner(owner) {}
        bool Grab(ScreenImage& image) override { return m_owner.m_grab(++m_owner.grabs, image); }

    private:
        FakeGrabbers& m_owner;
    };

    std::function<bool(int, ScreenImage&)> m_grab;
};

// A liveness limit only: on a loaded machine these conditions come late, never wrong.
template <typename Condition> bool WaitUntil(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Keys at the given (column, row) cells, each with the code row × 32 + column.
inline KeyGridLayout Layout(int columns, int rows,
                            std::initializer_list<std::pair<int, int>> keys) {
    KeyGridLayout layout;
    for (auto& line : layout.grid) {
        line.fill(kEmptyGridCell);
    }
    layout.columns = columns;
    layout.rows = rows;
    for (const auto& [column, row] : keys) {
        layout.grid[row][column] = static_cast<std::uint8_t>(row * 32 + column);
    }
    return layout;
}
