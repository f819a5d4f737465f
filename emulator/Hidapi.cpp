// The hidapi C functions over the emulated bus. Each call takes the bus lock, first applies
// any new control-file commands, and fails the way hidapi does: -1 or null, with the reason
// kept for hid_error.
#include "emulator/Bus.h"

#include <hidapi/hidapi.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

using emulator::Bus;
using emulator::Failure;
using emulator::TheBus;

namespace {

// Allocated with calloc so hid_free_enumeration can release it with free, and the zeroed buffer
// supplies the terminator. An empty text gives a one-element buffer holding just the terminator.
wchar_t* CopyText(const std::wstring& text) {
    auto* copy = static_cast<wchar_t*>(std::calloc(text.size() + 1, sizeof(wchar_t)));
    if (copy) {
        std::wmemcpy(copy, text.c_str(), text.size());
    }
    return copy;
}

// Builds one enumeration node. calloc leaves next null, and every string is a separate allocation
// that hid_free_enumeration frees.
hid_device_info* NewInfo(const emulator::Interface& source) {
    auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
    info->path = static_cast<char*>(std::calloc(source.path.size() + 1, 1));
    std::memcpy(info->path, source.path.c_str(), source.path.size());
    info->vendor_id = source.vendorId;
    info->product_id = source.productId;
    info->serial_number = CopyText(L"");
    info->release_number = 0x0100;
    info->manufacturer_string = CopyText(source.mode < 0 ? L"" : L"Kestrune");
    info->product_string = CopyText(source.product);
    info->usage_page = source.usagePage;
    info->usage = source.usage;
    info->interface_number = source.interfaceNumber;
    info->bus_type = source.bluetooth ? HID_API_BUS_BLUETOOTH : HID_API_BUS_USB;
    return info;
}

// The mouse (mode below 0) is always visible; a keyboard interface is visible only while its mode
// is plugged.
bool Visible(const Bus& bus, const emulator::Interface& source) {
    return source.mode < 0 || bus.plugged[source.mode];
}

// Opens a handle for the caller; the lock is held.
hid_device* OpenLocked(Bus& bus, const emulator::Interface& source) {
    // An injected open failure is consumed before any handle exists, so it leaves handles and the
    // state file unchanged.
    if (bus.TakeFailure(Failure::OpenFails)) {
        bus.lastError = L"Access is denied.";
        return nullptr;
    }
    // The handle remembers the mode's current generation; a later unplug bumps it and Alive then
    // rejects the handle. The mouse stores 0, which Alive never checks.
    const unsigned generation = source.mode < 0 ? 0 : bus.generation[source.mode];
    auto* device = new hid_device_{&source, generation, L""};
    bus.handles.insert(device);
    // Saved so the open-handle count in the state file follows each open.
    bus.SaveState();
    return device;
}

// The common part of hid_write and hid_send_feature_report.
int SendLocked(Bus& bus, hid_device* device, const unsigned char* data, size_t length,
               const char* kind, Failure failure) {
    // With no handle, the reason goes to the bus-wide error that hid_error(nullptr) returns.
    // Invalid data is neither recorded nor checked by the rules.
    if (!device) {
        bus.lastError = L"Invalid handle.";
        return -1;
    }
    if (!data || length == 0) {
        device->error = L"Invalid parameter.";
        return -1;
    }
    const std::span<const std::uint8_t> bytes(data, length);
    // Alive is tested first, so a send to a dead handle does not use up an injected failure; it is
    // still recorded as failed.
    const bool arrived = bus.Alive(device) && !bus.TakeFailure(failure);
    bus.Record(device, kind, bytes, !arrived,
               bus.rules.Check({device->interface->role, kind, bytes, arrived}));
    if (!arrived) {
        device->error = L"The device is not connected.";
        return -1;
    }
    return static_cast<int>(length);
}

} // namespace

extern "C" {

int HID_API_EXPORT HID_API_CALL hid_init(void) { return 0; }

int HID_API_EXPORT HID_API_CALL hid_exit(void) { return 0; }

struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_enumerate(unsigned short vendor_id,
                                                                  unsigned short product_id) {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    bus.PollControl();
    hid_device_info* first = nullptr;
    hid_device_info** next = &first;
    // Nodes are appended through next, a pointer to the last link, so the list keeps AllInterfaces
    // order. A vendor or product id of 0 matches any, and no match returns null.
    for (const emulator::Interface& source : emulator::AllInterfaces()) {
        if (!Visible(bus, source) || (vendor_id && vendor_id != source.vendorId) ||
            (product_id && product_id != source.productId)) {
            continue;
        }
        *next = NewInfo(source);
        next = &(*next)->next;
    }
    return first;
}

void HID_API_EXPORT HID_API_CALL hid_free_enumeration(struct hid_device_info* devs) {
    while (devs) {
        hid_device_info* next = devs->next;
        std::free(devs->path);
        std::free(devs->serial_number);
        std::free(devs->manufacturer_string);
        std::free(devs->product_string);
        std::free(devs);
        devs = next;
    }
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open(unsigned short vendor_id,
                                                 unsigned short product_id,
                                                 const wchar_t* serial_number) {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    bus.PollControl();
    // Returns the first visible interface with these ids, which for a keyboard mode is its
    // keyboard interface. Any non-empty serial number finds nothing, since the emulated devices
    // report an empty one.
    for (const emulator::Interface& source : emulator::AllInterfaces()) {
        if (Visible(bus, source) && source.vendorId == vendor_id &&
            source.productId == product_id && (!serial_number || !*serial_number)) {
            return OpenLocked(bus, source);
        }
    }
    bus.lastError = L"Device not found.";
    return nullptr;
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open_path(const char* path) {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    bus.PollControl();
    for (const emulator::Interface& source : emulator::AllInterfaces()) {
        // path is compared as a whole string; a null path matches nothing and gives the not-found
        // error.
        if (path && Visible(bus, source) && source.path == path) {
            return OpenLocked(bus, source);
        }
    }
    bus.lastError = L"The system cannot find the file specified.";
    return nullptr;
}

int HID_API_EXPORT HID_API_CALL hid_write(hid_device* dev, const unsigned char* data,
                                          size_t length) {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    bus.PollControl();
    const int written =
        SendLocked(bus, dev, data, length, "output", Failure::WriteTransfersNothing);
    // The keyboard only changes on a report that arrived, and the aux interface is told apart by
    // its role suffix.
    if (written > 0) {
        const bool auxiliary = dev->interface->role.ends_with("/aux");
        bus.keyboard.OnOutputReport({data, length}, auxiliary);
        bus.SaveState();
    }
    return written;
}

// Never delivers input: it returns 0 for no data on a live handle and -1 for a dead or unknown
// one. It does not poll the control file.
int HID_API_EXPORT HID_API_CALL hid_read_timeout(hid_device* dev, unsigned char*, size_t, int) {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    return bus.Alive(dev) ? 0 : -1;
}

int HID_API_EXPORT HID_API_CALL hid_read(hid_device* dev, unsigned char* data, size_t length) {
    return hid_read_timeout(dev, data, length, 0);
}

int HID_API_EXPORT HID_API_CALL hid_set_nonblocking(hid_device*, int) { return 0; }

int HID_API_EXPORT HID_API_CALL hid_send_feature_report(hid_device* dev, const unsigned char* data,
                                                        size_t length) {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    bus.PollControl();
    const int sent = SendLocked(bus, dev, data, length, "feature-send", Failure::FeatureSendFails);
    if (sent > 0) {
        bus.keyboard.OnFeatureReport({data, length});
        bus.SaveState();
    }
    return sent;
}

int HID_API_EXPORT HID_API_CALL hid_get_feature_report(hid_device* dev, unsigned char* data,
                                                       size_t length) {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    bus.PollControl();
    if (!dev) {
        bus.lastError = L"Invalid handle.";
        return -1;
    }
    if (!data || length == 0) {
        dev->error = L"Invalid parameter.";
        return -1;
    }
    // The request is judged as the program made it, before the reply overwrites it.
    const std::vector<std::uint8_t> request(data, data + length);
    // Wraps the rules call so both outcomes pass the same role, kind and original request bytes.
    const auto check = [&](bool arrived, bool answered) {
        return bus.rules.Check({dev->interface->role, "feature-get", request, arrived, answered});
    };
    // As in SendLocked, a dead handle does not consume an injected get failure.
    if (!bus.Alive(dev) || bus.TakeFailure(Failure::FeatureGetFails)) {
        bus.Record(dev, "feature-get", request, true, check(false, false));
        dev->error = L"The device is not connected.";
        return -1;
    }
    auto reply = bus.keyboard.FeatureReply();
    // The wrong-id injection is only reached, and only consumed, when the get itself succeeded; it
    // overwrites the first byte of the reply.
    if (bus.TakeFailure(Failure::FeatureGetWrongId)) {
        reply[0] = 0x00;
    }
    // The reply is cut to the caller's buffer and the copied length returned, so the record holds
    // exactly the bytes the caller received.
    const size_t count = length < reply.size() ? length : reply.size();
    std::memcpy(data, reply.data(), count);
    // answered holds only when the reply's first byte is 0x07, so an injected wrong id reaches the
    // rules as unanswered.
    bus.Record(dev, "feature-get", {data, count}, false, check(true, reply[0] == 0x07));
    return static_cast<int>(count);
}

int HID_API_EXPORT HID_API_CALL hid_get_input_report(hid_device* dev, unsigned char*, size_t) {
    if (dev) {
        dev->error = L"Not supported.";
    }
    return -1;
}

// Removes and frees the handle, then rewrites the state file so its open-handle count drops.
void HID_API_EXPORT HID_API_CALL hid_close(hid_device* dev) {
    if (!dev) {
        return;
    }
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    bus.handles.erase(dev);
    delete dev;
    bus.SaveState();
}

int HID_API_EXPORT_CALL hid_get_manufacturer_string(hid_device* dev, wchar_t* string,
                                                    size_t maxlen) {
    if (!dev || !string || maxlen == 0) {
        return -1;
    }
    // Copies at most maxlen-1 characters and always terminates; with maxlen 4 a longer name comes
    // back as its first three characters.
    std::wcsncpy(string, dev->interface->mode < 0 ? L"" : L"Kestrune", maxlen - 1);
    string[maxlen - 1] = 0;
    return 0;
}

int HID_API_EXPORT_CALL hid_get_product_string(hid_device* dev, wchar_t* string, size_t maxlen) {
    if (!dev || !string || maxlen == 0) {
        return -1;
    }
    std::wcsncpy(string, dev->interface->product.c_str(), maxlen - 1);
    string[maxlen - 1] = 0;
    return 0;
}

int HID_API_EXPORT_CALL hid_get_serial_number_string(hid_device* dev, wchar_t* string,
                                                     size_t maxlen) {
    if (!dev || !string || maxlen == 0) {
        return -1;
    }
    // Emulated devices carry no serial number, so any buffer receives the empty string.
    string[0] = 0;
    return 0;
}

int HID_API_EXPORT_CALL hid_get_indexed_string(hid_device* dev, int, wchar_t*, size_t) {
    if (dev) {
        dev->error = L"Not supported.";
    }
    return -1;
}

// With a handle, this returns that handle's own last error; without one, the bus-wide error set by
// failed opens and null handles. The pointer refers to a string the handle or bus owns, so it is
// only meaningful until the next error is set there.
HID_API_EXPORT const wchar_t* HID_API_CALL hid_error(hid_device* dev) {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    if (dev) {
        return dev->error.empty() ? L"Success" : dev->error.c_str();
    }
    return bus.lastError.empty() ? L"Success" : bus.lastError.c_str();
}

HID_API_EXPORT const struct hid_api_version* HID_API_CALL hid_version(void) {
    static const hid_api_version version{HID_API_VERSION_MAJOR, HID_API_VERSION_MINOR,
                                         HID_API_VERSION_PATCH};
    return &version;
}

HID_API_EXPORT const char* HID_API_CALL hid_version_str(void) { return HID_API_VERSION_STR; }

} // extern "C"
