/*
 * Tests the emulated keyboard that answers hidapi calls. Each test plugs connection modes and
 * opens interfaces through hid_enumerate and hid_open_path, then exchanges reports. It checks what
 * the emulator logs, records in Received(), keeps in its state file, or does in response to
 * commands in its control file. SetUp clears the emulator and makes a folder named after the test,
 * and TearDown removes the environment variables and that folder.
 */
#include "emulator/Emulator.h"

#include <hidapi/hidapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class EmulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the emulator before each test so plugged modes, injected failures and received
        // reports from a previous test do not carry over.
        emulator::Reset();
        m_folder = std::filesystem::temp_directory_path() /
                   ("emulator-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        // The file paths are read from these variables, so leaving them set would point the next
        // test at a deleted folder.
        unsetenv("CLAVIRA_EMULATOR_LOG");
        unsetenv("CLAVIRA_EMULATOR_CONTROL");
        unsetenv("CLAVIRA_EMULATOR_STATE");
        std::filesystem::remove_all(m_folder);
    }

    static int CountKeyboardInterfaces() {
        int count = 0;
        // A product id of 0 matches every product of the vendor, so this counts all plugged
        // interfaces.
        hid_device_info* all = hid_enumerate(0x35F1, 0);
        for (hid_device_info* info = all; info; info = info->next) {
            ++count;
        }
        hid_free_enumeration(all);
        return count;
    }

    std::filesystem::path m_folder;
};

TEST_F(EmulatorTest, LogsEveryReportAsOneJsonLine) {
    const auto log = m_folder / "reports.jsonl";
    setenv("CLAVIRA_EMULATOR_LOG", log.c_str(), 1);
    // A fixed clock makes the logged time exactly 12.5.
    emulator::SetClock([] { return 12.5; });
    emulator::Plug(emulator::Mode::Cable);
    hid_device_info* all = hid_enumerate(0x35F1, 0x4614);
    ASSERT_NE(all, nullptr);
    hid_device* device = hid_open_path(all->path);
    hid_free_enumeration(all);
    // The unset bytes of the 8-byte buffer are zero, which the log shows as the trailing zeros.
    const unsigned char report[8] = {0x07, 0xF0, 0xAA};
    ASSERT_EQ(hid_send_feature_report(device, report, sizeof report), 8);
    hid_close(device);
    // Restores the emulator's own clock before the next test.
    emulator::SetClock(nullptr);

    std::ifstream file(log);
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    // The keyboard interface takes no reports: the line says so.
    EXPECT_EQ(line, R"({"time":12.5,"interface":"cable/keyboard","kind":"feature-send",)"
                    R"("bytes":"07f0aa0000000000","result":"ok",)"
                    R"("flag":"report on cable/keyboard, which takes none"})");
    EXPECT_FALSE(std::getline(file, line));
}

TEST_F(EmulatorTest, FlagsAFeatureGetThatAnswersNoFirmwareRequest) {
    emulator::Plug(emulator::Mode::Cable);
    hid_device* device = nullptr;
    hid_device_info* all = hid_enumerate(0x35F1, 0x4614);
    for (hid_device_info* info = all; info; info = info->next) {
        // Keeps the interface numbered 2 of the cable's interfaces.
        if (info->interface_number == 2) {
            device = hid_open_path(info->path);
        }
    }
    hid_free_enumeration(all);
    ASSERT_NE(device, nullptr);
    const unsigned char request[8] = {0x07, 0xFD};
    unsigned char reply[8] = {0x07, 0xFD};
    // A read as the program makes it, the second get after a reply with the wrong report id;
    // then a get that nothing asked for.
    emulator::InjectFailure(emulator::Failure::FeatureGetWrongId);
    // With FeatureGetWrongId injected, the first get returns the wrong id and a second get
    // follows, as the program does. The reply is refilled before each get because hidapi reads the
    // report id from byte 0. Only the third get, with no send before it, gets a flag.
    ASSERT_EQ(hid_send_feature_report(device, request, sizeof request), 8);
    ASSERT_EQ(hid_get_feature_report(device, reply, sizeof reply), 8);
    std::copy(std::begin(request), std::end(request), reply);
    ASSERT_EQ(hid_get_feature_report(device, reply, sizeof reply), 8);
    std::copy(std::begin(request), std::end(request), reply);
    ASSERT_EQ(hid_get_feature_report(device, reply, sizeof reply), 8);
    hid_close(device);

    std::vector<std::string> flags;
    for (const emulator::Report& report : emulator::Received()) {
        flags.push_back(report.flag);
    }
    EXPECT_EQ(flags, (std::vector<std::string>{
                         "", "", "", "feature get without the firmware request before it"}));
}

TEST_F(EmulatorTest, KeepsTheLightStateInTheStateFile) {
    const auto state = m_folder / "state.json";
    setenv("CLAVIRA_EMULATOR_STATE", state.c_str(), 1);
    emulator::Plug(emulator::Mode::Cable);
    hid_device_info* all = hid_enumerate(0x35F1, 0x4614);
    hid_device* device = hid_open_path(all->path);
    hid_free_enumeration(all);
    const unsigned char light[8] = {0x07, 0xF7, 0x03, 0x05, 0x11, 0x22, 0x03, 0x33};
    ASSERT_EQ(hid_send_feature_report(device, light, sizeof light), 8);
    hid_close(device);

    std::string json;
    std::getline(std::ifstream(state), json);
    EXPECT_EQ(json.rfind("{\"mode\":4,\"brightness\":3,", 0), 0u) << json;
    EXPECT_NE(json.find("\"color_index\":5,\"color\":\"112233\""), std::string::npos) << json;
    // The state file is rewritten when the handle closes, so the count of open handles reads 0.
    EXPECT_NE(json.find("\"open_handles\":0}"), std::string::npos)
        << "rewritten on close: " << json;
}

TEST_F(EmulatorTest, FollowsCommandsAppendedToTheControlFile) {
    const auto control = m_folder / "control";
    setenv("CLAVIRA_EMULATOR_CONTROL", control.c_str(), 1);
    // Plugging modes 0 and 2 exposes six interfaces of the vendor in total.
    std::ofstream(control) << "plug 0\nplug 2\n";
    EXPECT_EQ(CountKeyboardInterfaces(), 6);
    // Unplugging mode 0 leaves two. The last command has no newline yet, so mode 1 stays unplugged
    // until " 1\n" completes it.
    std::ofstream(control, std::ios::app) << "unplug 0\nfirmware 010a\nfail open 1\nplug";
    EXPECT_EQ(CountKeyboardInterfaces(), 2);
    // The unfinished last line waits for its end.
    EXPECT_FALSE(emulator::IsPlugged(emulator::Mode::Wireless1));
    std::ofstream(control, std::ios::app) << " 1\n";
    EXPECT_EQ(CountKeyboardInterfaces(), 6);

    hid_device_info* all = hid_enumerate(0x35F1, 0x4616);
    // "fail open 1" makes the next open fail once; the following open of the same path succeeds.
    EXPECT_EQ(hid_open_path(all->path), nullptr);
    hid_device* device = hid_open_path(all->path);
    hid_free_enumeration(all);
    ASSERT_NE(device, nullptr);
    unsigned char reply[8] = {0x07, 0xFD};
    // The firmware command set the version bytes that the firmware get returns: 0x01 and 0x0A.
    ASSERT_EQ(hid_get_feature_report(device, reply, sizeof reply), 8);
    EXPECT_EQ(reply[1], 0x01);
    EXPECT_EQ(reply[2], 0x0A);
    hid_close(device);
}

TEST_F(EmulatorTest, UnplugsAfterTheNamedNumberOfOutputReports) {
    const auto control = m_folder / "control";
    setenv("CLAVIRA_EMULATOR_CONTROL", control.c_str(), 1);
    std::ofstream(control) << "plug 1\nunplug 1 after 2\n";
    hid_device_info* all = hid_enumerate(0x35F1, 0x4615);
    hid_device* device = hid_open_path(all->path);
    hid_free_enumeration(all);
    ASSERT_NE(device, nullptr);
    const unsigned char feature[8] = {0x07, 0xFD};
    const unsigned char report[65] = {};
    // Feature reports do not count toward "after 2"; only the two 65-byte output writes do, and
    // the second one unplugs mode 1.
    ASSERT_EQ(hid_send_feature_report(device, feature, sizeof feature), 8)
        << "feature reports are not counted";
    EXPECT_EQ(hid_write(device, report, sizeof report), 65);
    EXPECT_TRUE(emulator::IsPlugged(emulator::Mode::Wireless1));
    EXPECT_EQ(hid_write(device, report, sizeof report), 65);
    EXPECT_FALSE(emulator::IsPlugged(emulator::Mode::Wireless1));
    EXPECT_EQ(hid_write(device, report, sizeof report), -1);
    hid_close(device);
}

TEST_F(EmulatorTest, HandlesDieWithTheirConnection) {
    emulator::Plug(emulator::Mode::Wireless1);
    hid_device_info* all = hid_enumerate(0x35F1, 0x4615);
    hid_device* device = hid_open_path(all->path);
    hid_free_enumeration(all);
    ASSERT_NE(device, nullptr);
    emulator::Unplug(emulator::Mode::Wireless1);
    emulator::Plug(emulator::Mode::Wireless1);
    const unsigned char report[65] = {};
    // A handle opened before an unplug stays dead after a replug: writes fail and hid_error gives
    // text, and closing it still brings the open count to 0.
    EXPECT_EQ(hid_write(device, report, sizeof report), -1);
    EXPECT_STRNE(reinterpret_cast<const char*>(hid_error(device)), "");
    hid_close(device);
    EXPECT_EQ(emulator::OpenHandles(), 0);
}

} // namespace
