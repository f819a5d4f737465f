/*
 * Drives the message box through the dialog test harness. Each test arms a watchdog for the box's
 * title and queues a step with WhenShown that acts on the box once it appears. It then calls
 * ShowMessage, which blocks until the box ends and returns its result. One parameterised suite
 * checks the result of each way the box can end. Another checks the texts, rectangles and button
 * images each style lays out. A last test checks placement, tool-window style and modality over
 * the owner.
 */
#include "DialogDriver.h"

#include "app/ui/dialogs/CUIMessageBox.h"
#include "toolkit/core/MControlFont.h"

#include <functional>
#include <string>
#include <vector>

namespace dialog_test {
namespace {

constexpr wchar_t kTitle[] = L"MessageBox";

using MessageBoxTest = DialogTest;

// One way of ending the box: the style to show it with, the action run on its window once it is
// shown, and the value ShowMessage must then return.
struct Ending {
    const char* name;
    int style;
    std::function<void(HWND)> end;
    int result;
};

// Lets gtest print a case by its name instead of its bytes; the Layout overload below does the
// same.
void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class MessageBoxEnding : public DialogTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(MessageBoxEnding, ReturnsTheResultOfHowItEnded) {
    StartWatchdog(kTitle);
    WhenShown(kTitle, GetParam().end);
    EXPECT_EQ(ShowMessage(m_owner, L"Title", L"Message", GetParam().style), GetParam().result);
    EXPECT_FALSE(StepPending()) << "the box never showed";
    // Once ShowMessage has returned, no window of the box's title may remain shown.
    EXPECT_EQ(FindShown(kTitle), nullptr);
}

// Sends WM_CLOSE as another window would, with 2 as its first value. Every case ending this way
// expects 2, the same result as Cancel, whatever buttons the style has.
void CloseFromOutside(HWND hwnd) { PostMessageW(hwnd, WM_CLOSE, 2, 0); }

// Control 33 is OK and 34 is Cancel, as the layout cases show. Style 7 has no button, so only a
// close from outside can end it.
INSTANTIATE_TEST_SUITE_P(
    Endings, MessageBoxEnding,
    ::testing::Values(
        Ending{"OkOfOneButton", CUIMessageBox::kOneButton, [](HWND h) { Click(h, 33); }, 1},
        Ending{"OkOfTwoButtons", CUIMessageBox::kTwoButtons, [](HWND h) { Click(h, 33); }, 1},
        Ending{"CancelOfTwoButtons", CUIMessageBox::kTwoButtons, [](HWND h) { Click(h, 34); }, 2},
        Ending{"OneButtonClosedFromOutside", CUIMessageBox::kOneButton, CloseFromOutside, 2},
        Ending{"TwoButtonsClosedFromOutside", CUIMessageBox::kTwoButtons, CloseFromOutside, 2},
        Ending{"NoButtonClosedFromOutside", 7, CloseFromOutside, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A button a style must show: its control id, its caption and its exact rectangle.
struct ExpectedButton {
    UINT id;
    const wchar_t* text;
    RECT rect;
};

struct Layout {
    const char* name;
    int style;
    std::vector<ExpectedButton> buttons;
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class MessageBoxLayout : public DialogTest, public ::testing::WithParamInterface<Layout> {};

// EqualRect compares all four edges, and the comparison with FALSE turns the Win32 BOOL into a
// bool.
bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

TEST_P(MessageBoxLayout, ShowsTheTextsAndTheButtonsOfItsStyle) {
    const Layout& layout = GetParam();
    StartWatchdog(kTitle);
    WhenShown(kTitle, [&](HWND hwnd) {
        // Posted first, so a failed check ends the box too; it closes once this step is done.
        PostMessageW(hwnd, WM_CLOSE, 2, 0);
        OrvixUI::MDialog* dialog = DialogOf(hwnd);
        ASSERT_NE(dialog, nullptr);
        // Controls 31 and 32 carry the title and the message text.
        auto* title = dynamic_cast<OrvixUI::MControlFont*>(dialog->GetControl(31));
        auto* message = dynamic_cast<OrvixUI::MControlFont*>(dialog->GetControl(32));
        ASSERT_NE(title, nullptr);
        ASSERT_NE(message, nullptr);
        EXPECT_STREQ(title->GetTitle(), L"Disconnected");
        EXPECT_STREQ(message->GetTitle(), L"Plug the keyboard in again.");
        // In the 380-wide box the texts keep 20 pixels on each side, from 20 to 360.
        EXPECT_TRUE(Same(title->GetRect(), RECT{20, 15, 360, 40}));
        EXPECT_TRUE(Same(message->GetRect(), RECT{20, 70, 360, 130}));

        // For each possible button id the style's entry is looked up. An id the style does not
        // list must have no control at all.
        for (UINT id : {33u, 34u}) {
            const ExpectedButton* expected = nullptr;
            for (const ExpectedButton& button : layout.buttons) {
                expected = button.id == id ? &button : expected;
            }
            auto* button = dynamic_cast<OrvixUI::MControlFont*>(dialog->GetControl(id));
            if (!expected) {
                EXPECT_EQ(button, nullptr) << id;
                continue;
            }
            ASSERT_NE(button, nullptr) << id;
            EXPECT_STREQ(button->GetTitle(), expected->text) << id;
            EXPECT_TRUE(Same(button->GetRect(), expected->rect)) << id;
            // Every button shown, whatever its caption, uses the same image.
            EXPECT_NE(std::wstring(button->GetImagePath()).find(L"btn_apply.png"),
                      std::wstring::npos)
                << id;
        }
    });
    // The result is not checked here; the close posted in the step ends the box.
    ShowMessage(m_owner, L"Disconnected", L"Plug the keyboard in again.", layout.style);
    EXPECT_FALSE(StepPending());
}

// Styles are raw numbers here. 0 shows one wide OK button, 4 shows OK and Cancel side by side, and
// 7 shows none.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxLayout,
    ::testing::Values(Layout{"OneButton", 0, {{33, L"OK", RECT{60, 160, 320, 190}}}},
                      Layout{"TwoButtons",
                             4,
                             {{33, L"OK", RECT{70, 160, 170, 190}},
                              {34, L"Cancel", RECT{210, 160, 310, 190}}}},
                      Layout{"NoButton", 7, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, IsAToolWindowCentredOnItsOwner) {
    StartWatchdog(kTitle);
    WhenShown(kTitle, [&](HWND hwnd) {
        // The box is 380 by 200 and must sit over its owner.
        ExpectPlacedOver(hwnd, m_owner, 380, 200);
        EXPECT_NE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
        // The owner is disabled while the box is up and must be enabled again once ShowMessage
        // returns.
        EXPECT_FALSE(IsWindowEnabled(m_owner)) << "modal";
        Click(hwnd, 33);
    });
    EXPECT_EQ(ShowMessage(m_owner, L"t", L"m", 0), 1);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
}

} // namespace
} // namespace dialog_test
