/*
 * Tests the device list, battery gauge and update button, and which class names the factory knows
 * at the top level and inside a container. Each test builds a HostWindow: its manager creates the
 * control and its recorder collects the notes the control sends. The device fixture adds three
 * entries with types 1, 2 and 3, the last one hidden. Tests set states by type and read them back
 * by index, by drawing into a PixelBuffer, or by mouse steps sent through RunSteps.
 */
#include "ToolkitFixture.h"

#include "toolkit/controls/BatteryCtrl.h"
#include "toolkit/controls/CDeviceCtrl.h"
#include "toolkit/controls/MTabLayout.h"
#include "toolkit/controls/UpgradeButton.h"

#include <gtest/gtest.h>

namespace toolkit_test {
namespace {

using namespace OrvixUI;

// The id every device note carries, as the expected notes {kDeviceId, ...} show.
constexpr UINT kDeviceId = 56;
// 200 wide and 180 tall from (20, 20); the drawing and press tests place their points relative to
// this corner.
const RECT kDeviceRect = {20, 20, 220, 200};

class DeviceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Made by class name through the manager, so a null result means the factory does not know
        // the name; the static_cast relies on that name giving a CDeviceCtrl.
        devices = static_cast<CDeviceCtrl*>(host.manager().CreateControl(
            &host.recorder(), L"CDeviceCtrl", kDeviceId, kDeviceRect, L"", TRUE, TRUE));
        ASSERT_NE(devices, nullptr);
        // The 2 is the frame count of the state image, and a failed load stops the fixture.
        ASSERT_TRUE(devices->SetImage(L"img_device_state.png", 2));
        // The tests rely on two arguments. The fourth is the type used by SetDeviceState and
        // GetCurDeviceType. The fifth decides the start state: TRUE starts DEVICE_LISTED and FALSE
        // starts DEVICE_HIDDEN, as the checks of index 0 and 2 show.
        devices->AddDevice(L"Cable", 0, 0, 1, TRUE);
        devices->AddDevice(L"Wireless 1", 0, 0, 2, TRUE);
        devices->AddDevice(L"Wireless 2", 0, 0, 3, FALSE);
    }

    HostWindow host;
    CDeviceCtrl* devices = nullptr;
};

TEST_F(DeviceFixture, ConnectedCountAndCurrentTypeFollowTheStates) {
    // With nothing connected the current type is 0, which matches none of the added types.
    EXPECT_EQ(devices->GetConnectCount(), 0);
    EXPECT_EQ(devices->GetCurDeviceType(), 0);
    EXPECT_EQ(devices->GetDeviceState(0), DEVICE_LISTED);
    EXPECT_EQ(devices->GetDeviceState(2), DEVICE_HIDDEN);
    // SetDeviceState takes a type while GetDeviceState takes an index: type 1 is index 0.
    devices->SetDeviceState(1, DEVICE_CONNECTED);
    devices->SetDeviceState(3, DEVICE_CONNECTED);
    EXPECT_EQ(devices->GetConnectCount(), 2);
    // With types 1 and 3 connected, the current type is 3, the one connected last in this
    // sequence.
    EXPECT_EQ(devices->GetCurDeviceType(), 3);
    devices->SetDeviceState(3, DEVICE_LISTED);
    EXPECT_EQ(devices->GetConnectCount(), 1);
    // Type 9 matches no entry, so the count stays at 1.
    devices->SetDeviceState(9, DEVICE_CONNECTED);
    EXPECT_EQ(devices->GetConnectCount(), 1);
    // ResetAllState takes every entry to DEVICE_HIDDEN, not back to DEVICE_LISTED, as the check of
    // index 0 below shows.
    devices->ResetAllState();
    EXPECT_EQ(devices->GetConnectCount(), 0);
    EXPECT_EQ(devices->GetCurDeviceType(), 0);
    EXPECT_EQ(devices->GetDeviceState(0), DEVICE_HIDDEN);
}

TEST_F(DeviceFixture, DrawsNothingUntilOneIsConnected) {
    // The marker colour shows which pixels the control painted.
    PixelBuffer buffer(400, 300);
    buffer.Fill(RGB(1, 2, 3));
    devices->Draw(buffer.dc(), RECT{0, 0, 400, 300});
    // Sampling every 7th pixel over the whole rect: with no connected entry even the listed ones
    // are not drawn.
    for (int y = kDeviceRect.top; y < kDeviceRect.bottom; y += 7) {
        for (int x = kDeviceRect.left; x < kDeviceRect.right; x += 7) {
            ASSERT_EQ(buffer.Rgb(x, y), RgbOf(RGB(1, 2, 3))) << x << "," << y;
        }
    }
    // Connecting type 2 (index 1) is enough for the control to draw both visible entries.
    devices->SetDeviceState(2, DEVICE_CONNECTED);
    devices->Draw(buffer.dc(), RECT{0, 0, 400, 300});
    // The connected entry comes first, then the listed one a pitch lower; nothing below.
    EXPECT_NE(buffer.Rgb(kDeviceRect.left + 4, kDeviceRect.top + 19), RgbOf(RGB(1, 2, 3)));
    // Entries are 50 pixels apart and each is probed 19 pixels down. The slot at +100, where
    // hidden type 3 would go, keeps the marker colour.
    EXPECT_NE(buffer.Rgb(kDeviceRect.left + 4, kDeviceRect.top + 50 + 19), RgbOf(RGB(1, 2, 3)));
    EXPECT_EQ(buffer.Rgb(kDeviceRect.left + 4, kDeviceRect.top + 100 + 19), RgbOf(RGB(1, 2, 3)));
}

TEST_F(DeviceFixture, PressOnADrawnEntryReportsItsIndex) {
    devices->SetDeviceState(2, DEVICE_CONNECTED);
    // Discards the notes left by setup, so each step compares only the notes it causes.
    host.recorder().Take();
    // x is 70, inside the control's 20..220 span.
    const int x = kDeviceRect.left + 50;
    // Code 1 comes with each press, and its wParam is the entry's list index, not its drawn slot.
    // Index 1 (connected) is drawn at y 30 and index 0 at y 80. The gap at y 65 sends nothing.
    RunSteps(host, {
                       {"move onto the first box", WM_MOUSEMOVE, 0, x, 30, {}},
                       {"press the connected entry, drawn first",
                        WM_LBUTTONDOWN,
                        MK_LBUTTON,
                        x,
                        30,
                        {{kDeviceId, 1, 1, 0}}},
                       {"release", WM_LBUTTONUP, 0, x, 30, {}},
                       {"press the listed entry below it",
                        WM_LBUTTONDOWN,
                        MK_LBUTTON,
                        x,
                        80,
                        {{kDeviceId, 1, 0, 0}}},
                       {"release", WM_LBUTTONUP, 0, x, 80, {}},
                       {"press in the gap between boxes", WM_LBUTTONDOWN, MK_LBUTTON, x, 65, {}},
                       {"release", WM_LBUTTONUP, 0, x, 65, {}},
                   });
    // The press in the gap leaves the current index at the last entry pressed, 0.
    EXPECT_EQ(devices->GetCurrentIndex(), 0);
}

TEST_F(DeviceFixture, ClearingTheListForgetsItsIndexes) {
    // Type 3 is index 2; once connected it is drawn first, so the point (50, 30) lands on it.
    devices->SetDeviceState(3, DEVICE_CONNECTED);
    host.Send(WM_MOUSEMOVE, 0, At(50, 30));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(50, 30));
    // Hover and current hold the list index 2, not the drawn slot 0.
    ASSERT_EQ(devices->GetHoverIndex(), 2);
    ASSERT_EQ(devices->GetCurrentIndex(), 2);
    // Clearing must reset hover and current to -1 and the count to 0, even after a new entry takes
    // index 0 again.
    devices->ClearList();
    devices->AddDevice(L"Cable", 0, 0, 1, TRUE);
    EXPECT_EQ(devices->GetHoverIndex(), -1);
    EXPECT_EQ(devices->GetCurrentIndex(), -1);
    EXPECT_EQ(devices->GetConnectCount(), 0);
    devices->SetDeviceState(1, DEVICE_CONNECTED);
    // The rebuilt list works normally: its only entry, type 1, becomes current once connected.
    EXPECT_EQ(devices->GetCurDeviceType(), 1);
}

// The bar width is the 36-pixel image scaled by the level and truncated: 80 gives 28.8, so 28, and
// 1 gives 0.36, so 0, while the text still reads "1%". Levels above 100 clamp to full. A level of
// 0 or below, or charging, gives no bar and no text.
TEST(BatteryCtrl, LevelBarAndTextFollowTheLevel) {
    HostWindow host;
    auto* battery = static_cast<BatteryCtrl*>(host.manager().CreateControl(
        &host.recorder(), L"BatteryCtrl", 90, RECT{20, 20, 100, 44}, L"", TRUE, TRUE));
    ASSERT_NE(battery, nullptr);
    ASSERT_TRUE(battery->SetImage(L"img_battery_bk.png", 1));
    battery->SetBatteryIcon(L"img_battery_level.png", L"img_battery_charging.png");
    // A fresh gauge reports a full level of 100.
    EXPECT_EQ(battery->GetBatteryLevel(), 100);
    struct Case {
        int level;
        BOOL charging;
        int width; // of the 36-pixel level image
        const wchar_t* text;
    };
    const Case cases[] = {
        {80, FALSE, 28, L"80%"}, {100, FALSE, 36, L"100%"}, {1, FALSE, 0, L"1%"},
        {0, FALSE, 0, L""},      {150, FALSE, 36, L"100%"}, {-20, FALSE, 0, L""},
        {50, TRUE, 0, L""},
    };
    // Each SetBatteryInfo replaces both level and charging, so every case stands on its own.
    for (const Case& c : cases) {
        battery->SetBatteryInfo(c.level, c.charging);
        EXPECT_EQ(battery->GetLevelBarWidth(), c.width) << c.level;
        EXPECT_EQ(battery->GetLevelText(), c.text) << c.level;
    }
}

TEST(BatteryCtrl, DrawsTheBarCutToTheLevel) {
    HostWindow host;
    auto* battery = static_cast<BatteryCtrl*>(host.manager().CreateControl(
        &host.recorder(), L"BatteryCtrl", 90, RECT{20, 20, 100, 44}, L"", TRUE, TRUE));
    ASSERT_TRUE(battery->SetImage(L"img_battery_bk.png", 1));
    battery->SetBatteryIcon(L"img_battery_level.png", L"img_battery_charging.png");
    // Setting 250 before 50 checks that a clamped value does not linger into the next level.
    battery->SetBatteryInfo(250, FALSE);
    battery->SetBatteryInfo(50, FALSE);
    PixelBuffer buffer(400, 300);
    buffer.Fill(RGB(0, 0, 0));
    battery->Draw(buffer.dc(), RECT{0, 0, 400, 300});
    // The 36 x 16 level image is centred in the 48 x 24 background: from x 26, y 24.
    EXPECT_EQ(buffer.Rgb(26 + 2, 24 + 1), 0x2FBF5Au);
    // x 45 is just past where the bar is cut.
    EXPECT_NE(buffer.Rgb(26 + 18 + 1, 24 + 1), 0x2FBF5Au);
}

TEST(UpgradeButton, BadgeShowsWhileAnUpdateIsThere) {
    HostWindow host;
    // Built directly rather than by class name, then handed to the manager with AddControl.
    auto* upgrade =
        new UpgradeButton(&host.recorder(), 250, RECT{100, 100, 300, 138}, L"Update", TRUE, TRUE);
    host.manager().AddControl(upgrade);
    ASSERT_TRUE(upgrade->SetImage(L"btn_apply.png", 4));
    // The badge sits in the button's top-right corner, sharing its right edge 300 and top 100.
    const RECT badge = upgrade->GetBadgeRect();
    EXPECT_EQ(badge.right, 300);
    EXPECT_EQ(badge.top, 100);
    // 3 pixels into the badge, at its mid height.
    const int x = badge.left + 3, y = (badge.top + badge.bottom) / 2;
    PixelBuffer buffer(400, 300);
    buffer.Fill(RGB(0, 0, 0));
    upgrade->Draw(buffer.dc(), RECT{0, 0, 400, 300});
    EXPECT_NE(buffer.Rgb(x, y), 0xFF0000u);
    EXPECT_EQ(upgrade->GetUpgradeStatus(), 0);

    // Status 1 shows the red badge but leaves GetUpdate FALSE; the two are separate flags.
    upgrade->SetUpgradeStatus(1);
    EXPECT_FALSE(upgrade->GetUpdate());
    upgrade->Draw(buffer.dc(), RECT{0, 0, 400, 300});
    EXPECT_EQ(buffer.Rgb(x, y), 0xFF0000u);
    EXPECT_EQ(upgrade->GetUpgradeStatus(), 1);

    // Status 0 removes the badge at the next draw.
    upgrade->SetUpgradeStatus(0);
    upgrade->Draw(buffer.dc(), RECT{0, 0, 400, 300});
    EXPECT_NE(buffer.Rgb(x, y), 0xFF0000u);
}

// In the table, dialog means the manager can create the name, and container means an MTabLayout
// can create it inside itself. BatteryCtrl is top-level only, while DListBox and the two buttons
// exist only inside a container.
TEST(ListControlFactory, EachNameIsKnownWhereTheProgramCreatesIt) {
    struct Case {
        const wchar_t* name;
        bool dialog;
        bool container;
    };
    const Case cases[] = {
        {L"MTabCtrl", true, true},       {L"MTabLayout", true, true},
        {L"MListBox", true, true},       {L"CDeviceCtrl", true, true},
        {L"BatteryCtrl", true, false},   {L"DListBox", false, true},
        {L"UpgradeButton", false, true}, {L"DownloadButton", false, true},
    };
    HostWindow host;
    auto* page = static_cast<MTabLayout*>(host.manager().CreateControl(
        &host.recorder(), L"MTabLayout", 1, RECT{0, 0, 400, 300}, L"", TRUE, TRUE));
    ASSERT_NE(page, nullptr);
    // Each name takes two ids, one per place it is created, so no two controls share an id.
    UINT id = 10;
    for (const Case& c : cases) {
        const RECT rect = {0, 0, 50, 50};
        MControl* top =
            host.manager().CreateControl(&host.recorder(), c.name, id++, rect, L"", TRUE, TRUE);
        MControl* inside = page->CreateControl(c.name, id++, rect, L"", TRUE, TRUE);
        EXPECT_EQ(top != nullptr, c.dialog);
        EXPECT_EQ(inside != nullptr, c.container);
        // Whatever the factory creates must report the very name it was asked for.
        for (MControl* control : {top, inside}) {
            if (control) {
                EXPECT_STREQ(control->GetClassNameW(), c.name);
            }
        }
    }
}

} // namespace
} // namespace toolkit_test
