// The main loop: when frames, redraws, sleeps and upkeep happen, and what the shut-down tail lets go of.
#include "app/frame_schedule.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "config/options_table.h"
#include "input/key_chords.h"
#include "input/key_events.h"
#include "program_fixture.h"
#include "support/loop_driver.h"
#include "support/menu_texts.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <functional>

namespace padly {
namespace {

using test::Program;

// Each TEST_F gets app and sim as its own members through Program. Tests that run several cases
// build a local Program p for each one instead, so that counters, recorded actions and held keys
// of one case cannot leak into the next.
struct MainLoop : ::testing::Test, Program {
    // Puts a key row into the state of a finger resting on it. The row's events have to be built
    // from the new key before pressBinding, which is given only the row number and the repeat, not
    // the key.
    void holdRow(int row, int key)
    {
        app.config.keyRows[row].key = {key, 0, 0};
        buildKeyEvents(keyOutput(app), row, 1, key);
        pressBinding(keyOutput(app), row, bindingRepeat(layoutOf(app), row));
    }
};

// advanceUpkeep counts calls: 100 answer false and the 101st answers true. Running to 303 = 3 *
// 101 also shows that the count starts over after a hit, since the second and third hits keep the
// same distance. Other tests set upkeepCounter to 100 so that the very next control frame is an
// upkeep frame.
TEST(FrameSchedule, UpkeepRunsOnEveryHundredAndFirstFrameButNeverTheFirst)
{
    LoopState loop;
    std::vector<int> upkeepFrames;
    for (int frame = 1; frame <= 303; ++frame)
        if (advanceUpkeep(loop))
            upkeepFrames.push_back(frame);
    EXPECT_EQ(upkeepFrames, (std::vector<int>{101, 202, 303}));
}

// A divisor of n leaves n frames without composing between two composed ones, so 2 gives frames 1,
// 4, 7, 10 and 0 composes each frame. Backgrounds follow a rule of their own: they are rebuilt on
// the first frame of a fresh LoopState and on a full redraw, not on ordinary composed frames.
TEST(FrameSchedule, PadsAreComposedOnceEveryRedrawDivisorPlusOneFrames)
{
    struct Case {
        int divisor;
        int fullRedrawBefore; // frame before which the menu asks for a full redraw; 0 = never
        std::vector<int> composed;
        std::vector<int> rebuilt;
    };
    // In the third case the full redraw asked for before frame 3 composes at 3 instead of 4, and
    // the count runs on from there to 6 and 9. With a divisor of 100 the second composed frame
    // would be 102, past the ten frames looked at.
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
            // The request is set before the frame's plan is made, so the same frame has to honour
            // it.
            if (frame == c.fullRedrawBefore)
                loop.fullRedraw = true;
            RedrawPlan plan = advanceRedraw(loop, c.divisor);
            if (plan.compose)
                composed.push_back(frame);
            if (plan.rebuildBackgrounds)
                rebuilt.push_back(frame);
        }
        EXPECT_EQ(composed, c.composed) << "divisor " << c.divisor;
        EXPECT_EQ(rebuilt, c.rebuilt) << "divisor " << c.divisor;
        // advanceRedraw takes the request back once it has served it. If the flag stayed set, the
        // backgrounds would be rebuilt again on the following frames.
        EXPECT_FALSE(loop.fullRedraw);
    }
}

// The elapsed time has to be the unsigned 32-bit difference now - last. For last 0xFFFFFFFB and
// now 4 that is 9, not yet due, and for now 5 it is 10, due. Comparing now with last + interval
// would go wrong here, because the sum itself wraps around to 5.
TEST(FrameSchedule, AFrameIsDueOnceTheIntervalHasPassedAcrossTheClockWrap)
{
    struct Case {
        std::int32_t interval;
        std::uint32_t last, now;
        bool due;
    };
    // The 1000 ms pair brackets the limit across the wrap: 0x2E7 + 0x100 is 999 and 0x2E8 + 0x100
    // is 1000. The pair 0x7FFFFFFF and 0x80000000 would break code that treats the clock as a
    // signed number.
    const Case cases[] = {
        {10, 0, 9, false},
        {10, 0, 10, true},
        {10, 0, 11, true},
        {10, 0xFFFFFFFB, 4, false},
        {10, 0xFFFFFFFB, 5, true},
        {1000, 0xFFFFFF00, 0x2E7, false},
        {1000, 0xFFFFFF00, 0x2E8, true},
        {1, 0x7FFFFFFF, 0x80000000, true},
        {16, 100, 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frameDueAt(c.interval, c.last, c.now), c.due) << c.interval << " " << c.last << " " << c.now;
}

// frameStartTime decides which time is stored as the frame's start, and the next due time is
// counted from that. Storing last + interval instead of the real clock keeps late wake-ups from
// adding up, while a frame run at once, early or a whole interval late stores now.
TEST(FrameSchedule, AFrameTheClockMadeDueKeepsTheGridUnlessItRunsAtOnceOrAWholeIntervalLate)
{
    struct Case {
        std::int32_t interval;
        std::uint32_t last, now;
        bool atOnce;
        std::uint32_t start;
    };
    // With last 1000 and interval 10 the frame is due at 1010. At 1019 it is 9 ms late and still
    // counts as 1010, at 1020 it is 10 ms late and counts as 1020. Across the wrap, 0xFFFFFFFA +
    // 10 is 4, so a frame run at 5 is 1 ms late and counts as 4.
    const Case cases[] = {
        {10, 1000, 1010, false, 1010}, // on time
        {10, 1000, 1011, false, 1010}, // a late wake-up keeps the grid
        {10, 1000, 1019, false, 1010},
        {10, 1000, 1020, false, 1020}, // a whole interval late: a new grid, no frame run to catch up
        {10, 1000, 1250, false, 1250}, // after the loop stood still
        {10, 1000, 1013, true, 1013},  // a press acted on at once starts a new grid
        {10, 1000, 1004, false, 1004}, // so does a frame run before it was due
        {10, 0xFFFFFFFA, 5, false, 4}, // across the clock's wrap
        {1, 500, 501, false, 501},
        {1, 500, 502, false, 502},
        {0, 500, 501, false, 501}, // an interval below 1 counts as 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(frameStartTime(c.last, c.now, c.interval, c.atOnce), c.start)
            << c.interval << " " << c.last << " " << c.now << (c.atOnce ? " at once" : "");
}

// A last frame time left at a fixed value such as 0 would make the first frame wait at some clock
// readings. The start values therefore include 0, a reading below the interval, the sign bit and
// the last value before the wrap.
TEST_F(MainLoop, TheFirstPassRunsAFrameAtOnceWhateverTheClockReads)
{
    for (std::uint32_t start : {0u, 5u, 0x80000000u, 0xF0000000u, 0xFFFFFFFFu}) {
        Program p;
        p.app.settings().frameIntervalMs = 10;
        // The clock has to be set before loopSetup, because the loop's timing starts from there.
        p.sim.now = start;
        loopSetup(p.app);
        ASSERT_TRUE(loopPass(p.app));
        EXPECT_EQ(p.app.loop.frameCount, 1u) << "clock at " << start;
        // The next frame waits for the interval: one 1 ms sleep per pass.
        int passes = 1;
        // The limit of 100 passes turns a loop whose clock stands still into a failed check
        // instead of an endless test.
        while (p.app.loop.frameCount == 1 && passes < 100) {
            ASSERT_TRUE(loopPass(p.app));
            ++passes;
        }
        EXPECT_EQ(p.app.loop.frameCount, 2u);
        // Unsigned subtraction makes this hold across the wrap too: from 0xFFFFFFFF the second
        // frame is at 9, and 9 - 0xFFFFFFFF is 10.
        EXPECT_EQ(p.app.loop.lastFrameTime - start, 10u) << "clock at " << start;
    }
}

// The first pass pauses, then each divisor-th pass after it: a divisor of 3 gives passes 1, 4 and
// 7, and with 50 the second pause would come in pass 51, beyond the seven passes run here.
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
            // A pass counts as sleeping when it made a wait call, whatever the length of that
            // wait, so the clock is not looked at.
            std::uint64_t before = p.sim.waitCalls;
            ASSERT_TRUE(loopPass(p.app));
            if (p.sim.waitCalls != before)
                sleeping.push_back(pass);
        }
        EXPECT_EQ(sleeping, c.sleepingPasses) << "divisor " << c.divisor;
    }
}

// sleepStep works out its pause from lastFrameTime and the interval. The test covers its three
// outcomes: the full time up to the next frame, no time at all when a message is queued, and the
// lower limit of 1 ms when the next frame is already overdue.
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
    sim.postMessage(app.windows.padWindow(Panel::Left), win::MsgLButtonDown, 0, 0);
    // sleepStep is called by itself here so that the clock shows the pause alone, with no message
    // taken and no frame run around it.
    const std::uint32_t before = sim.now;
    sleepStep(app);
    EXPECT_EQ(sim.now, before);
    ASSERT_TRUE(loopPass(app));
    EXPECT_TRUE(app.touch.mouseOnPad);

    // A frame that ran late is followed by the shortest pause.
    app.loop.lastFrameTime = sim.now - 25;
    const std::uint32_t late = sim.now;
    sleepStep(app);
    EXPECT_EQ(sim.now, late + 1);
}

// Three messages are queued before the first pass. The queue has to shrink by one in each pass,
// and the values 1, 0, 1 show that no press or release was merged with another or taken out of
// order.
TEST_F(MainLoop, EachPassTakesAtMostOneMessage)
{
    app.settings().frameIntervalMs = 1000;
    loopSetup(app);
    sim.postMessage(app.windows.padWindow(Panel::Left), win::MsgLButtonDown, 0, 0);
    sim.postMessage(app.windows.padWindow(Panel::Left), win::MsgLButtonUp, 0, 0);
    sim.postMessage(app.windows.padWindow(Panel::Left), win::MsgLButtonDown, 0, 0);
    std::vector<std::int32_t> seen;
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(loopPass(app));
        seen.push_back(app.touch.mouseOnPad);
        EXPECT_EQ(sim.queue.size(), 2u - pass);
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 0, 1}));
}

// Taking the recorded actions after each frame ties every raise to the frame that made it. Here
// the counter runs its full length, unlike in the tests that set it to 100 beforehand.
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

// Each raise puts its window above the topmost windows raised before it, so the last one named
// ends on top. The pads therefore come after their guards, and the menu after the pads. With the
// menu open the guards are left out of the raise.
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
        // One below the limit, so the single control frame that follows does the upkeep.
        p.app.loop.upkeepCounter = 100;
        runControlFrame(p.app);
        std::vector<std::string> expected;
        for (const std::string& w : c.raised)
            expected.push_back("SetWindowPos window=" + w + raise);
        // The raises, not the opening menu's window getting its size.
        std::vector<std::string> raises;
        for (const std::string& line : p.take({"SetWindowPos"}))
            if (line.find(" after=TOPMOST ") != std::string::npos)
                raises.push_back(line);
        EXPECT_EQ(raises, expected) << "keepOnTop " << c.keepOnTop << " menu " << c.menuOpen;
    }
}

// The upkeep first asks whether the input method is open and sends the key only on a yes. The key
// toggles, so sending it without asking would open an input method that was closed.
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
        // The question goes to a window whose handle in the simulation is the game's plus 0x10000,
        // not to the game's own window.
        if (c.asks)
            expected.push_back("SendMessage window=" + std::to_string(game + 0x10000) +
                               " message=643 wParam=5 lParam=0");
        // A press and then its release. Without the second event the key would stay down in the
        // foreground program, which the anyKeyDown check below would catch.
        if (c.sendsKanji) {
            expected.push_back("keybd_event vk=25 scan=0 flags=1 extra=0");
            expected.push_back("keybd_event vk=25 scan=0 flags=3 extra=0");
        }
        EXPECT_EQ(p.take({"SendMessage", "keybd_event"}), expected) << c.imeAutoOff << " " << c.imeOpen;
        EXPECT_FALSE(p.sim.imeOpen && c.imeAutoOff == 1);
        EXPECT_FALSE(p.sim.anyKeyDown());
    }
}

// Quitting is split in two: the pass that takes the quit message returns false without a frame,
// and loopShutdown then lets go of what is still held. No later frame could do it, and a key left
// down would stay down for the whole system after the program has ended.
TEST_F(MainLoop, QuitReleasesAHeldRowAndAHeldLeftButtonBeforeTheProgramEnds)
{
    loopSetup(app);
    // Row 6 is pressed before row 2, yet the list below expects key 40 before key 65: the
    // shut-down goes through the rows by number, not by the order in which they were pressed.
    holdRow(6, 65);
    holdRow(2, 40);
    // The program's own note and the simulated button are set together, so the state is the same
    // as if the program had sent the press itself. The shut-down has to clear both.
    app.controls.leftButtonSent = true;
    sim.mouseEvent(win::MouseEventLeftDown);
    std::uint64_t frames = app.loop.frameCount;
    sim.postQuitMessage(0);
    // Drops the actions of the presses, so that the list compared below holds only what the quit
    // pass and the shut-down did.
    sim.actions.clear();
    EXPECT_FALSE(loopPass(app));
    EXPECT_EQ(app.loop.frameCount, frames) << "no frame runs in the pass that takes the quit message";
    loopShutdown(app);
    EXPECT_FALSE(sim.anyKeyDown());
    EXPECT_FALSE(sim.leftButtonDown);
    EXPECT_FALSE(app.controls.leftButtonSent);
    // The fixture's menu window stands as an open menu's: it goes with the run.
    EXPECT_EQ(take({"SendInput", "UnregisterTouchWindow", "DestroyWindow", "mouse_event"}),
              (std::vector<std::string>{
                  "SendInput vk=40 scan=0 flags=3 extra=0",
                  "SendInput vk=65 scan=0 flags=3 extra=0",
                  "UnregisterTouchWindow window=LeftPadWindow",
                  "UnregisterTouchWindow window=RightPadWindow",
                  "UnregisterTouchWindow window=LeftGuardWindow",
                  "UnregisterTouchWindow window=RightGuardWindow",
                  "UnregisterTouchWindow window=MenuWindow",
                  "DestroyWindow window=MenuWindow",
                  "mouse_event flags=4",
              }));
}

TEST_F(MainLoop, TheWholeLoopSwitchesThePadsInputMethodOffAndReturnsOnQuit)
{
    // The quit message is queued before the loop starts, since runMainLoop returns only when it
    // takes one. The first pass takes it, so the frame count stays 0, while the input method calls
    // come from the setup before that pass.
    sim.postQuitMessage(0);
    runMainLoop(app);
    EXPECT_EQ(take({"WINNLSEnableIME"}), (std::vector<std::string>{"WINNLSEnableIME window=LeftPadWindow enable=0",
                                                                   "WINNLSEnableIME window=RightPadWindow enable=0"}));
    EXPECT_EQ(app.loop.frameCount, 0u);
}

// A started program (pads 200 at the bottom corners, Up on the direction pad's top, keepOnTop on) driven by
// the whole loop, or by the loop's pieces in the order a loop that never rests runs them: the yardstick of
// a resting loop.
struct Started {
    // The order of these members matters: app is built on a reference to sim, and sim reads its
    // files from dir. They are destroyed in reverse, so the platform and the folder outlive the
    // program that uses them.
    test::TempDir dir;
    SimPlatform sim;
    App app{sim};
    // Times of the upkeep's first raise of a window, and of every control frame.
    std::vector<std::uint32_t> upkeepTimes;

    explicit Started(int frameIntervalMs = 10, int redrawDivisor = 1, int loopSleepDivisor = 1)
    {
        dir.write("sys/options.txt", test::optionsText({{1, std::to_string(loopSleepDivisor)},
                                                        {3, std::to_string(frameIntervalMs)},
                                                        {7, std::to_string(redrawDivisor)},
                                                        {9, "200"},
                                                        {11, "10"},
                                                        {13, "20"},
                                                        {29, "UP"},
                                                        {39, "a"},
                                                        {55, "1"}}));
        sim.root = dir.path();
        test::nameProgramWindows(sim);
        EXPECT_TRUE(startProgram(app, win::SwShowNoActivate));
        // Set after the start, so raises made by starting up are not taken for upkeeps. The left
        // guard is the first window raised while the menu is closed, which gives one time for each
        // upkeep; with the menu open the guards are not raised and nothing is recorded. The lambda
        // holds this, so a Started must stay where it was built.
        sim.onAction = [this](const std::string& line) {
            if (line.rfind("SetWindowPos window=LeftGuardWindow after=TOPMOST", 0) == 0)
                upkeepTimes.push_back(sim.now);
        };
        loopSetup(app);
        sim.actions.clear();
    }
    // One pass of a loop that runs a frame whenever one is due and never rests.
    // False when the loop ended.
    bool unrestingPass()
    {
        if (!messageStep(app))
            return false;
        // Only the clock decides here. A press waits for the next tick, where loopPass would run
        // its frame at once.
        if (frameDue(app))
            runControlFrame(app);
        sleepStep(app);
        return true;
    }
    // One pass of the loop (resting) or of the unresting loop.
    bool pass(bool resting) { return resting ? loopPass(app) : unrestingPass(); }
    // Passes of the loop (or of the unresting loop) until the clock reads start + ms; the waits end then, as
    // a real wait ends when the input that is due then arrives. The loop pauses at least once in every 50
    // passes, so more passes than that for each millisecond is a loop that lets no time pass.
    void runUntil(std::uint32_t start, std::uint32_t ms, bool resting)
    {
        // The unsigned difference keeps this right when the clock wraps between start and the end.
        test::passUntil([&] { return sim.now - start >= ms; },
                        [&] {
                            // Cuts each wait to the time still left, so the clock stops exactly at
                            // start + ms even when a resting loop would wait for a whole upkeep
                            // period. Tests depend on this to place an input on a chosen
                            // millisecond.
                            sim.maxWaitMs = ms - (sim.now - start);
                            return pass(resting);
                        },
                        "the clock at " + std::to_string(ms) + " ms", 50 * static_cast<int>(ms) + test::MaxPasses);
        // Lifts the limit again. Tests go on with direct loopPass calls, whose waits would
        // otherwise be cut to whatever was left of this run.
        sim.maxWaitMs = UINT32_MAX;
    }
    // Worked out anew on each call, so the point stays on Up after the pad's window has moved.
    Point upPoint() { return sim.clientToScreen(app.windows.padWindow(Panel::Left), Point{100, 70}); }
    // The MenuButton tapped (on the left pad's strip) and the frames until the loop rests with the menu open.
    void openMenu()
    {
        const Point menuButton = sim.clientToScreen(app.windows.padWindow(Panel::Left), Point{125, 20});
        touch(win::TouchEventDown, menuButton);
        runUntil(sim.now, 50, true);
        touch(win::TouchEventUp, menuButton);
        runUntil(sim.now, 500, true);
    }
    void touch(std::uint32_t flags, Point at)
    {
        // Touch positions are given in hundredths of a pixel. The contact number is the same in
        // each call, so a down, its moves and its up belong to one finger.
        sim.postTouch(app.windows.padWindow(Panel::Left), {{at.x * 100, at.y * 100, 1, flags}});
    }
    std::vector<std::string> take(std::initializer_list<const char*> prefixes)
    {
        return test::takeActions(sim, prefixes);
    }
};

// The simulated screen changes without any message, so the upkeep's own look is all that can
// notice it. The look comes in every tenth upkeep, which leaves the old width standing for the
// first nine.
TEST_F(MainLoop, TheUpkeepLooksAtTheScreensSizeItselfOnceInTenUpkeeps)
{
    ASSERT_EQ(app.windows.screenWidth, 1920);
    sim.screenWidth = 1280;
    sim.screenHeight = 800;
    std::vector<int> widths;
    for (int upkeep = 1; upkeep <= 20; ++upkeep) {
        app.loop.upkeepCounter = 100;
        runControlFrame(app);
        widths.push_back(app.windows.screenWidth);
        // Changed back right after the 10th upkeep has seen 1280, so upkeeps 11 to 19 have to go
        // on reporting 1280 until the 20th looks again.
        if (upkeep == 10) {
            sim.screenWidth = 1920;
            sim.screenHeight = 1080;
        }
    }
    // Indexes 0 to 8 hold 1920, 9 to 18 hold 1280 and 19 holds 1920 again.
    std::vector<int> expected(20, 1280);
    for (int i = 0; i < 9; ++i)
        expected[static_cast<std::size_t>(i)] = 1920;
    expected[19] = 1920;
    EXPECT_EQ(widths, expected) << "found by the 10th and the 20th upkeep (WM_DISPLAYCHANGE finds it at once)";
}

// Each case brings the loop to a chosen millisecond, delivers one input and allows a single pass.
// The frame has to run in that pass with the arrival as its start, both out of rest and in the
// middle of an interval: at 1234 the frame grid of 10 ms would make it wait until 1240.
TEST(RestingLoop, APressOrAReleaseIsActedOnInThePassThatDispatchesIt)
{
    struct Case {
        const char* what;
        bool rowHeld;     // a finger already holds Up, so the loop is not resting and mid-interval
        std::uint32_t at; // ms after the start when the input arrives
    };
    const Case cases[] = {
        {"touch down at rest", false, 503},      {"touch down at rest, on a frame's time", false, 1000},
        {"mouse press at rest", false, 777},     {"touch up while held", true, 1234},
        {"mouse release while held", true, 905}, {"hook press in mouse mode", false, 611},
    };
    for (const Case& c : cases) {
        Started p;
        const std::uint32_t start = p.sim.now;
        // The kind of input is read from the case's text. The hook case contains the word mouse as
        // well, so hook has to be asked for first wherever the two are told apart.
        const std::string name = c.what;
        const bool mouse = name.find("mouse") != std::string::npos;
        const bool hook = name.find("hook") != std::string::npos;
        if (hook) {
            p.app.controls.mouseMode = true;
            installMouseHook(p.app);
        }
        // The first press is queued before the run, so the row has long been held when the input
        // under test arrives.
        if (c.rowHeld) {
            if (mouse) {
                p.sim.cursor = p.upPoint();
                p.sim.postMessage(p.app.windows.padWindow(Panel::Left), win::MsgLButtonDown, 0, 0);
            } else {
                p.touch(win::TouchEventDown, p.upPoint());
            }
        }
        p.runUntil(start, c.at, true);
        ASSERT_EQ(p.sim.keyDown[38], c.rowHeld) << name;
        // A held row keeps the loop awake, and so does mouse mode in the hook case. The other
        // cases must really be at rest, or they would not test leaving it.
        EXPECT_EQ(p.app.loop.resting, c.rowHeld || hook ? 0 : 1) << name;
        const std::uint64_t frames = p.app.loop.frameCount;
        if (hook) {
            p.sim.physicalLeftButton(true);
        } else if (mouse) {
            p.sim.cursor = p.upPoint();
            p.sim.postMessage(p.app.windows.padWindow(Panel::Left), c.rowHeld ? win::MsgLButtonUp : win::MsgLButtonDown,
                              0, 0);
        } else {
            p.touch(c.rowHeld ? win::TouchEventUp : win::TouchEventDown, p.upPoint());
        }
        ASSERT_TRUE(loopPass(p.app));
        EXPECT_EQ(p.app.loop.frameCount, frames + 1) << name;
        EXPECT_EQ(p.app.loop.lastFrameTime, start + c.at) << name << ": the frame runs when the input arrives";
        // In mouse mode the press fills the mouse's touch slot instead of pressing the row's key,
        // so the slot is what can be checked.
        if (hook)
            EXPECT_TRUE(p.app.touch.touchSlots[MouseSlot].down) << name;
        else
            EXPECT_EQ(p.sim.keyDown[38], !c.rowHeld) << name;
    }
}

TEST(RestingLoop, ATouchWaitsForTheMessagesAlreadyQueuedBehindItAMouseButtonDoesNot)
{
    // A touch may have more fingers in the messages behind it; a mouse button brings no others, and its frame
    // does not ask.
    for (bool mouse : {false, true}) {
        Started p;
        p.runUntil(p.sim.now, 500, true);
        ASSERT_TRUE(p.app.loop.resting);
        const std::uint64_t frames = p.app.loop.frameCount;
        if (mouse) {
            p.sim.cursor = p.upPoint();
            p.sim.postMessage(p.app.windows.padWindow(Panel::Left), win::MsgLButtonDown, 0, 0);
        } else {
            p.touch(win::TouchEventDown, p.upPoint());
        }
        p.sim.postMessage(p.app.windows.padWindow(Panel::Left), win::MsgMouseMove, 0, 0);
        const std::uint32_t now = p.sim.now;
        ASSERT_TRUE(loopPass(p.app));
        if (mouse) {
            EXPECT_EQ(p.app.loop.frameCount, frames + 1) << "the press's own pass";
            EXPECT_TRUE(p.sim.keyDown[38]);
            EXPECT_TRUE(p.sim.messageWaiting()) << "the move is still queued";
            continue;
        }
        EXPECT_EQ(p.app.loop.frameCount, frames) << "a message is still waiting";
        EXPECT_FALSE(p.sim.keyDown[38]);
        // The first pass took the touch and found the move still queued. This one takes the move,
        // finds the queue empty and runs the frame that was put off. The pause in between ended at
        // once because of the waiting message, so the frame still carries the time of the touch.
        ASSERT_TRUE(loopPass(p.app));
        EXPECT_EQ(p.app.loop.frameCount, frames + 1);
        EXPECT_TRUE(p.sim.keyDown[38]);
        EXPECT_EQ(p.app.loop.lastFrameTime, now) << "no wait in between";
    }
}

// The same run is made twice, once with rest and once with a frame at each tick, and the upkeeps
// have to fall on the same milliseconds. Rest may save frames and wake-ups, but it must not shift
// the upkeep's period of 101 frame intervals.
TEST(RestingLoop, AtRestTheLoopWakesOnlyForTheUpkeepWhichKeepsItsTimes)
{
    struct Case {
        int interval, redrawDivisor, sleepDivisor;
    };
    for (const Case& c : {Case{10, 1, 1}, Case{16, 0, 3}, Case{7, 100, 50}, Case{1, 2, 1}}) {
        // 25 upkeep periods and 37 ms more. For an interval of 10 that is 25 * 1010 + 37 = 25287
        // ms.
        const std::uint32_t runMs = 25 * 101 * static_cast<std::uint32_t>(c.interval) + 37;
        Started resting(c.interval, c.redrawDivisor, c.sleepDivisor),
            unresting(c.interval, c.redrawDivisor, c.sleepDivisor);
        resting.runUntil(resting.sim.now, runMs, true);
        unresting.runUntil(unresting.sim.now, runMs, false);
        const std::string label =
            "interval " + std::to_string(c.interval) + " divisor " + std::to_string(c.redrawDivisor);
        ASSERT_GE(unresting.upkeepTimes.size(), 24u) << label;
        EXPECT_EQ(resting.upkeepTimes, unresting.upkeepTimes) << label;
        // An upkeep during rest does not end the rest, so one long rest is counted once however
        // many upkeeps it holds.
        EXPECT_EQ(resting.app.loop.restCount, 1u) << label;
        // Upkeeps of frames that ran before the rest (frame 101 with a long redraw cycle) and of the rest.
        EXPECT_EQ(resting.app.loop.restUpkeeps, resting.upkeepTimes.size() - resting.app.loop.frameCount / 101)
            << label;
        // Only the frames before the rest ran: the idle rule's ten and those until the quiet picture showed.
        EXPECT_LE(resting.app.loop.frameCount, 12u + static_cast<std::uint64_t>(c.redrawDivisor)) << label;
        // One wait from the rest to each upkeep.
        EXPECT_LE(resting.sim.waitCalls, resting.app.loop.frameCount + resting.upkeepTimes.size() + 1) << label;
        // Each wait at rest has the next upkeep as its end. A wait without a time-out would let
        // the upkeep stop until some input came.
        EXPECT_EQ(resting.sim.endlessWaits, 0u) << label;
    }
}

// The layered picture stays with the system, so a pad at rest needs no presenting until a paint
// message says its content was lost. That message is served without ending the rest, which is why
// restCount stays at 1.
TEST(RestingLoop, APadAtRestIsPresentedAgainOnlyWhenTheSystemAsksForItsContent)
{
    Started p;
    p.runUntil(p.sim.now, 500, true);
    ASSERT_EQ(p.app.loop.resting, 1);
    const WindowHandle left = p.app.windows.padWindow(Panel::Left), right = p.app.windows.padWindow(Panel::Right);
    auto presents = [&] { return std::pair{p.sim.windows[left].presentCount, p.sim.windows[right].presentCount}; };
    const auto before = presents();
    // Five upkeep periods of 101 frames at 10 ms each.
    p.runUntil(p.sim.now, 5 * 1010, true);
    EXPECT_GE(p.app.loop.restUpkeeps, 4u);
    EXPECT_EQ(presents(), before) << "the upkeeps present nothing";
    // The system dropped the right pad's content: both pads are presented once, and the loop rests on.
    p.sim.postMessage(right, win::MsgPaint, 0, 0);
    p.runUntil(p.sim.now, 50, true);
    EXPECT_EQ(presents(), (std::pair{before.first + 1, before.second + 1}));
    EXPECT_EQ(p.app.loop.resting, 1);
    EXPECT_EQ(p.app.loop.restCount, 1u);
    // Another window's paint is not the pads'.
    p.sim.postMessage(p.app.windows.menuWindow, win::MsgPaint, 0, 0);
    p.runUntil(p.sim.now, 50, true);
    EXPECT_EQ(presents(), (std::pair{before.first + 1, before.second + 1}));
}

// With the menu open the same saving has to hold, and a tap may draw only what it changed: the box
// of the new value in the menu and one new picture for each pad.
TEST(RestingLoop, AnOpenMenuLeftAloneRestsAndDrawsOnlyWhatATapChanged)
{
    Started p;
    p.runUntil(p.sim.now, 500, true);
    ASSERT_TRUE(p.app.loop.resting);
    p.openMenu();
    ASSERT_TRUE(p.app.controls.menuOpen);
    ASSERT_NE(p.app.windows.menuWindow, 0u);
    EXPECT_TRUE(p.app.loop.resting) << "the open menu rests once the finger lifted";
    const WindowHandle menu = p.app.windows.menuWindow, left = p.app.windows.padWindow(Panel::Left),
                       right = p.app.windows.padWindow(Panel::Right);
    auto presents = [&] {
        return std::vector<int>{p.sim.windows[menu].presentCount, p.sim.windows[left].presentCount,
                                p.sim.windows[right].presentCount};
    };
    struct Counts {
        std::uint64_t frames, waits, upkeeps;
        std::vector<int> presents;
    };
    auto counts = [&] { return Counts{p.app.loop.frameCount, p.sim.waitCalls, p.app.loop.restUpkeeps, presents()}; };

    // Three simulated seconds with no input: no frame, one wait to each upkeep, nothing presented.
    const Counts rest = counts();
    // The upkeep period is 1010 ms, so at least two upkeeps fall into these 3000 ms wherever in
    // the period they begin.
    p.runUntil(p.sim.now, 3000, true);
    const Counts after = counts();
    EXPECT_EQ(after.frames, rest.frames);
    EXPECT_GE(after.upkeeps - rest.upkeeps, 2u) << "the upkeep still runs on its period";
    EXPECT_LE(after.waits - rest.waits, after.upkeeps - rest.upkeeps + 1) << "one wait to each upkeep";
    EXPECT_EQ(after.presents, rest.presents);
    EXPECT_EQ(p.sim.endlessWaits, 0u);

    // A tap on the "-" of the pads' alpha: the menu is drawn and presented with the new value, the pads are
    // drawn once (the guides follow the values), and after the tap pacing the loop rests again.
    const MenuEdit& alpha = optionEntry(&Settings::padAlpha)->menu;
    // A menu cell is 50 pixels times the menu's scale. The "-" sits one column to the left of the
    // value's text, and half a cell more in each direction puts the finger in the middle of it.
    const double cell = p.app.settings().menuScale * 50.0;
    const Point minus{p.app.windows.menuX + static_cast<int>((alpha.textColumn - 1) * cell + cell / 2),
                      p.app.windows.menuY + static_cast<int>(alpha.row * cell + cell / 2)};
    const std::int32_t before = p.app.settings().padAlpha;
    p.touch(win::TouchEventDown, minus);
    p.runUntil(p.sim.now, 30, true);
    p.touch(win::TouchEventUp, minus);
    p.runUntil(p.sim.now, 1000, true);
    EXPECT_EQ(p.app.settings().padAlpha, before - alpha.step);
    EXPECT_EQ(p.app.menu.menuCellTexts[test::valueText(&Settings::padAlpha)], std::to_string(before - alpha.step));
    // The menu's count of whole presents does not move, because presenting a part of the window is
    // counted separately in areaPresentCount.
    EXPECT_EQ(presents(), (std::vector<int>{rest.presents[0], rest.presents[1] + 1, rest.presents[2] + 1}));
    EXPECT_EQ(p.sim.windows[menu].areaPresentCount, 1) << "the menu: the new value's box alone";
    EXPECT_EQ(p.sim.windows[menu].lastPresentedArea, p.app.menu.menuCellRects[test::valueText(&Settings::padAlpha)]);
    EXPECT_TRUE(p.app.loop.resting);
    const std::uint64_t frames = p.app.loop.frameCount - after.frames;
    EXPECT_GE(frames, 10u) << "the tap pacing and the idle rule ran their frames";
    // A loop that stayed awake would run about 100 frames in the 1030 ms since the finger went
    // down.
    EXPECT_LE(frames, 30u) << "then the loop rested";

    // The system dropped the menu's content: it alone is presented again, and the loop rests on.
    p.sim.postMessage(menu, win::MsgPaint, 0, 0);
    p.runUntil(p.sim.now, 50, true);
    EXPECT_EQ(presents(), (std::vector<int>{rest.presents[0] + 1, rest.presents[1] + 1, rest.presents[2] + 1}));
    EXPECT_TRUE(p.app.loop.resting);
}

// The finger moves once in each frame interval, so each move has to give exactly one batch holding
// the guard and its pad. Moving the two in one batch keeps the guard from trailing behind, and
// leaving the pads unpresented makes the drag cheap.
TEST(RestingLoop, APadDraggedWithTheMenuOpenIsMovedOnceAFrameWithItsGuardAndNotDrawn)
{
    Started p;
    p.runUntil(p.sim.now, 500, true);
    p.openMenu();
    ASSERT_TRUE(p.app.controls.menuOpen);
    ASSERT_TRUE(p.app.loop.resting);
    const WindowHandle left = p.app.windows.padWindow(Panel::Left), right = p.app.windows.padWindow(Panel::Right);
    const int presents = p.sim.windows[left].presentCount + p.sim.windows[right].presentCount;
    p.sim.actions.clear();
    // A finger on the direction pad's lower half, then 20 moves of 5 pixels right, one each frame interval.
    Point at = p.sim.clientToScreen(left, Point{60, 200});
    p.touch(win::TouchEventDown, at);
    p.runUntil(p.sim.now, 10, true);
    // 20 moves of 5 pixels add up to 100, the position both the setting and the window must show
    // at the end.
    for (int move = 0; move < 20; ++move) {
        at.x += 5;
        p.touch(win::TouchEventMove, at);
        p.runUntil(p.sim.now, 10, true);
    }
    EXPECT_EQ(p.app.settings().leftPadX, 100);
    EXPECT_EQ(p.sim.windows[left].rect.left, 100);
    std::vector<std::string> raises, batches;
    // Sorts the lines by their first word: single raises go to one list, the batches'
    // DeferWindowPos and EndDeferWindowPos lines to the other, each in recorded order.
    for (const std::string& line : p.take({"SetWindowPos", "DeferWindowPos", "EndDeferWindowPos"}))
        (line.rfind("SetWindowPos", 0) == 0 ? raises : batches).push_back(line);
    EXPECT_EQ(raises.size(), 5u) << "the five windows raised once, when the drag began";
    // Three lines for each move: the guard, its pad and the end of the batch. A move that was
    // merged, repeated or lost would change the number.
    ASSERT_EQ(batches.size(), 20u * 3u);
    for (std::size_t i = 0; i < batches.size(); i += 3) {
        EXPECT_EQ(batches[i].rfind("DeferWindowPos window=LeftGuardWindow", 0), 0u) << batches[i];
        EXPECT_EQ(batches[i + 1].rfind("DeferWindowPos window=LeftPadWindow", 0), 0u) << batches[i + 1];
        EXPECT_EQ(batches[i + 2], "EndDeferWindowPos count=2");
    }
    EXPECT_EQ(p.sim.windows[left].presentCount + p.sim.windows[right].presentCount, presents)
        << "a moved window keeps its picture";
    p.touch(win::TouchEventUp, at);
    p.runUntil(p.sim.now, 500, true);
    EXPECT_TRUE(p.app.loop.resting);
}

// Two programs get the same press at the same time, one resting and one running a frame at each
// tick. Apart from the moment of the press's frame nothing may differ, so the counters that stood
// still during rest must be brought forward as if the frames had run.
TEST(RestingLoop, LeavingRestActsAsTheFrameAfterTouchFreeFramesDoes)
{
    struct Case {
        int interval, redrawDivisor;
        std::uint32_t at;
        bool mouse;
    };
    // With the first frame at 0, the times 1010 and 1616 lie on the frame grid, 1011, 1617 and
    // 2021 one millisecond past it, and the others inside an interval. A count of skipped frames
    // that is off by one would show at these edges.
    const Case cases[] = {
        {10, 1, 503, false}, {10, 1, 508, false},  {10, 1, 1010, false}, {10, 0, 2021, true},
        {10, 2, 777, true},  {16, 1, 1616, false}, {16, 1, 1617, false}, {10, 1, 1011, true},
    };
    const auto prefixes = {"SendInput", "SetCapture", "ReleaseCapture", "SetWindowPos", "mouse_event", "SendMessage"};
    for (const Case& c : cases) {
        Started resting(c.interval, c.redrawDivisor), unresting(c.interval, c.redrawDivisor);
        std::vector<std::string> transcripts[2];
        std::vector<int> presents[2];
        Started* programs[2] = {&resting, &unresting};
        for (int i = 0; i < 2; ++i) {
            Started& p = *programs[i];
            p.runUntil(p.sim.now, c.at, i == 0);
            p.sim.actions.clear();
            const std::uint64_t frames = p.app.loop.frameCount;
            const int presentedBefore = p.sim.windows[p.app.windows.padWindow(Panel::Left)].presentCount;
            if (c.mouse) {
                p.sim.cursor = p.upPoint();
                p.sim.postMessage(p.app.windows.padWindow(Panel::Left), win::MsgLButtonDown, 0, 0);
            } else {
                p.touch(win::TouchEventDown, p.upPoint());
            }
            // Until the frame that takes the press (at once in the resting loop, at the next tick without rest).
            test::passUntil([&] { return p.app.loop.frameCount != frames; }, [&] { return p.pass(i == 0); },
                            "the frame that takes the press");
            transcripts[i] = p.take(prefixes);
            presents[i].push_back(p.sim.windows[p.app.windows.padWindow(Panel::Left)].presentCount - presentedBefore);
            // Besides the presents, the list takes in the counters and the idle state, so a wrong
            // catch-up shows here even when it has not yet changed anything on the screen.
            presents[i].push_back(p.app.loop.upkeepCounter);
            presents[i].push_back(p.app.loop.redrawCounter);
            presents[i].push_back(p.app.controls.idleFrames);
            presents[i].push_back(p.app.controls.buttonsArmed);
            EXPECT_TRUE(p.sim.keyDown[38]);
        }
        const std::string label = "interval " + std::to_string(c.interval) + " divisor " +
                                  std::to_string(c.redrawDivisor) + " at " + std::to_string(c.at);
        EXPECT_EQ(resting.app.loop.restCount, 1u) << label;
        // Two empty transcripts would compare as equal, so the press must have left something to
        // compare.
        EXPECT_FALSE(transcripts[0].empty()) << label;
        EXPECT_EQ(transcripts[0], transcripts[1]) << label;
        EXPECT_EQ(presents[0], presents[1]) << label << ": presents, upkeep and redraw counters, idle rule";
        EXPECT_EQ(resting.upkeepTimes, unresting.upkeepTimes) << label;
    }
}

// At 613 ms none of the three intervals has a tick, so the press's frame starts a new grid. The
// first time noted is therefore 0, the next one interval later and so on: for 16 that is 0, 16,
// 32. A frame that kept to the old grid would make the first gap too short.
TEST(RestingLoop, HeldKeysKeepTheFrameIntervalFromThePressOn)
{
    for (int interval : {10, 16, 33}) {
        Started p(interval);
        p.runUntil(p.sim.now, 613, true);
        const std::uint32_t pressed = p.sim.now;
        p.touch(win::TouchEventDown, p.upPoint());
        std::vector<std::uint32_t> frameTimes;
        std::uint64_t frames = p.app.loop.frameCount;
        ASSERT_TRUE(test::loopUntil(
            p.app,
            [&] {
                if (p.app.loop.frameCount != frames) {
                    frames = p.app.loop.frameCount;
                    frameTimes.push_back(p.app.loop.lastFrameTime - pressed);
                }
                return frameTimes.size() >= 30;
            },
            "30 frames"));
        for (std::size_t i = 0; i < frameTimes.size(); ++i)
            EXPECT_EQ(frameTimes[i], i * static_cast<std::uint32_t>(interval))
                << "interval " << interval << " frame " << i;
        EXPECT_TRUE(p.sim.keyDown[38]);
        EXPECT_FALSE(p.app.loop.resting);
        // A move of the held finger waits for the frame clock.
        Point moved = p.upPoint();
        moved.x -= 3;
        p.touch(win::TouchEventMove, moved);
        // Dispatches the move alone, without the frame step, so that inputArrived can be looked at
        // before a frame could clear it.
        ASSERT_TRUE(messageStep(p.app));
        EXPECT_FALSE(p.app.loop.inputArrived);
        // Lifting it releases at once, and the loop goes back to rest.
        p.touch(win::TouchEventUp, moved);
        const std::uint32_t lifted = p.sim.now;
        ASSERT_TRUE(loopPass(p.app));
        EXPECT_FALSE(p.sim.keyDown[38]);
        EXPECT_EQ(p.app.loop.lastFrameTime, lifted);
        p.runUntil(p.sim.now, 500, true);
        EXPECT_TRUE(p.app.loop.resting);
        // The second rest begins after the finger was lifted. The first one ended with the press.
        EXPECT_EQ(p.app.loop.restCount, 2u);
    }
}

// Each wait ends late by less than the interval. The next pause is counted from the frame's place
// on the grid, not from the late wake-up: a frame due at 10 that wakes at 14 is followed by a
// pause of 6 ms, not 10. Otherwise a 4 ms delay would stretch each frame to 14 ms and slow the
// key's repeat.
TEST(RestingLoop, AHeldDirectionRepeatsAtTheFrameRateThoughEveryWaitWakesLate)
{
    for (std::uint32_t late : {0u, 1u, 4u, 9u}) {
        Started p(10);
        p.runUntil(p.sim.now, 613, true);
        const std::uint32_t pressed = p.sim.now;
        p.touch(win::TouchEventDown, p.upPoint());
        ASSERT_TRUE(loopPass(p.app));
        ASSERT_TRUE(p.sim.keyDown[38]);
        // Set after the press's frame, so the grid under test begins at an exact time.
        p.sim.waitOvershootMs = late;
        const std::size_t keysBefore = p.sim.sentKeys.size();
        std::vector<std::uint32_t> frameTimes;
        std::uint64_t frames = p.app.loop.frameCount;
        for (int pass = 0; frameTimes.size() < 100 && pass < 1000; ++pass) {
            ASSERT_TRUE(loopPass(p.app));
            if (p.app.loop.frameCount != frames) {
                frames = p.app.loop.frameCount;
                frameTimes.push_back(p.app.loop.lastFrameTime - pressed);
            }
        }
        const std::string label = "waits wake " + std::to_string(late) + " ms late";
        // 100 frames take 1000 ms, the pause after the last one 10 more, and that last wait may
        // end late once.
        ASSERT_EQ(frameTimes.size(), 100u) << label;
        // A second of frames after the press's, and the pause after the last of them.
        EXPECT_LE(p.sim.now - pressed, 1010 + late) << label;
        // The press's own frame ran before the counting began, so index 0 is the frame 10 ms after
        // it.
        for (std::size_t i = 0; i < frameTimes.size(); ++i)
            EXPECT_EQ(frameTimes[i], (i + 1) * 10) << label << " frame " << i;
        EXPECT_EQ(p.sim.sentKeys.size() - keysBefore, 100u) << label << ": Up repeated in every frame";
    }
}

// After a long stop, catching up would send about 25 key repeats in one burst. The loop has to run
// a single frame instead and count the interval from the moment it woke.
TEST(RestingLoop, ALoopThatStoodStillRunsOneFrameAndStartsANewGrid)
{
    Started p(10);
    p.runUntil(p.sim.now, 613, true);
    p.touch(win::TouchEventDown, p.upPoint());
    ASSERT_TRUE(loopPass(p.app));
    // 55 ms end in the middle of an interval, 5 ms after a frame. With the 250 ms added below, the
    // next frame comes far more than a whole interval late.
    p.runUntil(p.sim.now, 55, true);
    // The loop stands still for 250 ms (the system slept), then runs one frame and keeps the interval from it.
    p.sim.advance(250);
    const std::uint32_t woke = p.sim.now;
    const std::uint64_t frames = p.app.loop.frameCount;
    ASSERT_TRUE(loopPass(p.app));
    EXPECT_EQ(p.app.loop.frameCount, frames + 1);
    EXPECT_EQ(p.app.loop.lastFrameTime, woke);
    while (p.app.loop.frameCount == frames + 1)
        ASSERT_TRUE(loopPass(p.app));
    EXPECT_EQ(p.app.loop.lastFrameTime, woke + 10);
}

// Checks the simulated platform itself, since the resting tests rely on its waits. A limit ends an
// unlimited wait by moving the clock, 100 + 250 = 350. Without a limit the clock stays where it is
// and the wait is counted in endlessWaits, so a loop that would hang shows up as a number.
TEST(RestingLoop, AWaitWithoutTimeOutEndsAtTheDriversNextInputOrNotAtAll)
{
    SimPlatform sim;
    sim.now = 100;
    sim.maxWaitMs = 250;
    sim.waitForMessage(WaitForever);
    EXPECT_EQ(sim.now, 350u);
    sim.maxWaitMs = UINT32_MAX;
    sim.waitForMessage(WaitForever);
    EXPECT_EQ(sim.now, 350u);
    EXPECT_EQ(sim.endlessWaits, 1u);
    // A queued message ends the wait at once, so it does not count as endless although neither a
    // limit nor a time-out is set.
    sim.postMessage(0, win::MsgMouseMove, 0, 0);
    EXPECT_TRUE(sim.messageWaiting());
    sim.waitForMessage(WaitForever);
    EXPECT_EQ(sim.endlessWaits, 1u);
}

} // namespace
} // namespace padly
