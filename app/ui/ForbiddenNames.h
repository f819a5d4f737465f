#pragma once

#include <string_view>

// Profile and macro names may not contain an insult or a hateful political term. The test is
// a plain substring search, case-insensitive for Latin letters.
bool IsForbiddenName(std::wstring_view name);
