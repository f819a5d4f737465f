#include "app/ui/ForbiddenNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const wchar_t* name;
    bool forbidden;
};

class ForbiddenNameCases : public testing::TestWithParam<NameCase> {};

TEST_P(ForbiddenNameCases, RefusesNamesThatContainAListedWord) {
    EXPECT_EQ(IsForbiddenName(GetParam().name), GetParam().forbidden) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, ForbiddenNameCases,
    testing::Values(NameCase{L"Gaming", false}, NameCase{L"", false},
                    // Inside another word and in any case of the Latin letters.
                    NameCase{L"myfuckingmacro", true}, NameCase{L"SHIT", true},
                    NameCase{L"NaZi run", true},
                    // The first and the last word of the list.
                    NameCase{L"fuck", true}, NameCase{L"狗屎", true},
                    // A Chinese word inside a mixed name; a harmless neighbour of one.
                    NameCase{L"profile 傻逼 1", true}, NameCase{L"傻", false},
                    NameCase{L"Kk", false}, NameCase{L"kkk", true}));

} // namespace
