/*
 * Chooses once per process between the driver and driverless channels for the pad and the filter,
 * and hands out the chosen ones. All four channel objects are built together on first use. Both
 * getters call SetUpInputChannels first, so any of the three may be the first call.
 */
#include "app/device/QuillpadSetup.h"

#include "app/core/Folders.h"
#include "app/device/DriverInstallerSystem.h"
#include "app/device/DriverlessFilter.h"
#include "app/device/DriverlessQuillpad.h"
#include "app/device/FilterDevice.h"
#include "app/device/QuillpadDriverChannel.h"

#include <mutex>

namespace {

// Created on first use and kept until the process ends, like the devices they stand for.
struct InputChannels {
    QuillpadDriverChannel driverPad;
    DriverlessQuillpad driverlessPad;
    HidUsbFilter::FilterDevice driverFilter;
    HidUsbFilter::DriverlessFilter driverlessFilter;
    // These are the driverless defaults until the choice overwrites them.
    IQuillpadChannel* pad = &driverlessPad;
    HidUsbFilter::IFilterChannel* filter = &driverlessFilter;
    Quillpad* quillpad = nullptr;
    InputChannelChoice choice = InputChannelChoice::Unavailable;
};

InputChannels& Channels() {
    // It is heap-allocated and never deleted, so process exit runs no destructor on the channels.
    static auto* channels = new InputChannels;
    return *channels;
}

std::once_flag s_setUp;

} // namespace

InputChannelChoice SetUpInputChannels() {
    std::call_once(s_setUp, [] {
        InputChannels& channels = Channels();
        WindowsDriverTool tool;
        const InputChannelSet set = ChooseInputChannels(
            channels.driverPad, channels.driverlessPad, channels.driverFilter,
            channels.driverlessFilter, DriverFolder(GetProgramFolder(), tool), tool);
        channels.choice = set.choice;
        channels.pad = set.pad;
        channels.filter = set.filter;
        // The Quillpad is built here only, over whichever pad channel was chosen.
        channels.quillpad = new Quillpad(*channels.pad);
    });
    // Later calls skip the choice and return the stored result.
    return Channels().choice;
}

Quillpad& GetQuillpad() {
    SetUpInputChannels();
    return *Channels().quillpad;
}

HidUsbFilter::IFilterChannel& GetFilterChannel() {
    SetUpInputChannels();
    return *Channels().filter;
}
