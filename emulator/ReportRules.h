#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace emulator {

// One report as the program handed it to an interface, and what became of it.
struct Exchange {
    std::string_view interface; // "cable/command", "wireless1/aux", ...
    std::string_view kind;      // "output", "feature-send" or "feature-get"
    // The bytes as the program passed them; for a feature get, its request buffer.
    std::span<const std::uint8_t> bytes;
    bool arrived = true;
    bool answered = false; // a feature get that came back with the firmware report
};

// The keyboard the reports go to: its command set and the light values the program's lighting
// page can give it. The defaults are the M614-RGB's (device type 201, its layout's 18 light
// modes, brightness and speed sliders of 4 steps).
struct KeyboardModel {
    bool featureProtocol = true; // false: the report protocol of device types up to 200
    int lightModes = 18;
    int brightnessSteps = 4;
    int speedSteps = 4;
    // Modes of the six key areas, whose direction and speed bytes hold area colours.
    std::set<int> areaModes;
};

// The model with the light modes of a layout file's text (its <info mode= attribute=>
// elements); the model unchanged when the text lists none.
KeyboardModel WithLayout(KeyboardModel model, std::string_view layout);

// The keyboard's protocol as a strict keyboard holds a program to it: which interface takes
// which reports, their lengths, the commands its command set knows, the zero bytes around their
// values, the light values the program can send it, and the firmware request that every
// feature get must answer.
class ReportRules {
public:
    explicit ReportRules(KeyboardModel model = {}) : m_model(model) {}

    // Why the report breaks the protocol, or empty when it keeps it. Reports that did not
    // arrive are judged too: the program sent them all the same.
    std::string Check(const Exchange& exchange);
    void Reset() { m_reads.clear(); }

private:
    // After the firmware request each interface takes one feature get, and one more when the
    // first brought no firmware report back; any other report on the interface ends that.
    enum class Read { None, First, Retry };

    std::string Rule(const Exchange& exchange) const;
    std::string GetRule(const Exchange& exchange) const;

    KeyboardModel m_model;
    std::map<std::string, Read, std::less<>> m_reads;
};

} // namespace emulator
