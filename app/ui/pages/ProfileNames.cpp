/*
 * Window-free string helpers: a foreign default prefix is rewritten, the next unused numbered name
 * is picked, and an assignment kind is mapped to its tip title text.
 */
#include "app/ui/pages/ProfileNames.h"

#include <algorithm>

std::wstring DisplayName(std::wstring_view stored, std::wstring_view prefix,
                         std::span<const std::wstring_view> foreignPrefixes) {
    // The first match in list order wins, and any name that merely begins with it is rewritten,
    // e.g. foreign "F", prefix "P": "F 3" shows as "P 3".
    for (std::wstring_view foreign : foreignPrefixes) {
        if (stored.starts_with(foreign)) {
            return std::wstring(prefix) + std::wstring(stored.substr(foreign.size()));
        }
    }
    return std::wstring(stored);
}

std::wstring NextFreeName(std::wstring_view prefix, const std::vector<std::wstring>& taken) {
    std::wstring name;
    // Example: prefix "P" with "P 1" and "P 2" taken gives "P 3"; with all 1000 taken, "P 1000" is
    // returned anyway.
    for (int number = 1; number <= kMaxNameTries; ++number) {
        name = std::wstring(prefix) + L" " + std::to_wstring(number);
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) {
            break;
        }
    }
    return name;
}

int TipTitleText(int kind) {
    switch (kind) {
    // Kinds 2 and 12 share a title; unlisted kinds such as 4 and 11 give 0.
    case 1:
        return 202;
    case 2:
    case 12:
        return 205;
    case 3:
        return 206;
    case 5:
        return 207;
    case 6:
        return 208;
    case 7:
        return 209;
    case 8:
        return 210;
    case 9:
        return 211;
    case 10:
        return 212;
    default:
        return 0;
    }
}
