/*
 * Parameterised tests drive the close-window tip dialog through WhenShown steps. Each test stores
 * an exit_mode value and starts the watchdog. It then queues a step that reads the radio buttons
 * 31 and 32 or clicks controls once the dialog is visible. Finally it runs the dialog modally and
 * checks the result and the value read straight from the registry. The settings helpers and Stored
 * both work on the SOFTWARE key named by m_name, which DialogTest sets up per process.
 */
#include "DialogDriver.h"

#include "app/core/Settings.h"
#include "app/ui/dialogs/CloseWindowTipDlg.h"
#include "toolkit/controls/CRadioButton.h"

#include <functional>
#include <optional>
#include <string>

namespace dialog_test {
namespace {

constexpr wchar_t kTitle[] = L"CloseWindowTipDlg";

class CloseWindowTipTest : public DialogTest {
protected:
    // Stores exit_mode as the program does (absent for nullopt).
    void Store(const std::optional<std::wstring>& value) {
        // The read runs whether or not a value is given; only a present value is then written.
        ReadSettingInt(L"exit_mode");
        if (value) {
            WriteSettingString(L"exit_mode", *value);
        }
    }
    // exit_mode exactly as stored; nullopt when absent.
    std::optional<std::wstring> Stored() const {
        // size is in bytes (128). A longer value or a value that is not REG_SZ makes the call
        // fail, which reads as nullopt just as an absent value does.
        wchar_t buffer[64] = {};
        DWORD size = sizeof buffer;
        if (RegGetValueW(HKEY_CURRENT_USER, (L"SOFTWARE\\" + m_name).c_str(), L"exit_mode",
                         RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        return std::wstring(buffer);
    }
};

bool Checked(HWND hwnd, UINT id) {
    // Gives false when the id names no control or a control that is not a radio button.
    auto* radio = dynamic_cast<OrvixUI::CRadioButton*>(DialogOf(hwnd)->GetControl(id));
    return radio && radio->GetCheck();
}

// One start case: the test name suffix, the initial stored value, the radio id expected checked,
// and the value expected after clicking 33.
struct Start {
    const char* name;
    std::optional<std::wstring> stored;
    UINT checked;
    const wchar_t* saved;
};

// Makes gtest print the case by its name.
void PrintTo(const Start& start, std::ostream* out) { *out << start.name; }

class CloseWindowTipStart : public CloseWindowTipTest,
                            public ::testing::WithParamInterface<Start> {};

// The button saves the option shown, which is the stored one when the user changed nothing.
TEST_P(CloseWindowTipStart, ShowsTheStoredChoiceAndItsButtonSavesIt) {
    Store(GetParam().stored);
    StartWatchdog(kTitle);
    bool tray = false, exit = false;
    WhenShown(kTitle, [&](HWND hwnd) {
        tray = Checked(hwnd, 31);
        exit = Checked(hwnd, 32);
        Click(hwnd, 33);
    });
    // Ending through control 33 makes the dialog return 1.
    EXPECT_EQ(RunCloseWindowTip(m_owner), 1);
    EXPECT_EQ(tray, GetParam().checked == 31);
    EXPECT_EQ(exit, GetParam().checked == 32);
    EXPECT_EQ(Stored(), std::optional<std::wstring>(GetParam().saved));
}

// A stored "0" and a missing value both show the tray option (31), and clicking 33 then saves "1".
INSTANTIATE_TEST_SUITE_P(Settings, CloseWindowTipStart,
                         ::testing::Values(Start{"Exit", L"2", 32, L"2"},
                                           Start{"Tray", L"1", 31, L"1"},
                                           Start{"Zero", L"0", 31, L"1"},
                                           Start{"Absent", std::nullopt, 31, L"1"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Choice {
    const char* name;
    const wchar_t* stored;
    UINT click;
    const wchar_t* saved;
};

void PrintTo(const Choice& choice, std::ostream* out) { *out << choice.name; }

class CloseWindowTipChoice : public CloseWindowTipTest,
                             public ::testing::WithParamInterface<Choice> {};

TEST_P(CloseWindowTipChoice, TheOtherOptionIsSavedOnlyByTheButton) {
    Store(std::wstring(GetParam().stored));
    StartWatchdog(kTitle);
    bool openAfterRadio = false;
    std::optional<std::wstring> storedAfterRadio;
    WhenShown(kTitle, [&](HWND hwnd) {
        Click(hwnd, GetParam().click);
        // Runs anything the radio click posted before the test checks that the dialog is still
        // open and that the stored value has not changed.
        Pump();
        openAfterRadio = IsWindow(hwnd);
        storedAfterRadio = Stored();
        // Control 33 is clicked only on a live window; if the radio click closed the dialog, the
        // failure is reported by the checks below.
        if (openAfterRadio) {
            Click(hwnd, 33);
        }
    });
    EXPECT_EQ(RunCloseWindowTip(m_owner), 1);
    EXPECT_TRUE(openAfterRadio) << "a radio button ended the dialog";
    EXPECT_EQ(storedAfterRadio, std::optional<std::wstring>(GetParam().stored));
    EXPECT_EQ(Stored(), std::optional<std::wstring>(GetParam().saved));
}

// ExitKept clicks the option that is already checked, and the stored value stays "2".
INSTANTIATE_TEST_SUITE_P(Clicks, CloseWindowTipChoice,
                         ::testing::Values(Choice{"TrayToExit", L"1", 32, L"2"},
                                           Choice{"ExitToTray", L"2", 31, L"1"},
                                           Choice{"ExitKept", L"2", 32, L"2"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Ending {
    const char* name;
    std::function<void(HWND)> end;
    int result;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class CloseWindowTipEnding : public CloseWindowTipTest,
                             public ::testing::WithParamInterface<Ending> {};

// The user picked the other option but did not save it: the stored choice stays, and the
// result tells the caller whether the user or the program closed the dialog.
TEST_P(CloseWindowTipEnding, ClosingWithoutTheButtonKeepsTheSetting) {
    // Tray is stored, exit is picked but not saved, then the case ends the dialog its own way.
    Store(std::wstring(L"1"));
    StartWatchdog(kTitle);
    WhenShown(kTitle, [&](HWND hwnd) {
        Click(hwnd, 32);
        GetParam().end(hwnd);
    });
    EXPECT_EQ(RunCloseWindowTip(m_owner), GetParam().result);
    EXPECT_EQ(Stored(), std::optional<std::wstring>(L"1"));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, CloseWindowTipEnding,
    ::testing::Values(
        Ending{"ClosedByProgram",
               [](HWND h) { PostMessageW(h, WM_CLOSE, CloseWindowTipDlg::kClosedByProgram, 0); },
               static_cast<int>(CloseWindowTipDlg::kClosedByProgram)},
        Ending{"ClosedByUser", [](HWND h) { PostMessageW(h, WM_CLOSE, 0, 0); }, 2},
        Ending{"SystemMenuClose", [](HWND h) { SendMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0); }, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CloseWindowTipDlg, ClosedByProgramIsNoResultTheToolkitGives) {
    // kClosedByProgram must differ from each result listed here, so the caller can tell it apart.
    for (INT_PTR toolkitResult : {-1, 0, 1, 2, 6, 7}) {
        EXPECT_NE(static_cast<INT_PTR>(CloseWindowTipDlg::kClosedByProgram), toolkitResult);
    }
}

TEST_F(CloseWindowTipTest, IsCentredOnItsOwnerAndOnTop) {
    StartWatchdog(kTitle);
    WhenShown(kTitle, [&](HWND hwnd) {
        // The client area must be 360 x 200, centred on the owner.
        ExpectPlacedOver(hwnd, m_owner, 360, 200);
        EXPECT_NE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
    });
    // A WM_CLOSE with wParam 0 ends the dialog with 2.
    EXPECT_EQ(RunCloseWindowTip(m_owner), 2);
}

} // namespace
} // namespace dialog_test
