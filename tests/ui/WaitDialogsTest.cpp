/*
 * Drives WaitDialogs through the dialog test harness. WaitDialogs shows the modal wait dialog over
 * an owner for requests and ends it when their closes arrive. Show blocks in the dialog's loop and
 * returns how it ended. It returns kJoined while a dialog is already open, or kAlreadyClosed when
 * a close came first. Close marks one request done, and Count exposes the counter behind these
 * answers. Tests cover placement and the spinner, paint order, joining, early and stray closes,
 * the lifetime limit, a close from outside and a request arriving while a dialog closes.
 */
#include "DialogDriver.h"

#include "app/ui/dialogs/WaitDialogs.h"
#include "toolkit/controls/CGifPicture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace dialog_test {
namespace {

constexpr wchar_t kTitle[] = L"WaitDlg";

class WaitDialogsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        StartWatchdog(kTitle);
    }
};

TEST_F(WaitDialogsTest, ASpinnerOnTopOfItsOwnerUntilItsRequestIsClosed) {
    WaitDialogs waits;
    WhenShown(kTitle, [&](HWND hwnd) {
        // The close is posted: the checks below still see the open dialog.
        waits.Close();
        // The dialog is 102 by 102 and must sit over the owner.
        ExpectPlacedOver(hwnd, m_owner, 102, 102);
        EXPECT_NE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
        auto* picture =
            dynamic_cast<OrvixUI::CGifPicture*>(DialogOf(hwnd)->GetControl(WaitDlg::kPicture));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetFrameCount(), 4) << "the spinner's frames";
        EXPECT_TRUE(picture->IsRunning());
    });
    // Show returns only after the dialog's loop has ended; the close posted in the step gives
    // kEndedByRequests.
    EXPECT_EQ(waits.Show(m_owner), WaitDlg::kEndedByRequests);
    EXPECT_FALSE(StepPending());
    EXPECT_FALSE(waits.Count().IsOpen());
}

// For each paint of the owner, whether a wait dialog was on the screen.
struct OwnerPaints {
    // The owner's own procedure, chained to for every message and put back after the test.
    WNDPROC original = nullptr;
    std::vector<bool> withSpinner;
};
OwnerPaints g_ownerPaints;

LRESULT CALLBACK RecordOwnerPaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        g_ownerPaints.withSpinner.push_back(FindShown(kTitle) != nullptr);
    }
    return CallWindowProcW(g_ownerPaints.original, hwnd, message, wParam, lParam);
}

TEST_F(WaitDialogsTest, TheOwnersPendingPaintComesBeforeTheSpinner) {
    g_ownerPaints = OwnerPaints{};
    g_ownerPaints.original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordOwnerPaint)));
    // Earlier paints are flushed and forgotten, so only the paint from the invalidation below is
    // recorded first.
    Pump();
    g_ownerPaints.withSpinner.clear();
    InvalidateRect(m_owner, nullptr, TRUE);
    WaitDialogs waits;
    WhenShown(kTitle, [&](HWND) { waits.Close(); });
    EXPECT_EQ(waits.Show(m_owner), WaitDlg::kEndedByRequests);
    SetWindowLongPtrW(m_owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_ownerPaints.original));
    ASSERT_FALSE(g_ownerPaints.withSpinner.empty());
    // The owner's pending paint must run before the dialog is on the screen.
    EXPECT_FALSE(g_ownerPaints.withSpinner.front());
}

class WaitDialogsJoin : public WaitDialogsTest, public ::testing::WithParamInterface<int> {};

// Each request's Show comes while the dialog is open; the same dialog stays until the last
// request is closed.
TEST_P(WaitDialogsJoin, OneDialogClosesWithTheLastOfItsRequests) {
    const int requests = GetParam();
    WaitDialogs waits;
    int joined = 0;
    int openAfterCloses = 0;
    WhenShown(kTitle, [&](HWND hwnd) {
        OrvixUI::MDialog* dialog = DialogOf(hwnd);
        // Each further Show comes while the dialog is open, so it joins and returns at once.
        for (int i = 1; i < requests; ++i) {
            joined += waits.Show(m_owner) == WaitDialogs::kJoined;
        }
        for (int i = 1; i < requests; ++i) {
            waits.Close();
            Pump();
            // After each close but the last, and after pumping so a posted close would have been
            // handled, the same window and dialog object must still be the shown one.
            openAfterCloses +=
                IsWindow(hwnd) && DialogOf(hwnd) == dialog && FindShown(kTitle) == hwnd;
        }
        waits.Close();
    });
    EXPECT_EQ(waits.Show(m_owner), WaitDlg::kEndedByRequests);
    EXPECT_EQ(joined, requests - 1);
    EXPECT_EQ(openAfterCloses, requests - 1);
    EXPECT_EQ(FindShown(kTitle), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Requests, WaitDialogsJoin, ::testing::Values(2, 3));

TEST_F(WaitDialogsTest, ACloseBeforeTheDialogKeepsTheNextOneFromOpening) {
    WaitDialogs waits;
    waits.Close();
    // A close before any dialog makes the next Show return at once with no dialog. That close is
    // then used up, so the Show after it opens one.
    EXPECT_EQ(waits.Show(m_owner), WaitDialogs::kAlreadyClosed);
    EXPECT_EQ(FindShown(kTitle), nullptr);

    WhenShown(kTitle, [&](HWND) { waits.Close(); });
    EXPECT_EQ(waits.Show(m_owner), WaitDlg::kEndedByRequests);
    EXPECT_FALSE(StepPending()) << "the second request showed no dialog";
}

TEST_F(WaitDialogsTest, StrayClosesSwallowOneDialogAtMost) {
    WaitDialogs waits;
    waits.Close();
    waits.Close();
    waits.Close();
    // Three closes with no dialog leave only one early close, so only the first Show is skipped.
    EXPECT_EQ(waits.Show(m_owner), WaitDialogs::kAlreadyClosed);
    WhenShown(kTitle, [&](HWND) { waits.Close(); });
    EXPECT_EQ(waits.Show(m_owner), WaitDlg::kEndedByRequests);
    EXPECT_FALSE(StepPending()) << "a stray close swallowed a later dialog";
}

TEST_F(WaitDialogsTest, ClosesItselfWhenNoCloseComes) {
    // The lifetime is 50 ms here, and with no close the dialog ends itself.
    WaitDialogs waits(50);
    EXPECT_EQ(waits.Show(m_owner), WaitDlg::kLifetimeOver);
    EXPECT_FALSE(waits.Count().IsOpen());
    EXPECT_EQ(FindShown(kTitle), nullptr);
}

TEST(WaitDlg, LivesLongerThanAnyKeyboardTaskButNotForever) {
    // The default lifetime must lie between 10 and 60 seconds.
    EXPECT_GE(WaitDlg::kMaxLifetimeMs, 10000u);
    EXPECT_LE(WaitDlg::kMaxLifetimeMs, 60000u);
}

TEST_F(WaitDialogsTest, ClosingFromOutsideEndsItAndResetsTheCount) {
    WaitDialogs waits;
    WhenShown(kTitle, [&](HWND hwnd) {
        // A second request joins, then the close from outside ends the dialog with both requests
        // still outstanding, which resets the count to 0.
        EXPECT_EQ(waits.Show(m_owner), WaitDialogs::kJoined);
        PostMessageW(hwnd, WM_CLOSE, 2, 0);
    });
    EXPECT_EQ(waits.Show(m_owner), WaitDlg::kClosedFromOutside);
    EXPECT_FALSE(waits.Count().IsOpen());
    EXPECT_EQ(waits.Count().Requests(), 0);

    // The next dialog counts from nothing: its own request's close ends it.
    WhenShown(kTitle, [&](HWND) { waits.Close(); });
    EXPECT_EQ(waits.Show(m_owner), WaitDlg::kEndedByRequests);
    EXPECT_FALSE(StepPending());
}

// The worker queues the next task just as the last one's close has gone out: the closing
// dialog is left to finish its loop, and the new request gets a dialog of its own.
TEST_F(WaitDialogsTest, ARequestWhileItClosesGetsItsOwnDialog) {
    WaitDialogs waits;
    INT_PTR inner = 0;
    bool firstGoneUnderSecond = false;
    WhenShown(kTitle, [&](HWND first) {
        waits.Close();
        // This step runs when the next dialog of the same title appears; by then the first window
        // must already be destroyed.
        WhenShown(kTitle, [&, first](HWND second) {
            firstGoneUnderSecond = second != first && !IsWindow(first);
            waits.Close();
        });
        // This Show comes after the first dialog's close is posted but before its loop ends, so it
        // gets a dialog of its own that must end first.
        inner = waits.Show(m_owner);
    });
    EXPECT_EQ(waits.Show(m_owner), WaitDlg::kEndedByRequests);
    EXPECT_EQ(inner, WaitDlg::kEndedByRequests);
    EXPECT_TRUE(firstGoneUnderSecond);
    EXPECT_FALSE(StepPending()) << "the new request showed no dialog";
}

} // namespace
} // namespace dialog_test
