/*
 * Splits dotted version texts into numbers and compares them part by part. Each part is read by
 * LeadingNumber, which stops at the first character that is not a digit.
 */
#include "app/update/Versions.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// Leading decimal digits, as a number; anything else reads as 0.
long long LeadingNumber(const std::wstring& text) {
    long long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') {
            break;
        }
        // Capped at 2^40, so a long run of digits cannot overflow long long: no step goes above
        // 2^40 * 10 + 9.
        value = std::min(value * 10 + (c - L'0'), 1LL << 40);
    }
    return value;
}

std::vector<long long> Parts(const std::wstring& text) {
    std::vector<long long> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = text.find(L'.', start);
        // With no dot left, dot is npos and substr takes the rest. Every text gives at least one
        // part, so "" reads as {0} and "1..2" as {1,0,2}.
        parts.push_back(LeadingNumber(text.substr(start, dot - start)));
        if (dot == std::wstring::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

} // namespace

int CompareVersions(const std::wstring& current, const std::wstring& offered) {
    const std::vector<long long> mine = Parts(current);
    const std::vector<long long> theirs = Parts(offered);
    // Missing parts read as 0, so "1.0" equals "1". "1.2" against "1.10" compares 2 with 10 and
    // returns 1.
    for (size_t i = 0; i < std::max(mine.size(), theirs.size()); ++i) {
        const long long a = i < mine.size() ? mine[i] : 0;
        const long long b = i < theirs.size() ? theirs[i] : 0;
        if (a != b) {
            return b > a ? 1 : -1;
        }
    }
    return 0;
}

bool IsValidVersionText(const std::wstring& text) {
    return !text.empty() && text.size() <= 10 &&
           std::all_of(text.begin(), text.end(),
                       [](wchar_t c) { return c == L'.' || (c >= L'0' && c <= L'9'); });
}

std::wstring VersionInFile(const std::wstring& fileText) {
    // Files saved by hand or by a server's templates end in a line break more often than not.
    constexpr const wchar_t* kWhiteSpace = L" \t\r\n";
    const size_t first = fileText.find_first_not_of(kWhiteSpace);
    if (first == std::wstring::npos) {
        return {};
    }
    const size_t last = fileText.find_last_not_of(kWhiteSpace);
    // Only the ends are trimmed, so "  1.0.2\r\n" becomes "1.0.2".
    std::wstring version = fileText.substr(first, last - first + 1);
    return IsValidVersionText(version) ? version : std::wstring();
}

bool FirmwareNeedsUpdate(int keyboardVersion, const std::wstring& offered) {
    if (keyboardVersion < 0 || !IsValidVersionText(offered)) {
        return false;
    }
    std::wostringstream hexDigits;
    hexDigits << std::hex << keyboardVersion;
    // The hex text is read as decimal up to its first letter, so 0x105 gives 105 and 0x1a gives 1.
    // The offered side counts only the digits before its first full stop, so "106" gives 106 and
    // "1.0.6" gives 1.
    return LeadingNumber(hexDigits.str()) < LeadingNumber(offered);
}
