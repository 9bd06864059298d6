// The MenuButton, the settings menu's hit test and its tap timer.
#include "pad_fixture.h"

namespace padly {
namespace {

using test::ControlProgram;
using test::PadFixture;
using test::PadShape;

// Runs simulated control frames to check how the settings menu opens, which menu cell a touch
// selects and how often a touch may act. Touches and the cursor are placed first, then a frame
// reads them and the control state is compared. Most checks watch menuTapReady: an accepted tap
// clears it, and the tap timer sets it again after its wait. Tests of the open menu set padState
// and menuOpen directly, so they need neither arming nor a touch on the button.
class MenuButton : public PadFixture {};

// The point is measured from the left pad window's client origin and lies in the strip above the
// direction pad, so it shares no position with the touchPad points.
void touchMenuButton(ControlProgram& p, int slot)
{
    p.touchLeft(slot, 120, 20);
}

TEST_F(MenuButton, ALoneArmedTouchOpensTheMenuOnceAndTheMenuTakesOverTheFrame)
{
    // The button acts only after ten touch-free frames, which arm() runs before the touch is
    // placed.
    arm();
    touchMenuButton(*this, 0);
    frame();
    EXPECT_TRUE(app.controls.menuOpen);
    EXPECT_EQ(app.controls.padState, PadState::Menu);
    // Holding on: the pads are no longer evaluated and the touch lies outside the menu window.
    touchMenuButton(*this, 0);
    // The touch is at screen x 120, while the 650 wide menu starts at x 635. No cell is hit, so
    // menuTapReady must still be true afterwards.
    frame(5);
    EXPECT_TRUE(app.controls.menuOpen);
    EXPECT_TRUE(app.controls.menuTapReady);
    // In the normal state this point holds a direction and would press a key row.
    touchPad(0, 100, 20);
    frame();
    EXPECT_TRUE(heldRows().empty()) << "no key row while the menu is open";
    // The menu's close cell (column 11 of row 0) returns the pads to normal at the end of that frame.
    touchMenu(0, 575, 25);
    // 575 / 50 gives column 11 and 25 / 50 gives row 0. The tap is accepted because the earlier
    // touches left menuTapReady set.
    frame();
    EXPECT_FALSE(app.controls.menuOpen);
    EXPECT_EQ(app.controls.padState, PadState::Normal);
}

TEST_F(MenuButton, DoesNothingUnlessItsTouchIsTheOnlyPointDownAndTheButtonsAreArmed)
{
    // The setup functions capture nothing, so they convert to plain function pointers and work
    // only on the program passed in.
    struct Case {
        const char* what;
        void (*setUp)(ControlProgram&);
    };
    const Case cases[] = {
        {"another finger holds a direction",
         [](ControlProgram& t) {
             t.arm();
             t.touchPad(1, 100, 20);
             touchMenuButton(t, 0);
         }},
        {"another finger on the centre of the pad",
         [](ControlProgram& t) {
             t.arm();
             t.touchPad(1, 100, 100);
             touchMenuButton(t, 0);
         }},
        {"the mouse button is down somewhere",
         [](ControlProgram& t) {
             t.arm();
             // The hook's button counts as a point down wherever the cursor is, so the finger on
             // the button is no longer alone.
             t.app.touch.hookButtonDown = true;
             touchMenuButton(t, 0);
         }},
        {"within ten frames of lifting a finger from a direction",
         [](ControlProgram& t) {
             t.arm();
             t.touchPad(0, 100, 20);
             t.frame();
             t.liftAll();
             // The frame with the finger down ends the armed state, and five free frames are fewer
             // than the ten needed to regain it.
             t.frame(5);
             touchMenuButton(t, 0);
         }},
        {"right after the program starts", [](ControlProgram& t) { touchMenuButton(t, 0); }},
    };
    for (const Case& c : cases) {
        // The cases share the fixture's program. A fresh control state drops the arming left by
        // the case before, which the last case relies on because it never calls arm().
        app.controls = ControlState{};
        liftAll();
        app.touch.hookButtonDown = false;
        c.setUp(*this);
        frame();
        EXPECT_FALSE(app.controls.menuOpen) << c.what;
        EXPECT_EQ(app.controls.padState, PadState::Normal) << c.what;
    }
}

// The menu is a square of 13 by 13 cells, so a cell is menuSize / 13 pixels wide: 50 at size 650
// and 100 at 1300. Valid offsets run from 0 to menuSize - 1.
struct HitCase {
    int menuSize;
    int relX, relY;
    int cellX, cellY; // -1: no tap
};

TEST(MenuHitTest, ATouchBecomesTheCellUnderItAndTouchesOutsideTheSquareAreIgnored)
{
    const HitCase cases[] = {
        {650, 649, 0, 12, 0},
        {650, 650, 0, -1, -1},
        {650, 0, 649, 0, 12},
        {650, 0, 650, -1, -1},
        {650, -1, 0, -1, -1},
        {650, 0, -1, -1, -1},
        {650, 49, 50, 0, 1},
        {650, 50, 99, 1, 1},
        {1300, 1299, 1299, 12, 12},
        {1300, 99, 100, 0, 1},
        {1300, 100, 99, 1, 0},
        {1300, 1300, 5, -1, -1},
        // 192 / 650 * 650 comes out a hair above 192: the pixel past the window is still no tap.
        {192, 191, 191, 12, 12},
        {192, 192, 0, -1, -1},
        {192, 0, 192, -1, -1},
    };
    for (const HitCase& c : cases) {
        ControlProgram p;
        p.configure(PadShape{200, 10, 20, 20, c.menuSize});
        p.app.controls.padState = PadState::Menu;
        p.app.controls.menuOpen = true;
        // No real cell is -1, so a touch that is wrongly accepted shows up as a changed cell.
        p.app.controls.menuCellX = p.app.controls.menuCellY = -1;
        p.touchMenu(0, c.relX, c.relY);
        p.frame();
        const bool tapped = !p.app.controls.menuTapReady;
        EXPECT_EQ(tapped, c.cellX >= 0) << "menuSize " << c.menuSize << " at " << c.relX << ", " << c.relY;
        EXPECT_EQ(p.app.controls.menuCellX, c.cellX) << "menuSize " << c.menuSize << " at " << c.relX << ", " << c.relY;
        EXPECT_EQ(p.app.controls.menuCellY, c.cellY) << "menuSize " << c.menuSize << " at " << c.relX << ", " << c.relY;
        // The touch position is recorded relative to the menu even when it lies outside and gives
        // no tap.
        EXPECT_EQ(p.app.controls.menuTouchX, c.relX);
        EXPECT_EQ(p.app.controls.menuTouchY, c.relY);
    }
}

TEST(MenuHitTest, AnyPointDownOnTheMenuTapsItOnceWhateverTheOthersDo)
{
    struct Case {
        bool slot0;
        // Slot 0 has its own flag above, which leaves 0 free to mean no second finger.
        int otherSlot; // 0: none
        bool mouseDown;
        bool taps;
        const char* what;
    };
    const Case cases[] = {
        {true, 0, false, true, "one finger"},
        {false, 0, true, true, "the mouse alone, at the cursor"},
        {true, 0, true, true, "finger and mouse: one tap"},
        {true, 1, false, true, "two fingers: one tap"},
        {false, 2, false, true, "a finger in another slot than the first"},
        {false, 3, true, true, "the mouse with a finger in another slot: one tap"},
        {false, 0, false, false, "nothing down"},
    };
    for (const Case& c : cases) {
        ControlProgram p;
        p.app.controls.padState = PadState::Menu;
        p.app.controls.menuOpen = true;
        // Cell (1, 1) does nothing in the menu; the finger and the cursor both lie on it.
        const int x = p.app.windows.menuX + 75;
        const int y = p.app.windows.menuY + 75;
        // The cursor lies on the cell in every case, so the last case also shows that a cursor
        // without a button down does not tap.
        p.sim.cursor = Point{x, y};
        if (c.slot0)
            p.touch(0, x, y);
        if (c.otherSlot)
            p.touch(c.otherSlot, x + 20, y);
        p.app.touch.hookButtonDown = c.mouseDown ? 1 : 0;
        p.frame();
        EXPECT_EQ(!p.app.controls.menuTapReady, c.taps) << c.what;
        if (c.taps) {
            EXPECT_EQ(p.app.controls.menuCellX, 1) << c.what;
            EXPECT_EQ(p.app.controls.menuCellY, 1) << c.what;
        }
    }
}

TEST(TapTimer, AcceptsTheNextTapOnlyWhenMoreThan100MsHavePassedAcrossTheClockWrap)
{
    // From 0xFFFFFFC0 to 0x24 is 64 + 36 = 100 ms across the wrap, not yet enough; 0x25 makes 101.
    // For 5000 to 4000 a plain unsigned difference would be huge and free the tap, so the backward
    // step has to be recognised as negative.
    struct Case {
        std::uint32_t start;
        std::uint32_t later;
        bool ready;
    };
    const Case cases[] = {
        {1000, 1000, false},         {1000, 1100, false},        {1000, 1101, true},
        {0xFFFFFFC0u, 0x24u, false}, {0xFFFFFFC0u, 0x25u, true}, {5000, 4000, false}, // a clock that went back waits
    };
    for (const Case& c : cases) {
        ControlProgram p;
        p.app.controls.menuTapReady = false;
        p.sim.now = c.start;
        // The first tick only starts the timer and stores the time; the second one measures
        // against it.
        tapTimerTick(controlView(p.app));
        EXPECT_TRUE(p.app.controls.tapTimerRunning);
        EXPECT_EQ(p.app.controls.tapTimerStart, c.start);
        p.sim.now = c.later;
        tapTimerTick(controlView(p.app));
        EXPECT_EQ(p.app.controls.menuTapReady, c.ready) << c.start << " -> " << c.later;
        EXPECT_EQ(p.app.controls.tapTimerRunning, c.ready ? 0 : 1);
    }
    // With a tap ready the timer does not start.
    ControlProgram idle;
    tapTimerTick(controlView(idle.app));
    EXPECT_FALSE(idle.app.controls.tapTimerRunning);
}

TEST_F(MenuButton, AHeldStepCellRepeatsOnlyAfter400MsAndEveryOtherCellActsOncePerTouch)
{
    struct Case {
        const char* what;
        int x, y; // in the menu, at scale 1
        std::vector<int> tapFrames;
    };
    // Frames are 16 ms apart. A step repeats from the first frame 400 ms after the touch, then at the tap
    // interval (8 frames: the timer frees a tap at the end of the frame 112 ms on, the first frame-rounded wait
    // above 100 ms).
    const Case cases[] = {
        {"the pad size's + cell", 175, 175, {0, 25, 33, 41}},
        {"a key's - cell", 75, 225, {0, 25, 33, 41}},
        {"the input mode cell", 125, 75, {0}},
        {"the skin cell", 225, 25, {0}},
        {"a label between the cells", 75, 75, {0}},
    };
    for (const Case& c : cases) {
        ControlProgram p;
        p.app.controls.padState = PadState::Menu;
        p.app.controls.menuOpen = true;
        p.touchMenu(0, c.x, c.y);
        std::vector<int> tapFrames;
        // With 45 frames the repeats at 25, 33 and 41 fit, and the next one at 49 does not.
        for (int i = 0; i < 45; ++i) {
            // Read before the frame, because the flag is also false while the timer waits. Only a
            // change from true to false within a frame marks a tap.
            const bool ready = p.app.controls.menuTapReady;
            p.frame();
            if (ready && !p.app.controls.menuTapReady)
                tapFrames.push_back(i);
        }
        EXPECT_EQ(tapFrames, c.tapFrames) << c.what;
        // Lifted and touched again, after the tap interval: a new touch acts at once.
        p.lift(0);
        // A tap in frame 41 is freed at the end of frame 48. The loop ended with frame 44, so
        // eight more frames pass that point.
        p.frame(8);
        p.touchMenu(0, c.x, c.y);
        const bool ready = p.app.controls.menuTapReady;
        p.frame();
        EXPECT_TRUE(ready && !p.app.controls.menuTapReady) << c.what;
    }
}

TEST_F(MenuButton, ASecondFingerTapsWhileTheFirstHoldsACellAndTheFirstActsAgainOnlyOnceItLandsAgain)
{
    ControlProgram p;
    p.app.controls.padState = PadState::Menu;
    p.app.controls.menuOpen = true;
    p.app.settings().inputMode = 0;
    const std::int32_t size = p.app.settings().padSize;
    p.touchMenu(0, 175, 175); // the pad size's + cell
    p.frame();
    const std::int32_t stepped = p.app.settings().padSize;
    EXPECT_GT(stepped, size);
    // Eleven frames of 16 ms make 176 ms: the tap is free again, but the 400 ms before a repeat
    // are not over.
    p.frame(10);
    EXPECT_EQ(p.app.settings().padSize, stepped) << "held 176 ms: one step";
    p.touchMenu(3, 125, 75); // the input mode cell, by another finger
    p.frame();
    EXPECT_EQ(p.app.settings().inputMode, 1) << "the second finger's tap acts";
    p.frame(20);
    EXPECT_EQ(p.app.settings().inputMode, 1) << "once per touch";
    p.lift(3);
    // The first finger now stays down alone for another 480 ms. Even a hold counted afresh from
    // the lift would have repeated by then.
    p.frame(30);
    EXPECT_EQ(p.app.settings().padSize, stepped) << "the tap of the other finger ended the first one's hold";
    p.lift(0);
    p.frame(8);
    p.touchMenu(0, 175, 175);
    p.frame();
    EXPECT_GT(p.app.settings().padSize, stepped);
    p.lift(0);
    p.frame(3);
}

TEST_F(MenuButton, AnOrdinaryTapOfTheInputModeCellIsOneStep)
{
    // The division gives 7, 11 and 15 frames. The longer two outlast the eight-frame tap interval,
    // so a cell that acted again whenever a tap was free would step twice.
    for (int heldMs : {120, 180, 250}) {
        ControlProgram p;
        p.app.controls.padState = PadState::Menu;
        p.app.controls.menuOpen = true;
        p.app.settings().inputMode = 0;
        p.touchMenu(0, 125, 75);
        p.frame(heldMs / 16);
        p.lift(0);
        p.frame(3);
        EXPECT_EQ(p.app.settings().inputMode, 1) << heldMs << " ms";
    }
}

} // namespace
} // namespace padly
