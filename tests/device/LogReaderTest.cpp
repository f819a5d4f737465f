/*
 * Checks the emulator's log reader: parsing one JSON log line into a LogLine, formatting a LogLine
 * back to text without losing any field, and LogReplay describing each report with the keyboard
 * changes it caused. Replay keeps keyboard state from line to line, so a repeated or failed report
 * adds no change text.
 */
#include "emulator/LogReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LogReader, ReplaysReportsAndSaysWhatTheyChanged) {
    struct Case {
        std::string line;
        std::string described;
    };
    const std::vector<Case> cases = {
        {R"({"time":1.500000,"interface":"cable/keyboard","kind":"feature-send","bytes":"07f7030511220333","result":"ok"})",
         "1.500000 cable/keyboard feature-send 07 f7 03 05 11 22 03 33 -> mode 4, brightness 3, "
         "colour index 5, colour 112233"},
        // The same settings again change nothing.
        {R"({"time":1.600000,"interface":"cable/keyboard","kind":"feature-send","bytes":"07f7030511220333","result":"ok"})",
         "1.600000 cable/keyboard feature-send 07 f7 03 05 11 22 03 33"},
        // A report the keyboard never took changes nothing either.
        {R"({"time":1.700000,"interface":"cable/keyboard","kind":"feature-send","bytes":"07f7010000000000","result":"failed"})",
         "1.700000 cable/keyboard feature-send 07 f7 01 00 00 00 00 00 (failed)"},
    };
    // One replay runs over all three lines in order. The repeat describes no change because the
    // replay already holds the first report's settings.
    emulator::LogReplay replay;
    for (const Case& c : cases) {
        const auto parsed = emulator::ParseLogLine(c.line);
        ASSERT_TRUE(parsed) << c.line;
        EXPECT_EQ(replay.Describe(*parsed), c.described);
    }
}

// Quotes and a backslash in the flag must be escaped so the text stays on one line and parses back
// equal in every field.
TEST(LogReader, ReadsBackEveryFieldItWrote) {
    const emulator::LogLine written{1765434352.123456,
                                    "wireless1/command",
                                    "output",
                                    {0x00, 0xBB, 0xAA, 0x99, 0x88, 0xFF},
                                    true,
                                    R"(a "quoted" flag \ with a backslash)"};
    const std::string text = emulator::FormatLogLine(written);
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    const auto read = emulator::ParseLogLine(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(*read, written) << text;
}

// A flag is appended after "!!", and a whole-number time is still written with six decimals.
TEST(LogReader, ShowsWhyAReportWasFlagged) {
    const auto parsed = emulator::ParseLogLine(
        R"({"time":2,"interface":"cable/command","kind":"output","bytes":"0042",)"
        R"("result":"ok","flag":"unknown command 0x42"})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(emulator::LogReplay().Describe(*parsed),
              "2.000000 cable/command output 00 42 !! unknown command 0x42");
}

// Refused: an empty line, text that is not JSON, JSON without report fields, bytes with a non-hex
// digit or an odd digit count, and a time that is not a number.
TEST(LogReader, RefusesLinesThatAreNotReports) {
    for (const char* line :
         {"", "not json", R"({"mode":4,"brightness":3})",
          R"({"time":1,"interface":"cable/aux","kind":"output","bytes":"0g","result":"ok"})",
          R"({"time":1,"interface":"cable/aux","kind":"output","bytes":"abc","result":"ok"})",
          R"({"time":x,"interface":"cable/aux","kind":"output","bytes":"00","result":"ok"})"}) {
        EXPECT_FALSE(emulator::ParseLogLine(line)) << line;
    }
}

} // namespace
