/*
 * Drives a HostWindow's PaintManager with real window messages and checks, through the recorder's
 * notes, how mouse, wheel, key, focus, activation and capture events reach the probes. Each note
 * is {id, code, wParam, lParam}: code 1 comes with a press, 2 with a click, 14 with a key down,
 * plus kEnter, kLeave and kScrolled. Most tests run on the fixture's two overlapping probes; the
 * last ones cover posting from another thread and dispatch through a scrolled MPanel. Several
 * tests change the thread's keyboard state and reset it to no modifiers before they end.
 */
#include "ToolkitFixture.h"

#include "toolkit/controls/MScroll.h"
#include "toolkit/core/MPanel.h"

#include <thread>

namespace toolkit_test {
namespace {

using OrvixUI::PaintManager;

// A (id 10) and B (id 20) overlap in x 60..110, y 30..60; B comes later in the list.
class Dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        a = host.AddProbe(10, RECT{10, 10, 110, 60});
        b = host.AddProbe(20, RECT{60, 30, 160, 80});
    }
    // Sends each step's message in turn and compares the notes it produced with the step's list.
    void Run(const std::vector<Step>& steps) { RunSteps(host, steps); }
    HostWindow host;
    Probe* a = nullptr;
    Probe* b = nullptr;
};

TEST_F(Dispatch, MouseRoutingFollowsHoverAndCapture) {
    // The hover stays on A in the overlap until the pointer leaves A. A drag keeps the press on B
    // and sends it a leave, and a release outside gives no click. Coming back into the overlap
    // both probes report an enter, and the press goes to the later child, B. WM_MOUSELEAVE clears
    // only B.
    Run({
        {"enter A", WM_MOUSEMOVE, 0, 20, 20, {{10, kEnter, 0, 0}}},
        {"into the overlap: A keeps the hover", WM_MOUSEMOVE, 0, 80, 40, {}},
        {"B only", WM_MOUSEMOVE, 0, 150, 70, {{10, kLeave, 0, 0}, {20, kEnter, 0, 0}}},
        {"press B", WM_LBUTTONDOWN, MK_LBUTTON, 150, 70, {{20, 1, 0, 0}}},
        {"drag far outside: B keeps the moves",
         WM_MOUSEMOVE,
         MK_LBUTTON,
         300,
         200,
         {{20, kLeave, 0, 0}}},
        {"release outside: no click", WM_LBUTTONUP, 0, 300, 200, {}},
        {"back into the overlap",
         WM_MOUSEMOVE,
         0,
         80,
         40,
         {{10, kEnter, 0, 0}, {20, kEnter, 0, 0}}},
        {"the later child gets the press", WM_LBUTTONDOWN, MK_LBUTTON, 80, 40, {{20, 1, 0, 0}}},
        {"release inside: click", WM_LBUTTONUP, 0, 80, 40, {{20, 2, 0, 0}}},
        {"leave the window", WM_MOUSELEAVE, 0, 0, 0, {{20, kLeave, 0, 0}}},
        {"press on empty space: the pointer is placed first, and A, lit since the overlap, "
         "leaves",
         WM_LBUTTONDOWN,
         MK_LBUTTON,
         300,
         250,
         {{10, kLeave, 0, 0}}},
    });
}

// The press takes the system capture for the window, the release gives it back, and the hover
// stays on A afterwards.
TEST_F(Dispatch, PressCapturesTheWindowUntilRelease) {
    host.Send(WM_MOUSEMOVE, 0, At(20, 20));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
    EXPECT_EQ(GetCapture(), host.hwnd());
    EXPECT_TRUE(host.manager().IsCaptured());
    host.Send(WM_LBUTTONUP, 0, At(20, 20));
    EXPECT_NE(GetCapture(), host.hwnd());
    EXPECT_EQ(host.manager().GetHoverControl(), a);
}

// Take clears the setup notes, so each step must add nothing: hidden B and unresponsive A get
// neither enter nor press.
TEST_F(Dispatch, HiddenOrUnresponsiveControlsGetNothing) {
    b->SetVisible(FALSE);
    a->SetRresponse(FALSE);
    host.recorder().Take();
    Run({
        {"move over hidden B", WM_MOUSEMOVE, 0, 150, 70, {}},
        {"press hidden B", WM_LBUTTONDOWN, MK_LBUTTON, 150, 70, {}},
        {"move over unresponsive A", WM_MOUSEMOVE, 0, 20, 20, {}},
        {"press unresponsive A", WM_LBUTTONDOWN, MK_LBUTTON, 20, 20, {}},
    });
}

// Deltas add up in units of 120, and each full unit gives one kScrolled: wParam 1 towards the user
// (negative delta), 0 away. 60 + 60 makes a notch, and so do three steps of -40. A reversal drops
// the pending -60, so the following +60 gives nothing.
TEST_F(Dispatch, WheelNotchesAndSubNotchDeltasAccumulate) {
    // The pointer over B only, so the wheel goes to B.
    host.Send(WM_MOUSEMOVE, 0, At(150, 70));
    host.recorder().Take();
    // WM_MOUSEWHEEL carries a signed 16-bit delta in the high word; going through SHORT keeps the
    // bits of a negative delta.
    const auto wheel = [](int delta) {
        return MAKEWPARAM(0, static_cast<WORD>(static_cast<SHORT>(delta)));
    };
    Run({
        {"one notch towards the user",
         WM_MOUSEWHEEL,
         wheel(-120),
         150,
         70,
         {{20, kScrolled, 1, 0}}},
        {"one notch away", WM_MOUSEWHEEL, wheel(120), 150, 70, {{20, kScrolled, 0, 0}}},
        {"two notches at once",
         WM_MOUSEWHEEL,
         wheel(-240),
         150,
         70,
         {{20, kScrolled, 1, 0}, {20, kScrolled, 1, 0}}},
        {"half a notch", WM_MOUSEWHEEL, wheel(60), 150, 70, {}},
        {"the other half completes it", WM_MOUSEWHEEL, wheel(60), 150, 70, {{20, kScrolled, 0, 0}}},
        {"a touchpad's small steps", WM_MOUSEWHEEL, wheel(-40), 150, 70, {}},
        {"", WM_MOUSEWHEEL, wheel(-40), 150, 70, {}},
        {"third step", WM_MOUSEWHEEL, wheel(-40), 150, 70, {{20, kScrolled, 1, 0}}},
        {"half a notch down", WM_MOUSEWHEEL, wheel(-60), 150, 70, {}},
        {"reversing drops the remainder", WM_MOUSEWHEEL, wheel(60), 150, 70, {}},
    });
}

// Rewrites the thread's keyboard state so key reads see exactly these modifiers; 0x80 is the down
// bit. The rest of the state is read first and kept.
void SetModifiers(bool ctrl, bool shift, bool alt) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_MENU] = alt ? 0x80 : 0;
    SetKeyboardState(keys);
}

// The lParam of note 14 is the modifier code: Shift alone gives 16, Ctrl with or without Shift 17,
// Alt 18, Ctrl+Alt 19. The Alt cases arrive as WM_SYSKEYDOWN.
TEST_F(Dispatch, KeyNotificationsCarryTheModifierCode) {
    // Only a probe with key-down notes enabled reports keys.
    a->SetNotifyKeyDown(TRUE);
    struct Case {
        bool ctrl, shift, alt;
        UINT message;
        LPARAM modifiers;
    };
    const Case cases[] = {
        {false, false, false, WM_KEYDOWN, 0},    {false, true, false, WM_KEYDOWN, 16},
        {true, false, false, WM_KEYDOWN, 17},    {true, true, false, WM_KEYDOWN, 17},
        {false, false, true, WM_SYSKEYDOWN, 18}, {true, false, true, WM_SYSKEYDOWN, 19},
    };
    for (const Case& c : cases) {
        SetModifiers(c.ctrl, c.shift, c.alt);
        host.Send(c.message, 'K', 0);
        EXPECT_EQ(host.recorder().Take(), (std::vector<Note>{{10, 14, 'K', c.modifiers}}))
            << "ctrl " << c.ctrl << " shift " << c.shift << " alt " << c.alt;
    }
    // Back to no modifiers so that later tests start clean.
    SetModifiers(false, false, false);
    host.Send(WM_KEYUP, 'K', 0);
    EXPECT_TRUE(host.recorder().Take().empty()) << "key up reaches no control";
}

TEST_F(Dispatch, HotKeyIsConsumedOnlyWithItsExactModifiers) {
    // Ctrl+H is set on B, which has no key-down notes, so B shows no note of its own.
    b->SetHotKey('H', VK_CONTROL);
    // C comes after B in the list and reports any key that is left to it.
    Probe* c = host.AddProbe(30, RECT{300, 10, 350, 50});
    c->SetNotifyKeyDown(TRUE);
    SetModifiers(true, false, false);
    host.Send(WM_KEYDOWN, 'H', 0);
    // Ctrl+H is consumed: no note reaches C.
    EXPECT_TRUE(host.recorder().Take().empty()) << "B consumed it before C was offered the key";
    SetModifiers(true, true, false);
    host.Send(WM_KEYDOWN, 'H', 0);
    // Ctrl+Shift+H is consumed too, because the modifier code is 17 either way.
    EXPECT_TRUE(host.recorder().Take().empty()) << "Ctrl+Shift also gives code 17";
    SetModifiers(false, true, false);
    host.Send(WM_KEYDOWN, 'H', 0);
    // Shift alone gives code 16, which does not match, so C gets the key.
    EXPECT_EQ(host.recorder().Take(), (std::vector<Note>{{30, 14, 'H', 16}}));
    SetModifiers(false, false, false);
}

// A press focuses the control under it, and a press on empty space clears focus. Tab steps through
// the tab stops in list order, and Shift+Tab goes back.
TEST_F(Dispatch, FocusMovesWithPressesAndTab) {
    host.Send(WM_MOUSEMOVE, 0, At(150, 70));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(150, 70));
    host.Send(WM_LBUTTONUP, 0, At(150, 70));
    EXPECT_EQ(host.manager().GetFocusControl(), b);
    EXPECT_TRUE(b->IsFocused());
    host.Send(WM_MOUSEMOVE, 0, At(300, 250));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(300, 250));
    host.Send(WM_LBUTTONUP, 0, At(300, 250));
    EXPECT_EQ(host.manager().GetFocusControl(), nullptr) << "a press elsewhere takes it away";
    EXPECT_FALSE(b->IsFocused());

    // Built by hand and given to PreTranslateMessage, not sent to the window.
    MSG tab = {host.hwnd(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    SetModifiers(false, false, false);
    EXPECT_FALSE(host.manager().PreTranslateMessage(&tab)) << "no tab stops: not consumed";
    a->SetTabStop(TRUE);
    b->SetTabStop(TRUE);
    EXPECT_TRUE(host.manager().PreTranslateMessage(&tab));
    EXPECT_EQ(host.manager().GetFocusControl(), a);
    EXPECT_TRUE(host.manager().PreTranslateMessage(&tab));
    EXPECT_EQ(host.manager().GetFocusControl(), b);
    SetModifiers(false, true, false);
    EXPECT_TRUE(host.manager().PreTranslateMessage(&tab));
    EXPECT_EQ(host.manager().GetFocusControl(), a);
    SetModifiers(false, false, false);
}

// Deactivation ends a plain hover with a leave. While a press holds the capture, the press
// survives and the later release still clicks.
TEST_F(Dispatch, DeactivationEndsTheHoverButNotAPressThatHoldsTheCapture) {
    host.Send(WM_MOUSEMOVE, 0, At(150, 70));
    host.recorder().Take();
    host.Send(WM_NCACTIVATE, FALSE, 0);
    EXPECT_EQ(host.manager().GetHoverControl(), nullptr);
    EXPECT_EQ(host.recorder().Take(), (std::vector<Note>{{20, kLeave, 0, 0}}));

    host.Send(WM_MOUSEMOVE, 0, At(150, 70));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(150, 70));
    host.recorder().Take();
    host.Send(WM_NCACTIVATE, FALSE, 0);
    EXPECT_TRUE(host.manager().IsCaptured()) << "the release will come to this window";
    host.Send(WM_LBUTTONUP, 0, At(150, 70));
    EXPECT_EQ(host.recorder().Take(), (std::vector<Note>{{20, 2, 0, 0}}));
}

// A click that opened a window over this one (a file dialog) leaves no hover once it closes,
// and no move need come before the next click at the same place.
TEST_F(Dispatch, APressWithoutAMoveAfterTheActivationCameBackFindsItsControl) {
    // After the window is deactivated and activated again with no move in between, the press
    // itself finds B: enter, press and click in that order.
    host.Send(WM_MOUSEMOVE, 0, At(150, 70));
    host.Send(WM_NCACTIVATE, FALSE, 0);
    host.Send(WM_NCACTIVATE, TRUE, 0);
    host.recorder().Take();
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(150, 70));
    host.Send(WM_LBUTTONUP, 0, At(150, 70));
    EXPECT_EQ(host.recorder().Take(),
              (std::vector<Note>{{20, kEnter, 0, 0}, {20, 1, 0, 0}, {20, 2, 0, 0}}));
}

// The capture is taken away from outside: the manager ends the press and clears the hover without
// sending any note.
TEST_F(Dispatch, LosingTheCaptureEndsThePressWithoutAClick) {
    host.Send(WM_MOUSEMOVE, 0, At(150, 70));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(150, 70));
    host.recorder().Take();
    ReleaseCapture();
    EXPECT_FALSE(host.manager().IsCaptured());
    EXPECT_EQ(host.manager().GetHoverControl(), nullptr);
    EXPECT_TRUE(host.recorder().Take().empty()) << "the release at (-1, -1) is outside: no click";
    host.Send(WM_LBUTTONUP, 0, At(150, 70));
    EXPECT_TRUE(host.recorder().Take().empty()) << "a late release is no click either";
}

TEST_F(Dispatch, PressOnEmptySpacePostsTheCaptionDragOnlyWhenEnabled) {
    MSG pending;
    // Drains any earlier WM_NCLBUTTONDOWN so that each peek below sees only what that press
    // posted.
    while (PeekMessageW(&pending, host.hwnd(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE)) {
    }
    host.manager().EnableWndDrag(FALSE);
    // (300, 250) is outside both probes.
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(300, 250));
    EXPECT_FALSE(
        PeekMessageW(&pending, host.hwnd(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    host.manager().EnableWndDrag(TRUE);
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(300, 250));
    // With drag enabled, the press posts WM_NCLBUTTONDOWN with HTCAPTION, which moves the window
    // as a caption drag would.
    ASSERT_TRUE(PeekMessageW(&pending, host.hwnd(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(pending.wParam, static_cast<WPARAM>(HTCAPTION));
}

TEST(PaintManagerPost, PostMessageQueuesWithoutWaitingForTheWindowThread) {
    HostWindow host;
    BOOL posted = FALSE;
    // The window thread is busy in join() and pumps nothing: a send would never return.
    std::thread other([&] { posted = host.manager().PostMessageW(WM_APP + 7, 3, 4); });
    other.join();
    EXPECT_TRUE(posted);
    MSG msg;
    // The posted message waits in the window's queue until this peek removes it, with wParam and
    // lParam unchanged.
    ASSERT_TRUE(PeekMessageW(&msg, host.hwnd(), WM_APP + 7, WM_APP + 7, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(msg.lParam, 4);
}

// A panel at (200, 100)-(300, 200) with 300 pixels of content scrolled to the middle: content
// y 200 is shown at window y 100.
TEST(PanelDispatch, ClicksInsideAScrolledPanelReachTheChildAtItsContentPosition) {
    HostWindow host;
    auto* panel = new OrvixUI::MPanel(&host.recorder(), 50, RECT{200, 100, 300, 200}, TRUE, TRUE);
    host.manager().AddControl(panel);
    // The child sits at content y 200..230, inside the panel's own coordinates.
    auto* child = new Probe(panel, 51, RECT{200, 200, 280, 230});
    panel->AddControl(child);
    // 300 pixels of content in a 100-pixel panel is more than fits, so the vertical bar shows.
    panel->SetVirtualHeight(300);
    ASSERT_TRUE(panel->GetScrollVertical()->IsVisible());
    panel->GetScrollVertical()->SetScrollCurrentPos(150);
    // Scroll position 150 must give an offset of 100, which puts the child on screen at window y
    // 100..130.
    EXPECT_EQ(panel->GetScrollOffsetY(), 100);
    host.recorder().Take();

    // (210, 110) lands on the child only once the panel adds the offset back: content y 210.
    host.Send(WM_MOUSEMOVE, 0, At(210, 110));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(210, 110));
    host.Send(WM_LBUTTONUP, 0, At(210, 110));
    EXPECT_EQ(host.recorder().Take(),
              (std::vector<Note>{{51, kEnter, 0, 0}, {51, 1, 0, 0}, {51, 2, 0, 0}}))
        << "the child's own id reaches the window through the panel";
}

TEST(PanelDispatch, WheelOverAPanelScrollsItOneStepPerNotch) {
    HostWindow host;
    auto* panel = new OrvixUI::MPanel(&host.recorder(), 50, RECT{200, 100, 300, 200}, TRUE, TRUE);
    host.manager().AddControl(panel);
    panel->SetVirtualHeight(300);
    host.Send(WM_MOUSEMOVE, 0, At(250, 150));
    POINT screen = {250, 150};
    // The wheel point is given in screen coordinates, unlike the moves.
    ClientToScreen(host.hwnd(), &screen);
    host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), At(screen.x, screen.y));
    // One notch down moves the bar by exactly one step.
    EXPECT_EQ(panel->GetScrollVertical()->GetScrollCurrentPos(),
              panel->GetScrollVertical()->GetScrollStep());
    // +60 is half a notch, so it stays pending and the position is unchanged.
    host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), At(screen.x, screen.y));
    EXPECT_EQ(panel->GetScrollVertical()->GetScrollCurrentPos(),
              panel->GetScrollVertical()->GetScrollStep())
        << "half a notch scrolls nothing yet";
}

} // namespace
} // namespace toolkit_test
