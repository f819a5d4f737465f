/*
 * Tests MTabCtrl through a host window: selection, mouse clicks, hidden tabs, width fitting, the
 * slide animation, deletion, per-tab action buttons and how pages take the mouse. TabFixture
 * builds a 300 x 80 strip at (10, 10) with three 60-wide tabs. Each tab is tied to its own
 * MTabLayout page below the strip. Tests drive the control by direct calls or by sending mouse and
 * timer messages to the host. They then compare the notes that the recorder's Take returns and
 * empties.
 */
#include "ToolkitFixture.h"

#include "toolkit/controls/MTabCtrl.h"
#include "toolkit/controls/MTabLayout.h"

#include <gtest/gtest.h>

namespace toolkit_test {
namespace {

using namespace OrvixUI;

constexpr UINT kTabId = 49;
const RECT kTabRect = {10, 10, 310, 90};

class TabFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // CreateControl looks the class up by name; the cast relies on L"MTabCtrl" producing an
        // MTabCtrl, and the assertion below stops on null.
        tabs = static_cast<MTabCtrl*>(host.manager().CreateControl(
            &host.recorder(), L"MTabCtrl", kTabId, kTabRect, L"", TRUE, TRUE));
        ASSERT_NE(tabs, nullptr);
        // With FALSE the 60 x 80 size is used as given, which the hit points in the tests below
        // rely on.
        tabs->SetItemWidth(60, 0, FALSE);
        tabs->SetItemHeight(80, 0, FALSE);
        const wchar_t* icons[] = {L"icon\\tab_home.png", L"icon\\tab_light.png",
                                  L"icon\\tab_macro.png"};
        for (int i = 0; i < 3; ++i) {
            pages[i] = static_cast<MTabLayout*>(
                tabs->CreatePanel(L"MTabLayout", 50 + i, RECT{10, 100, 390, 290}));
            ASSERT_NE(pages[i], nullptr);
            tabs->InsertItem(i, L"Tab", icons[i], pages[i], -1, 0);
        }
        // Discards the notes produced by setup so each test sees only its own.
        host.recorder().Take();
    }

    HostWindow host;
    MTabCtrl* tabs = nullptr;
    MTabLayout* pages[3] = {};
};

TEST_F(TabFixture, SelectingReportsOnceAndShowsOnlyThatPage) {
    // SetSelectItem returns the previous selection (-1 before any) and reports the change once,
    // naming tab 1.
    EXPECT_EQ(tabs->SetSelectItem(1), -1);
    const std::vector<Note> selected = {{kTabId, 2, 1, 0}};
    EXPECT_EQ(host.recorder().Take(), selected);
    EXPECT_FALSE(pages[0]->IsVisible());
    EXPECT_TRUE(pages[1]->IsVisible());
    EXPECT_FALSE(pages[2]->IsVisible());

    // Reselecting the current tab, or an index outside 0..2, returns the current selection and
    // neither reports nor changes it.
    EXPECT_EQ(tabs->SetSelectItem(1), 1);
    EXPECT_EQ(tabs->SetSelectItem(3), 1);
    EXPECT_EQ(tabs->SetSelectItem(-1), 1);
    EXPECT_TRUE(host.recorder().Take().empty());
    EXPECT_EQ(tabs->GetSelectItem(), 1);

    EXPECT_EQ(tabs->SetSelectItem(0), 1);
    EXPECT_EQ(tabs->GetPrevSelectItem(), 1);
    EXPECT_TRUE(pages[0]->IsVisible());
    EXPECT_FALSE(pages[1]->IsVisible());
}

TEST_F(TabFixture, ReleaseOverATabSelectsIt) {
    // Tabs are 60 wide from x 10: tab 2 spans 130 to 189.
    RunSteps(host, {
                       {"move onto tab 2", WM_MOUSEMOVE, 0, 150, 40, {}},
                       {"press it", WM_LBUTTONDOWN, MK_LBUTTON, 150, 40, {}},
                       {"release on it", WM_LBUTTONUP, 0, 155, 45, {{kTabId, 2, 2, 0}}},
                       {"press tab 0", WM_LBUTTONDOWN, MK_LBUTTON, 20, 40, {}},
                       {"release on tab 1", WM_LBUTTONUP, 0, 80, 40, {}},
                   });
    // A press and release on the same tab selects it even when the cursor moves within it, from
    // 150 to 155. The press on tab 0 released over tab 1 selects neither, so tab 2 stays selected.
    EXPECT_EQ(tabs->GetSelectItem(), 2);
}

TEST_F(TabFixture, HiddenTabsTakeNoRoom) {
    struct Case {
        int type;
        // Where tab 2 starts along the layout, before and after tab 1 is hidden.
        LONG before;
        LONG after;
    };
    // Horizontal tabs advance by the width 60; vertical ones by 81, one more than the height 80
    // set in SetUp. Hiding tab 1 therefore pulls tab 2 back one step.
    const Case cases[] = {
        {TAB_TYPE_HORIZONTAL, 10 + 2 * 60, 10 + 60},
        {TAB_TYPE_VERTICAL, 10 + 2 * 81, 10 + 81},
    };
    for (const Case& c : cases) {
        tabs->SetTabType(c.type);
        // Tab 1 is shown again at the start of each case, because the previous case left it
        // hidden.
        tabs->SetItemVisible(1, TRUE);
        auto along = [&](int index) {
            const RECT& rect = tabs->GetItemInfo(index)->rect;
            return c.type == TAB_TYPE_HORIZONTAL ? rect.left : rect.top;
        };
        EXPECT_EQ(along(2), c.before) << c.type;
        tabs->SetItemVisible(1, FALSE);
        EXPECT_EQ(along(2), c.after) << c.type;
        EXPECT_TRUE(IsRectEmpty(&tabs->GetItemInfo(1)->rect)) << c.type;
        EXPECT_FALSE(tabs->GetItemVisible(1));
    }
}

TEST_F(TabFixture, ItemWidthShrinksToTheRoomButNotBelowTheMinimum) {
    struct Case {
        int width;
        int minimum;
        int expected;
    };
    // 300 pixels with 20 of padding on each side for three tabs: 86 each.
    const Case cases[] = {
        {60, 40, 60}, {120, 40, 86}, {120, 100, 100}, {120, 0, 120}, {86, 10, 86},
    };
    tabs->SetLeftRightPading(20, 20);
    for (const Case& c : cases) {
        // With TRUE the width is fitted to the room. A width that fits (60, 86) stays. A width
        // that does not (120) drops to 86 unless the minimum is higher, as 100 shows. A minimum of
        // 0 keeps 120 untouched.
        tabs->SetItemWidth(c.width, c.minimum, TRUE);
        EXPECT_EQ(tabs->GetItemWidth(), c.expected) << c.width << " min " << c.minimum;
        // Tab 1 starts after the left edge 10, the padding 20 and one tab width, e.g. 10 + 20 + 86
        // = 116.
        EXPECT_EQ(tabs->GetItemInfo(1)->rect.left, 10 + 20 + c.expected);
    }
}

TEST(MTabCtrl, ItemWidthWithoutTabsKeepsTheWidth) {
    HostWindow host;
    // Built directly, with no items, so no tab shares the room and both sizes stay as given.
    auto* tabs = new MTabCtrl(&host.recorder(), 1, kTabRect, TRUE, TRUE);
    host.manager().AddControl(tabs);
    tabs->SetItemWidth(120, 40, TRUE);
    EXPECT_EQ(tabs->GetItemWidth(), 120);
    tabs->SetItemHeight(50, 10, TRUE);
    EXPECT_EQ(tabs->GetItemHeight(), 50);
}

TEST_F(TabFixture, SlidesEndAfterTheWholeWidthAtAnyWidth) {
    struct Case {
        int width;
        int ticks;
    };
    // Expected timer ticks until the slide ends, one case per control width, down to 3 pixels.
    const Case cases[] = {{300, 10}, {95, 11}, {9, 9}, {3, 3}};
    for (const Case& c : cases) {
        tabs->SetRect(10, 10, c.width, 80);
        tabs->EnableAnimateChangeTab(TRUE);
        // Each case moves on to the next tab so a fresh slide starts; selecting the already
        // selected tab changes nothing.
        const int next = (tabs->GetSelectItem() + 1) % 3;
        tabs->SetSelectItem(next);
        ASSERT_TRUE(tabs->IsSliding()) << c.width;
        // GetTimerID gives the ID that the host's WM_TIMER must carry for the control's slide
        // timer.
        const UINT timer = host.manager().GetTimerID(tabs, MTabCtrl::kSlideTimer);
        ASSERT_NE(timer, 0u);
        EXPECT_NE(pages[next]->GetSlideOffset(), 0) << c.width;
        int ticks = 0;
        // The cap of 1000 turns a slide that never ends into a failed count instead of a hang.
        while (tabs->IsSliding() && ticks < 1000) {
            host.Send(WM_TIMER, timer, 0);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks) << c.width;
        EXPECT_EQ(pages[next]->GetSlideOffset(), 0) << c.width;
        // The timer was stopped: starting it again succeeds.
        EXPECT_TRUE(host.manager().SetTimer(tabs, MTabCtrl::kSlideTimer, 1000)) << c.width;
        // Killing the timer again leaves none running for the next case.
        host.manager().KillTimer(tabs, MTabCtrl::kSlideTimer);
    }
}

TEST_F(TabFixture, SlideComesFromTheSideOfTheNewTab) {
    tabs->EnableAnimateChangeTab(TRUE);
    tabs->SetSelectItem(1);
    // Moving right to tab 1 starts the offset positive and moving back to tab 0 starts it
    // negative; one OnTimer call then moves it by 30 toward zero.
    EXPECT_GT(tabs->GetSlideOffset(), 0);
    tabs->SetSelectItem(0);
    EXPECT_LT(tabs->GetSlideOffset(), 0);
    const int start = tabs->GetSlideOffset();
    tabs->OnTimer();
    EXPECT_EQ(tabs->GetSlideOffset(), start + 30);
}

TEST_F(TabFixture, DeletingATabForgetsItsIndexes) {
    // Tab 1 spans x 70 to 129; once tab 0 is gone, tab 2 takes its place.
    tabs->SetSelectItem(2);
    // x 100 lies in tab 1 (70..129), so tab 1 is hovered and pressed while tab 2 is selected.
    host.Send(WM_MOUSEMOVE, 0, At(100, 40));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 40));
    ASSERT_EQ(tabs->GetHoverItem(), 1);
    host.recorder().Take();

    // Deleting tab 0 shifts the others down one index. The hover index is cleared, and the
    // selection moves from 2 to 1, still the tab with ID 2.
    EXPECT_TRUE(tabs->DeleteItem(0));
    EXPECT_EQ(tabs->GetItemCount(), 2);
    EXPECT_EQ(tabs->GetHoverItem(), -1);
    // The selection stays with its tab.
    EXPECT_EQ(tabs->GetSelectItem(), 1);
    EXPECT_EQ(tabs->GetItemID(tabs->GetSelectItem()), 2);
    // The press began on a tab that moved away: its release selects nothing.
    host.Send(WM_LBUTTONUP, 0, At(100, 40));
    EXPECT_TRUE(host.recorder().Take().empty());
    EXPECT_EQ(tabs->GetSelectItem(), 1);

    // Deleting the selected tab leaves no selection; with one tab left, index 1 no longer exists.
    EXPECT_TRUE(tabs->DeleteItem(1));
    EXPECT_EQ(tabs->GetSelectItem(), -1);
    EXPECT_EQ(tabs->GetItemInfo(tabs->GetSelectItem()), nullptr);
    EXPECT_FALSE(tabs->DeleteItem(1));
    PixelBuffer buffer(400, 300);
    // Draw runs with no selection, the state in which GetItemInfo returns null.
    tabs->Draw(buffer.dc(), RECT{0, 0, 400, 300});
}

TEST_F(TabFixture, ActionButtonReportsItsTab) {
    ASSERT_TRUE(tabs->SetItemButtonImage(L"img_spin_up.png", 4));
    // The button sits 3 pixels inside the tab's top-right corner, as the two checks below require.
    const RECT button = tabs->GetItemInfo(1)->buttonRect;
    const RECT tab = tabs->GetItemInfo(1)->rect;
    EXPECT_EQ(button.right, tab.right - 3);
    EXPECT_EQ(button.top, tab.top + 3);
    const int x = (button.left + button.right) / 2, y = (button.top + button.bottom) / 2;
    // The button reports on the press, naming tab 1; neither the press nor the release selects the
    // tab.
    RunSteps(host, {
                       {"move onto the button", WM_MOUSEMOVE, 0, x, y, {}},
                       {"press it", WM_LBUTTONDOWN, MK_LBUTTON, x, y, {{kTabId, 9, 1, 0}}},
                       {"release it", WM_LBUTTONUP, 0, x, y, {}},
                   });
    EXPECT_EQ(tabs->GetSelectItem(), -1);
}

TEST_F(TabFixture, PagesTakeTheMouseOnlyOverTheirChildren) {
    // The child covers {20, 110, 60, 150} on page 0. (30, 120) is inside it, while (200, 200)
    // falls only on the page's empty area.
    Probe* probe = new Probe(pages[0], 77, RECT{20, 110, 60, 150});
    pages[0]->AddControl(probe);
    EXPECT_TRUE(pages[0]->OnCheckMouseResponse(0, POINT{30, 120}));
    EXPECT_FALSE(pages[0]->OnCheckMouseResponse(0, POINT{200, 200}));
}

} // namespace
} // namespace toolkit_test
