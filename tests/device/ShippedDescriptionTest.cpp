// The shipped description files drive the real device manager and profile store: the
// emulated M614-RGB is recognised in every connection mode that config.xml lists.

#include "EmulatedKeyboard.h"
#include "tests/core/DeviceCatalogFakes.h"

#include "app/core/DeviceCatalog.h"
#include "app/core/TextCodec.h"
#include "app/device/KeyboardPackets.h"
#include "app/store/ProfileStore.h"
#include "emulator/ReportRules.h"

#include <filesystem>

namespace {

class ShippedDescriptionTest : public EmulatedKeyboardTest {};

TEST_F(ShippedDescriptionTest, EveryListedModeIsFoundAndTheDatabaseOpens) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "clavira-shipped";
    std::filesystem::create_directories(data / "db");
    CallLog log;
    FakeHost host(log);
    ProfileStore store;
    DeviceCatalog catalog(Utf8ToWide(CLAVIRA_DATA_DIR), Utf8ToWide((data / "").string()), host,
                          m_devices, store);
    catalog.LoadDeviceList();
    ASSERT_EQ(catalog.ConnectionList().size(), 3u);
    EXPECT_TRUE(store.IsOpen());

    for (emulator::Mode mode :
         {emulator::Mode::Cable, emulator::Mode::Wireless1, emulator::Mode::Wireless2}) {
        emulator::Reset();
        emulator::Plug(mode);
        m_devices.Refresh();
        m_devices.SetSelectedType(201);
        const DeviceEntry& entry = catalog.ConnectionList()[static_cast<size_t>(mode)];
        EXPECT_GE(
            m_devices.FindEntry(entry.vendorId, entry.productId, entry.name, entry.connectionMode),
            0)
            << entry.description;
        EXPECT_EQ(m_devices.ConnectionKind(), static_cast<int>(mode));
    }
    store.Close();
    std::filesystem::remove_all(data);
}

// The emulator holds the program to the light values of the keyboard it emulates: they must be
// the shipped layout's, or the end-to-end tests would pass values the keyboard never takes.
TEST_F(ShippedDescriptionTest, TheEmulatorsKeyboardIsTheShippedOne) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "clavira-model";
    std::filesystem::create_directories(data / "db");
    CallLog log;
    FakeHost host(log);
    ProfileStore store;
    DeviceCatalog catalog(Utf8ToWide(CLAVIRA_DATA_DIR), Utf8ToWide((data / "").string()), host,
                          m_devices, store);
    catalog.LoadDeviceList();
    const DeviceDescription& description = catalog.Description();
    const emulator::KeyboardModel emulated;

    EXPECT_EQ(emulated.featureProtocol,
              CommandSetFor(description.currentDeviceType) == CommandSet::Feature);
    ASSERT_EQ(description.lightModes.size(), static_cast<std::size_t>(emulated.lightModes));
    for (std::size_t i = 0; i < description.lightModes.size(); ++i) {
        EXPECT_EQ(description.lightModes[i].mode, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(description.brightnessMax, emulated.brightnessSteps);
    EXPECT_EQ(description.speedMax, emulated.speedSteps);
    store.Close();
    std::filesystem::remove_all(data);
}

} // namespace
