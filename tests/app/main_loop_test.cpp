// The main loop: when frames, redraws, sleeps and upkeep happen, and what the shut-down tail lets go of.
#include "app/frame_schedule.h"
#include "app/main_loop.h"
#include "input/key_chords.h"
#include "input/key_events.h"
#include "program_fixture.h"

#include <gtest/gtest.h>

namespace padly {
namespace {

using test::Program;

struct MainLoop : ::testing::Test, Program {
    void holdRow(int row, int key)
    {
        app.config.keyRows[row].key = {key, 0, 0};
        buildKeyEvents(app, row, 1, key);
        pressRow(app, row);
    }
};

TEST(FrameSchedule, UpkeepRunsOnEveryHundredAndFirstFrameButNeverTheFirst)
{
    LoopState loop;
    std::vector<int> upkeepFrames;
    for (int frame = 1; frame <= 303; ++frame)
        if (advanceUpkeep(loop))
            upkeepFrames.push_back(frame);
    EXPECT_EQ(upkeepFrames, (std::vector<int>{101, 202, 303}));
}

TEST(FrameSchedule, PadsAreComposedOnceEveryRedrawDivisorPlusOneFrames)
{
    struct Case {
        int divisor;
        int fullRedrawBefore; // frame before which the menu asks for a full redraw; 0 = never
        std::vector<int> composed;
        std::vector<int> rebuilt;
    };
    const Case cases[] = {
        {0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1}},
        {2, 0, {1, 4, 7, 10}, {1}},
        {2, 3, {1, 3, 6, 9}, {1, 3}}, // the cycle restarts at the full redraw
        {100, 0, {1}, {1}},
    };
    for (const Case& c : cases) {
        LoopState loop;
        std::vector<int> composed, rebuilt;
        for (int frame = 1; frame <= 10; ++frame) {
            if (frame == c.fullRedrawBefore)
                loop.fullRedraw = 1;
            RedrawPlan plan = advanceRedraw(loop, c.divisor);
            if (plan.compose)
                composed.push_back(frame);
            if (plan.rebuildBackgrounds)
                rebuilt.push_back(frame);
        }
        EXPECT_EQ(composed, c.composed) << "divisor " << c.divisor;
        EXPECT_EQ(rebuilt, c.rebuilt) << "divisor " << c.divisor;
        EXPECT_EQ(loop.fullRedraw, 0);
    }
}

TEST(FrameSchedule, AFrameIsDueOnceTheIntervalHasPassedAcrossTheClockWrap)
{
    struct Case {
        std::int32_t interval;
        std::uint32_t last, now;
        bool due;
    };
    const Case cases[] = {
        {10, 0, 9, false},           {10, 0, 10, true},          {10, 0, 11, true},
        {10, 0xFFFFFFFB, 4, false},  {10, 0xFFFFFFFB, 5, true},  {1000, 0xFFFFFF00, 0x2E7, false},
        {1000, 0xFFFFFF00, 0x2E8, true}, {1, 0x7FFFFFFF, 0x80000000, true}, {16, 100, 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frameDueAt(c.interval, c.last, c.now), c.due) << c.interval << " " << c.last << " " << c.now;
}

TEST_F(MainLoop, TheFirstPassRunsAFrameAtOnceWhateverTheClockReads)
{
    for (std::uint32_t start : {0u, 5u, 0x80000000u, 0xF0000000u, 0xFFFFFFFFu}) {
        Program p;
        p.app.settings().frameIntervalMs = 10;
        p.sim.now = start;
        loopSetup(p.app);
        ASSERT_TRUE(loopPass(p.app));
        EXPECT_EQ(p.app.loop.frameCount, 1u) << "clock at " << start;
        // The next frame waits for the interval: one 1 ms sleep per pass.
        int passes = 1;
        while (p.app.loop.frameCount == 1 && passes < 100) {
            ASSERT_TRUE(loopPass(p.app));
            ++passes;
        }
        EXPECT_EQ(p.app.loop.frameCount, 2u);
        EXPECT_EQ(p.app.loop.lastFrameTime - start, 10u) << "clock at " << start;
    }
}

TEST_F(MainLoop, TheLoopPausesOnceEveryLoopSleepDivisorPasses)
{
    struct Case {
        int divisor;
        std::vector<int> sleepingPasses;
    };
    for (const Case& c : {Case{1, {1, 2, 3, 4, 5, 6, 7}}, Case{3, {1, 4, 7}}, Case{50, {1}}}) {
        Program p;
        p.app.settings().loopSleepDivisor = c.divisor;
        p.app.settings().frameIntervalMs = 1000;
        loopSetup(p.app);
        std::vector<int> sleeping;
        for (int pass = 1; pass <= 7; ++pass) {
            std::uint64_t before = p.sim.waitCalls;
            ASSERT_TRUE(loopPass(p.app));
            if (p.sim.waitCalls != before)
                sleeping.push_back(pass);
        }
        EXPECT_EQ(sleeping, c.sleepingPasses) << "divisor " << c.divisor;
    }
}

TEST_F(MainLoop, ThePauseLastsUntilTheNextFrameUnlessAMessageIsWaiting)
{
    app.settings().frameIntervalMs = 10;
    app.settings().loopSleepDivisor = 1;
    loopSetup(app);
    const std::uint32_t start = sim.now;
    ASSERT_TRUE(loopPass(app)); // the first frame, then a pause until the next one is due
    EXPECT_EQ(app.loop.frameCount, 1u);
    EXPECT_EQ(sim.now, start + 10);
    ASSERT_TRUE(loopPass(app));
    EXPECT_EQ(app.loop.frameCount, 2u);

    // A message that is waiting ends the pause at once; the next pass takes it.
    sim.postMessage(app.windows.leftPadWindow, win::MsgLButtonDown, 0, 0);
    const std::uint32_t before = sim.now;
    sleepStep(app);
    EXPECT_EQ(sim.now, before);
    ASSERT_TRUE(loopPass(app));
    EXPECT_EQ(app.touch.mouseOnPad, 1);

    // A frame that ran late is followed by the shortest pause.
    app.loop.lastFrameTime = sim.now - 25;
    const std::uint32_t late = sim.now;
    sleepStep(app);
    EXPECT_EQ(sim.now, late + 1);
}

TEST_F(MainLoop, EachPassTakesAtMostOneMessage)
{
    app.settings().frameIntervalMs = 1000;
    loopSetup(app);
    sim.postMessage(app.windows.leftPadWindow, win::MsgLButtonDown, 0, 0);
    sim.postMessage(app.windows.leftPadWindow, win::MsgLButtonUp, 0, 0);
    sim.postMessage(app.windows.leftPadWindow, win::MsgLButtonDown, 0, 0);
    std::vector<std::int32_t> seen;
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(loopPass(app));
        seen.push_back(app.touch.mouseOnPad);
        EXPECT_EQ(sim.queue.size(), 2u - pass);
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 0, 1}));
}

TEST_F(MainLoop, UpkeepRaisesTheWindowsOnlyOnFrames101And202)
{
    app.settings().keepOnTop = 1;
    std::vector<std::uint64_t> raisingFrames;
    for (int frame = 1; frame <= 202; ++frame) {
        runControlFrame(app);
        if (!take({"SetWindowPos"}).empty())
            raisingFrames.push_back(app.loop.frameCount);
    }
    EXPECT_EQ(raisingFrames, (std::vector<std::uint64_t>{101, 202}));
}

TEST_F(MainLoop, KeepOnTopRaisesTheGuardsOrTheMenuAsTheMenuIsClosedOrOpen)
{
    const std::string raise = " after=TOPMOST x=0 y=0 w=0 h=0 flags=19";
    struct Case {
        std::int32_t keepOnTop;
        std::int32_t menuOpen;
        std::vector<std::string> raised;
    };
    const Case cases[] = {
        {1, 0, {"LeftGuardWindow", "RightGuardWindow", "LeftPadWindow", "RightPadWindow"}},
        {1, 1, {"LeftPadWindow", "RightPadWindow", "MenuWindow"}},
        {0, 0, {}},
        {0, 1, {}},
    };
    for (const Case& c : cases) {
        Program p;
        p.app.settings().keepOnTop = c.keepOnTop;
        p.app.controls.menuOpen = c.menuOpen;
        p.app.loop.upkeepCounter = 100;
        runControlFrame(p.app);
        std::vector<std::string> expected;
        for (const std::string& w : c.raised)
            expected.push_back("SetWindowPos window=" + w + raise);
        EXPECT_EQ(p.take({"SetWindowPos"}), expected) << "keepOnTop " << c.keepOnTop << " menu " << c.menuOpen;
    }
}

TEST_F(MainLoop, ImeAutoOffClosesAnOpenInputMethodOfTheForegroundProgram)
{
    struct Case {
        std::int32_t imeAutoOff;
        bool imeOpen;
        bool asks;
        bool sendsKanji;
    };
    for (Case c : {Case{0, true, false, false}, Case{1, false, true, false}, Case{1, true, true, true}}) {
        Program p;
        p.app.settings().imeAutoOff = c.imeAutoOff;
        p.sim.imeOpen = c.imeOpen;
        WindowHandle game = p.sim.setFocusTarget("Game", Rect{0, 0, 800, 600});
        p.app.loop.upkeepCounter = 100;
        runControlFrame(p.app);
        std::vector<std::string> expected;
        if (c.asks)
            expected.push_back("SendMessage window=" + std::to_string(game + 0x10000) + " message=643 wParam=5 lParam=0");
        if (c.sendsKanji) {
            expected.push_back("keybd_event vk=25 scan=0 flags=1 extra=0");
            expected.push_back("keybd_event vk=25 scan=0 flags=3 extra=0");
        }
        EXPECT_EQ(p.take({"SendMessage", "keybd_event"}), expected) << c.imeAutoOff << " " << c.imeOpen;
        EXPECT_FALSE(p.sim.imeOpen && c.imeAutoOff == 1);
        EXPECT_FALSE(p.sim.anyKeyDown());
    }
}

TEST_F(MainLoop, QuitReleasesAHeldRowAndAHeldLeftButtonBeforeTheProgramEnds)
{
    loopSetup(app);
    holdRow(6, 65);
    holdRow(2, 40);
    app.controls.leftButtonSent = 1;
    sim.mouseEvent(win::MouseEventLeftDown);
    std::uint64_t frames = app.loop.frameCount;
    sim.postQuitMessage(0);
    sim.actions.clear();
    EXPECT_FALSE(loopPass(app));
    EXPECT_EQ(app.loop.frameCount, frames) << "no frame runs in the pass that takes the quit message";
    loopShutdown(app);
    EXPECT_FALSE(sim.anyKeyDown());
    EXPECT_FALSE(sim.leftButtonDown);
    EXPECT_EQ(app.controls.leftButtonSent, 0);
    EXPECT_EQ(take({"SendInput", "UnregisterTouchWindow", "mouse_event"}),
              (std::vector<std::string>{
                  "SendInput vk=40 scan=0 flags=3 extra=0",
                  "SendInput vk=65 scan=0 flags=3 extra=0",
                  "UnregisterTouchWindow window=LeftPadWindow",
                  "UnregisterTouchWindow window=RightPadWindow",
                  "UnregisterTouchWindow window=MenuWindow",
                  "UnregisterTouchWindow window=LeftGuardWindow",
                  "UnregisterTouchWindow window=RightGuardWindow",
                  "mouse_event flags=4",
              }));
}

TEST_F(MainLoop, TheWholeLoopSwitchesThePadsInputMethodOffAndReturnsOnQuit)
{
    sim.postQuitMessage(0);
    runMainLoop(app);
    EXPECT_EQ(take({"WINNLSEnableIME"}), (std::vector<std::string>{"WINNLSEnableIME window=LeftPadWindow enable=0",
                                                                  "WINNLSEnableIME window=RightPadWindow enable=0"}));
    EXPECT_EQ(app.loop.frameCount, 0u);
}

} // namespace
} // namespace padly
