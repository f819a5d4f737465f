/*
 * Checks the counter that decides, for each show request of the wait dialog, whether to open a
 * dialog, join the open one, or skip because a close came first. It also decides when a close
 * really closes the dialog. Answers feeds a string of calls through one counter and spells each
 * answer as a letter, so each case is a pair of short strings.
 */
#include "app/ui/dialogs/WaitDialogCount.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A run of calls and what each answered: S Show (O open, J join, s skip), C Close (c close
// now, k keep open, - no dialog), E Ended (.).
struct Run {
    const char* name;
    std::string calls;
    std::string answers;
};

void PrintTo(const Run& run, std::ostream* out) { *out << run.name; }

// Gives one letter per call; any character other than S or C is treated as Ended.
std::string Answers(WaitDialogCount& count, const std::string& calls) {
    std::string answers;
    for (char call : calls) {
        if (call == 'S') {
            switch (count.Show()) {
            case WaitDialogCount::Request::Open:
                answers += 'O';
                break;
            case WaitDialogCount::Request::Join:
                answers += 'J';
                break;
            case WaitDialogCount::Request::Skip:
                answers += 's';
                break;
            }
        } else if (call == 'C') {
            // A false Close is split by IsOpen. If the dialog is still open, other requests remain
            // (k); if not, there was no dialog (-).
            answers += count.Close() ? 'c' : count.IsOpen() ? 'k' : '-';
        } else {
            count.Ended();
            answers += '.';
        }
    }
    return answers;
}

class WaitDialogCountRun : public ::testing::TestWithParam<Run> {};

TEST_P(WaitDialogCountRun, AnswersEachCall) {
    WaitDialogCount count;
    EXPECT_EQ(Answers(count, GetParam().calls), GetParam().answers);
}

// In SSCC, the first Show opens and the second joins. The first Close keeps the dialog for the
// remaining request, and the second closes it. In CSSC, a close with no dialog is remembered and
// swallows only the next Show.
INSTANTIATE_TEST_SUITE_P(
    Runs, WaitDialogCountRun,
    ::testing::Values(Run{"OneRequest", "SC", "Oc"},
                      Run{"TwoRequestsCloseOnTheSecondClose", "SSCC", "OJkc"},
                      Run{"ThreeRequests", "SSSCCC", "OJJkkc"},
                      Run{"NextRequestAfterClosingOpensAgain", "SCSC", "OcOc"},
                      Run{"EarlyCloseSkipsTheNextRequestOnly", "CSSC", "-sOc"},
                      Run{"OnlyOneEarlyCloseIsKept", "CCCSSC", "---sOc"},
                      Run{"EndedForgetsItsRequests", "SSSESC", "OJJ.Oc"},
                      // A refresh closed the dialog; the two
                      // tasks' closes come later and are theirs.
                      Run{"LateClosesOfAnEndedDialogAreAbsorbed", "SSECCSC", "OJ.--Oc"},
                      Run{"AfterTheLateClosesAnEarlyCloseIsKeptAgain", "SECCSSC", "O.--sOc"}),
    [](const auto& info) { return std::string(info.param.name); });

// Requests counts the Shows of the open dialog and each Close takes one off. Ended drops the count
// to 0 and leaves no early close behind.
TEST(WaitDialogCount, CountsTheRequestsOfTheOpenDialog) {
    WaitDialogCount count;
    EXPECT_FALSE(count.IsOpen());
    count.Show();
    count.Show();
    EXPECT_TRUE(count.IsOpen());
    EXPECT_EQ(count.Requests(), 2);
    count.Close();
    EXPECT_EQ(count.Requests(), 1);
    count.Ended();
    EXPECT_FALSE(count.IsOpen());
    EXPECT_EQ(count.Requests(), 0);
    EXPECT_FALSE(count.HasEarlyClose());
}

} // namespace
