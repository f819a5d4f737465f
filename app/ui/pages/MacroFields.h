#pragma once

#include <functional>
#include <string>
#include <string_view>

// The macro page's field rules and names, apart from its controls.

inline constexpr int kMinPlayTimes = 1;
inline constexpr int kMaxPlayTimes = 99;
// The fixed-delay field takes as many digits as the record list's delay editor.
inline constexpr int kDelayDigits = 5;

// The leading digits of a field as a number, held at the largest int instead of overflowing;
// text that does not start with a digit (a sign, a letter, nothing) is 0.
int ParseFieldNumber(std::wstring_view text);

struct PlayTimes {
    int value = kMinPlayTimes;
    bool clamped = false; // the field must show `value` instead of what was typed
};

// The play count field's number held within 1 to 99.
PlayTimes ClampPlayTimes(std::wstring_view text);

// How the list shows a stored macro name: a leading "宏" or "Macro" becomes the current
// language's word for a macro.
std::wstring DisplayMacroName(const std::wstring& stored, const std::wstring& macroWord);

inline constexpr int kMaxNameTries = 1000;

// `prefix` followed by the smallest number from 1 up for which `taken` is false; after
// kMaxNameTries taken numbers, the last one tried.
std::wstring NextFreeName(const std::wstring& prefix,
                          const std::function<bool(const std::wstring&)>& taken);

// A new macro's name: "<macro word> <n>".
inline std::wstring NewMacroPrefix(const std::wstring& macroWord) { return macroWord + L" "; }
// A copy's name: "<source> -<blank><n>".
inline std::wstring CopyMacroPrefix(const std::wstring& source) { return source + L" - "; }
