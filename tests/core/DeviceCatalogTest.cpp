/*
 * Tests DeviceCatalog against config and layout files written to a fresh temporary folder for each
 * test. The fake host, registry and database all append their calls to one shared call log. Each
 * test writes config.xml and layouts/<name>.xml, builds a catalog with Catalog(), and calls
 * LoadDeviceList or SelectKeyboard. It then checks the keyboard and connection lists, the
 * Description, the views the host was given and the logged calls. One test reads the build's real
 * data folder instead, and the last two check that Snapshot keeps one whole layout while later
 * selections or another thread change the catalog.
 */
#include "app/core/DeviceCatalog.h"
#include "tests/core/DeviceCatalogFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace {

// Goes through UTF-8 so paths with non-ASCII characters keep them in the wide string the catalog
// takes.
std::wstring ToWide(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return Utf8ToWide(std::string(text.begin(), text.end()));
}

// Counts cells holding any code other than the empty marker, so a key placed twice counts twice
// and a key left out counts not at all.
int FilledCells(const KeyGrid& grid) {
    int count = 0;
    for (const auto& row : grid) {
        count += static_cast<int>(std::count_if(
            row.begin(), row.end(), [](uint8_t cell) { return cell != kEmptyGridCell; }));
    }
    return count;
}

// Wraps a layout body in the device.info root element.
std::string Layout(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<device.info>" + body + "</device.info>";
}

// One keyboard of type 201 with two connection modes; the expected calls show that both "0x1234"
// and plain "1234" register as 4660.
const std::string kOneKeyboard = R"(<?xml version="1.0" encoding="UTF-8"?>
<config>
  <device.info>
    <keyboard name="Board" device_type="201" device_info="board">
      <mode value="0" desc="cable" vid="0x1234" pid="0x0001" product_name="" hid_interface="VID_1234&amp;PID_0001"/>
      <mode value="1" desc="radio" vid="1234" pid="2" product_name="Radio" hid_interface="PID_0002"/>
    </keyboard>
  </device.info>
  <software name="App" version="2.5">
    <website url="http://w/"/>
    <store url="http://s/"/>
    <upgrade url="http://u/"/>
    <copyright info="(c) Board"/>
  </software>
</config>)";

// Two light modes with their defaults and maximums; the second mode has attribute 3.
const std::string kLightModes =
    R"(<light rgb_keyboard="1" default_mode="3" default_brightness="4" default_speed="2" brightness_max="5" speed_max="6">
    <info name="401" mode="1" attribute="0"/>
    <info name="402" mode="2" attribute="3"/>
  </light>)";
const std::string kFirmware = R"(<firmware version="1.2" file="fw.bin" url="http://f/"/>)";
// Two keys in one row: Esc at light position 0 and F1 at position 1.
const std::string kTwoKeys =
    R"(<Keyboard xpos="0" ypos="0" width="10" height="10" image="b.png" row_count="1" col_count="2">
    <KeyItems>
      <key code="0x29" name="Esc" desc="Escape" key_index="0" row_col="0#0" rect="0#0#5#5"/>
      <key code="0x3A" name="F1" desc="F1" key_index="1" row_col="0#1" rect="5#0#5#5"/>
    </KeyItems>
  </Keyboard>)";

class DeviceCatalogTest : public ::testing::Test {
protected:
    // Each test gets its own folder, named after the test and removed first, so leftovers from an
    // earlier run cannot change the result.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder =
            std::filesystem::temp_directory_path() / (std::string("catalog-") + info->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "layouts");
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    void WriteConfig(const std::string& text) const {
        std::ofstream(m_folder / "config.xml", std::ios::binary | std::ios::trunc) << text;
    }
    void WriteLayout(const std::string& name, const std::string& text) const {
        std::ofstream(m_folder / "layouts" / (name + ".xml"), std::ios::binary | std::ios::trunc)
            << text;
    }

    // A catalog over the test's folder, or over another program folder.
    DeviceCatalog& Catalog(const std::wstring& programFolder = {}) {
        // emplace destroys any earlier catalog and builds a new one, so each call to Catalog()
        // starts fresh while the fakes and their log carry over.
        m_catalog.emplace(programFolder.empty() ? ToWide(m_folder) : programFolder, kDataFolder,
                          m_host, m_registry, m_database);
        return *m_catalog;
    }
    ViewState& View(KeyboardView view) { return m_host.views[view]; }

    const std::wstring kDataFolder = L"data-folder";
    std::filesystem::path m_folder;
    CallLog m_log;
    FakeHost m_host{m_log};
    FakeRegistry m_registry{m_log};
    FakeDatabase m_database{m_log};
    // Kept optional so Catalog() can rebuild it in place.
    std::optional<DeviceCatalog> m_catalog;
};

TEST_F(DeviceCatalogTest, LoadsTheShippedKeyboard) {
    // Reads the config and layouts from the build's data folder instead of the test folder.
    DeviceCatalog& catalog = Catalog(Utf8ToWide(CLAVIRA_DATA_DIR));
    catalog.LoadDeviceList();

    ASSERT_EQ(catalog.KeyboardList().size(), 1u);
    EXPECT_EQ(catalog.KeyboardList()[0].name, L"M614-RGB");
    EXPECT_EQ(catalog.KeyboardList()[0].deviceType, 201);
    ASSERT_EQ(catalog.ConnectionList().size(), 3u);
    // The three connection modes 0 to 2 are listed in order, with the same vendor id and device
    // type.
    for (int mode = 0; mode < 3; ++mode) {
        EXPECT_EQ(catalog.ConnectionList()[mode].connectionMode, mode);
        EXPECT_EQ(catalog.ConnectionList()[mode].vendorId, 0x35F1);
        EXPECT_EQ(catalog.ConnectionList()[mode].deviceType, 201);
    }
    // There is one AddKnownDevice call for each connection.
    EXPECT_EQ(
        std::count_if(m_log.begin(), m_log.end(),
                      [](const std::string& call) { return call.starts_with("AddKnownDevice"); }),
        3);

    const DeviceDescription& d = catalog.Description();
    EXPECT_EQ(d.currentKeyboardName, L"M614-RGB");
    EXPECT_EQ(d.featureMask, 0x47u);
    EXPECT_TRUE(d.HasFirmwarePackage());
    EXPECT_EQ(d.lightModes.size(), 18u);
    EXPECT_EQ(d.lightPositions.size(), 105u);
    // 105 filled cells for 105 light positions means no two keys share a cell.
    EXPECT_EQ(FilledCells(d.keyGrid), 105) << "every key has a cell of its own";
    EXPECT_EQ(d.gridRows, 6);
    EXPECT_EQ(d.programVersion, L"1.0.0");
    for (KeyboardView view :
         {KeyboardView::CustomKeys, KeyboardView::Lighting, KeyboardView::Settings}) {
        EXPECT_EQ(View(view).keys.size(), 105u);
    }
}

TEST_F(DeviceCatalogTest, LoadDeviceListRegistersEveryModeAndSelectsTheKeyboard) {
    WriteConfig(kOneKeyboard);
    DeviceCatalog& catalog = Catalog();
    catalog.LoadDeviceList();

    // The expected order: devices are registered and labels set before the database opens for the
    // selected keyboard, and device notifications come last; product names appear in brackets,
    // empty for the cable mode.
    const CallLog expected = {
        "AddDevice Board 201",
        "AddKnownDevice 4660 1 [] 201 0 [VID_1234&PID_0001]",
        "AddKnownDevice 4660 2 [Radio] 201 1 [PID_0002]",
        "SetVersionLabel Ver: 2.5",
        "SetCopyrightLabel (c) Board",
        "Open data-folder [Board]",
        "RegisterDeviceNotification",
    };
    EXPECT_EQ(m_log, expected);

    ASSERT_EQ(catalog.KeyboardList().size(), 1u);
    const DeviceEntry& keyboard = catalog.KeyboardList()[0];
    EXPECT_EQ(keyboard.layoutName, L"board");
    // The keyboard entry carries no vendor id or description; the connection entries hold those.
    EXPECT_EQ(keyboard.vendorId, 0);
    EXPECT_TRUE(keyboard.description.empty());
    EXPECT_EQ(keyboard.slot, -1);

    ASSERT_EQ(catalog.ConnectionList().size(), 2u);
    const DeviceEntry& radio = catalog.ConnectionList()[1];
    EXPECT_EQ(radio.name, L"Radio");
    EXPECT_EQ(radio.layoutName, L"board");
    EXPECT_EQ(radio.description, L"radio");
    EXPECT_EQ(radio.productId, 2);
    EXPECT_EQ(radio.connected, 0);
    EXPECT_EQ(radio.slot, -1);

    const DeviceDescription& d = catalog.Description();
    EXPECT_EQ(d.currentDeviceType, 201);
    EXPECT_EQ(d.currentKeyboardName, L"Board");
    EXPECT_EQ(d.websiteAddress, L"http://w/");
    EXPECT_EQ(d.storeAddress, L"http://s/");
    EXPECT_EQ(d.upgradeAddress, L"http://u/");

    // A second load rebuilds the lists instead of appending to them.
    catalog.LoadDeviceList();
    EXPECT_EQ(catalog.KeyboardList().size(), 1u) << "a new load rebuilds the lists";
    EXPECT_EQ(catalog.ConnectionList().size(), 2u);
}

TEST_F(DeviceCatalogTest, ModeWithoutVendorIdRegistersZero) {
    // Without vid the vendor registers as 0, and pid 0x10 registers as 16.
    WriteConfig(R"(<config><device.info><keyboard name="K" device_type="201" device_info="k">
        <mode value="2" pid="0x10"/>
        </keyboard></device.info></config>)");
    Catalog().LoadDeviceList();
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "AddKnownDevice 0 16 [] 201 2 []"),
              m_log.end());
}

TEST_F(DeviceCatalogTest, OnlyTheFirstKeyboardOfADeviceTypeIsSelected) {
    // Two keyboards share one type: SelectKeyboard takes the first, only its layout is loaded, and
    // the database never opens for the second.
    WriteConfig(R"(<config><device.info>
        <keyboard name="First" device_type="201" device_info="first"/>
        <keyboard name="Second" device_type="201" device_info="second"/>
        </device.info></config>)");
    WriteLayout("first", Layout(R"(<firmware version="1" file="first.bin"/>)"));
    WriteLayout("second", Layout(R"(<firmware version="2" file="second.bin"/>)"));
    DeviceCatalog& catalog = Catalog();
    catalog.LoadDeviceList();
    catalog.SelectKeyboard(201);

    EXPECT_EQ(catalog.KeyboardList().size(), 2u);
    EXPECT_EQ(catalog.Description().currentKeyboardName, L"First");
    EXPECT_EQ(catalog.Description().firmwareFile, L"first.bin");
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "Open data-folder [Second]"), 0);
}

TEST_F(DeviceCatalogTest, MissingOrMalformedConfigLeavesEmptyLists) {
    const struct {
        const char* what;
        const char* text; // null: no file
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"not well formed", "<config><device.info><keyboard name=\"K\" device_type=\"201\">"},
        {"another root", "<settings><device.info><keyboard name=\"K\" device_type=\"201\"/>"
                         "</device.info></settings>"},
    };
    // Each case starts from a good load, so the test sees the lists cleared rather than never
    // filled.
    for (const auto& c : cases) {
        WriteConfig(kOneKeyboard);
        DeviceCatalog& catalog = Catalog();
        catalog.LoadDeviceList();
        if (c.text) {
            WriteConfig(c.text);
        } else {
            std::filesystem::remove(m_folder / "config.xml");
        }
        m_log.clear();
        catalog.LoadDeviceList();

        EXPECT_TRUE(catalog.KeyboardList().empty()) << c.what;
        EXPECT_TRUE(catalog.ConnectionList().empty()) << c.what;
        EXPECT_TRUE(catalog.Description().currentKeyboardName.empty()) << c.what;
        // An unreadable config closes the database, reopens it with no keyboard name, and still
        // registers device notifications.
        const CallLog expected = {"Close", "Open data-folder []", "RegisterDeviceNotification"};
        EXPECT_EQ(m_log, expected) << c.what;
    }
}

TEST_F(DeviceCatalogTest, LightListedBeforeFirmwareIsNotSeen) {
    WriteConfig(kOneKeyboard);
    // Light settings placed before firmware in the layout are not read; with the order reversed
    // below, they are.
    WriteLayout("board", Layout(kLightModes + kFirmware));
    DeviceCatalog& catalog = Catalog();
    catalog.LoadDeviceList();
    EXPECT_EQ(catalog.Description().firmwareFile, L"fw.bin");
    EXPECT_TRUE(catalog.Description().lightModes.empty());
    EXPECT_EQ(catalog.Description().defaultLightMode, 0);

    WriteLayout("board", Layout(kFirmware + kLightModes));
    catalog.SelectKeyboard(201);
    const DeviceDescription& d = catalog.Description();
    EXPECT_EQ(d.firmwareAddress, L"http://f/");
    ASSERT_EQ(d.lightModes.size(), 2u);
    EXPECT_EQ(d.lightModes[1].name, L"402");
    EXPECT_EQ(d.lightModes[1].mode, 2);
    EXPECT_EQ(d.lightModes[1].attribute, 3);
    EXPECT_TRUE(d.rgbKeyboard);
    EXPECT_EQ(d.defaultLightMode, 3);
    EXPECT_EQ(d.defaultBrightness, 4);
    EXPECT_EQ(d.defaultSpeed, 2);
    EXPECT_EQ(d.brightnessMax, 5);
    EXPECT_EQ(d.speedMax, 6);
}

TEST_F(DeviceCatalogTest, UnreadableLayoutKeepsThePreviousDescription) {
    const struct {
        const char* what;
        const char* text; // null: no file
    } cases[] = {
        {"missing", nullptr},
        {"not well formed", "<device.info><menu macro=\"0\"/>"},
        {"another root", "<layout><menu macro=\"0\" light_mode=\"0\"/></layout>"},
    };
    for (const auto& c : cases) {
        WriteConfig(kOneKeyboard);
        // Each case first loads a full layout, then breaks or removes the file and selects again.
        WriteLayout("board", Layout(R"(<menu macro="1" light_mode="1"/>)" + kFirmware +
                                    kLightModes + kTwoKeys));
        DeviceCatalog& catalog = Catalog();
        catalog.LoadDeviceList();
        const DeviceDescription before = catalog.Description();
        const int clears = View(KeyboardView::CustomKeys).clears;

        if (c.text) {
            WriteLayout("board", c.text);
        } else {
            std::filesystem::remove(m_folder / "layouts" / "board.xml");
        }
        catalog.SelectKeyboard(201);

        const DeviceDescription& d = catalog.Description();
        EXPECT_EQ(d.featureMask, before.featureMask) << c.what;
        EXPECT_EQ(d.firmwareFile, before.firmwareFile) << c.what;
        EXPECT_EQ(d.lightModes.size(), 2u) << c.what;
        EXPECT_EQ(d.lightPositions, before.lightPositions) << c.what;
        EXPECT_EQ(d.keyGrid, before.keyGrid) << c.what;
        EXPECT_EQ(d.gridColumns, 2) << c.what;
        // The firmware address is cleared even when the layout then fails to load, while
        // everything else stays.
        EXPECT_TRUE(d.firmwareAddress.empty())
            << c.what << ": the address is cleared before loading";
        // The views are neither cleared nor refilled.
        EXPECT_EQ(View(KeyboardView::CustomKeys).clears, clears) << c.what;
        EXPECT_EQ(View(KeyboardView::CustomKeys).keys.size(), 2u) << c.what;
    }
}

TEST_F(DeviceCatalogTest, KeysFillTheGridThePositionsAndTheViews) {
    WriteConfig(kOneKeyboard);
    // The keys probe the grid's limits: row 9 lies past 3 rows, 0x1FF is wider than a byte, 0xFF
    // is the empty marker, key_index 110 lies past the colour data, F1 has only three rect
    // numbers, and 0x29 is listed twice.
    WriteLayout("board", Layout(R"(
      <Keyboard xpos="5" ypos="6" width="100" height="50" image="kb.png" row_count="3" col_count="14">
        <KeyItems>
          <key code="0x29" name="Esc" desc="Escape" key_index="0" row_col="0#5" rect="10#20#30#40"/>
          <key code="0x3A" name="F1" desc="Function 1" key_index="1" row_col="2#13" rect="1#2#3"/>
          <key code="0x04" name="A" desc="A" key_index="110" row_col="9#1" rect="0#0#1#1"/>
          <key code="0x1FF" name="Wide" desc="Wide" key_index="5" row_col="1#1" rect="0#0#1#1"/>
          <key code="0xFF" name="Marker" desc="Marker" key_index="6" row_col="1#2" rect="0#0#1#1"/>
          <key code="0x29" name="Esc2" desc="Escape again" key_index="7" row_col="1#3" rect="0#0#1#1"/>
        </KeyItems>
      </Keyboard>)"));
    DeviceCatalog& catalog = Catalog();
    catalog.LoadDeviceList();
    const DeviceDescription& d = catalog.Description();

    EXPECT_EQ(d.gridRows, 3);
    EXPECT_EQ(d.gridColumns, 14);
    EXPECT_EQ(d.keyGrid[0][5], 0x29);
    EXPECT_EQ(d.keyGrid[2][13], 0x3A);
    // Esc2 takes its own cell at row 1, column 3, in addition to Esc's cell.
    EXPECT_EQ(d.keyGrid[1][3], 0x29);
    EXPECT_EQ(FilledCells(d.keyGrid), 3)
        << "no cell for row 9, code 0x1FF or the empty marker 0xFF";

    // Esc2's position 7 replaces Esc's position 0; the wide and marker codes keep positions
    // although they get no cell.
    const std::map<int, int> positions = {{0x29, 7}, {0x3A, 1}, {0x1FF, 5}, {0xFF, 6}};
    EXPECT_EQ(d.lightPositions, positions) << "key_index 110 lies past the colour data";
    EXPECT_EQ(d.LightPosition(0x3A), 1);
    EXPECT_EQ(d.LightPosition(0x04), std::nullopt);

    for (KeyboardView view :
         {KeyboardView::CustomKeys, KeyboardView::Lighting, KeyboardView::Settings}) {
        const ViewState& state = View(view);
        ASSERT_EQ(state.pictures.size(), 1u);
        // Rects are left, top, right, bottom: x 5 plus width 100 gives 105, and y 6 plus height 50
        // gives 56.
        EXPECT_EQ(state.pictures[0].rect, (KeyRect{5, 6, 105, 56}));
        EXPECT_EQ(state.pictures[0].image, L"keyboard\\kb.png");
        EXPECT_EQ(state.pictures[0].width, 100);
        EXPECT_EQ(state.pictures[0].height, 50);
        ASSERT_EQ(state.keys.size(), 6u) << "every key is shown, placed or not";
        EXPECT_EQ(state.keys[0].name, L"Esc");
        EXPECT_EQ(state.keys[0].text, L"Escape");
        EXPECT_EQ(state.keys[0].keyValue, 0x29);
        // 10#20#30#40 gives a right edge of 10 + 30 = 40 and a bottom of 20 + 40 = 60.
        EXPECT_EQ(state.keys[0].rect, (KeyRect{10, 20, 40, 60}));
        // 1#2#3 has no height, so the right edge is 1 + 3 = 4 and the bottom stays at the top, 2.
        EXPECT_EQ(state.keys[1].rect, (KeyRect{1, 2, 4, 2}));
    }
}

TEST_F(DeviceCatalogTest, EveryCodeSharesPositionZeroWhileNoKeyIsListed) {
    WriteConfig(kOneKeyboard);
    WriteLayout("board", Layout(R"(<Keyboard width="10" height="10"/>)"));
    DeviceCatalog& catalog = Catalog();
    catalog.LoadDeviceList();
    // With no keys listed, LightPosition gives 0 for any code, whereas a code missing from a
    // listed layout gives nullopt.
    EXPECT_EQ(catalog.Description().LightPosition(0x29), 0);
    EXPECT_EQ(catalog.Description().LightPosition(0x3A), 0);
}

TEST_F(DeviceCatalogTest, MenuDecidesWhichViewsAreFilled) {
    // Every case keeps bit 0x41; macro adds 0x02 and light_mode adds 0x04, so macro 0 with
    // light_mode 1 gives 0x45, and with light_mode off the lighting view gets no keys.
    const struct {
        const char* menu;
        uint32_t mask;
        size_t customKeys, lighting, settings;
    } cases[] = {
        {R"(<menu macro="1" light_mode="1"/>)", 0x47, 2, 2, 2},
        {R"(<menu macro="0" light_mode="1"/>)", 0x45, 2, 2, 2},
        {R"(<menu/>)", 0x41, 2, 0, 2},
        {R"(<menu macro="1" light_mode="0"/>)", 0x43, 2, 0, 2},
        {"", 0x43, 2, 0, 2}, // no menu: the previous mask stays
    };
    WriteConfig(kOneKeyboard);
    DeviceCatalog& catalog = Catalog();
    catalog.LoadDeviceList();
    EXPECT_EQ(catalog.Description().featureMask, kAllFeatures) << "every page before any layout";
    for (const auto& c : cases) {
        WriteLayout("board", Layout(c.menu + kTwoKeys));
        catalog.SelectKeyboard(201);
        EXPECT_EQ(catalog.Description().featureMask, c.mask) << c.menu;
        EXPECT_EQ(View(KeyboardView::CustomKeys).keys.size(), c.customKeys) << c.menu;
        EXPECT_EQ(View(KeyboardView::Lighting).keys.size(), c.lighting)
            << c.menu << ": a disabled view keeps no keys of an earlier layout";
        EXPECT_EQ(View(KeyboardView::Settings).keys.size(), c.settings) << c.menu;
    }
}

TEST_F(DeviceCatalogTest, GridSizeStaysInsideTheGrid) {
    const struct {
        const char* rows;
        const char* columns;
        int gridRows, gridColumns;
    } cases[] = {
        {"6", "22", 6, 22}, {"8", "32", 8, 32}, {"9", "40", 8, 32},
        {"-1", "-5", 0, 0}, {"", "x", 0, 0},
    };
    WriteConfig(kOneKeyboard);
    DeviceCatalog& catalog = Catalog();
    for (const auto& c : cases) {
        WriteLayout("board", Layout(std::string("<Keyboard row_count=\"") + c.rows +
                                    "\" col_count=\"" + c.columns + "\"/>"));
        // LoadDeviceList reloads the layout each round, so each case reads its own file.
        catalog.LoadDeviceList();
        EXPECT_EQ(catalog.Description().gridRows, c.gridRows) << c.rows;
        EXPECT_EQ(catalog.Description().gridColumns, c.gridColumns) << c.columns;
    }
}

TEST_F(DeviceCatalogTest, SelectingAKeyboardReopensTheDatabase) {
    WriteConfig(kOneKeyboard);
    WriteLayout("board", Layout(kFirmware + kTwoKeys));
    DeviceCatalog& catalog = Catalog();
    catalog.LoadDeviceList();
    m_log.clear();

    // Type 5 has no keyboard in the config: the database closes and reopens with no name, and the
    // earlier layout's firmware file stays.
    catalog.SelectKeyboard(5);
    const CallLog expected = {"Close", "Open data-folder []"};
    EXPECT_EQ(m_log, expected);
    EXPECT_EQ(catalog.Description().currentDeviceType, 5);
    EXPECT_TRUE(catalog.Description().currentKeyboardName.empty());
    EXPECT_EQ(catalog.Description().firmwareFile, L"fw.bin") << "no layout to load: it stays";
}

} // namespace

namespace {

// Two device types, each with its own layout: 201 gets the two-key layout and 202 the three-key
// one.
const std::string kTwoBoards = R"(<config><device.info>
    <keyboard name="Board" device_type="201" device_info="board"/>
    <keyboard name="Other" device_type="202" device_info="other"/>
    </device.info></config>)";
const std::string kThreeKeys =
    R"(<Keyboard xpos="0" ypos="0" width="10" height="10" image="o.png" row_count="2" col_count="3">
    <KeyItems>
      <key code="0x04" name="A" desc="A" key_index="4" row_col="1#0" rect="0#0#5#5"/>
      <key code="0x05" name="B" desc="B" key_index="5" row_col="1#1" rect="5#0#5#5"/>
      <key code="0x06" name="C" desc="C" key_index="6" row_col="1#2" rect="9#0#5#5"/>
    </KeyItems>
  </Keyboard>)";

// Whether the description is all of one of the two boards' layouts.
bool IsWholeBoard(const DeviceDescription& d) {
    // Type 201 must hold exactly the two-key layout and 202 exactly the three-key one, so any mix
    // of the two fails.
    if (d.currentDeviceType == 201) {
        return d.lightPositions == std::map<int, int>{{0x29, 0}, {0x3A, 1}} && d.gridRows == 1 &&
               d.gridColumns == 2 && FilledCells(d.keyGrid) == 2;
    }
    return d.currentDeviceType == 202 &&
           d.lightPositions == std::map<int, int>{{0x04, 4}, {0x05, 5}, {0x06, 6}} &&
           d.gridRows == 2 && d.gridColumns == 3 && FilledCells(d.keyGrid) == 3 &&
           d.keyGrid[1][2] == 0x06;
}

} // namespace

// A task holds on to the description it began with while the user selects the keyboard again.
TEST_F(DeviceCatalogTest, ASnapshotKeepsTheKeyboardItWasTakenFrom) {
    WriteConfig(kTwoBoards);
    WriteLayout("board", Layout(kTwoKeys));
    WriteLayout("other", Layout(kThreeKeys));
    DeviceCatalog& catalog = Catalog();
    catalog.LoadDeviceList();
    // The snapshot is a shared pointer to a description that selecting 202 afterward must not
    // change.
    const std::shared_ptr<const DeviceDescription> board = catalog.Snapshot();

    catalog.SelectKeyboard(202);
    EXPECT_EQ(board->currentDeviceType, 201);
    EXPECT_TRUE(IsWholeBoard(*board));
    const std::shared_ptr<const DeviceDescription> other = catalog.Snapshot();
    EXPECT_EQ(other->currentDeviceType, 202);
    EXPECT_TRUE(IsWholeBoard(*other));

    // No layout: the type is taken, the keys stay, as in the description itself.
    catalog.SelectKeyboard(203);
    // Type 203 has no keyboard, so the snapshot takes the new type but keeps 202's keys.
    const std::shared_ptr<const DeviceDescription> none = catalog.Snapshot();
    EXPECT_EQ(none->currentDeviceType, 203);
    EXPECT_EQ(none->lightPositions, catalog.Description().lightPositions);
    EXPECT_EQ(none->keyGrid, catalog.Description().keyGrid);
    EXPECT_EQ(none->lightPositions, other->lightPositions);
}

// The worker reads the light positions and the key grid while Restore defaults selects the
// keyboard on the user-interface thread: every read is one whole layout.
TEST_F(DeviceCatalogTest, SnapshotsReadDuringSelectionsAreWhole) {
    WriteConfig(kTwoBoards);
    WriteLayout("board", Layout(kTwoKeys));
    WriteLayout("other", Layout(kThreeKeys));
    DeviceCatalog& catalog = Catalog();
    catalog.LoadDeviceList();

    std::atomic<bool> selecting{true};
    std::atomic<int> reads{0};
    int torn = 0;
    // The reader takes snapshots until the selections end; only the reader writes torn, and join
    // makes the count visible to the main thread.
    std::thread reader([&] {
        while (selecting.load()) {
            torn += IsWholeBoard(*catalog.Snapshot()) ? 0 : 1;
            ++reads;
        }
    });
    // Waits for a first read so the selections overlap the reader.
    while (reads.load() == 0) {
        std::this_thread::yield();
    }
    // Alternates 100 selections between 202 and 201, ending on 201.
    for (int i = 0; i < 100; ++i) {
        catalog.SelectKeyboard(i % 2 == 0 ? 202 : 201);
    }
    selecting = false;
    reader.join();
    EXPECT_EQ(torn, 0) << "of " << reads.load() << " reads";
}
