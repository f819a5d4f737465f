/*
 * Checks the macro page's pure helpers: reading a field's leading digits with saturation, clamping
 * a play count to 1..99 with a flag, replacing a default name's leading word with the current
 * language's word, and finding the smallest free numbered name. NextFreeName is given a prefix and
 * a predicate for taken names. It asks the predicate about each numbered candidate, stopping after
 * kMaxNameTries.
 */
#include "app/ui/pages/MacroFields.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

TEST(MacroFields, FieldNumbersSaturateAndNonNumbersAreZero) {
    struct Case {
        const wchar_t* text;
        int expected;
    };
    // Only leading digits count. A sign or a leading space gives 0, digits followed by text give
    // their value (12ms gives 12), and anything past INT_MAX stays at INT_MAX instead of wrapping.
    for (const Case& c : std::vector<Case>{{L"", 0},
                                           {L"abc", 0},
                                           {L"-5", 0},
                                           {L" 7", 0},
                                           {L"0", 0},
                                           {L"50", 50},
                                           {L"99999", 99999},
                                           {L"12ms", 12},
                                           {L"2147483647", INT_MAX},
                                           {L"2147483648", INT_MAX},
                                           {L"99999999999999999999", INT_MAX}}) {
        EXPECT_EQ(ParseFieldNumber(c.text), c.expected) << c.text;
    }
}

TEST(MacroFields, PlayTimesHeldWithinOneAndNinetyNine) {
    struct Case {
        const wchar_t* text;
        int value;
        bool clamped;
    };
    // Out-of-range text goes to the nearest bound and is flagged. Non-numbers and 0 land on 1.
    // 4294967296, too large for an int, still lands on 99.
    for (const Case& c : std::vector<Case>{{L"1", 1, false},
                                           {L"99", 99, false},
                                           {L"42", 42, false},
                                           {L"0", 1, true},
                                           {L"", 1, true},
                                           {L"x", 1, true},
                                           {L"100", 99, true},
                                           {L"4294967296", 99, true}}) {
        const PlayTimes times = ClampPlayTimes(c.text);
        EXPECT_EQ(times.value, c.value) << c.text;
        EXPECT_EQ(times.clamped, c.clamped) << c.text;
    }
}

TEST(MacroFields, DisplayNamesUseTheLanguageWord) {
    // Only a default name's leading word is replaced, whatever language it was stored in. A user's
    // own name that merely contains the word stays as it is, and an empty name stays empty.
    EXPECT_EQ(DisplayMacroName(L"Macro 3", L"Makro"), L"Makro 3");
    EXPECT_EQ(DisplayMacroName(L"\u5B8F 2", L"Macro"), L"Macro 2");
    EXPECT_EQ(DisplayMacroName(L"My Macro", L"Makro"), L"My Macro");
    EXPECT_EQ(DisplayMacroName(L"", L"Makro"), L"");
}

TEST(MacroFields, NextFreeNameTakesTheSmallestUnusedNumber) {
    // With 1, 2, 4 and 10 taken, the search from 1 stops at the first gap, 3. Higher taken numbers
    // do not matter.
    std::set<std::wstring> names{L"Macro 1", L"Macro 2", L"Macro 4", L"Macro 10"};
    const auto taken = [&](const std::wstring& name) { return names.count(name) != 0; };
    EXPECT_EQ(NextFreeName(NewMacroPrefix(L"Macro"), taken), L"Macro 3");
    names.insert(L"Macro 3");
    // With 3 now taken, the next gap is 5.
    EXPECT_EQ(NextFreeName(NewMacroPrefix(L"Macro"), taken), L"Macro 5");
    // The predicate is asked about the full name, so a prefix nobody uses starts at 1.
    EXPECT_EQ(NextFreeName(NewMacroPrefix(L"Other"), taken), L"Other 1");
}

// Copying one macro twice in a row numbers the copies 1 and 2.
TEST(MacroFields, CopiesAreNumberedAfterTheirSource) {
    std::set<std::wstring> names{L"Jump"};
    const auto taken = [&](const std::wstring& name) { return names.count(name) != 0; };
    // The second call sees the first copy already in the set and moves on to the next number.
    names.insert(NextFreeName(CopyMacroPrefix(L"Jump"), taken));
    names.insert(NextFreeName(CopyMacroPrefix(L"Jump"), taken));
    EXPECT_EQ(names, (std::set<std::wstring>{L"Jump", L"Jump - 1", L"Jump - 2"}));
}

TEST(MacroFields, NameSearchStopsAfterAThousandTries) {
    int asked = 0;
    // The predicate calls every name taken, so the search runs out of tries. It then returns the
    // last number tried instead of looping on.
    const std::wstring name = NextFreeName(L"M ", [&](const std::wstring&) {
        ++asked;
        return true;
    });
    EXPECT_EQ(asked, kMaxNameTries);
    EXPECT_EQ(name, L"M 1000");
}

} // namespace
