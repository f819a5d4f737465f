/*
 * Tests KeyMapping, which turns key events from a key filter into output on a Quillpad device.
 * Assignment rows become a table of watched keys, and each press or release of a watched key gives
 * key, consumer, mouse, shortcut or macro output. Macros play with clamped delays. The fakes
 * record every change on the pad, every control code sent to the filter and every wait asked of
 * the sleeper, so each test compares exact sequences. The tests also cover what must be let go
 * when the mapping is reprogrammed, the keyboard goes away, a macro is interrupted or Shutdown
 * ends everything, and two threaded tests use a real-clock sleeper.
 */
#include "app/input/KeyMapping.h"
#include "app/device/Quillpad.h"
#include "app/device/WorkerQueue.h"
#include "app/input/KeyActions.h"
#include "tests/input/KeyMappingFakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using Changes = std::vector<std::string>;

// Event types for the macro events given to AddMacro as {type, key, delay}.
constexpr int kPress = 2;
constexpr int kRelease = 3;

class KeyMappingTest : public testing::Test {
protected:
    // Built on the first call rather than with the fixture, once the test body has set up the
    // fakes. The last part records each macro id the mapping queues into queued instead of playing
    // it.
    KeyMapping& Mapping() {
        if (!m_mapping) {
            m_mapping.emplace(KeyMappingParts{quillpad, filter, data, sleeper,
                                              [this](int id) { queued.push_back(id); }});
        }
        return *m_mapping;
    }
    // Presses and releases the key, returning the changes of each edge.
    std::pair<Changes, Changes> Tap(std::uint16_t keyCode) {
        // Changes are cleared before each edge, so the first result holds only the press's changes
        // and neither result carries earlier steps.
        pad.ClearChanges();
        Mapping().OnKeyEvent(keyCode, true);
        const Changes down = pad.Changes();
        pad.ClearChanges();
        Mapping().OnKeyEvent(keyCode, false);
        return {down, pad.Changes()};
    }

    // Declared before quillpad, which is built on it; members are initialised in declaration
    // order.
    RecordingPad pad;
    Quillpad quillpad{pad};
    QueueFilter filter;
    MemoryMappingData data;
    VirtualSleeper sleeper;
    std::vector<int> queued;

private:
    // Empty until Mapping() first runs.
    std::optional<KeyMapping> m_mapping;
};

// Every row gets an entry whatever its kind. Kind 2 gives a key output with the row's value, kind
// 3 a macro action with it, and kinds 1, 12 and 99 give no action.
TEST(WatchedKeys, EveryRowWatchesItsKeyWhatItsKind) {
    std::vector<KeyAssignment> rows(5);
    const int kinds[] = {1, 2, 12, 99, 3};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].keyCode = static_cast<int>(10 + i);
        rows[i].kind = kinds[i];
        rows[i].value = 7;
    }
    const std::vector<WatchedKey> keys = WatchedKeys(rows);
    ASSERT_EQ(keys.size(), 5u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].keyCode, 10 + i);
    }
    EXPECT_EQ(keys[0].action.kind, KeyAction::Kind::None);
    EXPECT_EQ(keys[1].action.output, (DeviceOutput{DeviceOutput::Kind::Key, 7}));
    EXPECT_EQ(keys[2].action.kind, KeyAction::Kind::None);
    EXPECT_EQ(keys[3].action.kind, KeyAction::Kind::None);
    EXPECT_EQ(keys[4].action, (KeyAction{KeyAction::Kind::Macro, {}, 7}));
}

// A key code the 16-bit table cannot hold would be watched as another key (its low bits) with
// nothing assigned to it, swallowing that key; such rows watch nothing.
TEST(WatchedKeys, SkipsCodesTheTableCannotHoldAndStopsAtAFullTable) {
    std::vector<KeyAssignment> rows;
    // Codes 0, -4 and 0x10004 are dropped because only 1 through 0xFFFF are kept, so two of the
    // five rows remain, in row order.
    for (int code : {0, -4, 0x10004, 0xFFFF, 4}) {
        KeyAssignment row;
        row.keyCode = code;
        rows.push_back(row);
    }
    std::vector<WatchedKey> keys = WatchedKeys(rows);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].keyCode, 0xFFFF);
    EXPECT_EQ(keys[1].keyCode, 4);

    // With 300 rows coded 1 to 300, the table takes at most 256 entries, so codes 257 to 300 are
    // cut off and the last kept code is 256.
    rows.assign(300, KeyAssignment{});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].keyCode = static_cast<int>(i + 1);
    }
    keys = WatchedKeys(rows);
    ASSERT_EQ(keys.size(), 256u);
    EXPECT_EQ(keys.back().keyCode, 256);
}

// Only the active profile's first-layer rows enter the table, so keys 5 and 6 are not watched,
// while key 30's row of kind 1 still is.
TEST_F(KeyMappingTest, ReprogrammingWatchesTheActiveProfilesFirstLayer) {
    data.activeProfile = 2;
    data.Assign(4, kAssignKey, 5, 2);
    data.Assign(30, 1, 0, 2);
    data.Assign(5, kAssignKey, 6, 1);    // another profile
    data.Assign(6, kAssignKey, 6, 2, 1); // another layer
    ASSERT_TRUE(Mapping().ReprogramKeyFilter());
    EXPECT_EQ(filter.table, (std::vector<std::uint16_t>{4, 30}));
    // The filter must receive exactly these control codes, paired with these sizes, in this order.
    const std::vector<std::pair<std::uint32_t, std::size_t>> expected{
        {FilterSetKeyTable, 256}, {FilterSetKeyTable, 1024}, {0x226008, 0}, {0x22600C, 0}};
    EXPECT_EQ(filter.controls, expected);
    EXPECT_TRUE(Mapping().Monitor().IsRunning());
    EXPECT_EQ(Tap(5).first, Changes{}); // not mapped any more
    EXPECT_EQ(Tap(4).first, Changes{"key 5 down"});
}

struct EventCase {
    const char* name;
    int kind;
    int value;
    Changes onPress;
    Changes onRelease;
};

class AssignmentOutput : public KeyMappingTest, public testing::WithParamInterface<EventCase> {};

// Each case assigns key 41 once and compares the press's changes and the release's changes. After
// the release nothing may stay pressed and no macro may be queued.
TEST_P(AssignmentOutput, PressAndReleaseProduce) {
    data.Assign(41, GetParam().kind, GetParam().value);
    Mapping().ReprogramKeyFilter();
    const auto [down, up] = Tap(41);
    EXPECT_EQ(down, GetParam().onPress);
    EXPECT_EQ(up, GetParam().onRelease);
    EXPECT_TRUE(pad.StillPressed().empty());
    EXPECT_TRUE(queued.empty());
}

// Key values 6, 225 and 231 pass through as keys, 232 to 249 give consumer usages, and 250 and up,
// 0 or negative give nothing. Mouse values 1, 2, 3, 7 and 8 give buttons 0, 2, 1, 4 and 3, while
// 0, 4, 6 and 9 give nothing. Shortcuts 0 and 16 and the kinds without output give nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, AssignmentOutput,
    testing::Values(
        EventCase{"Key", kAssignKey, 6, {"key 6 down"}, {"key 6 up"}},
        EventCase{"Modifier", kAssignKey, 225, {"key 225 down"}, {"key 225 up"}},
        EventCase{"LastUsage", kAssignKey, 231, {"key 231 down"}, {"key 231 up"}},
        EventCase{
            "FirstMultimedia", kAssignKey, 232, {"consumer 0x0183 down"}, {"consumer 0x0183 up"}},
        EventCase{"VolumeUp", kAssignKey, 234, {"consumer 0x00E9 down"}, {"consumer 0x00E9 up"}},
        EventCase{
            "LastMultimedia", kAssignKey, 249, {"consumer 0x0194 down"}, {"consumer 0x0194 up"}},
        EventCase{"PastMultimediaTable", kAssignKey, 250, {}, {}},
        EventCase{"HugeKeyValue", kAssignKey, 100000, {}, {}},
        EventCase{"NoKey", kAssignKey, 0, {}, {}}, EventCase{"NegativeKey", kAssignKey, -3, {}, {}},
        EventCase{"MouseLeft", kAssignMouse, 1, {"mouse 0 down"}, {"mouse 0 up"}},
        EventCase{"MouseRight", kAssignMouse, 2, {"mouse 2 down"}, {"mouse 2 up"}},
        EventCase{"MouseMiddle", kAssignMouse, 3, {"mouse 1 down"}, {"mouse 1 up"}},
        EventCase{"MouseBack", kAssignMouse, 7, {"mouse 4 down"}, {"mouse 4 up"}},
        EventCase{"MouseForward", kAssignMouse, 8, {"mouse 3 down"}, {"mouse 3 up"}},
        EventCase{"MouseFour", kAssignMouse, 4, {}, {}},
        EventCase{"MouseSix", kAssignMouse, 6, {}, {}},
        EventCase{"MouseZero", kAssignMouse, 0, {}, {}},
        EventCase{"MousePastTable", kAssignMouse, 9, {}, {}},
        EventCase{"ShortcutZero", kAssignShortcut, 0, {}, {}},
        EventCase{"ShortcutPastTable", kAssignShortcut, 16, {}, {}},
        EventCase{"Disabled", 1, 6, {}, {}}, EventCase{"NoOutputKind", 12, 6, {}, {}},
        EventCase{"UnknownKind", 42, 6, {}, {}}),
    [](const testing::TestParamInfo<EventCase>& info) { return info.param.name; });

// A key the table does not hold sends no frame at all, not even an empty one.
TEST_F(KeyMappingTest, UnwatchedKeysProduceNothing) {
    data.Assign(41, kAssignKey, 6);
    Mapping().ReprogramKeyFilter();
    EXPECT_EQ(Tap(42), (std::pair<Changes, Changes>{}));
    EXPECT_EQ(pad.FrameCount(), 0);
}

// Shortcut 13 presses its three keys in order and releases them in reverse, all on the press. That
// gives six changes with a 10 ms wait between neighbours, so five waits, and the release adds
// nothing.
TEST_F(KeyMappingTest, ShortcutPressesInOrderAndReleasesInReverse) {
    data.Assign(41, kAssignShortcut, 13);
    Mapping().ReprogramKeyFilter();
    const auto [down, up] = Tap(41);
    EXPECT_EQ(down, (Changes{"key 226 down", "key 44 down", "key 27 down", "key 27 up", "key 44 up",
                             "key 226 up"}));
    EXPECT_EQ(sleeper.waits, (std::vector<int>{10, 10, 10, 10, 10}));
    EXPECT_TRUE(up.empty());
}

// Key 41 holds 224 first. The shortcut's press then shows only key 6 down and up, and 224, still
// owned by key 41, stays down.
TEST_F(KeyMappingTest, ShortcutLeavesAHeldKeyPressed) {
    data.Assign(41, kAssignKey, 224); // a key that is Ctrl
    data.Assign(42, kAssignShortcut, 2);
    Mapping().ReprogramKeyFilter();
    Mapping().OnKeyEvent(41, true);
    EXPECT_EQ(Tap(42).first, (Changes{"key 6 down", "key 6 up"}));
    EXPECT_EQ(pad.StillPressed(), Changes{"key 224 down"});
}

// Each press queues macro 17 through the callback and the release queues nothing. The pad gets no
// frame because queued macros are not played here.
TEST_F(KeyMappingTest, MacroKeyQueuesItsMacroOnPressOnly) {
    data.Assign(41, kAssignMacro, 17);
    Mapping().ReprogramKeyFilter();
    Tap(41);
    Tap(41);
    EXPECT_EQ(queued, (std::vector<int>{17, 17}));
    EXPECT_EQ(pad.FrameCount(), 0);
}

// Keys 41 and 42 both give key 6. The first press sends it, and it is released only when the last
// key holding it lets go, so the pad sees one down and one up.
TEST_F(KeyMappingTest, HeldKeyStaysPressedUntilItsOwnRelease) {
    data.Assign(41, kAssignKey, 6);
    data.Assign(42, kAssignKey, 6);
    Mapping().ReprogramKeyFilter();
    Mapping().OnKeyEvent(41, true);
    Mapping().OnKeyEvent(41, true); // a repeated press changes nothing
    Mapping().OnKeyEvent(42, true);
    Mapping().OnKeyEvent(41, false);
    EXPECT_EQ(pad.StillPressed(), Changes{"key 6 down"}); // the other key still holds it
    Mapping().OnKeyEvent(42, false);
    EXPECT_EQ(pad.Changes(), (Changes{"key 6 down", "key 6 up"}));
}

// The consumer report shows one usage. Releasing the earlier key 41 must leave the later key's
// volume up showing, and releasing 42 clears it.
TEST_F(KeyMappingTest, TwoMediaKeysShareTheConsumerReport) {
    data.Assign(41, kAssignKey, 233);
    data.Assign(42, kAssignKey, 234);
    Mapping().ReprogramKeyFilter();
    Mapping().OnKeyEvent(41, true);
    Mapping().OnKeyEvent(42, true);
    Mapping().OnKeyEvent(41, false); // volume up is still held and still shows
    EXPECT_EQ(pad.StillPressed(), Changes{"consumer 0x00E9 down"});
    Mapping().OnKeyEvent(42, false);
    EXPECT_TRUE(pad.StillPressed().empty());
}

// A key pressed before the assignments change is released at once, and its late release event
// leaves the new assignment alone.
TEST_F(KeyMappingTest, ReprogrammingReleasesHeldKeys) {
    // Reprogramming while 41 and 42 are held must release keys 6 and 7 at once. The late releases
    // then change nothing, even though 41 now gives key 9.
    data.Assign(41, kAssignKey, 6);
    data.Assign(42, kAssignKey, 7);
    Mapping().ReprogramKeyFilter();
    Mapping().OnKeyEvent(41, true);
    Mapping().OnKeyEvent(42, true);
    data.rows.clear();
    data.Assign(41, kAssignKey, 9);
    Mapping().ReprogramKeyFilter();
    EXPECT_TRUE(pad.StillPressed().empty());
    pad.ClearChanges();
    Mapping().OnKeyEvent(41, false);
    Mapping().OnKeyEvent(42, false);
    EXPECT_TRUE(pad.Changes().empty());
}

// ReleaseAll lets go of a key, a mouse button and a consumer usage alike. Shutdown also releases,
// stops the monitor and leaves the filter's table empty.
TEST_F(KeyMappingTest, KeyboardLossAndShutdownReleaseEverything) {
    data.Assign(41, kAssignKey, 6);
    data.Assign(42, kAssignMouse, 1);
    data.Assign(43, kAssignKey, 235);
    Mapping().ReprogramKeyFilter();
    for (std::uint16_t key : {41, 42, 43}) {
        Mapping().OnKeyEvent(key, true);
    }
    EXPECT_EQ(pad.StillPressed().size(), 3u);
    Mapping().ReleaseAll();
    EXPECT_TRUE(pad.StillPressed().empty());

    Mapping().OnKeyEvent(41, true);
    Mapping().Shutdown();
    EXPECT_TRUE(pad.StillPressed().empty());
    EXPECT_FALSE(Mapping().Monitor().IsRunning());
    EXPECT_TRUE(filter.table.empty());
}

// A media function is held (mute on key 43, volume up on key 44) when the mapping is re-applied
// or the keyboard goes away; its release may come late or never. The next press of each must
// press its function again and the release let go of it: a held set that kept the old press, or
// a consumer report the mapping still believed shown, would swallow the press or the release.
struct MediaInterruption {
    const char* name;
    // Runs the interruption on the fixture's mapping and data.
    void (*happen)(KeyMapping& mapping, MemoryMappingData& data);
    // True when the releases of keys 43 and 44 still arrive after the interruption.
    bool lateReleases;
    const char* nextOn43; // the consumer usage key 43 presses afterwards
};

void PrintTo(const MediaInterruption& interruption, std::ostream* os) { *os << interruption.name; }

class HeldMediaFunction : public KeyMappingTest,
                          public testing::WithParamInterface<MediaInterruption> {};

// Volume up on key 44 is pressed last, so it is what the consumer report shows while mute on key
// 43 is held behind it.
TEST_P(HeldMediaFunction, WorksAgainOnItsNextPress) {
    data.Assign(43, kAssignKey, 235);
    data.Assign(44, kAssignKey, 234);
    Mapping().ReprogramKeyFilter();
    Mapping().OnKeyEvent(43, true);
    Mapping().OnKeyEvent(44, true);
    ASSERT_EQ(pad.StillPressed(), Changes{"consumer 0x00E9 down"});

    GetParam().happen(Mapping(), data);
    EXPECT_TRUE(pad.StillPressed().empty());
    if (GetParam().lateReleases) {
        pad.ClearChanges();
        Mapping().OnKeyEvent(43, false);
        Mapping().OnKeyEvent(44, false);
        EXPECT_TRUE(pad.Changes().empty());
    }

    // Volume up was showing when it happened: it goes first.
    const std::string usage = GetParam().nextOn43;
    // Two rounds, so a stale held entry or report left by the first round would show in the
    // second.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Tap(44),
                  (std::pair<Changes, Changes>{{"consumer 0x00E9 down"}, {"consumer 0x00E9 up"}}))
            << round;
        EXPECT_EQ(Tap(43), (std::pair<Changes, Changes>{{"consumer " + usage + " down"},
                                                        {"consumer " + usage + " up"}}))
            << round;
    }
    EXPECT_TRUE(pad.StillPressed().empty());
}

// KeyNowAnotherFunction reassigns 43 to 238, so its next press must show 0x00CD instead of 0x00E2.
// KeyboardGoneAndBack reprograms after ReleaseAll.
INSTANTIATE_TEST_SUITE_P(
    Table, HeldMediaFunction,
    testing::Values(MediaInterruption{"ProfileReapplied",
                                      [](KeyMapping& mapping, MemoryMappingData&) {
                                          mapping.ReprogramKeyFilter();
                                      },
                                      true, "0x00E2"},
                    MediaInterruption{"ProfileReappliedReleasesLost",
                                      [](KeyMapping& mapping, MemoryMappingData&) {
                                          mapping.ReprogramKeyFilter();
                                      },
                                      false, "0x00E2"},
                    MediaInterruption{"KeyNowAnotherFunction",
                                      [](KeyMapping& mapping, MemoryMappingData& data) {
                                          data.rows.clear();
                                          data.Assign(43, kAssignKey, 238);
                                          data.Assign(44, kAssignKey, 234);
                                          mapping.ReprogramKeyFilter();
                                      },
                                      true, "0x00CD"},
                    MediaInterruption{
                        "KeyboardGone",
                        [](KeyMapping& mapping, MemoryMappingData&) { mapping.ReleaseAll(); },
                        false, "0x00E2"},
                    MediaInterruption{"KeyboardGoneAndBack",
                                      [](KeyMapping& mapping, MemoryMappingData&) {
                                          mapping.ReleaseAll();
                                          mapping.ReprogramKeyFilter();
                                      },
                                      false, "0x00E2"}),
    [](const testing::TestParamInfo<MediaInterruption>& info) { return info.param.name; });

// The program ends with Shutdown while the device worker may still be playing a macro or be
// about to apply a profile: the macro stops at once, and nothing afterwards presses a key or
// watches one again.
TEST_F(KeyMappingTest, ShutdownEndsAPlayingMacroAndIsFinal) {
    data.Assign(41, kAssignKey, 6);
    data.AddMacro(3, 99, {{kPress, 'A', 31000}, {kRelease, 'A', 0}});
    Mapping().ReprogramKeyFilter();
    // Shutdown runs inside the first wait, the 31000 ms after pressing A. The press is undone at
    // once and no further wait follows. Afterwards reprogramming returns false and PlayMacro sends
    // nothing.
    sleeper.onSleep = [this](std::size_t count) {
        if (count == 1) {
            Mapping().Shutdown();
        }
    };
    Mapping().PlayMacro(3);
    EXPECT_EQ(pad.Changes(), (Changes{"key 4 down", "key 4 up"}));
    EXPECT_EQ(sleeper.waits.size(), 1u);

    pad.ClearChanges();
    EXPECT_FALSE(Mapping().ReprogramKeyFilter());
    Mapping().PlayMacro(3);
    EXPECT_TRUE(pad.Changes().empty());
    EXPECT_FALSE(Mapping().Monitor().IsRunning());
    EXPECT_TRUE(filter.table.empty());
}

// With the device absent, the key, the shortcut and the macro send no frames. The three 10 ms
// waits come from the shortcut; had the macro gone on, its first event would have added a wait of
// at least 5.
TEST_F(KeyMappingTest, MissingDeviceProducesNothing) {
    data.Assign(41, kAssignKey, 6);
    data.Assign(42, kAssignShortcut, 1);
    Mapping().ReprogramKeyFilter();
    pad.SetPresent(false);
    Tap(41);
    Tap(42);
    data.AddMacro(1, 1, {{kPress, 'A', 0}, {kRelease, 'A', 0}});
    Mapping().PlayMacro(1);
    EXPECT_EQ(pad.FrameCount(), 0);
    // The macro gave up at its first event instead of waiting through the rest.
    EXPECT_EQ(sleeper.waits, (std::vector<int>{10, 10, 10}));
}

// Pushed events reach the mapping through the monitor thread. WaitUntilDrained holds the test
// until they are handled, before it reads the pad.
TEST_F(KeyMappingTest, EventsArriveThroughTheMonitor) {
    data.Assign(41, kAssignKey, 6);
    Mapping().ReprogramKeyFilter();
    filter.Push(41, true);
    filter.Push(41, false);
    filter.WaitUntilDrained();
    EXPECT_EQ(pad.Changes(), (Changes{"key 6 down", "key 6 up"}));
}

// Delays are clamped per event: 20 stays 20, 0 and 3 become 5, 40000 becomes 31000, 7 stays 7 and
// -8 becomes 5. Virtual key 160 gives usage 225, 'H' gives 11 and 175 gives volume up.
TEST_F(KeyMappingTest, MacroPlaysEventsInOrderWithTheirDelays) {
    data.AddMacro(3, 1,
                  {{kPress, 160, 20}, // left Shift
                   {kPress, 'H', 0},
                   {kRelease, 'H', 3},
                   {kRelease, 160, 40000},
                   {kPress, 175, 7}, // volume up
                   {kRelease, 175, -8}});
    Mapping().PlayMacro(3);
    EXPECT_EQ(pad.Changes(), (Changes{"key 225 down", "key 11 down", "key 11 up", "key 225 up",
                                      "consumer 0x00E9 down", "consumer 0x00E9 up"}));
    EXPECT_EQ(sleeper.waits, (std::vector<int>{20, 5, 5, 31000, 7, 5}));
}

TEST_F(KeyMappingTest, MacroKeysOutsideTheUsageTableSendNothing) {
    // Virtual keys 7, 255 and -1 have no usage and send nothing, while 'Z' gives usage 29.
    data.AddMacro(3, 1, {{kPress, 7, 0}, {kPress, 255, 0}, {kRelease, -1, 0}, {kPress, 'Z', 0}});
    Mapping().PlayMacro(3);
    EXPECT_EQ(pad.Changes(), (Changes{"key 29 down", "key 29 up"}));
    EXPECT_EQ(sleeper.waits.size(), 4u); // every event still waits
}

TEST_F(KeyMappingTest, MacroRepeatsWithAFullReleaseAfterEachPass) {
    // Presses without releases, as a recording stopped with keys down leaves them.
    data.AddMacro(3, 3, {{kPress, 'A', 0}, {kPress, 'B', 0}});
    // Each of the three passes presses A and B, then the pass end releases both, in pressing
    // order, before the next pass.
    Mapping().PlayMacro(3);
    const Changes pass{"key 4 down", "key 5 down", "key 4 up", "key 5 up"};
    Changes expected;
    for (int i = 0; i < 3; ++i) {
        expected.insert(expected.end(), pass.begin(), pass.end());
    }
    EXPECT_EQ(pad.Changes(), expected);
}

// Letting go of two media functions at once must not show the first again in between: that
// would be one more press of it (play/pause toggling the music back).
TEST_F(KeyMappingTest, MacroPassEndReleasesHeldMediaKeysWithoutPressingThemAgain) {
    // Trace: 179 shows 0x00CD, and pressing 176 takes it down and shows 0x00B5. The pass end then
    // releases 0x00B5 without showing 0x00CD again.
    data.AddMacro(3, 1, {{kPress, 179, 0}, {kPress, 176, 0}}); // play/pause, next track
    Mapping().PlayMacro(3);
    EXPECT_EQ(pad.Changes(), (Changes{"consumer 0x00CD down", "consumer 0x00CD up",
                                      "consumer 0x00B5 down", "consumer 0x00B5 up"}));
}

struct PlayCountCase {
    int playTimes;
    std::size_t passes;
};

class MacroPlayCount : public KeyMappingTest, public testing::WithParamInterface<PlayCountCase> {};

TEST_P(MacroPlayCount, PlaysAtMostTheCap) {
    data.AddMacro(3, GetParam().playTimes, {{kPress, 'A', 0}, {kRelease, 'A', 0}});
    Mapping().PlayMacro(3);
    EXPECT_EQ(pad.Changes().size(), 2 * GetParam().passes);
}

// Zero and negative counts play no pass, and any count above 99, up to the largest int, plays 99.
INSTANTIATE_TEST_SUITE_P(Counts, MacroPlayCount,
                         testing::Values(PlayCountCase{0, 0}, PlayCountCase{-5, 0},
                                         PlayCountCase{1, 1}, PlayCountCase{99, 99},
                                         PlayCountCase{100, 99}, PlayCountCase{2147483647, 99}));

// An unknown macro id neither sends nor waits.
TEST_F(KeyMappingTest, MissingMacroPlaysNothing) {
    Mapping().PlayMacro(404);
    EXPECT_EQ(pad.FrameCount(), 0);
    EXPECT_TRUE(sleeper.waits.empty());
}

// Interrupted in the middle of a pass, with keys down: they are released by the time the
// interruption returns, and the macro presses nothing more.
TEST_F(KeyMappingTest, InterruptedMacroReleasesEverythingAndStops) {
    data.AddMacro(3, 5, {{kPress, 162, 0}, {kPress, 'C', 0}, {kRelease, 'C', 0}, {kPress, 'V', 0}});
    // Each event is sent before its wait, so the interruption comes in the second wait, with Ctrl
    // (162, usage 224) and C (usage 6) down. Both are released in reverse, and the rest of this
    // pass and the other four never run.
    sleeper.onSleep = [this](std::size_t count) {
        if (count == 2) {
            Mapping().InterruptMacro();
            EXPECT_TRUE(pad.StillPressed().empty());
        }
    };
    Mapping().PlayMacro(3);
    EXPECT_EQ(pad.Changes(), (Changes{"key 224 down", "key 6 down", "key 6 up", "key 224 up"}));
    EXPECT_EQ(sleeper.waits.size(), 2u);
}

TEST_F(KeyMappingTest, ChangingTheMappingInterruptsTheMacro) {
    data.AddMacro(3, 1, {{kPress, 'A', 0}, {kPress, 'B', 0}});
    // Reprogramming in the first wait interrupts the macro, so A is released and B is never
    // pressed.
    sleeper.onSleep = [this](std::size_t) { Mapping().ReprogramKeyFilter(); };
    Mapping().PlayMacro(3);
    EXPECT_EQ(pad.Changes(), (Changes{"key 4 down", "key 4 up"}));
}

// Usage 225 is held by mapped key 41, not by the macro, so the full release at each pass end
// leaves it down.
TEST_F(KeyMappingTest, MacroPassLeavesKeysOfMappedKeysPressed) {
    data.Assign(41, kAssignKey, 225);
    data.AddMacro(3, 2, {{kPress, 'A', 0}, {kRelease, 'A', 0}});
    Mapping().ReprogramKeyFilter();
    Mapping().OnKeyEvent(41, true);
    Mapping().PlayMacro(3);
    EXPECT_EQ(pad.StillPressed(), Changes{"key 225 down"});
}

// The worker waits on the real clock; an interruption from another thread ends a long wait at
// once instead of after it.
TEST(KeyMappingThreads, InterruptionEndsALongWait) {
    // Here the sleeper waits on the real clock and the macro plays on its own thread, so the 31000
    // ms wait after A must end early on InterruptMacro.
    RecordingPad pad;
    Quillpad quillpad(pad);
    QueueFilter filter;
    MemoryMappingData data;
    ThreadPlaybackSleeper sleeper;
    KeyMapping mapping({quillpad, filter, data, sleeper, nullptr});
    data.AddMacro(3, 99, {{kPress, 'A', 31000}});
    std::atomic<bool> done{false};
    std::thread worker([&] {
        mapping.PlayMacro(3);
        done = true;
    });
    // Spins until the press of A shows, so the interruption lands while the worker is inside its
    // wait.
    while (pad.Changes().empty()) {
        std::this_thread::yield();
    }
    const auto start = std::chrono::steady_clock::now();
    mapping.InterruptMacro();
    worker.join();
    // Ten seconds is far below the 31000 ms delay, so passing shows the wait was cut short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(pad.Changes(), (Changes{"key 4 down", "key 4 up"}));
}

// Key events on the monitor thread, macros on a worker thread and mapping changes on a third,
// all at once: nothing is left pressed once they have finished (the sanitizers watch the rest).
TEST(KeyMappingThreads, NothingStaysPressedUnderConcurrentUse) {
    RecordingPad pad;
    Quillpad quillpad(pad);
    QueueFilter filter;
    MemoryMappingData data;
    ThreadPlaybackSleeper sleeper;
    WorkerQueue macros;
    data.Assign(41, kAssignKey, 6);
    data.Assign(42, kAssignMouse, 1);
    data.Assign(43, kAssignMacro, 3);
    data.Assign(44, kAssignShortcut, 2);
    data.AddMacro(3, 2, {{kPress, 'A', 1}, {kPress, 175, 1}, {kRelease, 'A', 0}});
    // Key 43 queues macro 3 for the worker thread instead of playing it on the monitor thread.
    KeyMapping mapping({quillpad, filter, data, sleeper, [&](int id) { macros.Append(id); }});
    mapping.ReprogramKeyFilter();
    std::atomic<bool> running{true};
    std::thread worker([&] {
        while (running) {
            if (const auto id = macros.TakeFront()) {
                mapping.PlayMacro(*id);
            } else {
                std::this_thread::yield();
            }
        }
    });
    std::thread changer([&] {
        for (int i = 0; i < 20; ++i) {
            mapping.ReprogramKeyFilter();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    // Cycles keys 41 to 44. Every third round leaves its key without a release, so held keys must
    // be let go by reprogramming or by the final ReleaseAll.
    for (int round = 0; round < 200; ++round) {
        const auto key = static_cast<std::uint16_t>(41 + round % 4);
        filter.Push(key, true);
        if (round % 3 != 0) {
            filter.Push(key, false);
        }
    }
    // The order matters: the changer finishes, the monitor drains, the worker stops, and only then
    // does ReleaseAll run, before the check that nothing stays pressed.
    changer.join();
    filter.WaitUntilDrained();
    running = false;
    worker.join();
    mapping.ReleaseAll();
    EXPECT_TRUE(pad.StillPressed().empty());
}

} // namespace
