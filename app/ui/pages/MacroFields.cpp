/*
 * Turns the macro page's field text into numbers and names: leading digits are read with
 * saturation, the play count is clamped to its range, stored default names get the current
 * language's word, and new names are numbered until a caller's test finds one free.
 */
#include "app/ui/pages/MacroFields.h"

#include <climits>

int ParseFieldNumber(std::wstring_view text) {
    int value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9') {
            break;
        }
        const int digit = c - L'0';
        // The check comes before multiplying. With value 214748364 and digit 8, (2147483647 - 8) /
        // 10 is 214748363, so the result saturates to INT_MAX instead of overflowing.
        if (value > (INT_MAX - digit) / 10) {
            return INT_MAX;
        }
        value = value * 10 + digit;
    }
    return value;
}

PlayTimes ClampPlayTimes(std::wstring_view text) {
    const int typed = ParseFieldNumber(text);
    if (typed < kMinPlayTimes) {
        return {kMinPlayTimes, true};
    }
    if (typed > kMaxPlayTimes) {
        return {kMaxPlayTimes, true};
    }
    return {typed, false};
}

std::wstring DisplayMacroName(const std::wstring& stored, const std::wstring& macroWord) {
    for (const std::wstring_view prefix :
         {std::wstring_view(L"\u5B8F"), std::wstring_view(L"Macro")}) {
        if (stored.starts_with(prefix)) {
            return macroWord + stored.substr(prefix.size());
        }
    }
    return stored;
}

std::wstring NextFreeName(const std::wstring& prefix,
                          const std::function<bool(const std::wstring&)>& taken) {
    std::wstring name;
    for (int number = 1; number <= kMaxNameTries; ++number) {
        name = prefix + std::to_wstring(number);
        if (!taken(name)) {
            break;
        }
    }
    return name;
}
