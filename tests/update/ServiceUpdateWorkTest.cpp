#include "app/ui/ServiceUpdateWork.h"

#include <gtest/gtest.h>

#include <filesystem>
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

// A keyboard whose firmware (105) is newer than what is offered.
class CurrentKeyboard : public UpdateHost {
public:
    int ReadFirmwareVersion() override { return 0x105; }
    void MarkProgramUpdate() override {}
    void MarkFirmwareUpdate() override {}
    void QueueFirmwareInstall() override {}
    bool StartProgram(const std::filesystem::path&) override { return false; }
    void EndProgram() override {}
};

TEST(ServiceUpdateWork, EachStepGoesToItsOwnService) {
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
    RecordingTransfer transfer;
    CurrentKeyboard keyboard;
    UpdateService service(transfer, keyboard);
    const UpdateSources sources{L"9.0", L"http://p/", L"http://f/",
                                std::filesystem::temp_directory_path() / "clavira-update-work"};
    ServiceUpdateWork work(service, sources);
    for (const Case& c : cases) {
        transfer.urls.clear();
        (work.*c.step)();
        EXPECT_EQ(transfer.urls, std::vector<std::wstring>{c.url})
            << testing::PrintToString(std::wstring(c.url));
    }
    std::filesystem::remove_all(sources.workFolder);
}

} // namespace
