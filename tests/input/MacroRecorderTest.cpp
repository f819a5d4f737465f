/*
 * Tests for the macro recorder and its key-name helpers. A fake name source, a hand-moved clock
 * and a list sink stand in for the system, so each test drives the recorder through OnHookKey or
 * OnRawKey and then compares what reached the sink. Recording tests call StartRecording first,
 * because with no recording running the hook passes keys on and records nothing. Delay tests move
 * the clock between calls to set the measured gaps. Key-capture tests bracket raw input with
 * StartKeyCapture and EndKeyCapture and read sink.captured and CapturedCode.
 */
#include "app/input/MacroRecorder.h"
#include "app/input/KeyNames.h"
#include "tests/input/ListSink.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Names every code "key" plus its number, so a recorded name shows when no replacement name
// applied, e.g. 65 gives L"key65".
class SystemNames : public IKeyNameSource {
public:
    // Like the layout, which has no name for some codes (255, sent by some Fn keys).
    std::wstring SystemKeyName(int code) override {
        return code == 255 ? L"" : L"key" + std::to_wstring(code);
    }
};

// Time moves only when a test adds to now, which makes every measured delay exact.
class ManualClock : public IRecorderClock {
public:
    std::int64_t NowMs() override { return now; }
    std::int64_t now = 1'000'000;
};

class RecorderTest : public testing::Test {
protected:
    // Every press sent through this helper must be swallowed by the hook, i.e. OnHookKey returns
    // true.
    void Down(int vk, std::uint32_t scan = 0, std::uint32_t flags = 0) {
        EXPECT_TRUE(recorder.OnHookKey(MessageKeyDown, vk, scan, flags));
    }
    // Defaults to flags 0x80, the value the tests pass with every key release.
    void Up(int vk, std::uint32_t scan = 0, std::uint32_t flags = 0x80) {
        EXPECT_TRUE(recorder.OnHookKey(MessageKeyUp, vk, scan, flags));
    }
    // Gives the recorded codes in order, for tests that compare key sequences without names or
    // delays.
    std::vector<int> Values() const {
        std::vector<int> values;
        for (const RecordedKey& record : sink.records) {
            values.push_back(record.value);
        }
        return values;
    }

    ListSink sink;
    SystemNames names;
    ManualClock clock;
    // Declared after the sink, names and clock, so those members are built before the recorder
    // that is handed references to them.
    MacroRecorder recorder{sink, names, clock};
};

// A last time of 0 gives 0, since there was no earlier event. Otherwise the delay is now minus
// last, capped at 31000: 50000 - 19001 = 30999 passes, 65000 - 5000 = 60000 is capped, and a clock
// that went back (4000 after 5000) also gets the cap.
TEST(MeasuredDelay, CapsAndFirstEvent) {
    struct Case {
        std::int64_t now, last;
        int expected;
    };
    for (const Case& c : std::vector<Case>{{5000, 0, 0},
                                           {5000, 4990, 10},
                                           {5000, 5000, 0},
                                           {50000, 19000, 31000},
                                           {50000, 19001, 30999},
                                           {65000, 5000, 31000},
                                           {4000, 5000, 31000}}) {
        EXPECT_EQ(MeasuredDelay(c.now, c.last), c.expected) << c.now << " " << c.last;
    }
}

// Generic Shift, Ctrl and Alt (16, 17, 18) become the left codes 160, 162 and 164 with plain
// names, and right keys keep their code with an R prefix. Media keys such as 179 are renamed only
// in the Recording set. Letters get no replacement in either set.
TEST(KeyNames, ReplacementsPerSet) {
    struct Case {
        int code;
        KeyNameSet set;
        std::optional<NamedKey> expected;
    };
    const std::vector<Case> cases{
        {16, KeyNameSet::Recording, NamedKey{160, L"Shift"}},
        {17, KeyNameSet::KeyCapture, NamedKey{162, L"Ctrl"}},
        {18, KeyNameSet::Recording, NamedKey{164, L"Alt"}},
        {163, KeyNameSet::Recording, NamedKey{163, L"RCtrl"}},
        {165, KeyNameSet::KeyCapture, NamedKey{165, L"RAlt"}},
        {44, KeyNameSet::KeyCapture, NamedKey{44, L"Print Screen"}},
        {179, KeyNameSet::Recording, NamedKey{179, L"Play/Pause"}},
        {183, KeyNameSet::Recording, NamedKey{183, L"Calculator"}},
        {179, KeyNameSet::KeyCapture, std::nullopt},
        {166, KeyNameSet::KeyCapture, std::nullopt},
        {65, KeyNameSet::Recording, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplacementKeyName(c.code, c.set), c.expected) << c.code;
    }
}

// Adds 0x100 to the scan code of navigation keys, e.g. Page Up 0x49 becomes 0x149, and leaves
// Print Screen, a zero scan code and letters as they are.
TEST(KeyNames, NavigationKeysAskForTheExtendedKey) {
    EXPECT_EQ(KeyNameScanWord(33, 0x49), 0x149u); // Page Up
    EXPECT_EQ(KeyNameScanWord(46, 0x53), 0x153u); // Delete
    EXPECT_EQ(KeyNameScanWord(44, 0x37), 0x37u);  // Print Screen
    EXPECT_EQ(KeyNameScanWord(41, 0x00), 0x00u);
    EXPECT_EQ(KeyNameScanWord(65, 0x1E), 0x1Eu);
}

// Auto-repeat sends more downs for a held key, but only the first becomes a press. With the clock
// unmoved, both delays stay 0.
TEST_F(RecorderTest, HeldKeyRecordsOnePressAndOneRelease) {
    recorder.StartRecording(DelayMode::Measured, 10);
    Down(65);
    Down(65);
    Down(65);
    Up(65);
    const std::vector<RecordedKey> expected{{L"key65", RecordedKey::Press, 65, 0},
                                            {L"key65", RecordedKey::Release, 65, 0}};
    EXPECT_EQ(sink.records, expected);
}

// Six downs yield five records. A NumLock-off keypad 7 (36 without flag 0x01) becomes 103, keypad
// Enter (13 with 0x01) becomes 108, and the real Home key stays 36. Generic Ctrl maps to 162,
// which is already held, so it counts as a repeat.
TEST_F(RecorderTest, NamesAndCodesOfSpecialKeys) {
    recorder.StartRecording(DelayMode::None, 10);
    Down(36, 71, 0);     // numeric-pad 7 with NumLock off
    Down(13, 28, 0x01);  // numeric-pad Enter
    Down(162, 29, 0);    // left Ctrl
    Down(163, 29, 0x01); // right Ctrl
    Down(17, 29, 0);     // generic Ctrl: left Ctrl, already down, so a repeat
    Down(36, 71, 0x01);  // the Home key itself
    EXPECT_EQ(Values(), (std::vector<int>{103, 108, 162, 163, 36}));
    EXPECT_EQ(sink.records[2].name, L"Ctrl");
    EXPECT_EQ(sink.records[3].name, L"RCtrl");
}

// An unknown message and code 0 are swallowed but leave no record. System key messages for Alt
// record a press and a release.
TEST_F(RecorderTest, SwallowsOtherMessagesAndCodeZeroWithoutRecords) {
    recorder.StartRecording(DelayMode::Measured, 10);
    EXPECT_TRUE(recorder.OnHookKey(0x0104 + 5, 65, 0, 0));
    EXPECT_TRUE(recorder.OnHookKey(MessageKeyDown, 0, 0, 0));
    EXPECT_TRUE(recorder.OnHookKey(MessageSysKeyDown, 164, 56, 0x20));
    EXPECT_TRUE(recorder.OnHookKey(MessageSysKeyUp, 164, 56, 0xA0));
    EXPECT_EQ(Values(), (std::vector<int>{164, 164}));
}

// A delay is measured when the next key arrives and is stored on the record before it. The 60000
// ms gap is capped at 31000, and the newest record keeps 0 until another key follows.
TEST_F(RecorderTest, MeasuredDelaysGoToThePreviousItem) {
    recorder.StartRecording(DelayMode::Measured, 10);
    Down(65);
    clock.now += 120;
    Up(65);
    clock.now += 60'000;
    Down(66);
    ASSERT_EQ(sink.records.size(), 3u);
    EXPECT_EQ(sink.records[0].delay, 120);
    EXPECT_EQ(sink.records[1].delay, 31000);
    EXPECT_EQ(sink.records[2].delay, 0);
}

// Fixed mode writes the given 10 ms on each record once a later one exists, ignoring the 500 ms
// the clock moved.
TEST_F(RecorderTest, FixedDelayOnEveryItemButTheLast) {
    recorder.StartRecording(DelayMode::Fixed, 10);
    Down(65);
    clock.now += 500;
    Up(65);
    Down(66);
    Up(66);
    std::vector<int> delays;
    for (const RecordedKey& record : sink.records) {
        delays.push_back(record.delay);
    }
    EXPECT_EQ(delays, (std::vector<int>{10, 10, 10, 0}));
}

TEST_F(RecorderTest, NoDelayModeRecordsNoDelays) {
    recorder.StartRecording(DelayMode::None, 10);
    Down(65);
    clock.now += 500;
    Up(65);
    EXPECT_EQ(sink.records[0].delay, 0);
}

// The second press of 65 is recorded rather than dropped as a repeat, so held keys do not carry
// over from one recording to the next.
TEST_F(RecorderTest, KeyHeldAtTheLastStopIsRecordedNextTime) {
    recorder.StartRecording(DelayMode::Measured, 10);
    Down(65);
    recorder.StopRecording();
    sink.records.clear();
    recorder.StartRecording(DelayMode::Measured, 10);
    Down(65);
    Up(65);
    EXPECT_EQ(Values(), (std::vector<int>{65, 65}));
}

// The 700 ms that pass between the two recordings must not appear as the first record's delay.
TEST_F(RecorderTest, NewRecordingStartsWithoutDelayFromTheLastOne) {
    recorder.StartRecording(DelayMode::Measured, 10);
    Down(65);
    recorder.StopRecording();
    clock.now += 700;
    recorder.StartRecording(DelayMode::Measured, 10);
    recorder.OnHookKey(MessageKeyUp, 65, 0, 0x80);
    EXPECT_EQ(sink.records[0].delay, 0);
}

// The system saw the press before the recording began; it must see the release too, or the
// key stays down for every program.
TEST_F(RecorderTest, ReleaseOfAKeyDownBeforeTheRecordingPassesOnAndIsRecorded) {
    // A release with no press in this recording returns false, so it goes on to the system, and it
    // is still recorded. Code 160 is named Shift, and a system-key release of 164 is named Alt.
    recorder.StartRecording(DelayMode::None, 10);
    EXPECT_FALSE(recorder.OnHookKey(MessageKeyUp, 160, 42, 0x80));
    Down(65);
    Up(65);
    EXPECT_FALSE(recorder.OnHookKey(MessageSysKeyUp, 164, 56, 0xA0));
    const std::vector<RecordedKey> expected{{L"Shift", RecordedKey::Release, 160, 0},
                                            {L"key65", RecordedKey::Press, 65, 0},
                                            {L"key65", RecordedKey::Release, 65, 0},
                                            {L"Alt", RecordedKey::Release, 164, 0}};
    EXPECT_EQ(sink.records, expected);
}

// After 66 has been released once, it no longer counts as held, so a second release passes on.
TEST_F(RecorderTest, KeyReleasedTwiceIsSwallowedOnlyOnce) {
    recorder.StartRecording(DelayMode::None, 10);
    Down(66);
    Up(66);
    EXPECT_FALSE(recorder.OnHookKey(MessageKeyUp, 66, 0, 0x80));
}

// Without StartRecording the hook returns false and nothing reaches the sink.
TEST_F(RecorderTest, HookPassesKeysOnWhenNotRecording) {
    EXPECT_FALSE(recorder.OnHookKey(MessageKeyDown, 65, 30, 0));
    EXPECT_TRUE(sink.records.empty());
}

// Raw keys update the field only between StartKeyCapture and EndKeyCapture, and starting resets it
// to empty. In the KeyCapture set, 17 becomes 162 "Ctrl", while 173 has no replacement and keeps
// its system name. Capture never adds records.
TEST_F(RecorderTest, KeyCaptureShowsTheNameAndRemembersTheCode) {
    recorder.OnRawKey(MessageKeyDown, 65); // before any key capture: ignored
    EXPECT_FALSE(sink.captured.has_value());
    recorder.StartKeyCapture();
    EXPECT_EQ(sink.captured, L"");
    recorder.OnRawKey(MessageKeyDown, 17);
    EXPECT_EQ(sink.captured, L"Ctrl");
    EXPECT_EQ(recorder.CapturedCode(), 162);
    recorder.OnRawKey(MessageKeyDown, 173); // media keys keep the system's name here
    EXPECT_EQ(sink.captured, L"key173");
    recorder.EndKeyCapture();
    recorder.OnRawKey(MessageKeyDown, 66);
    EXPECT_EQ(sink.captured, L"key173");
    EXPECT_TRUE(sink.records.empty());
}

// A key without a name can be neither shown nor told apart in the list: the field keeps the last
// key that has one.
TEST_F(RecorderTest, KeyCaptureKeepsTheLastKeyThatHasAName) {
    // Code 255 has an empty name, so the field and CapturedCode both stay on 65.
    recorder.StartKeyCapture();
    recorder.OnRawKey(MessageKeyDown, 65);
    recorder.OnRawKey(MessageKeyDown, 255);
    EXPECT_EQ(sink.captured, L"key65");
    EXPECT_EQ(recorder.CapturedCode(), 65);
}

// Raw input during a recording records every down, repeats included, unlike the hook path: two
// downs and a release give three records.
TEST_F(RecorderTest, RawInputWhileRecordingRecordsRepeatsToo) {
    recorder.StartKeyCapture();
    recorder.StartRecording(DelayMode::None, 10);
    recorder.OnRawKey(MessageKeyDown, 66);
    recorder.OnRawKey(MessageKeyDown, 66);
    recorder.OnRawKey(MessageSysKeyUp, 66);
    ASSERT_EQ(sink.records.size(), 3u);
    EXPECT_EQ(sink.records[2].type, RecordedKey::Release);
}

} // namespace
