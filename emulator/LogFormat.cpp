/*
 * Turns a report into one line of JSON and back. FormatLogLine writes time, interface, kind, bytes
 * as lowercase hex, result and, when present, flag, in that order. ParseLogLine accepts any JSON
 * object carrying the first five with the right types and valid hex, and returns nothing
 * otherwise. A line written here parses back to the same fields, with the time rounded to
 * microseconds.
 */
#include "emulator/LogFormat.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace emulator {

namespace {

// Odd lengths are rejected, and each pair must be two hex digits of either case. "0aFF" gives 0a
// ff, while "0g" stops from_chars after one digit and fails; an empty string gives an empty
// vector.
std::optional<std::vector<std::uint8_t>> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char* first = hex.data() + 2 * i;
        if (std::from_chars(first, first + 2, bytes[i], 16).ptr != first + 2) {
            return std::nullopt;
        }
    }
    return bytes;
}

} // namespace

// Writes the high nibble first, in lowercase: bytes 0a ff give "0aff".
std::string ToHex(std::span<const std::uint8_t> bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::string FormatLogLine(const LogLine& line) {
    // Ordered, so the fields read in the same order in every line.
    nlohmann::ordered_json json;
    // Microseconds are all a reader can use; the rest would only lengthen every line.
    json["time"] = std::round(line.time * 1e6) / 1e6;
    json["interface"] = line.interface;
    json["kind"] = line.kind;
    json["bytes"] = ToHex(line.bytes);
    json["result"] = line.failed ? "failed" : "ok";
    if (!line.flag.empty()) {
        json["flag"] = line.flag;
    }
    return json.dump();
}

std::optional<LogLine> ParseLogLine(std::string_view text) {
    // Parsing without exceptions yields a discarded value on bad JSON, which is_object rejects
    // like any other non-object.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto time = json.find("time");
    const auto interface = json.find("interface");
    const auto kind = json.find("kind");
    const auto hex = json.find("bytes");
    const auto result = json.find("result");
    const auto end = json.end();
    if (time == end || !time->is_number() || interface == end || !interface->is_string() ||
        kind == end || !kind->is_string() || hex == end || !hex->is_string() || result == end ||
        !result->is_string()) {
        return std::nullopt;
    }
    auto bytes = FromHex(hex->get_ref<const std::string&>());
    if (!bytes) {
        return std::nullopt;
    }
    LogLine line;
    line.time = time->get<double>();
    line.interface = interface->get<std::string>();
    line.kind = kind->get<std::string>();
    line.bytes = std::move(*bytes);
    // Any result other than "ok" reads as failed.
    line.failed = result->get_ref<const std::string&>() != "ok";
    // A missing or non-string flag leaves the flag empty, matching lines written for reports
    // without one.
    if (const auto flag = json.find("flag"); flag != end && flag->is_string()) {
        line.flag = flag->get<std::string>();
    }
    return line;
}

} // namespace emulator
