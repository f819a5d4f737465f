/*
 * Emulates a host's HID bus for one keyboard that can be connected three ways, plus one unrelated
 * mouse. A fixed interface table is built once. A single Bus object, created on first use from
 * environment variables, holds which modes are plugged, a generation per mode that marks handles
 * opened before an unplug as dead, queued injected failures and the list of received reports.
 * Record, SaveState and PollControl are the hooks the hidapi entry points call with the bus mutex
 * held. ApplyCommand turns each control-file line into the same changes the in-process control API
 * makes.
 */
#include "emulator/Bus.h"

#include "emulator/Announcer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

namespace emulator {

namespace {

// Interface class suffix appended to every device path, USB and Bluetooth alike.
constexpr const char* kInterfaceClass = "#{4d1e55b2-f16f-11cf-88cb-001111000030}";

// Builds one USB interface of a keyboard mode, whose path joins a fixed prefix, the
// vendor/product/interface part, an instance part and the class suffix. For pid 0x4614 and "mi_00"
// the device part is "vid_35f1&pid_4614&mi_00".
Interface UsbInterface(int mode, const char* role, unsigned short pid, const char* usbInterface,
                       unsigned short usagePage, unsigned short usage, int number,
                       const wchar_t* product) {
    char device[64];
    std::snprintf(device, sizeof device, "vid_35f1&pid_%04x&%s", pid, usbInterface);
    char instance[32];
    // The instance part varies with the product id and prints number as four decimal digits, so
    // number 2 ends it in "&0&0002" and each of a mode's interfaces gets a distinct path.
    std::snprintf(instance, sizeof instance, "#7&%08x&0&%04d", 0x2f1c5a30u + pid, number);
    // role arrives as the c_str of a temporary built in BuildInterfaces; it is copied into the
    // Interface's own string here, before that temporary ends with the caller's full expression.
    return {mode,   role,   std::string("\\\\?\\hid#") + device + instance + kInterfaceClass,
            0x35F1, pid,    usagePage,
            usage,  number, product,
            false};
}

// Every Bluetooth interface belongs to mode 2, shares product id 0x4616 and reports interface
// number -1; they differ only in role, the collection part of the path and usage.
Interface BluetoothInterface(const char* role, const char* collection, unsigned short usagePage,
                             unsigned short usage) {
    std::string path = "\\\\?\\hid#{00001124-0000-1000-8000-00805f9b34fb}_vid&000235f1_pid&4616&";
    path += collection;
    path += "#8&1d2e3f40&0&0000";
    path += kInterfaceClass;
    return {2, role, path, 0x35F1, 0x4616, usagePage, usage, -1, L"M614-RGB BT", true};
}

// The order here is enumeration order: the mouse, then keyboard, consumer, command and aux for
// cable (0x4614) and wireless1 (0x4615), then keyboard and command over Bluetooth, eleven entries
// in all. hid_open returns the first visible match, so this order decides which interface it
// opens.
std::vector<Interface> BuildInterfaces() {
    std::vector<Interface> list;
    // Mode -1 marks the mouse as not part of the keyboard: it is always visible, its handles never
    // die and it carries no manufacturer string.
    list.push_back({-1, "mouse",
                    std::string("\\\\?\\hid#vid_046d&pid_c077#7&11aa22bb&0&0000") + kInterfaceClass,
                    0x046D, 0xC077, 0x01, 0x02, 0, L"USB Optical Mouse", false});
    const wchar_t* products[] = {L"M614-RGB", L"M614-RGB Receiver"};
    for (int mode = 0; mode < 2; ++mode) {
        // Mode 0 gives 0x4614 and mode 1 gives 0x4615; prefix and products are chosen by the same
        // index.
        const auto pid = static_cast<unsigned short>(0x4614 + mode);
        const std::string prefix = mode == 0 ? "cable/" : "wireless1/";
        list.push_back(UsbInterface(mode, (prefix + "keyboard").c_str(), pid, "mi_00", 0x01, 0x06,
                                    0, products[mode]));
        list.push_back(UsbInterface(mode, (prefix + "consumer").c_str(), pid, "mi_01&col01", 0x0C,
                                    0x01, 1, products[mode]));
        list.push_back(UsbInterface(mode, (prefix + "command").c_str(), pid, "mi_02", 0xFF01, 0x01,
                                    2, products[mode]));
        list.push_back(UsbInterface(mode, (prefix + "aux").c_str(), pid, "mi_03", 0xFF01, 0x01, 3,
                                    products[mode]));
    }
    list.push_back(BluetoothInterface("wireless2/keyboard", "col01", 0x01, 0x06));
    list.push_back(BluetoothInterface("wireless2/command", "col02", 0xFF01, 0x01));
    return list;
}

// Appends one JSON line per report when the log variable names a file; unset or empty means no
// log. The file is reopened in append mode for every report, so lines from separate runs
// accumulate.
void AppendLogLine(const Report& report) {
    const char* path = std::getenv("CLAVIRA_EMULATOR_LOG");
    if (!path || !*path) {
        return;
    }
    std::ofstream(path, std::ios::app) << FormatLogLine(report) << "\n";
}

std::string StateJson(const LightState& state, std::size_t openHandles) {
    // Ordered as the light state is, so a reader finds the fields where they always were.
    nlohmann::ordered_json json;
    json["mode"] = state.mode;
    json["brightness"] = state.brightness;
    json["speed"] = state.speed;
    json["direction"] = state.direction;
    json["colorful"] = state.colorful;
    json["color_index"] = state.colorIndex;
    // The three channels become one six-digit hex string; red 255, green 0, blue 16 give "ff0010".
    json["color"] = ToHex(std::array{state.red, state.green, state.blue});
    json["colour_set"] = state.colourSet;
    json["preview_mode"] = state.previewMode;
    json["music_option"] = state.musicOption;
    json["music_colour"] = state.musicColour;
    json["music_level"] = state.musicLevel;
    json["factory_resets"] = state.factoryResets;
    json["stream_started"] = state.streamStarted;
    json["user_colours"] = ToHex(state.userColours);
    json["key_colours"] = ToHex(state.keyColours);
    json["open_handles"] = openHandles;
    return json.dump() + "\n";
}

// Failure names as the control file spells them, in the order of the Failure enumeration.
constexpr const char* kFailureNames[] = {"write", "feature-send", "feature-get", "feature-get-id",
                                         "open"};

} // namespace

// Default report clock: fractional seconds since the system clock's epoch, also restored by
// SetClock(nullptr).
double SystemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Built on the first call and kept for the process; each hid_device_ points into this vector, so
// its entries must never move.
const std::vector<Interface>& AllInterfaces() {
    static const std::vector<Interface> list = BuildInterfaces();
    return list;
}

Bus& TheBus() {
    // Allocated and never deleted; the lambda runs once under the function-local static guard, so
    // concurrent first callers all get the same bus.
    static Bus* bus = [] {
        auto* created = new Bus;
        created->clock = SystemSeconds;
        // The keyboard has the light modes of the layout the program reads, when it is named.
        if (const char* layout = std::getenv("CLAVIRA_EMULATOR_LAYOUT"); layout && *layout) {
            std::ifstream file(layout, std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(file), {}};
            created->rules = ReportRules(WithLayout({}, text));
        }
        // Each digit 0 to 2 in the plugged variable plugs that mode at start, and other characters
        // are skipped. Unset gives "0", only the cable; "02" plugs cable and wireless2, while an
        // empty value plugs nothing.
        const char* plugged = std::getenv("CLAVIRA_EMULATOR_PLUGGED");
        const std::string modes = plugged ? plugged : "0";
        for (char c : modes) {
            if (c >= '0' && c <= '2') {
                created->plugged[c - '0'] = true;
            }
        }
        // Its thread waits for this initialisation to finish before it uses the bus.
        StartAnnouncer();
        return created;
    }();
    return *bus;
}

// A handle is alive only while it is in handles. A mouse handle (mode below 0) then stays alive; a
// keyboard handle only while its mode is plugged and still at the generation it was opened in. A
// handle opened at generation 0, then unplugged (generation 1) and replugged, stays dead, and a
// new one must be opened.
bool Bus::Alive(const hid_device_* device) const {
    if (!device || !handles.count(const_cast<hid_device_*>(device))) {
        return false;
    }
    const int mode = device->interface->mode;
    return mode < 0 || (plugged[mode] && generation[mode] == device->generation);
}

// Decides whether this call of the given kind fails. With after 2 and count 1, calls one and two
// pass while after drops to 0, call three fails and count drops to 0, and call four passes again.
bool Bus::TakeFailure(Failure failure) {
    PendingFailure& pending = failures[static_cast<int>(failure)];
    if (pending.count == 0) {
        return false;
    }
    if (pending.after > 0) {
        --pending.after;
        return false;
    }
    --pending.count;
    return true;
}

// Every attempt is recorded, failed or not, with the time from the current clock, the interface's
// role and the flag the rules returned. The log line is written before the report joins received.
void Bus::Record(const hid_device_* device, const char* kind, std::span<const std::uint8_t> bytes,
                 bool failed, std::string flag) {
    Report report{clock(), device->interface->role, kind, {bytes.begin(), bytes.end()},
                  failed,  std::move(flag)};
    AppendLogLine(report);
    received.push_back(std::move(report));
    // The keyboard goes right after a given report: in the middle of a sequence, whatever the
    // timing of the process that asked for it.
    const int mode = device->interface->mode;
    // Only successful output reports on a keyboard mode count down. With unplugAfter 2 the first
    // output leaves 1, and the second reaches 0 and unplugs. That second report still arrived and
    // its caller sees success, while any later call on the mode finds the handle dead.
    if (mode >= 0 && !failed && std::string_view(kind) == "output" && unplugAfter[mode] > 0 &&
        --unplugAfter[mode] == 0) {
        SetPlugged(mode, false);
    }
}

void Bus::SaveState() const {
    const char* path = std::getenv("CLAVIRA_EMULATOR_STATE");
    if (!path || !*path) {
        return;
    }
    // Written beside and renamed over, so a reader never sees half a file.
    const std::string temporary = std::string(path) + ".new";
    // The temporary stream is flushed and closed at the end of this statement, so the new file is
    // complete before the rename.
    std::ofstream(temporary, std::ios::trunc) << StateJson(keyboard.State(), handles.size());
    std::error_code ignored;
    // A failed rename is ignored: the state file keeps its previous content until a later save
    // succeeds.
    std::filesystem::rename(temporary, path, ignored);
}

void Bus::PollControl() {
    const char* path = std::getenv("CLAVIRA_EMULATOR_CONTROL");
    if (!path || !*path) {
        return;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // Nothing happens while the file is missing or has not grown past what was already applied.
    // controlConsumed is a byte offset, and a shrinking file does not move it back; only Reset
    // does.
    if (error || size <= controlConsumed) {
        return;
    }
    std::ifstream file(path, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(controlConsumed));
    std::string line;
    while (std::getline(file, line)) {
        if (file.eof()) {
            break; // an unfinished line: read it again once its writer has ended it
        }
        // The +1 counts the newline getline dropped: "plug 1" followed by a newline advances the
        // offset by 7, so the next poll starts just after it.
        controlConsumed += line.size() + 1;
        ApplyCommand(line);
    }
}

// Parses one control line into a command word and its first argument; unknown commands and
// malformed arguments change nothing.
void Bus::ApplyCommand(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    std::string argument;
    words >> command >> argument;
    if (command == "reset") {
        ResetLocked();
    } else if ((command == "plug" || command == "unplug") && argument.size() == 1 &&
               argument[0] >= '0' && argument[0] <= '2') {
        const int mode = argument[0] - '0';
        std::string word;
        int reports = 0;
        // A valid "unplug N after K" with K above 0 defers the unplug to Record's countdown. Any
        // other form, including "after 0" or a missing count, acts at once, and plug or an
        // immediate unplug cancels a pending countdown.
        if (command == "unplug" && words >> word >> reports && word == "after" && reports > 0) {
            unplugAfter[mode] = reports;
        } else {
            unplugAfter[mode] = 0;
            SetPlugged(mode, command == "plug");
        }
    } else if (command == "firmware") {
        // The version argument is read as hex: "0102" sets 0x0102, and text strtoul cannot read
        // gives 0.
        keyboard.SetFirmwareVersion(
            static_cast<std::uint16_t>(std::strtoul(argument.c_str(), nullptr, 16)));
    } else if (command == "fail") {
        int count = 1;
        int after = 0;
        // The form is "fail NAME [COUNT [AFTER]]": missing numbers keep the defaults 1 and 0. An
        // unknown name matches no entry of kFailureNames and changes nothing.
        words >> count >> after;
        for (std::size_t i = 0; i < std::size(kFailureNames); ++i) {
            if (argument == kFailureNames[i]) {
                failures[i] = {after, count};
            }
        }
    }
}

// generation is bumped only when a plugged mode is unplugged, which kills every handle opened
// before. QueueInterfaceNotifications is called only on a real change, so a repeated plug or
// unplug notifies nothing.
void Bus::SetPlugged(int mode, bool plug) {
    if (!plug && plugged[mode]) {
        ++generation[mode];
    }
    if (plugged[mode] != plug) {
        QueueInterfaceNotifications(mode, plug);
    }
    plugged[mode] = plug;
}

// Each plugged mode is first unplugged with a generation bump, so keyboard handles opened before
// the reset are dead. handles and controlConsumed are left untouched, so open handles are still
// counted.
void Bus::ResetLocked() {
    for (int mode = 0; mode < 3; ++mode) {
        if (plugged[mode]) {
            ++generation[mode];
            QueueInterfaceNotifications(mode, false);
        }
    }
    plugged = {};
    failures = {};
    unplugAfter = {};
    received.clear();
    rules.Reset();
    keyboard = Keyboard{};
    lastError.clear();
}

} // namespace emulator
