#include "app/ui/ServiceUpdateWork.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Offers version 3 everywhere and delivers no package; writes down every address asked for.
class RecordingTransfer : public UpdateTransfer {
public:
    int FetchText(const std::wstring& url, std::wstring& text) override {
        urls.push_back(url);
        text = L"3";
        return 1;
    }
    int DownloadFile(const std::wstring& url, const std::filesystem::path&) override {
        urls.push_back(url);
        return -1;
    }
    std::vector<std::wstring> urls;
};

class Keyboard : public UpdateHost {
public:
    int ReadFirmwareVersion() override {
        ++reads;
        return version;
    }
    void MarkProgramUpdate() override {}
    void MarkFirmwareUpdate() override {}
    void QueueFirmwareInstall() override { ++installsQueued; }
    bool StartProgram(const std::filesystem::path&) override { return false; }
    void EndProgram() override {}

    int version = 0x105; // newer than what is offered
    int reads = 0;
    int installsQueued = 0;
};

// Keeps the posted jobs until the test runs them, as the update thread runs them later.
class HeldJobs : public NetworkJobs {
public:
    void Post(std::function<void()> job) override { m_jobs.push_back(std::move(job)); }
    void RunAll() {
        std::vector<std::function<void()>> jobs;
        jobs.swap(m_jobs);
        for (const auto& job : jobs) {
            job();
        }
    }

private:
    std::vector<std::function<void()>> m_jobs;
};

class ServiceUpdateWorkTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(m_sources.workFolder); }

    RecordingTransfer m_transfer;
    Keyboard m_keyboard;
    UpdateService m_service{m_transfer, m_keyboard};
    const UpdateSources m_sources{L"9.0", L"http://p/", L"http://f/",
                                  std::filesystem::temp_directory_path() / "clavira-update-work"};
    HeldJobs m_jobs;
    ServiceUpdateWork m_work{m_service, m_sources, m_keyboard, m_jobs};
};

// Each step returns to the worker before anything is asked of the network; its own job then
// asks its own service.
TEST_F(ServiceUpdateWorkTest, EachStepLeavesItsServiceToTheJobs) {
    struct Case {
        void (UpdateWork::*step)();
        const wchar_t* url;
    };
    // The installs fetch the version the check before them found.
    const Case cases[] = {
        {&UpdateWork::CheckProgram, L"http://p/version"},
        {&UpdateWork::InstallProgram, L"http://p///Keyboard-Software-3.zip"},
        {&UpdateWork::CheckFirmware, L"http://f/version"},
        {&UpdateWork::InstallFirmware, L"http://f///FirmwareUpdateTool-3.zip"},
    };
    for (const Case& c : cases) {
        const std::string what = testing::PrintToString(std::wstring(c.url));
        m_transfer.urls.clear();
        (m_work.*c.step)();
        EXPECT_TRUE(m_transfer.urls.empty()) << what;
        m_jobs.RunAll();
        EXPECT_EQ(m_transfer.urls, std::vector<std::wstring>{c.url}) << what;
    }
}

// The keyboard answers on the worker, before the step returns, whether or not the service
// ever answers; the check then compares what it read.
TEST_F(ServiceUpdateWorkTest, FirmwareCheckReadsTheKeyboardBeforeItReturns) {
    m_keyboard.version = 0x2;
    m_work.CheckFirmware();
    EXPECT_EQ(m_keyboard.reads, 1);
    EXPECT_EQ(m_keyboard.installsQueued, 0);
    m_keyboard.version = 0x105;
    m_jobs.RunAll();
    EXPECT_EQ(m_keyboard.reads, 1);
    EXPECT_EQ(m_keyboard.installsQueued, 1) << "version 2 was read, 3 is offered";
}

} // namespace
