// Mouse mode: the MouseModeButton, focus tracking, when the program holds the left button for the user,
// and that it always lets go.
#include "pad_fixture.h"

namespace padly {
namespace {

using test::ControlProgram;
using test::leftDown;
using test::leftUp;
using test::PadFixture;

void touchMouseModeButton(ControlProgram& p)
{
    p.touchLeft(0, 175, 20);
}

// Mouse mode switched on in the game window (400,100)-(1400,800), fingers lifted, buttons armed again.
void switchOn(ControlProgram& p)
{
    p.arm();
    touchMouseModeButton(p);
    p.frame();
    p.arm();
    ASSERT_TRUE(p.app.controls.mouseMode);
}

class MouseMode : public PadFixture {};

TEST_F(MouseMode, ButtonSwitchesOnThenOffAndInstallsAndRemovesTheHook)
{
    arm();
    // Holding the button switches once.
    touchMouseModeButton(*this);
    frame(4);
    EXPECT_TRUE(app.controls.mouseMode);
    EXPECT_TRUE(sim.hookInstalled());
    EXPECT_EQ(app.controls.focusWindow, game);
    EXPECT_EQ(app.controls.focusRect, (Rect{400, 100, 1400, 800}));
    arm();
    touchMouseModeButton(*this);
    frame();
    EXPECT_FALSE(app.controls.mouseMode);
    EXPECT_FALSE(sim.hookInstalled());
    EXPECT_FALSE(app.touch.hookButtonDown);
    // Within ten frames of a key press it does nothing.
    liftAll();
    frame(10);
    touchRight(0, 40, 100);
    frame();
    liftAll();
    frame(5);
    touchMouseModeButton(*this);
    frame();
    EXPECT_FALSE(app.controls.mouseMode);
}

TEST_F(MouseMode, APressInTheFocusWindowSendsOneLeftDownAndOneLeftUpAfterTheRelease)
{
    switchOn(*this);
    clearTranscript();
    sim.cursor = Point{900, 500};
    sim.physicalLeftButton(true);
    frame();
    EXPECT_EQ(actionCount(leftDown()), 1);
    EXPECT_EQ(actionCount("SetCursorPos x=900 y=500"), 1);
    EXPECT_TRUE(sim.leftButtonDown);
    // The user's button stays down: the program's button stays held, the cursor kept in place.
    sim.cursor = Point{950, 520};
    frame(5);
    EXPECT_EQ(actionCount(leftDown()), 1);
    EXPECT_EQ(actionCount(leftUp()), 0);
    EXPECT_EQ(actionCount("SetCursorPos x=950 y=520"), 5);
    sim.physicalLeftButton(false);
    frame();
    EXPECT_EQ(actionCount(leftUp()), 1);
    EXPECT_FALSE(sim.leftButtonDown);
    frame(5);
    EXPECT_EQ(actionCount(leftDown()), 1);
    EXPECT_EQ(actionCount(leftUp()), 1);
}

TEST_F(MouseMode, TheCaptureEndsBeforeTheFrameSendsMouseInput)
{
    switchOn(*this);
    sim.cursor = Point{900, 500};
    for (bool down : {true, false, true, false}) {
        // The pads hold the capture (a finger was on them): it must not take the program's own clicks.
        sim.setCapture(app.windows.padWindow(Panel::Right));
        app.controls.captureHeld = true;
        clearTranscript();
        sim.physicalLeftButton(down);
        frame();
        std::vector<std::string> order;
        for (const std::string& a : sim.actions)
            if (a == "ReleaseCapture" || a.rfind("SetCursorPos", 0) == 0 || a.rfind("mouse_event", 0) == 0)
                order.push_back(a.substr(0, a.find(' ')));
        ASSERT_FALSE(order.empty()) << (down ? "press" : "release");
        EXPECT_EQ(order.front(), "ReleaseCapture") << (down ? "press" : "release");
        EXPECT_GE(order.size(), 2u) << (down ? "press" : "release");
    }
}

TEST(MouseModeDrag, NoLeftDownForPressesOnThePadsOutsideTheFocusWindowOrWithASecondFinger)
{
    struct Case {
        const char* what;
        Rect focus;
        void (*place)(ControlProgram&);
        int leftDowns;
    };
    const Rect game{400, 100, 1400, 800};
    // A focus window over the whole screen, so that only the pad rules keep those presses out.
    const Rect screen{0, 0, 1920, 1080};
    const Case cases[] = {
        {"inside the focus window, away from the pads", game,
         [](ControlProgram& p) {
             p.sim.cursor = Point{900, 500};
         },
         1},
        {"at the focus window's top-left corner", game,
         [](ControlProgram& p) {
             p.sim.cursor = Point{400, 100};
         },
         1},
        {"just past its right edge", game,
         [](ControlProgram& p) {
             p.sim.cursor = Point{1400, 500};
         },
         0},
        {"just past its bottom edge", game,
         [](ControlProgram& p) {
             p.sim.cursor = Point{900, 800};
         },
         0},
        {"on the desktop", game,
         [](ControlProgram& p) {
             p.sim.cursor = Point{100, 100};
         },
         0},
        {"on the right pad", screen,
         [](ControlProgram& p) {
             p.sim.cursor = Point{1680 + 40, 830 + 100};
         },
         0},
        {"left of the right pad", screen,
         [](ControlProgram& p) {
             p.sim.cursor = Point{1679, 830 + 100};
         },
         1},
        {"on the left pad", screen,
         [](ControlProgram& p) {
             p.sim.cursor = Point{0 + 100, 830 + 200};
         },
         0},
        {"above the left pad", screen,
         [](ControlProgram& p) {
             p.sim.cursor = Point{0 + 100, 829};
         },
         1},
        {"with a second finger held on the pads", screen,
         [](ControlProgram& p) {
             p.sim.cursor = Point{900, 500};
             p.touchPad(2, 100, 100);
         },
         0},
        {"with one finger on the left pad", screen,
         [](ControlProgram& p) {
             p.sim.cursor = Point{900, 500};
             p.touchPad(0, 100, 100);
         },
         0},
    };
    for (const Case& c : cases) {
        ControlProgram p;
        p.sim.windows[p.game].rect = c.focus;
        switchOn(p);
        p.clearTranscript();
        c.place(p);
        p.sim.physicalLeftButton(true);
        p.frame(3);
        EXPECT_EQ(p.actionCount(leftDown()), c.leftDowns) << c.what;
        p.sim.physicalLeftButton(false);
        p.liftAll();
        p.frame(3);
        EXPECT_FALSE(p.sim.leftButtonDown) << c.what;
    }
}

TEST_F(MouseMode, FocusMovingToAnotherWindowSwitchesItOffAndLetsGoOfTheButton)
{
    switchOn(*this);
    sim.physicalLeftButton(true);
    frame(2);
    ASSERT_TRUE(sim.leftButtonDown);
    clearTranscript();
    sim.focusWindow = sim.addExternalWindow("Other", Rect{0, 0, 300, 300});
    frame();
    EXPECT_FALSE(app.controls.mouseMode);
    EXPECT_FALSE(sim.hookInstalled());
    EXPECT_EQ(actionCount(leftUp()), 1);
    EXPECT_FALSE(sim.leftButtonDown);
    // Presses no longer do anything.
    sim.physicalLeftButton(true);
    frame(3);
    EXPECT_EQ(actionCount(leftDown()), 0);
}

TEST_F(MouseMode, SwitchingOffWhileTheButtonIsHeldReleasesItInTheSameFrame)
{
    switchOn(*this);
    sim.cursor = Point{900, 500};
    sim.physicalLeftButton(true);
    frame(2);
    ASSERT_TRUE(sim.leftButtonDown);
    ASSERT_TRUE(app.controls.buttonsArmed);
    clearTranscript();
    touchMouseModeButton(*this);
    frame();
    EXPECT_FALSE(app.controls.mouseMode);
    EXPECT_FALSE(sim.hookInstalled());
    EXPECT_EQ(actionCount(leftUp()), 1);
    EXPECT_EQ(actionCount(leftDown()), 0);
    EXPECT_FALSE(sim.leftButtonDown);
}

TEST_F(MouseMode, FocusChangeWhileThePadsComeBackDoesNotPressTheButtonAgain)
{
    switchOn(*this);
    sim.cursor = Point{900, 500};
    touchRight(0, 10, 10);
    frame();
    ASSERT_EQ(app.controls.padState, PadState::Hidden);
    liftAll();
    frame(10);
    // The finger that shows the pads holds the button in the game (the cursor is there) and stays down.
    touchRight(0, 10, 10);
    frame();
    ASSERT_EQ(app.controls.padState, PadState::Revealing);
    clearTranscript();
    sim.focusWindow = sim.addExternalWindow("Other", Rect{0, 0, 300, 300});
    frame(3);
    EXPECT_FALSE(app.controls.mouseMode);
    EXPECT_EQ(actionCount(leftDown()), 0);
    EXPECT_FALSE(sim.leftButtonDown);
    liftAll();
    frame(2);
    EXPECT_FALSE(sim.leftButtonDown);
}

// The drag that is running when the pads come back ends in that frame: were the program's own press still
// held, the hook would keep the mouse point down, the revealing pads would wait for it for ever and the
// left button would stay held.
TEST(MouseModeReveal, BringingThePadsBackEndsADragAndThePadsReactOnceTheFingersLift)
{
    struct Case {
        const char* what;
        bool userButton;   // the drag is the user's own left button, reported by the hook
        bool fingerSlides; // the finger that drags slides onto the corner (else a second finger taps it)
    };
    const Case cases[] = {
        {"a finger drags in the game and slides onto the corner", false, true},
        {"the user's button drags, a finger taps the corner", true, false},
        {"the user's button and a finger drag, the finger slides onto the corner", true, true},
    };
    for (const Case& c : cases) {
        ControlProgram p;
        switchOn(p);
        p.touchRight(0, 10, 10);
        p.frame();
        p.arm();
        ASSERT_EQ(p.app.controls.padState, PadState::Hidden) << c.what;
        const Point corner = p.origin(p.app.windows.padWindow(Panel::Right));
        p.sim.cursor = Point{800, 400};
        if (c.userButton)
            p.sim.physicalLeftButton(true);
        if (c.fingerSlides)
            p.touch(0, 800, 400);
        p.frame(3);
        ASSERT_TRUE(p.sim.leftButtonDown) << c.what;
        ASSERT_TRUE(p.app.controls.dragActive) << c.what;
        p.clearTranscript();

        // The cursor stays where the drag holds it; the corner is touched by touch slot 0.
        p.touch(0, corner.x + 10, corner.y + 10);
        p.frame();
        EXPECT_EQ(p.app.controls.padState, PadState::Revealing) << c.what;
        EXPECT_FALSE(p.app.controls.dragActive) << c.what;
        EXPECT_EQ(p.actionCount(leftUp()), 1) << c.what;
        EXPECT_FALSE(p.sim.leftButtonDown) << c.what;

        p.liftAll();
        if (c.userButton)
            p.sim.physicalLeftButton(false);
        p.frame(2);
        EXPECT_EQ(p.app.controls.padState, PadState::Normal) << c.what;
        EXPECT_EQ(p.actionCount(leftDown()), 0) << c.what;
        EXPECT_FALSE(p.sim.leftButtonDown) << c.what;
        // The pads work again: grid button 1-1 under the cursor presses its row.
        p.sim.cursor = Point{1720, 930};
        p.touchRight(0, 40, 100);
        p.frame();
        EXPECT_EQ(p.heldRows(), std::vector<int>{6}) << c.what;
        p.liftAll();
        p.frame();
        EXPECT_TRUE(p.heldRows().empty()) << c.what;
    }
}

TEST_F(MouseMode, WithoutAFocusWindowNoDragStartsAndAFocusAppearingSwitchesItOff)
{
    sim.focusWindow = 0; // the focus query fails
    switchOn(*this);
    EXPECT_EQ(app.controls.focusRect, Rect{});
    sim.cursor = Point{0, 0};
    sim.physicalLeftButton(true);
    frame(3);
    EXPECT_EQ(actionCount(leftDown()), 0);
    sim.focusWindow = game;
    frame();
    EXPECT_FALSE(app.controls.mouseMode);
}

TEST_F(MouseMode, StaysOnWhenTheHookIsRefusedAndAFingerStillDrags)
{
    sim.refuseHook = true;
    switchOn(*this);
    EXPECT_FALSE(sim.hookInstalled());
    clearTranscript();
    sim.cursor = Point{900, 500};
    touchRight(0, 40, 100);
    frame();
    EXPECT_EQ(actionCount(leftDown()), 1);
    liftAll();
    frame();
    EXPECT_EQ(actionCount(leftUp()), 1);
}

TEST_F(MouseMode, ADragAFingerStartedEndsWhenTheFingerLiftsThoughTheHookIsInstalled)
{
    switchOn(*this);
    ASSERT_TRUE(sim.hookInstalled());
    clearTranscript();
    sim.cursor = Point{900, 500};
    touchRight(0, 40, 100);
    frame(3);
    EXPECT_EQ(actionCount(leftDown()), 1);
    EXPECT_TRUE(sim.leftButtonDown);
    // No mouse button of the user's is down: only the program's own press, which must not hold the drag.
    liftAll();
    frame();
    EXPECT_EQ(actionCount(leftUp()), 1);
    EXPECT_FALSE(sim.leftButtonDown);
    EXPECT_FALSE(app.controls.dragActive);
    frame(5);
    EXPECT_EQ(actionCount(leftDown()), 1) << "nothing presses again";
}

TEST_F(MouseMode, FocusRectangleIsTakenAfreshEachTimeTheModeIsSwitchedOn)
{
    switchOn(*this);
    touchMouseModeButton(*this);
    frame();
    ASSERT_FALSE(app.controls.mouseMode);
    arm();
    sim.windows[game].rect = Rect{10, 20, 110, 220};
    touchMouseModeButton(*this);
    frame(2);
    EXPECT_EQ(app.controls.focusRect, (Rect{10, 20, 110, 220}));
}

} // namespace
} // namespace padly
