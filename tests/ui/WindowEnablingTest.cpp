/*
 * Checks WindowEnabling, which decides whether the main window is enabled from two sources: a busy
 * worker task and a count of open modal dialogs. It reports each decision through the callback
 * given at construction. In these cases the window is enabled only when the worker is idle and no
 * dialog is open.
 */
#include "app/ui/WindowEnabling.h"

#include <gtest/gtest.h>

namespace {

class WindowEnablingTest : public testing::Test {
protected:
    // The callback stores the last state it was told, starting from enabled.
    bool m_shown = true;
    WindowEnabling m_enabling{[this](bool enabled) { m_shown = enabled; }};
};

TEST_F(WindowEnablingTest, WorkerTaskDisablesAndEnables) {
    m_enabling.SetWorkerBusy(true);
    EXPECT_FALSE(m_shown);
    m_enabling.SetWorkerBusy(false);
    EXPECT_TRUE(m_shown);
}

TEST_F(WindowEnablingTest, TaskEndingUnderADialogLeavesTheWindowDisabled) {
    m_enabling.BeginModal();
    m_enabling.SetWorkerBusy(true);
    m_enabling.SetWorkerBusy(false);
    EXPECT_FALSE(m_shown) << "the dialog is still open";
    m_enabling.EndModal();
    EXPECT_TRUE(m_shown);
}

TEST_F(WindowEnablingTest, DialogEndingDuringATaskLeavesTheWindowDisabledUntilTheTaskEnds) {
    m_enabling.SetWorkerBusy(true);
    m_enabling.BeginModal();
    m_enabling.EndModal();
    EXPECT_FALSE(m_shown);
    m_enabling.SetWorkerBusy(false);
    EXPECT_TRUE(m_shown);
}

// Modal dialogs are counted, so each BeginModal needs its own EndModal before the window comes
// back.
TEST_F(WindowEnablingTest, NestedDialogsKeepTheWindowDisabledUntilTheLastEnds) {
    m_enabling.BeginModal();
    m_enabling.BeginModal();
    m_enabling.EndModal();
    EXPECT_FALSE(m_shown);
    m_enabling.EndModal();
    EXPECT_TRUE(m_shown);
    // An unmatched end does not count below zero.
    m_enabling.EndModal();
    m_enabling.BeginModal();
    EXPECT_FALSE(m_shown);
}

} // namespace
