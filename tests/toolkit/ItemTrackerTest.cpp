/*
 * Runs an ItemTracker over RowAt, three rows in a 100 by 30 area, through a fixed list of pointer
 * steps. After each step it checks the return value, the hover and the pressed index. Each step
 * starts from the state the ones before it left, so their order matters.
 */
#include "toolkit/controls/ItemTracker.h"
#include "toolkit/core/MControl.h"

#include <gtest/gtest.h>

namespace toolkit_test {
namespace {

using OrvixUI::ItemTracker;
using OrvixUI::kNowhere;

// Three rows, 10 pixels each, 100 wide, from the top-left corner.
int RowAt(POINT point) {
    // Outside the 100 by 30 area there is no row: -1.
    if (point.x < 0 || point.x >= 100 || point.y < 0 || point.y >= 30) {
        return -1;
    }
    // Rows are 10 high: y 25 gives row 2.
    return point.y / 10;
}

enum class Event { Move, Down, Up, Reset };

struct TrackStep {
    const char* what;
    Event event;
    POINT point;
    // Move: 1 when the hover changed; Down: the item pressed; Up: the item clicked.
    int result;
    // -1 means no hover, and the same holds for pressed.
    int hover;
    int pressed;
};

// One pointer's life over the rows; each step sees what the steps before it left.
const TrackStep kSteps[] = {
    {"move onto row 0", Event::Move, {5, 5}, 1, 0, -1},
    {"move within row 0", Event::Move, {50, 8}, 0, 0, -1},
    {"move onto row 1", Event::Move, {5, 15}, 1, 1, -1},
    {"press row 1", Event::Down, {5, 15}, 1, 1, 1},
    {"release on row 1 clicks it", Event::Up, {60, 18}, 1, 1, -1},
    {"press row 0", Event::Down, {5, 5}, 0, 1, 0},
    {"release on row 2 clicks nothing", Event::Up, {5, 25}, -1, 1, -1},
    {"press row 2", Event::Down, {5, 25}, 2, 1, 2},
    {"release outside every row clicks nothing", Event::Up, {150, 25}, -1, 1, -1},
    {"press between no rows", Event::Down, {150, 5}, -1, 1, -1},
    {"release there too clicks nothing", Event::Up, {150, 5}, -1, 1, -1},
    {"leaving clears the hover", Event::Move, kNowhere, 1, -1, -1},
    {"back onto row 2", Event::Move, {5, 25}, 1, 2, -1},
    {"press row 2 again", Event::Down, {5, 25}, 2, 2, 2},
    {"the items are cleared", Event::Reset, {0, 0}, 0, -1, -1},
    {"a release where row 2 was clicks nothing", Event::Up, {5, 25}, -1, -1, -1},
    {"the next move finds the hover again", Event::Move, {5, 25}, 1, 2, -1},
};

TEST(ItemTracker, FollowsHoverPressAndClickByItem) {
    // The tracker finds rows only through the function it is given.
    ItemTracker tracker(RowAt);
    for (const TrackStep& step : kSteps) {
        // Stays 0 for Reset, which yields no value.
        int result = 0;
        switch (step.event) {
        case Event::Move:
            result = tracker.OnMouseMove(step.point) ? 1 : 0;
            break;
        case Event::Down:
            result = tracker.OnButtonDown(step.point);
            break;
        case Event::Up:
            result = tracker.OnButtonUp(step.point);
            break;
        case Event::Reset:
            tracker.Reset();
            break;
        }
        // The label names the failing step, since the steps share one state.
        EXPECT_EQ(result, step.result) << step.what;
        EXPECT_EQ(tracker.GetHoverIndex(), step.hover) << step.what;
        EXPECT_EQ(tracker.GetPressedIndex(), step.pressed) << step.what;
    }
}

} // namespace
} // namespace toolkit_test
