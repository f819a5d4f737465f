/*
 * Exercises Visualizer against a fake host and a fake audio capture. Tests set settings and a key
 * grid, then start the visualizer's own thread. They then either draw frames directly with
 * RenderFrame or poll KeyColours until the thread's frames show the expected colours. WaitFor
 * bounds every poll to three seconds, so a failing test ends instead of hanging. The fake capture
 * records its opens, its closes and the thread of each open, and tests read those fields under its
 * mutex. A second group checks that each settings setter changes only its own values, and that
 * readers always see SetMusicControls whole.
 */
#include "app/light/Visualizer.h"
#include "app/light/ColourSchemes.h"
#include "tests/light/FakeAudioSource.h"
#include "tests/light/LightFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Polls `done` until it holds or three seconds have passed.
bool WaitFor(const std::function<bool()>& done) {
    // The deadline is fixed once, and done() is tried before each deadline check, so the condition
    // always gets at least one look even if that look is slow.
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // 2 ms between looks gives about 1500 looks before the three seconds run out.
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// One occupied cell of a key grid: the key code placed at a row and column.
struct GridKey {
    int row;
    int column;
    int keyCode;
};

// Builds a layout whose unlisted cells all hold kEmptyGridCell, then places each key. Rows and
// columns are stored as given, not derived from the keys. Each key's row and column must lie
// inside grid, since nothing here checks them.
KeyGridLayout Grid(int rows, int columns, const std::vector<GridKey>& keys) {
    KeyGridLayout layout;
    for (auto& row : layout.grid) {
        row.fill(kEmptyGridCell);
    }
    layout.rows = rows;
    layout.columns = columns;
    for (const GridKey& key : keys) {
        // The key code is narrowed to one byte, so only codes 0 to 255 survive unchanged. A later
        // key at the same cell replaces an earlier one.
        layout.grid[key.row][key.column] = static_cast<std::uint8_t>(key.keyCode);
    }
    return layout;
}

// Returns `frames` samples spread evenly over [-1, 1). The fixed seed 7 makes every call return
// the same sequence, so each run of a test hears the same sound.
std::vector<float> LoudNoise(int frames) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    std::vector<float> values(frames);
    for (float& value : values) {
        value = sample(random);
    }
    return values;
}

class VisualizerTest : public ::testing::Test {
protected:
    // Started and active, with the capture opened on the visualizer's thread.
    void StartCapturing() {
        // Activation comes before Start, so the thread's first pass already captures. Opens()
        // reaches 1 even when opens fail (see the test that sets opensSucceed false), so this wait
        // only shows that the thread tried.
        m_visualizer.SetActive(true);
        ASSERT_TRUE(m_visualizer.Start(m_factory));
        ASSERT_TRUE(WaitFor([&] { return m_factory.capture->Opens() == 1; }));
    }

    FakeAudioSourceFactory m_factory;
    FakeLightHost m_host;
    // Members are built in declaration order, so m_host exists before m_visualizer takes it and is
    // destroyed after it.
    Visualizer m_visualizer{m_host};
};

TEST_F(VisualizerTest, KeyColoursSampleTheImageAtTheKeysCells) {
    VisualizerSettings settings;
    settings.backgroundScheme = 17; // a different colour almost everywhere
    settings.backgroundBrightness = 100;
    m_visualizer.SetSettings(settings);
    m_visualizer.SetUpKeyGrid(Grid(6, 21, {{0, 0, 10}, {2, 3, 30}, {4, 11, 40}, {5, 20, 20}}));
    StartCapturing();
    ASSERT_TRUE(m_visualizer.RenderFrame());

    auto expected = std::make_unique<VisualizerImage>();
    // The reference is a whole image filled with the same scheme and brightness, so each key
    // colour must equal one pixel of it exactly.
    ColourSchemes().Fill(17, 100, 0.0f, *expected);
    // Images are stored row by row, kImageWidth pixels to a row.
    const auto at = [&](int x, int y) { return (*expected)[y * kImageWidth + x]; };

    std::vector<KeyColour> keys;
    ASSERT_TRUE(m_visualizer.KeyColours(keys));
    ASSERT_EQ(keys.size(), 4u);
    // The expected pixels place the cell at row r, column c at x = 12·c, y = 10·r + 7. For
    // example, row 2, column 3 gives (36, 27) and row 5, column 20 gives (240, 57).
    const KeyColour wanted[] = {
        {10, at(0, 7)}, {30, at(36, 27)}, {40, at(132, 47)}, {20, at(240, 57)}};
    // KeyColours reports keys in grid order, row by row, not by key code: 10, 30, 40, 20.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].keyCode, wanted[i].keyCode);
        EXPECT_EQ(keys[i].colour, wanted[i].colour) << "key " << keys[i].keyCode;
    }
}

TEST_F(VisualizerTest, KeyColoursNeedAFrameAndAGrid) {
    std::vector<KeyColour> keys;
    const KeyGridLayout grid = Grid(6, 21, {{1, 1, 5}});
    // RenderFrame must fail before Start.
    EXPECT_FALSE(m_visualizer.RenderFrame()) << "drew before Start";

    ASSERT_TRUE(m_visualizer.Start(m_factory));
    m_visualizer.SetUpKeyGrid(grid);
    // A grid alone is not enough: colours exist only once a frame has been drawn.
    EXPECT_FALSE(m_visualizer.KeyColours(keys)) << "colours before the first frame";

    ASSERT_TRUE(m_visualizer.RenderFrame());
    EXPECT_TRUE(m_visualizer.KeyColours(keys));
    // A default-built layout counts as no grid, even after a frame has been drawn.
    m_visualizer.SetUpKeyGrid(KeyGridLayout{});
    EXPECT_FALSE(m_visualizer.KeyColours(keys)) << "colours without a grid";

    m_visualizer.SetUpKeyGrid(grid);
    // The grid is set again first, so the failures that follow can only come from Stop.
    m_visualizer.Stop();
    EXPECT_FALSE(m_visualizer.KeyColours(keys)) << "colours after Stop";
    EXPECT_FALSE(m_visualizer.RenderFrame()) << "drew after Stop";
}

TEST_F(VisualizerTest, ActiveThreadDrawsTheCapturedSound) {
    VisualizerSettings settings;
    settings.foregroundScheme = 1;
    // A very large gain on the noise is what should carry both keys, at opposite corners of the
    // grid, to the 0xFDFDFD the check waits for.
    settings.inputGain = 100000;
    m_visualizer.SetSettings(settings);
    m_visualizer.SetUpKeyGrid(Grid(6, 21, {{0, 0, 1}, {5, 20, 2}}));
    m_factory.capture->Queue(FloatPacket(LoudNoise(kHistoryLength), 1));
    // Here Start comes before SetActive, unlike in StartCapturing. The thread must still begin
    // capturing once it becomes active.
    ASSERT_TRUE(m_visualizer.Start(m_factory));
    m_visualizer.SetActive(true);

    // The sound keeps coming: a silent pause would let the spectrum fall between two looks.
    std::vector<KeyColour> keys;
    EXPECT_TRUE(WaitFor([&] {
        m_factory.capture->Queue(FloatPacket(LoudNoise(kHistoryLength), 1));
        return m_visualizer.KeyColours(keys) && keys.size() == 2 && keys[0].colour == 0xFDFDFD &&
               keys[1].colour == 0xFDFDFD;
    }));
}

TEST_F(VisualizerTest, KeysFallToTheBackgroundWhenTheSoundStopsComing) {
    VisualizerSettings settings;
    settings.foregroundScheme = 1;
    settings.backgroundScheme = 7;
    settings.backgroundBrightness = 100;
    settings.inputGain = 100000;
    m_visualizer.SetSettings(settings);
    // Both keys sit on the bottom row, at the first and last columns.
    m_visualizer.SetUpKeyGrid(Grid(6, 21, {{5, 0, 1}, {5, 20, 2}}));
    // Only this one packet is queued, so once it is drawn the capture runs dry.
    m_factory.capture->Queue(FloatPacket(LoudNoise(kHistoryLength), 1));
    StartCapturing();

    std::vector<KeyColour> keys;
    ASSERT_TRUE(WaitFor([&] {
        return m_visualizer.KeyColours(keys) && keys[0].colour == 0xFDFDFD;
    })) << "the sound was never drawn";
    // With no further sound the keys must leave the drawn colour for 0xFD0000. That is the colour
    // these tests expect from background scheme 7 at brightness 100.
    EXPECT_TRUE(WaitFor([&] {
        return m_visualizer.KeyColours(keys) && keys[0].colour == 0xFD0000 &&
               keys[1].colour == 0xFD0000;
    })) << "the keys froze on the last sound";
}

TEST_F(VisualizerTest, NeitherDrawsNorCapturesWhileTheLightingTabIsNotShown) {
    // The fake host reports the lighting page as hidden and counts each time it is asked.
    m_host.shown = false;
    m_visualizer.SetUpKeyGrid(Grid(6, 21, {{0, 0, 1}}));
    m_visualizer.SetActive(true);
    ASSERT_TRUE(m_visualizer.Start(m_factory));
    // Each pass of the thread looks at the window first: after two looks one pass is over.
    ASSERT_TRUE(WaitFor([&] { return m_host.asked >= 2; }));
    std::vector<KeyColour> keys;
    EXPECT_FALSE(m_visualizer.KeyColours(keys)) << "drew a frame that nothing shows";
    // The capture must not even be opened while hidden, not merely left unread.
    EXPECT_EQ(m_factory.capture->Opens(), 0) << "captured sound that nothing shows";

    // The page sets its mode again whenever the lighting tab is entered.
    m_host.shown = true;
    m_visualizer.SetActive(true);
    EXPECT_TRUE(WaitFor([&] { return m_visualizer.KeyColours(keys); }));
}

TEST_F(VisualizerTest, CaptureThatCannotOpenLeavesTheBackground) {
    // Every open attempt on the fake capture fails. Start and StartCapturing still succeed, since
    // the wait counts attempts.
    m_factory.capture->opensSucceed = false;
    VisualizerSettings settings;
    settings.foregroundScheme = 1;
    settings.backgroundScheme = 7;
    settings.backgroundBrightness = 100;
    m_visualizer.SetSettings(settings);
    m_visualizer.SetUpKeyGrid(Grid(6, 21, {{0, 0, 1}, {5, 20, 2}}));
    m_factory.capture->Queue(FloatPacket(LoudNoise(kHistoryLength), 1));
    StartCapturing();

    // Frames drawn on the test thread must come out as background everywhere, although sound is
    // queued.
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(m_visualizer.RenderFrame());
    }
    std::vector<KeyColour> keys;
    ASSERT_TRUE(m_visualizer.KeyColours(keys));
    for (const KeyColour& key : keys) {
        EXPECT_EQ(key.colour, 0xFD0000u) << "key " << key.keyCode;
    }
}

TEST_F(VisualizerTest, KeyColoursNeverMixTwoFrames) {
    m_visualizer.SetUpKeyGrid(Grid(6, 21, {{0, 0, 1}, {2, 10, 2}, {5, 20, 3}}));
    StartCapturing();
    VisualizerSettings settings;
    // No foreground scheme is set, so each frame is only the background. The test relies on
    // schemes 2 and 7 each giving the three cells one colour, so unequal colours in one read mean
    // KeyColours mixed two frames.
    settings.backgroundBrightness = 100;
    std::atomic<bool> drawing{true};
    // The reader runs beside the test thread, which draws. Only reads that succeed are checked.
    std::thread reader([&] {
        std::vector<KeyColour> keys;
        while (drawing) {
            if (m_visualizer.KeyColours(keys)) {
                ASSERT_EQ(keys.size(), 3u);
                EXPECT_EQ(keys[0].colour, keys[1].colour);
                EXPECT_EQ(keys[0].colour, keys[2].colour);
            }
        }
    });
    for (int frame = 0; frame < 300; ++frame) {
        // Switching the scheme on every frame makes consecutive frames differ, so any read that
        // straddles two frames shows up.
        settings.backgroundScheme = frame % 2 == 0 ? 2 : 7;
        m_visualizer.SetSettings(settings);
        m_visualizer.RenderFrame();
    }
    // The flag is atomic, so the reader sees it without a data race. join waits for the reader's
    // last check before the fixture is destroyed.
    drawing = false;
    reader.join();
}

TEST_F(VisualizerTest, DeviceChangeReopensTheCaptureOnTheVisualizerThread) {
    StartCapturing();
    // The fake reports a device change, which the visualizer's thread answers by closing the
    // capture and opening it again.
    m_factory.capture->deviceChanged = true;
    ASSERT_TRUE(WaitFor([&] { return m_factory.capture->Opens() == 2; }));

    // The visualizer's thread writes the fake's fields, so they are read under its mutex.
    std::lock_guard lock(m_factory.capture->mutex);
    EXPECT_EQ(m_factory.capture->closes, 1);
    EXPECT_TRUE(m_factory.capture->open);
    const std::vector<std::thread::id>& threads = m_factory.capture->openThreads;
    // The first open happened off the test thread, and the reopen happened on that same thread.
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[1], threads[0]);
}

TEST_F(VisualizerTest, IdleThreadHoldsNoCaptureStream) {
    StartCapturing();
    // Going inactive must close the stream, not just stop reading it.
    m_visualizer.SetActive(false);
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(m_factory.capture->mutex);
        return m_factory.capture->closes == 1 && !m_factory.capture->open;
    }));
    m_visualizer.SetActive(true);
    // Reactivating opens the stream again, on the thread that opened it first.
    ASSERT_TRUE(WaitFor([&] { return m_factory.capture->Opens() == 2; }));

    std::lock_guard lock(m_factory.capture->mutex);
    EXPECT_TRUE(m_factory.capture->open);
    EXPECT_EQ(m_factory.capture->openThreads[1], m_factory.capture->openThreads[0]);
}

TEST_F(VisualizerTest, StopEndsTheIdleThreadWithoutWaitingOutItsPause) {
    StartCapturing();
    m_visualizer.SetActive(false);
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(m_factory.capture->mutex);
        return m_factory.capture->closes == 1;
    }));
    // Stop must wake the idle thread: the whole Stop call is bounded by 300 ms.
    const auto before = std::chrono::steady_clock::now();
    m_visualizer.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 300ms);

    std::lock_guard lock(m_factory.capture->mutex);
    // Stop closes nothing more, since the stream was already closed when the thread went idle.
    EXPECT_EQ(m_factory.capture->closes, 1);
    EXPECT_FALSE(m_factory.capture->open);
}

TEST_F(VisualizerTest, StartsAgainAfterStop) {
    StartCapturing();
    // A second Start while running must fail.
    EXPECT_FALSE(m_visualizer.Start(m_factory)) << "started twice";
    m_visualizer.Stop();
    // After Stop, the same visualizer starts again, and its thread opens the capture a second
    // time.
    ASSERT_TRUE(m_visualizer.Start(m_factory));
    EXPECT_TRUE(WaitFor([&] { return m_factory.capture->Opens() == 2; }));
    EXPECT_TRUE(m_visualizer.RenderFrame());
}

} // namespace

namespace {

// A setter to call on a fresh visualizer and the settings it should leave behind. name becomes the
// test's name.
struct ControlCase {
    const char* name;
    std::function<void(Visualizer&)> set;
    VisualizerSettings expected;
};

// Default settings with one change applied, so the expected value differs from the defaults only
// where the setter should act.
VisualizerSettings With(const std::function<void(VisualizerSettings&)>& change) {
    VisualizerSettings settings;
    change(settings);
    return settings;
}

// Compares only the seven fields the music controls cover; other fields are ignored.
bool SameMusicValues(const VisualizerSettings& a, const VisualizerSettings& b) {
    return a.foregroundScheme == b.foregroundScheme && a.inputGain == b.inputGain &&
           a.backgroundScheme == b.backgroundScheme &&
           a.backgroundBrightness == b.backgroundBrightness && a.hueStep == b.hueStep &&
           a.decay == b.decay && a.smoothingWidth == b.smoothingWidth;
}

class MusicControlTest : public ::testing::TestWithParam<ControlCase> {};

} // namespace

TEST_P(MusicControlTest, EachControlSetsItsOwnValueOnly) {
    FakeLightHost host;
    Visualizer visualizer(host);
    // Any field the setter touched beyond its own would differ from the defaults kept in expected,
    // so the comparison catches it.
    GetParam().set(visualizer);
    EXPECT_TRUE(SameMusicValues(visualizer.Settings(), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MusicControlTest,
    ::testing::Values(ControlCase{"foreground", [](Visualizer& v) { v.SetForegroundScheme(13); },
                                  With([](VisualizerSettings& s) { s.foregroundScheme = 13; })},
                      ControlCase{"amplitude", [](Visualizer& v) { v.SetForegroundAmplitude(650); },
                                  With([](VisualizerSettings& s) { s.inputGain = 650; })},
                      ControlCase{"background", [](Visualizer& v) { v.SetBackgroundScheme(7); },
                                  With([](VisualizerSettings& s) { s.backgroundScheme = 7; })},
                      ControlCase{"brightness",
                                  [](Visualizer& v) { v.SetBackgroundBrightness(35); },
                                  With([](VisualizerSettings& s) { s.backgroundBrightness = 35; })},
                      ControlCase{"layer",
                                  [](Visualizer& v) {
                                      // The four values go to foreground scheme, gain, background
                                      // scheme and brightness, in that order.
                                      v.SetMusicControls({9, 300, 2, 100});
                                  },
                                  With([](VisualizerSettings& s) {
                                      s.foregroundScheme = 9;
                                      s.inputGain = 300;
                                      s.backgroundScheme = 2;
                                      s.backgroundBrightness = 100;
                                  })}),
    [](const auto& info) { return std::string(info.param.name); });

// The page loads one stored layer after another while the visualizer's thread draws; a frame
// that mixed two layers' values would draw a look neither layer has.
TEST_F(VisualizerTest, FramesSeeAWholeLayerWhileThePageChangesIt) {
    // The two layers differ in every field, so a read holding fields of both matches neither.
    const MusicControls layers[] = {{9, 300, 2, 100}, {17, 650, 13, 35}};
    m_visualizer.SetMusicControls(layers[0]);
    StartCapturing();
    std::atomic<bool> reading{true};
    std::atomic<int> changes{0};
    std::thread page([&] {
        while (reading) {
            // changes both counts the calls and picks the layer, so the two layers alternate.
            m_visualizer.SetMusicControls(layers[changes++ % 2]);
        }
    });
    int mixed = 0;
    // Reading runs for at least 200000 reads and until the page thread has made at least 1000
    // changes, so the reads overlap many writes.
    for (int read = 0; read < 200000 || changes < 1000; ++read) {
        const VisualizerSettings seen = m_visualizer.Settings();
        const bool whole = std::any_of(std::begin(layers), std::end(layers), [&](const auto& l) {
            return seen.foregroundScheme == l.foregroundScheme && seen.inputGain == l.amplitude &&
                   seen.backgroundScheme == l.backgroundScheme &&
                   seen.backgroundBrightness == l.backgroundBrightness;
        });
        mixed += whole ? 0 : 1;
    }
    reading = false;
    page.join();
    EXPECT_EQ(mixed, 0) << "over " << changes << " changes";
    // Drawing must still work after the concurrent changes.
    EXPECT_TRUE(m_visualizer.RenderFrame()) << "the drawing thread is still well";
}
