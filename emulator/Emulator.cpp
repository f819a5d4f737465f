/*
 * Implements the in-process control API over the shared bus, with each function taking the bus
 * mutex for its own call only. Plug and Unplug change the plugged flag under that mutex. Only when
 * the state really changed do they then announce it: they queue the interface notifications and
 * call the registered listener once per interface of the mode. The listener is copied under its
 * own mutex and called with no lock held, so it can call back into the emulator.
 */
#include "emulator/Emulator.h"
#include "emulator/Bus.h"

#include "emulator/Announcer.h"

namespace emulator {

void Reset() {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    bus.ResetLocked();
    // The next control file is read from its start; a "reset" command keeps its place instead.
    bus.controlConsumed = 0;
}

namespace {

std::mutex listenerMutex; // guards listener
InterfaceListener listener;

void Announce(Mode mode, bool arrival) {
    QueueInterfaceNotifications(static_cast<int>(mode), arrival);
    InterfaceListener current;
    {
        std::lock_guard lock(listenerMutex);
        // The copy keeps a listener that is replaced concurrently whole while it runs, and keeps
        // listenerMutex free during the calls.
        current = listener;
    }
    if (!current) {
        return;
    }
    for (const Interface& interface : AllInterfaces()) {
        if (interface.mode == static_cast<int>(mode)) {
            current(arrival, interface.path);
        }
    }
}

} // namespace

void SetInterfaceListener(InterfaceListener newListener) {
    std::lock_guard lock(listenerMutex);
    listener = std::move(newListener);
}

// Plug leaves generation alone: handles opened before the last unplug stay dead after plugging
// again.
void Plug(Mode mode) {
    Bus& bus = TheBus();
    bool changed = false;
    {
        std::lock_guard lock(bus.mutex);
        changed = !bus.plugged[static_cast<int>(mode)];
        bus.plugged[static_cast<int>(mode)] = true;
    }
    if (changed) {
        Announce(mode, true);
    }
}

// Unplugging a mode that is already unplugged changes nothing and announces nothing.
void Unplug(Mode mode) {
    Bus& bus = TheBus();
    const int index = static_cast<int>(mode);
    bool changed = false;
    {
        std::lock_guard lock(bus.mutex);
        changed = bus.plugged[index];
        if (changed) {
            ++bus.generation[index];
        }
        bus.plugged[index] = false;
    }
    if (changed) {
        Announce(mode, false);
    }
}

bool IsPlugged(Mode mode) {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    return bus.plugged[static_cast<int>(mode)];
}

void SetFirmwareVersion(std::uint16_t version) {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    bus.keyboard.SetFirmwareVersion(version);
}

void InjectFailure(Failure failure, int count, int after) {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    bus.failures[static_cast<int>(failure)] = {after, count};
}

void SetClock(std::function<double()> clock) {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    // An empty function falls back to the system clock, so clock is never empty when Record calls
    // it.
    bus.clock = clock ? std::move(clock) : SystemSeconds;
}

// Returns a copy, so the caller can keep it while later reports are added.
std::vector<Report> Received() {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    return bus.received;
}

void ClearReceived() {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    bus.received.clear();
}

LightState State() {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    return bus.keyboard.State();
}

int OpenHandles() {
    Bus& bus = TheBus();
    std::lock_guard lock(bus.mutex);
    return static_cast<int>(bus.handles.size());
}

} // namespace emulator
