/*
 * Tests the update version helpers: comparing a current version with an offered one, deciding
 * which texts count as versions, reading a version out of a file's text, and deciding whether
 * keyboard firmware needs the offered version. Each table row is one case, and the failure message
 * names its inputs.
 */
#include "app/update/Versions.h"

#include <gtest/gtest.h>

namespace {

// CompareVersions returns 1 when the offered version is newer, 0 when equal and -1 when older.
TEST(Versions, CompareAsNumbersPartByPart) {
    struct Case {
        const wchar_t* current;
        const wchar_t* offered;
        int expected;
    };
    // Parts compare as numbers, so 9 < 10 makes "1.0.10" newer than "1.0.9", and "01" counts as 1.
    // A missing part counts as 0, so "1.0" equals "1.0.0" and is older than "1.0.1". A part that
    // is not a plain number reads as 0, as "1.x" against "1.0" shows, or as its leading digits, as
    // "1.0.1b" shows.
    const Case cases[] = {
        {L"1.0.1", L"1.0.2", 1},
        {L"1.0.1", L"1.0.1", 0},
        {L"1.0.1", L"0.9.9", -1},
        {L"1.0.9", L"1.0.10", 1},
        {L"1.0.1", L"1.0", -1},
        {L"1.0", L"1.0.1", 1},
        {L"1.0", L"1.0.0", 0},
        {L"1.2", L"1.10", 1},
        {L"1.0.1", L"1.0.1b", 0},
        {L"1.x", L"1.0", 0},
        {L"", L"", 0},
        {L"", L"1", 1},
        {L"2", L"", -1},
        {L"1.0.1", L"01.0.2", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareVersions(c.current, c.offered), c.expected)
            << "current " << testing::PrintToString(std::wstring(c.current)) << " offered "
            << testing::PrintToString(std::wstring(c.offered));
    }
}

// A version is 1 to 10 characters, each a digit or a dot.
TEST(Versions, OnlyShortDigitAndDotTextsAreVersions) {
    EXPECT_TRUE(IsValidVersionText(L"1.0.2"));
    EXPECT_TRUE(IsValidVersionText(L"10.20.3040")) << "10 characters";
    EXPECT_FALSE(IsValidVersionText(L"10.20.30405")) << "11 characters";
    // Blanks, path separators, line breaks, letters, ampersands and colons each make the text
    // invalid, as does the empty text.
    for (const wchar_t* text :
         {L"", L"1.0 ", L"1.0/../x", L"1.0\\a", L"1.0.2\r\n", L"v1", L"1.0.2&x=1", L"1.0:2"}) {
        EXPECT_FALSE(IsValidVersionText(text)) << testing::PrintToString(std::wstring(text));
    }
}

// The service's version file is a text file; a line break or blanks around the version are
// how such files are often saved and must not hide an update.
TEST(Versions, VersionFileIsReadWithoutTheWhiteSpaceAroundIt) {
    struct Case {
        const wchar_t* file;
        const wchar_t* version;
    };
    // Only blanks, tabs, carriage returns and line feeds around the text are trimmed. White space
    // inside the text, a non-breaking space, a vertical tab, a second line or text that fails the
    // version check after trimming all give an empty result.
    const Case cases[] = {
        {L"1.0.2", L"1.0.2"},
        {L"1.0.2\r\n", L"1.0.2"},
        {L"1.0.2\n", L"1.0.2"},
        {L"106 ", L"106"},
        {L"\t 1.0.2 \t", L"1.0.2"},
        {L"\r\n\r\n1.0.2\r\n\r\n", L"1.0.2"},
        {L"10.20.3040\r\n", L"10.20.3040"},
        {L"10.20.30405\r\n", L""},
        {L"1.0 .2", L""},
        {L"1.0.\t2\n", L""},
        {L"1.0\r\n2", L""},
        {L"1.0.2\r\nx", L""},
        {L"v1.0.2\n", L""},
        {L"1.0.2\u00a0", L""},
        {L"1.0.2\v", L""},
        {L" \t\r\n", L""},
        {L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VersionInFile(c.file), c.version) << testing::PrintToString(std::wstring(c.file));
    }
}

TEST(Versions, FirmwareVersionHexDigitsReadAsDecimal) {
    struct Case {
        int keyboard;
        const wchar_t* offered;
        bool update;
    };
    // The keyboard's number is printed in hexadecimal and those digits are read as a decimal
    // version: 0x105 reads as 105, so "106" is newer. A keyboard value of -1 or an offered text
    // that is not a valid version never asks for an update. "99999999999" has 11 characters and is
    // refused, while the 10-character "9999999999" is accepted.
    const Case cases[] = {
        {0x105, L"106", true},
        {0x106, L"106", false},
        {0x107, L"106", false},
        {0x10A, L"11", true},
        {0x10A, L"10", false},
        {-1, L"999", false},
        {0x105, L"abc", false},
        {0x105, L"", false},
        {0, L"1", true},
        {0x1234, L"1234", false},
        {0x1234, L"1235", true},
        // A hexadecimal letter ends the keyboard's number: 0xA1 reads as 0.
        {0xA1, L"1", true},
        // The offered text goes into file names and the started program's name.
        {0x10A, L"11b", false},
        {0x10A, L"99999999999", false},
        {0x10A, L"9999999999", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirmwareNeedsUpdate(c.keyboard, c.offered), c.update)
            << std::hex << c.keyboard << " offered "
            << testing::PrintToString(std::wstring(c.offered));
    }
}

} // namespace
