/*
 * Tests UpdateService with a FakeTransfer that serves version texts and package files from maps
 * keyed by the full address, and a FakeHost that records what the service asks of the program.
 * OfferProgram sets both the version text and the package address the service is expected to
 * request. Each test has its own temporary root, with a server folder for packages and data/temp
 * as the work folder. The program check compares the offer with the running 1.0.1, then downloads,
 * unpacks, starts the installer and ends the program; the firmware check compares the offer with
 * the keyboard's version and queues an install that a later call downloads and starts.
 */
#include "ZipBuilder.h"

#include "app/update/UpdateService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;

// Used only as map keys; FakeTransfer never opens a connection.
const std::wstring kProgramService = L"http://127.0.0.1:8614/clavira/";
const std::wstring kFirmwareService = L"http://127.0.0.1:8614/firmware/";

// Serves texts and files by address, as the update service would.
class FakeTransfer : public UpdateTransfer {
public:
    // An address with no text fails with -1 and leaves text as it was.
    int FetchText(const std::wstring& url, std::wstring& text) override {
        const auto found = texts.find(url);
        if (found == texts.end()) {
            return -1;
        }
        text = found->second;
        return 1;
    }
    // Every request is recorded, served or not, and the file is copied before downloadResult is
    // returned, so a -1 or -2 case still leaves a complete package on disk.
    int DownloadFile(const std::wstring& url, const fs::path& path) override {
        downloads.push_back(url);
        const auto found = files.find(url);
        if (found == files.end()) {
            return -1;
        }
        fs::copy_file(found->second, path, fs::copy_options::overwrite_existing);
        return downloadResult;
    }

    std::map<std::wstring, std::wstring> texts;
    std::map<std::wstring, fs::path> files;
    std::vector<std::wstring> downloads;
    int downloadResult = 1;
};

class FakeHost : public UpdateHost {
public:
    int ReadFirmwareVersion() override { return -1; }
    void MarkProgramUpdate() override { programMarked = true; }
    void MarkFirmwareUpdate() override { firmwareMarked = true; }
    void QueueFirmwareInstall() override { firmwareQueued = true; }
    bool StartProgram(const fs::path& program) override {
        started = program;
        return startWorks;
    }
    void EndProgram() override { ended = true; }

    bool programMarked = false;
    bool firmwareMarked = false;
    bool firmwareQueued = false;
    bool startWorks = true;
    fs::path started;
    bool ended = false;
};

class UpdateServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() /
                 ("update-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "server");
        // The running program's version is 1.0.1.
        m_sources = {L"1.0.1", kProgramService, kFirmwareService, m_root / "data" / "temp"};
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Offers `version` with a package holding the given entries.
    void OfferProgram(const std::wstring& version, const std::vector<ZipEntry>& entries) {
        m_transfer.texts[kProgramService + L"version"] = version;
        const fs::path package = m_root / "server" / "package.zip";
        WriteZip(package, entries);
        // The key must match byte for byte; with the service's trailing slash the address holds
        // three slashes before the file name.
        m_transfer.files[kProgramService + L"//Keyboard-Software-" + version + L".zip"] = package;
    }

    FakeTransfer m_transfer;
    FakeHost m_host;
    UpdateService m_service{m_transfer, m_host};
    UpdateSources m_sources;
    fs::path m_root;
};

TEST_F(UpdateServiceTest, NewerProgramIsDownloadedUnpackedAndStarted) {
    OfferProgram(L"1.0.2", {{"Keyboard-Software-1.0.2.exe", "MZ"}, {"lib/data.bin", "d"}});
    m_service.CheckProgramUpdate(m_sources);
    EXPECT_EQ(m_host.started, m_sources.workFolder / "Keyboard-Software-1.0.2.exe");
    EXPECT_TRUE(m_host.ended);
    EXPECT_FALSE(m_host.programMarked);
    EXPECT_TRUE(fs::exists(m_sources.workFolder / "lib" / "data.bin"));
    EXPECT_FALSE(fs::exists(m_sources.workFolder / "Keyboard-Software-1.0.2.zip"))
        << "the unpacked package is removed";
}

TEST_F(UpdateServiceTest, NothingHappensWithoutATrustworthyNewerVersion) {
    // Equal, older and empty offers must not update, and neither must the last three, which are
    // not well formed although they start with a newer number.
    const std::wstring offers[] = {L"1.0.1",       L"1.0",          L"0.9.9",   L"",
                                   L"1.0.2.33333", L"1.0.2\\..\\x", L"1.0. 2\n"};
    for (const std::wstring& offered : offers) {
        OfferProgram(offered, {{"Keyboard-Software-1.0.2.exe", "MZ"}});
        m_service.CheckProgramUpdate(m_sources);
        // downloads builds up across the whole loop, so staying empty proves no offer led to a
        // request.
        EXPECT_TRUE(m_transfer.downloads.empty()) << testing::PrintToString(offered);
        EXPECT_FALSE(m_host.ended);
        EXPECT_FALSE(m_host.programMarked);
    }
}

TEST_F(UpdateServiceTest, VersionFileEndingInALineBreakOffersItsUpdate) {
    OfferProgram(L"1.0.2", {{"Keyboard-Software-1.0.2.exe", "MZ"}});
    // The trailing CRLF is trimmed, so the offer reads as 1.0.2 and the package address carries no
    // line break.
    m_transfer.texts[kProgramService + L"version"] = L"1.0.2\r\n";
    m_service.CheckProgramUpdate(m_sources);
    EXPECT_EQ(m_service.NewestProgramVersion(), L"1.0.2");
    EXPECT_EQ(m_transfer.downloads,
              std::vector<std::wstring>{kProgramService + L"//Keyboard-Software-1.0.2.zip"});
    EXPECT_EQ(m_host.started, m_sources.workFolder / "Keyboard-Software-1.0.2.exe");
    EXPECT_TRUE(m_host.ended);
}

TEST_F(UpdateServiceTest, AnUpdateThatCannotStartLeavesTheProgramRunning) {
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        int downloadResult;
        bool startWorks;
    };
    // Every case fails somewhere between download and start, so the program must keep running and
    // the update must stay marked; "../evil.exe" resolved from data/temp would land in data, which
    // the last check looks at.
    const Case cases[] = {
        {"download failed", {{"Keyboard-Software-1.0.2.exe", "MZ"}}, -1, true},
        {"download cancelled", {{"Keyboard-Software-1.0.2.exe", "MZ"}}, -2, true},
        {"hostile package", {{"Keyboard-Software-1.0.2.exe", "MZ"}, {"../evil.exe", "x"}}, 1, true},
        {"installer missing", {{"readme.txt", "no installer"}}, 1, true},
        {"start refused", {{"Keyboard-Software-1.0.2.exe", "MZ"}}, 1, false},
    };
    for (const auto& c : cases) {
        // Clears files of the previous case, or the installer it left would let "installer
        // missing" start.
        fs::remove_all(m_sources.workFolder);
        OfferProgram(L"1.0.2", c.entries);
        m_transfer.downloadResult = c.downloadResult;
        m_host.startWorks = c.startWorks;
        // The fixture lives for the whole loop, so the mark is reset before each case.
        m_host.programMarked = false;
        m_service.CheckProgramUpdate(m_sources);
        EXPECT_FALSE(m_host.ended) << c.what;
        EXPECT_TRUE(m_host.programMarked) << c.what << ": the button still offers the update";
        EXPECT_FALSE(fs::exists(m_root / "data" / "evil.exe")) << c.what;
    }
}

TEST_F(UpdateServiceTest, PackageThatIsNotAnArchiveStartsNothing) {
    m_transfer.texts[kProgramService + L"version"] = L"1.0.2";
    const fs::path page = m_root / "server" / "page.html";
    std::ofstream(page) << "<html>Not found</html>";
    m_transfer.files[kProgramService + L"//Keyboard-Software-1.0.2.zip"] = page;
    m_service.CheckProgramUpdate(m_sources);
    EXPECT_TRUE(m_host.started.empty());
    EXPECT_FALSE(m_host.ended);
}

TEST_F(UpdateServiceTest, FirmwareCheckComparesTheKeyboardsVersion) {
    struct Case {
        int keyboard;
        const wchar_t* offered;
        bool update;
        const wchar_t* newest;
    };
    // The offer is read as hexadecimal digits: "106" is 0x106, newer than 0x105 and equal to
    // 0x106. A keyboard version of -1 never updates; blanks and line breaks around the offer are
    // trimmed, but a blank inside it, as in "1 06", rejects it and leaves the newest version
    // empty.
    const Case cases[] = {{0x105, L"106", true, L"106"},     {0x106, L"106", false, L"106"},
                          {-1, L"106", false, L"106"},       {0x105, L"", false, L""},
                          {0x105, L"106\r\n", true, L"106"}, {0x105, L" 106\t", true, L"106"},
                          {0x105, L"1 06", false, L""}};
    for (const auto& c : cases) {
        m_transfer.texts[kFirmwareService + L"version"] = c.offered;
        m_host = FakeHost();
        m_service.CheckFirmwareUpdate(m_sources, c.keyboard);
        const std::string what = std::to_string(c.keyboard) + " offered " +
                                 testing::PrintToString(std::wstring(c.offered));
        EXPECT_EQ(m_host.firmwareMarked, c.update) << what;
        EXPECT_EQ(m_host.firmwareQueued, c.update) << what;
        EXPECT_EQ(m_service.NewestFirmwareVersion(), c.newest) << what;
    }
    // With no text the version fetch fails, so the newest version must come back empty rather than
    // stay at the 106 from the loop.
    m_transfer.texts.clear();
    m_service.CheckFirmwareUpdate(m_sources, 0x105);
    EXPECT_EQ(m_service.NewestFirmwareVersion(), L"") << "emptied before each check";
    EXPECT_FALSE(m_host.firmwareQueued);
    // The firmware check alone never downloads; only the install step does.
    EXPECT_TRUE(m_transfer.downloads.empty());
}

TEST_F(UpdateServiceTest, FirmwareToolIsStartedFromItsPackage) {
    m_transfer.texts[kFirmwareService + L"version"] = L"106";
    const fs::path package = m_root / "server" / "fw.zip";
    WriteZip(package, {{"FirmwareUpdateTool-106.exe", "MZ"}});
    m_transfer.files[kFirmwareService + L"//FirmwareUpdateTool-106.zip"] = package;
    // The check must run first: it finds version 106, which InstallFirmwareUpdate then uses to
    // build the FirmwareUpdateTool-106 package address.
    m_service.CheckFirmwareUpdate(m_sources, 0x105);
    ASSERT_TRUE(m_host.firmwareQueued);
    EXPECT_TRUE(m_service.InstallFirmwareUpdate(m_sources));
    EXPECT_EQ(m_host.started, m_sources.workFolder / "FirmwareUpdateTool-106.exe");
    EXPECT_TRUE(m_host.ended);
}

} // namespace
