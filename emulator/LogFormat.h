#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace emulator {

// One line of the emulator's report log.
struct LogLine {
    double time = 0;
    std::string interface;
    std::string kind;
    std::vector<std::uint8_t> bytes;
    bool failed = false;
    std::string flag; // why the report breaks the keyboard's protocol; empty when it keeps it
    bool operator==(const LogLine&) const = default;
};

// One JSON object on one line, without the line end: time (seconds, to the microsecond),
// interface, kind, bytes (lowercase hex), result ("ok" or "failed"), and flag when there is
// one.
std::string FormatLogLine(const LogLine& line);

// The line's fields, or nothing when it is not a report line of the log.
std::optional<LogLine> ParseLogLine(std::string_view line);

std::string ToHex(std::span<const std::uint8_t> bytes);

} // namespace emulator
