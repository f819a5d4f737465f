#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// How profile and macro names are shown and made up, apart from any window.

// The default name prefixes other languages give new profiles and macros. A name made under
// another language is shown with the current language's prefix instead.
inline constexpr std::wstring_view kForeignProfilePrefixes[] = {L"\u914D\u7F6E\u65B9\u6848",
                                                                L"Perfil"};
inline constexpr std::wstring_view kForeignMacroPrefixes[] = {L"\u5B8F", L"Macro"};

// The name as the lists show it: a leading foreign prefix replaced by `prefix`. The stored
// name is never changed by this.
std::wstring DisplayName(std::wstring_view stored, std::wstring_view prefix,
                         std::span<const std::wstring_view> foreignPrefixes);

// The most numbered names tried before the last one is taken as it is.
inline constexpr int kMaxNameTries = 1000;

// `prefix`, a blank and the smallest number from 1 up that no name in `taken` has.
std::wstring NextFreeName(std::wstring_view prefix, const std::vector<std::wstring>& taken);

// The language text that titles a key's tip for an assignment of that kind (macro_type);
// 0 for a kind that shows no tip.
int TipTitleText(int kind);
