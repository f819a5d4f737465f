/*
 * Checks how WorkerQueue merges requests, going through the same Queue helper the worker uses.
 * Codes that JoinsWaitingTask accepts join a waiting entry of their code and add to its request
 * and wait-dialog counts. A started front never takes more requests. As the expected strings show,
 * a joined entry moves to the back when an entry passed as changing the light sits behind it. Each
 * case is written as a table row and compared through Describe's one-line form.
 */
#include "app/device/WorkerQueue.h"
#include "app/device/DeviceTasks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The queue as "codeXrequests" from front to back, with "wN" when N of them showed a wait
// dialog, e.g. "8x1w1 7x3".
std::string Describe(WorkerQueue& queue) {
    std::string text;
    // TakeFrontEntry removes entries, so Describe empties the queue and can be used only once per
    // queue.
    while (const auto entry = queue.TakeFrontEntry()) {
        text += (text.empty() ? "" : " ") + std::to_string(entry->code) + "x" +
                std::to_string(entry->requests);
        if (entry->waitDialogs > 0) {
            text += "w" + std::to_string(entry->waitDialogs);
        }
    }
    return text;
}

// One join scenario: the waiting codes are queued, the front is started if frontStarted is set,
// queuedAfterStart follows, then code is queued and checked against joined and after.
struct JoinCase {
    const char* name;
    std::vector<int> waiting; // queued one by one, the way the worker queues them
    bool frontStarted;
    std::vector<int> queuedAfterStart;
    int code;
    bool joined;
    const char* after;
};

// As the worker queues a task; true when it joined a waiting one.
bool Queue(WorkerQueue& queue, int code, int waitDialogs = 0) {
    // Only joinable codes go through AppendOrJoin; everything else gets its own entry, so false is
    // returned for them.
    if (JoinsWaitingTask(code)) {
        return queue.AppendOrJoin(code, waitDialogs, ChangesKeyboardLight);
    }
    queue.Append(code, waitDialogs);
    return false;
}

class JoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinTest, LightRequestJoinsTheWaitingOneOfItsCode) {
    const JoinCase& c = GetParam();
    WorkerQueue queue;
    for (int code : c.waiting) {
        Queue(queue, code);
    }
    // Starting the front takes it out of joining, which is why the "running" case ends with two
    // separate 7 entries.
    if (c.frontStarted) {
        ASSERT_TRUE(queue.StartFront());
    }
    for (int code : c.queuedAfterStart) {
        Queue(queue, code);
    }
    EXPECT_EQ(Queue(queue, c.code), c.joined);
    EXPECT_EQ(Describe(queue), c.after);
}

// The test name comes from the case name, so a failure names the scenario.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinTest,
    ::testing::Values(JoinCase{"empty", {}, false, {}, 7, false, "7x1"},
                      JoinCase{"waiting", {7}, false, {}, 7, true, "7x2"},
                      JoinCase{"burst", {7, 7, 7}, false, {}, 7, true, "7x4"},
                      // The running task may have read the row before the change.
                      JoinCase{"running", {7}, true, {}, 7, false, "7x1 7x1"},
                      JoinCase{"runningAndWaiting", {7}, true, {7}, 7, true, "7x1 7x2"},
                      JoinCase{"otherCodeRunning", {8, 7}, true, {}, 7, true, "8x1 7x2"},
                      JoinCase{"unrelatedBehind", {7, 13, 5}, false, {}, 7, true, "7x2 13x1 5x1"},
                      // The colours went after the row: the newest row must go after them again.
                      JoinCase{"coloursBehind", {7, 8}, false, {}, 7, true, "8x1 7x2"},
                      JoinCase{"rowBehind", {8, 7}, false, {}, 8, true, "7x1 8x2"},
                      JoinCase{"resetBehind", {7, 10, 13}, false, {}, 7, true, "10x1 13x1 7x2"},
                      JoinCase{"otherCodeOnly", {7}, false, {}, 8, false, "7x1 8x1"},
                      JoinCase{"resetIsNotJoined", {10}, false, {}, 10, false, "10x1 10x1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct WaitCase {
    const char* name;
    std::vector<std::pair<int, int>> requests; // code and wait dialogs, queued in this order
    const char* after;
};

// Lets failure messages show the case name rather than the struct's raw bytes.
void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class WaitDialogTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitDialogTest, AnEntryCountsTheWaitDialogsOfItsRequests) {
    WorkerQueue queue;
    for (const auto& [code, waitDialogs] : GetParam().requests) {
        Queue(queue, code, waitDialogs);
    }
    EXPECT_EQ(Describe(queue), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaitDialogTest,
    ::testing::Values(WaitCase{"none", {{7, 0}}, "7x1"}, WaitCase{"one", {{7, 1}}, "7x1w1"},
                      WaitCase{"withoutJoinsWith", {{7, 1}, {7, 0}}, "7x2w1"},
                      WaitCase{"withJoinsWithout", {{7, 0}, {7, 1}}, "7x2w1"},
                      WaitCase{"burst", {{7, 0}, {7, 1}, {7, 0}, {7, 1}}, "7x4w2"},
                      // The moved entry takes its requests' dialogs along.
                      WaitCase{"movedBehindColours", {{7, 1}, {8, 1}, {7, 0}}, "8x1w1 7x2w1"},
                      WaitCase{"resetIsNotJoined", {{10, 1}, {10, 1}}, "10x1w1 10x1w1"}),
    [](const auto& info) { return std::string(info.param.name); });

// First 7 is started, second 7 waits, so Snapshot lists both but Waiting only the second. Once
// both are taken, two fresh 7s merge into one waiting front, and starting it reports 2 requests.
TEST(WorkerQueue, AStartedFrontTakesNoRequestOnceRemoved) {
    WorkerQueue queue;
    Queue(queue, 7);
    ASSERT_EQ(queue.StartFront()->requests, 1);
    Queue(queue, 7);
    EXPECT_EQ(queue.Snapshot(), (std::vector<int>{7, 7}));
    EXPECT_EQ(queue.Waiting(), std::vector<int>{7}) << "the started front is not waiting";
    ASSERT_EQ(queue.TakeFrontEntry()->requests, 1);
    ASSERT_EQ(queue.TakeFrontEntry()->requests, 1);
    Queue(queue, 7);
    Queue(queue, 7);
    EXPECT_EQ(queue.Snapshot(), std::vector<int>{7}) << "the new front is waiting again";
    EXPECT_EQ(queue.StartFront()->requests, 2);
}

// The kTask codes appear as 2, 5 and 10 in the expected string; each is queued twice and stays as
// two single entries.
TEST(WorkerQueue, OtherCodesAreNeverJoined) {
    WorkerQueue queue;
    for (int code : {kTaskArrival, kTaskArrival, kTaskApplyProfile, kTaskApplyProfile,
                     kTaskFactoryReset, kTaskFactoryReset}) {
        Queue(queue, code);
    }
    EXPECT_EQ(Describe(queue), "2x1 2x1 5x1 5x1 10x1 10x1");
}

} // namespace
