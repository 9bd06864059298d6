// The frame start: the capture and idle rule that arms the function buttons and keeps mouse messages of
// a touch from counting as presses, and the mouse point built from the hook's latches.
#include "pad_fixture.h"

#include <algorithm>

namespace padly {
namespace {

using test::ControlProgram;
using test::PadFixture;

class ControlFrame : public PadFixture {};

TEST_F(ControlFrame, ArmsTheFunctionButtonsOnlyAfterTenTouchFreeFrames)
{
    // Right after start nothing has been touched, but the buttons still wait ten frames.
    frame(9);
    EXPECT_FALSE(app.controls.buttonsArmed);
    frame();
    EXPECT_TRUE(app.controls.buttonsArmed);

    // A finger in the direction pad's centre presses no key row, so it does not disarm.
    touchPad(0, 100, 100);
    frame();
    EXPECT_TRUE(app.controls.buttonsArmed);
    liftAll();
    frame(10);

    // A key press disarms; nine touch-free frames are not enough to arm again.
    touchRight(0, 40, 100);
    frame();
    EXPECT_FALSE(app.controls.buttonsArmed);
    liftAll();
    frame(9);
    EXPECT_FALSE(app.controls.buttonsArmed);
    EXPECT_TRUE(app.controls.touchRecent);
    frame();
    EXPECT_TRUE(app.controls.buttonsArmed);
    EXPECT_FALSE(app.controls.touchRecent);
    frame(20);
    EXPECT_EQ(app.controls.idleFrames, 10);
}

TEST_F(ControlFrame, CapturesBothPadsWhileTouchedEndingWithTheRightPadAndReleasesWhenIdle)
{
    touchRight(0, 40, 100);
    clearTranscript();
    frame();
    std::vector<std::string> captures;
    for (const std::string& a : sim.actions)
        if (a.rfind("SetCapture", 0) == 0 || a == "ReleaseCapture")
            captures.push_back(a);
    EXPECT_EQ(captures, (std::vector<std::string>{"SetCapture window=LeftPad", "SetCapture window=RightPad"}));
    EXPECT_EQ(sim.capture, app.windows.padWindow(Panel::Right));
    liftAll();
    frame();
    EXPECT_EQ(sim.capture, app.windows.padWindow(Panel::Right)) << "the frame of the key-up keeps it";
    frame();
    EXPECT_EQ(sim.capture, 0u);
}

TEST_F(ControlFrame, TheCaptureIsTakenAndEndedOnlyWhenItChanges)
{
    struct Case {
        const char* what;
        bool mouse; // the mouse button held on the pad after the ten touch-free frames, else a finger
    };
    for (const Case& c : {Case{"finger", false}, Case{"mouse", true}}) {
        arm();
        clearTranscript();
        if (c.mouse)
            app.touch.mouseOnPad = true;
        else
            touchRight(0, 40, 100);
        frame(30);
        auto captureCalls = [&] {
            std::vector<std::string> calls;
            for (const std::string& a : sim.actions)
                if (a.rfind("SetCapture", 0) == 0 || a == "ReleaseCapture")
                    calls.push_back(a);
            return calls;
        };
        EXPECT_EQ(captureCalls(), (std::vector<std::string>{"SetCapture window=LeftPad", "SetCapture window=RightPad"}))
            << c.what << ": taken once for the whole hold";
        EXPECT_EQ(sim.capture, app.windows.padWindow(Panel::Right)) << c.what;
        clearTranscript();
        liftAll();
        app.touch.mouseOnPad = false;
        frame(30);
        EXPECT_EQ(captureCalls(), (std::vector<std::string>{"ReleaseCapture"})) << c.what << ": ended once";
        EXPECT_EQ(sim.capture, 0u) << c.what;
    }
}

TEST_F(ControlFrame, ThePressTakesTheCaptureAfterItsKeysAndTheReleaseEndsItInTheFrameAfterItsKeyUp)
{
    // A finger and, after the ten touch-free frames, the mouse on grid button 1-1; then the release.
    const Point right = origin(app.windows.padWindow(Panel::Right));
    for (bool mouse : {false, true}) {
        arm();
        if (mouse) {
            sim.cursor = Point{right.x + 40, right.y + 100};
            app.touch.mouseOnPad = true;
        } else {
            touchRight(0, 40, 100);
        }
        clearTranscript();
        frame();
        ASSERT_FALSE(heldRows().empty()) << (mouse ? "mouse" : "finger");
        std::vector<std::string> pressOrder;
        for (const std::string& a : sim.actions)
            if (a.rfind("SendInput", 0) == 0 || a.rfind("SetCapture", 0) == 0)
                pressOrder.push_back(a.substr(0, a.find(' ')));
        ASSERT_GE(pressOrder.size(), 3u) << (mouse ? "mouse" : "finger");
        EXPECT_EQ(pressOrder.front(), "SendInput") << (mouse ? "mouse" : "finger");
        EXPECT_EQ(std::vector<std::string>(pressOrder.end() - 2, pressOrder.end()),
                  (std::vector<std::string>{"SetCapture", "SetCapture"}))
            << (mouse ? "mouse" : "finger");
        EXPECT_EQ(sim.capture, app.windows.padWindow(Panel::Right)) << (mouse ? "mouse" : "finger");
        liftAll();
        app.touch.mouseOnPad = false;
        clearTranscript();
        frame();
        EXPECT_TRUE(heldRows().empty());
        auto calls = [&] {
            std::vector<std::string> order;
            for (const std::string& a : sim.actions)
                if (a.rfind("SendInput", 0) == 0 || a == "ReleaseCapture")
                    order.push_back(a.substr(0, a.find(' ')));
            return order;
        };
        const std::vector<std::string> releaseFrame = calls();
        EXPECT_FALSE(releaseFrame.empty()) << (mouse ? "mouse" : "finger");
        EXPECT_EQ(std::count(releaseFrame.begin(), releaseFrame.end(), "ReleaseCapture"), 0)
            << (mouse ? "mouse" : "finger") << ": the key-up goes out and the capture stays for a frame";
        EXPECT_EQ(sim.capture, app.windows.padWindow(Panel::Right)) << (mouse ? "mouse" : "finger");
        clearTranscript();
        frame();
        EXPECT_EQ(calls(), (std::vector<std::string>{"ReleaseCapture"})) << (mouse ? "mouse" : "finger");
        EXPECT_EQ(sim.capture, 0u);
    }
}

TEST_F(ControlFrame, MousePressOnAPadIsWipedWhileTouchesAreRecentAndWorksLikeATouchAfterwards)
{
    // The cursor lies on grid button 1-1.
    const Point right = origin(app.windows.padWindow(Panel::Right));
    sim.cursor = Point{right.x + 40, right.y + 100};

    touchLeft(0, 99, 10); // a finger on LbtButton
    app.touch.mouseOnPad = true;
    frame();
    EXPECT_FALSE(app.touch.mouseOnPad);
    liftAll();
    for (int i = 1; i <= 9; ++i) {
        app.touch.mouseOnPad = true; // the window procedure saw a button-down synthesized from the touch
        frame();
        EXPECT_FALSE(app.touch.mouseOnPad) << "touch-free frame " << i;
        EXPECT_TRUE(heldRows().empty()) << "touch-free frame " << i;
    }
    // From the tenth touch-free frame on, the press is the user's own: held down, it presses the row
    // under the cursor and keeps the pads captured, and the function buttons stay disarmed.
    app.touch.mouseOnPad = true;
    frame();
    EXPECT_TRUE(app.touch.mouseOnPad);
    EXPECT_EQ(heldRows(), std::vector<int>{6});
    EXPECT_EQ(sim.capture, app.windows.padWindow(Panel::Right));
    EXPECT_FALSE(app.controls.buttonsArmed);
    app.touch.mouseOnPad = false;
    frame();
    EXPECT_TRUE(heldRows().empty());
}

TEST(ControlFrameMousePoint, HookLatchesAreTakenOnePerFrameDownFirst)
{
    struct Case {
        int downLatch, upLatch, buttonDown;
        std::vector<int> pointDown; // the mouse point's down flag in three frames
        const char* what;
    };
    const Case cases[] = {
        {1, 1, 0, {1, 0, 0}, "a click shorter than a frame is seen down once"},
        {1, 0, 1, {1, 1, 1}, "a press held down"},
        {0, 1, 0, {0, 0, 0}, "a release alone"},
        {0, 0, 1, {1, 1, 1}, "the button down with no news"},
        {1, 1, 1, {1, 0, 0}, "down then up although the button reads down: the up latch wins in frame 2"},
    };
    for (const Case& c : cases) {
        ControlProgram p;
        p.app.touch.hookDownLatch = c.downLatch;
        p.app.touch.hookUpLatch = c.upLatch;
        p.app.touch.hookButtonDown = c.buttonDown;
        std::vector<int> seen;
        for (int i = 0; i < 3; ++i) {
            p.frame();
            seen.push_back(p.app.touch.touchSlots[MouseSlot].down);
        }
        EXPECT_EQ(seen, c.pointDown) << c.what;
        EXPECT_FALSE(p.app.touch.hookDownLatch) << c.what;
        EXPECT_FALSE(p.app.touch.hookUpLatch) << c.what;
    }
}

TEST_F(ControlFrame, MousePointFollowsTheCursorAndPressesWhatLiesUnderIt)
{
    const Point left = origin(app.windows.padWindow(Panel::Left));
    sim.cursor = Point{left.x + 160, left.y + 50 + 110}; // right on the direction pad
    app.touch.hookDownLatch = true;
    frame();
    EXPECT_EQ(heldRows(), std::vector<int>{4});
    EXPECT_EQ(app.touch.touchSlots[MouseSlot].x, sim.cursor.x);
    EXPECT_EQ(app.touch.touchSlots[MouseSlot].y, sim.cursor.y);
    app.touch.hookUpLatch = true;
    frame();
    EXPECT_FALSE(sim.anyKeyDown());
}

TEST_F(ControlFrame, RowsAreIndependentAndNothingStaysDownAfterEveryFingerLifts)
{
    touchPad(0, 160, 160);   // down-right: rows 2 and 4
    touchLeft(1, 10, 10);    // LbtButton
    touchRight(2, 75, 155);  // grid rows 6 to 9
    touchRight(3, 85, 10);   // SbtButton and RbtButton
    touchRight(4, 200, 200); // grid 2-3
    frame(3);
    EXPECT_EQ(heldRows(), (std::vector<int>{2, 4, 5, 6, 7, 8, 9, 11, 12, 13}));
    lift(2);
    frame();
    EXPECT_EQ(heldRows(), (std::vector<int>{2, 4, 5, 11, 12, 13}));
    liftAll();
    frame();
    EXPECT_FALSE(sim.anyKeyDown());
    const std::vector<int> pressed{2, 4, 5, 6, 7, 8, 9, 11, 12, 13};
    for (int row = FirstRow; row <= LastRow; ++row) {
        const bool was = std::find(pressed.begin(), pressed.end(), row) != pressed.end();
        EXPECT_EQ(keyUps(row), was ? 1 : 0) << "row " << row;
    }
}

} // namespace
} // namespace padly
