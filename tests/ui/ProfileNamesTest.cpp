/*
 * Checks the profile page's name helpers. DisplayName replaces a whole foreign default prefix at
 * the start of a stored name with the current language's word, using a list of foreign prefixes
 * for profiles or for macros. NextFreeName picks the smallest number after a prefix that no name
 * in a given list has. TipTitleText maps an assignment kind to the text id of its tip's title.
 * Each helper is checked against a table of parameterised cases.
 */
#include "app/ui/pages/ProfileNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A name as stored and as it must be displayed.
struct DisplayCase {
    const wchar_t* stored;
    const wchar_t* shown;
};

class ProfileDisplayNames : public testing::TestWithParam<DisplayCase> {};

TEST_P(ProfileDisplayNames, ShowForeignDefaultPrefixesInTheCurrentLanguage) {
    const std::wstring stored = GetParam().stored;
    EXPECT_EQ(DisplayName(stored, L"Profile", kForeignProfilePrefixes), GetParam().shown);
    // The display name is derived, so the stored text must be unchanged after the call.
    EXPECT_EQ(stored, GetParam().stored);
}

// A foreign prefix followed by a number is shown with the current word. A prefix missing its last
// character, or one that is not at the start, is left alone.
INSTANTIATE_TEST_SUITE_P(Names, ProfileDisplayNames,
                         testing::Values(DisplayCase{L"\u914D\u7F6E\u65B9\u6848 1", L"Profile 1"},
                                         // Only at the start, and only whole prefixes.
                                         DisplayCase{L"My Perfil 2", L"My Perfil 2"},
                                         DisplayCase{L"Perfi 2", L"Perfi 2"},
                                         DisplayCase{L"\u914D\u7F6E\u65B9 1",
                                                     L"\u914D\u7F6E\u65B9 1"},
                                         DisplayCase{L"Gaming", L"Gaming"}, DisplayCase{L"", L""}));

class MacroDisplayNames : public testing::TestWithParam<DisplayCase> {};

TEST_P(MacroDisplayNames, ShowForeignDefaultPrefixesInTheCurrentLanguage) {
    // Makro stands for the current language's word for a macro.
    EXPECT_EQ(DisplayName(GetParam().stored, L"Makro", kForeignMacroPrefixes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Names, MacroDisplayNames,
                         testing::Values(DisplayCase{L"\u5B8F 3", L"Makro 3"},
                                         DisplayCase{L"Macro 4", L"Makro 4"},
                                         DisplayCase{L"A Macro", L"A Macro"},
                                         // A profile's prefix is not a macro's.
                                         DisplayCase{L"Perfil 1", L"Perfil 1"}));

// The names already in use, in any order, and the name expected next.
struct FreeNameCase {
    std::vector<std::wstring> taken;
    const wchar_t* next;
};

class FreeNames : public testing::TestWithParam<FreeNameCase> {};

TEST_P(FreeNames, TakeTheSmallestNumberNoListedNameHas) {
    EXPECT_EQ(NextFreeName(L"Profile", GetParam().taken), GetParam().next);
}

// Builds Profile from through Profile to, both ends included; Numbered(1, 3) gives three names.
std::vector<std::wstring> Numbered(int from, int to) {
    std::vector<std::wstring> names;
    for (int n = from; n <= to; ++n) {
        names.push_back(L"Profile " + std::to_wstring(n));
    }
    return names;
}

// Order does not matter: with 2 and 1 taken the answer is 3. Only an exact prefix, a space and a
// plain number take a number, so 01 and Profile1 leave 1 free.
INSTANTIATE_TEST_SUITE_P(Lists, FreeNames,
                         testing::Values(FreeNameCase{{}, L"Profile 1"},
                                         FreeNameCase{{L"Profile 1", L"Profile 3"}, L"Profile 2"},
                                         FreeNameCase{{L"Profile 2", L"Profile 1"}, L"Profile 3"},
                                         // Other names and near misses take no number.
                                         FreeNameCase{{L"Profile 01", L"Profile1", L"Gaming"},
                                                      L"Profile 1"},
                                         FreeNameCase{Numbered(1, 199), L"Profile 200"},
                                         // With every number taken, the last one tried is given.
                                         FreeNameCase{Numbered(1, 1000), L"Profile 1000"}));

// An assignment kind and the text id of its tip's title, with 0 meaning no title.
struct TipCase {
    int kind;
    int title;
};

class TipTitles : public testing::TestWithParam<TipCase> {};

TEST_P(TipTitles, FollowTheAssignmentKind) {
    EXPECT_EQ(TipTitleText(GetParam().kind), GetParam().title) << GetParam().kind;
}

// Kinds 2 and 12 share title 205. Kinds 0, 4 and 11 and kinds outside 1..12 give 0.
INSTANTIATE_TEST_SUITE_P(Kinds, TipTitles,
                         testing::Values(TipCase{1, 202}, TipCase{2, 205}, TipCase{12, 205},
                                         TipCase{3, 206}, TipCase{5, 207}, TipCase{6, 208},
                                         TipCase{7, 209}, TipCase{8, 210}, TipCase{9, 211},
                                         TipCase{10, 212}, TipCase{0, 0}, TipCase{4, 0},
                                         TipCase{11, 0}, TipCase{13, 0}, TipCase{-1, 0}));

} // namespace
