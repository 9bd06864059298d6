// Where the pads, their guards and the menu window stand on the screen, and how they follow a new screen.
#include "app/placement.h"

#include "platform/win_constants.h"
#include "support/pad_program.h"

#include <gtest/gtest.h>

#include <vector>

namespace padly {
namespace {

using test::PadProgram;
using test::shownAt;
using Lines = std::vector<std::string>;

// Calls one placement function on a fresh PadProgram and compares the window calls that the
// simulated platform recorded, or the rectangles its windows ended with. placePads positions pads
// and guards, placeMenuWindow the menu, and applyWindowLayout sets the alphas before it places
// both. checkScreenSize compares the platform's screen with the one the app remembers and, when
// the width has changed, bounds the lifts and lays everything out again. The expected numbers rest
// on a 1920 x 1080 screen, padSize 200 and a guard margin of 20: a pad is 250 high, so its normal
// top is 1080 - 250 = 830.
TEST(PadPlacement, NormalPlacementFramesEachPadWithItsGuardMargin)
{
    PadProgram p;
    placePads(p.app, 0);
    EXPECT_EQ(p.calls("SetWindowPos"), (Lines{
                                           shownAt("LeftGuard", -20, 810, 240, 290),
                                           shownAt("RightGuard", 1660, 810, 280, 290),
                                           shownAt("LeftPad", 0, 830, 200, 250),
                                           shownAt("RightPad", 1680, 830, 240, 250),
                                       }));
    EXPECT_TRUE(p.sim.windows.at(p.app.windows.padWindow(Panel::Right)).visible);
}

// A positive lift raises a pad and a negative one lowers it: 830 - 100 = 730 on the left, 830 + 50
// = 880 on the right. The right pad's offset counts from the right edge, so its left side is 1920
// - 240 - 40 = 1640. Placing does not bound the lift: the right pad's bottom may lie at 1130,
// below the screen.
TEST(PadPlacement, NormalPlacementMeasuresHorizontalOffsetsFromTheirOwnScreenEdge)
{
    PadProgram p;
    p.app.settings().leftPadX = 30;
    p.app.settings().rightPadX = 40;
    p.setLifts(100, -50);
    placePads(p.app, 0);
    EXPECT_EQ(p.rectOf(p.app.windows.padWindow(Panel::Left)), (Rect{30, 730, 230, 980}));
    EXPECT_EQ(p.rectOf(p.app.windows.padWindow(Panel::Right)), (Rect{1640, 880, 1880, 1130}));
    // The guard moves with its pad and keeps 20 on each side: 1640 - 20 = 1620 and 880 - 20 = 860.
    EXPECT_EQ(p.rectOf(p.app.windows.guardWindow(Panel::Right)), (Rect{1620, 860, 1900, 1150}));
}

TEST(PadPlacement, HiddenPlacementLeavesOnlyTheHideButtonCornerOnScreen)
{
    PadProgram p;
    // Hidden tops are 1080 - 50 = 1030, a quarter of padSize above the bottom edge. The guards
    // share that top instead of starting 20 above it as they do in the normal placement.
    placePads(p.app, 1);
    EXPECT_EQ(p.calls("SetWindowPos"), (Lines{
                                           shownAt("LeftGuard", -240, 1030, 240, 290),
                                           shownAt("RightGuard", 1790, 1030, 280, 290),
                                           shownAt("LeftPad", -200, 1030, 200, 250),
                                           shownAt("RightPad", 1890, 1030, 240, 250),
                                       }));
    // The visible corner of the right pad: 30 x 50 in the screen's bottom-right corner.
    Rect r = p.rectOf(p.app.windows.padWindow(Panel::Right));
    EXPECT_EQ(p.sim.screenWidth - r.left, 30);
    EXPECT_EQ(p.sim.screenHeight - r.top, 50);
    // A Rect's right side is the first column outside it, so -240 + 240 = 0 means that no column
    // of the left guard is on the screen.
    EXPECT_LE(p.rectOf(p.app.windows.guardWindow(Panel::Left)).right, 0);
}

TEST(PadPlacement, UnknownPlacementModeChangesNothing)
{
    // Only 0 and 1 select a placement. Each mode gets its own program, so a recorded action could
    // come from that one call alone.
    for (int mode : {2, -1, 7}) {
        PadProgram p;
        placePads(p.app, mode);
        EXPECT_TRUE(p.sim.actions.empty()) << "mode " << mode;
    }
}

TEST(PadPlacement, LayeredAttributesKeyOutBlackOnPadsWhiteOnTheMenuAndNothingOnGuards)
{
    PadProgram p;
    // The argument shows up only as the guards' alpha; pads and menu have their own. Flag 1 turns
    // on the colour key and 2 the alpha, so the guards' flags=2 leaves their key=0 without effect,
    // while 3 makes black see-through on the pads and white on the menu.
    setWindowAlphas(p.app, 125);
    EXPECT_EQ(p.calls("SetLayeredWindowAttributes"),
              (Lines{
                  "SetLayeredWindowAttributes window=LeftPad key=0 alpha=200 flags=3",
                  "SetLayeredWindowAttributes window=RightPad key=0 alpha=200 flags=3",
                  "SetLayeredWindowAttributes window=Menu key=16777215 alpha=240 flags=3",
                  "SetLayeredWindowAttributes window=LeftGuard key=0 alpha=125 flags=2",
                  "SetLayeredWindowAttributes window=RightGuard key=0 alpha=125 flags=2",
              }));
}

TEST(PadPlacement, MenuWindowIsCentredAndKeptOnTheScreen)
{
    struct Case {
        int screenWidth, screenHeight, menuSize;
        int menuX, menuY;
    };
    // The centred place is half the screen less half the menu: 960 - 356 = 604 and 540 - 356 =
    // 184. A top above the screen becomes 0: 360 - 540 = -180 does. A right edge past the screen
    // is pulled back to it: 500 - 550 = -50 would end at 1050 on 1000 columns, so x becomes 1000 -
    // 1100 = -100 and the left side is what gets cut off.
    const Case cases[] = {
        {1920, 1080, 712, 604, 184},
        {1920, 1080, 1080, 420, 0},
        {1280, 720, 1080, 100, 0},    // taller than the screen: its top stays on it
        {1000, 1200, 1100, -100, 50}, // wider than the screen: its right edge is the screen's
    };
    for (const Case& c : cases) {
        PadProgram p;
        p.app.windows.screenWidth = c.screenWidth;
        p.app.windows.screenHeight = c.screenHeight;
        p.app.settings().menuSize = c.menuSize;
        placeMenuWindow(p.app);
        EXPECT_EQ(p.app.windows.menuX, c.menuX) << c.menuSize << " on " << c.screenWidth;
        EXPECT_EQ(p.app.windows.menuY, c.menuY) << c.menuSize << " on " << c.screenWidth;
        // Placing the menu is a single call that leaves pads and guards alone. The assertion also
        // protects the index on the next line.
        ASSERT_EQ(p.sim.actions.size(), 1u);
        EXPECT_EQ(p.sim.actions[0], "SetWindowPos window=Menu after=TOPMOST x=" + std::to_string(c.menuX) +
                                        " y=" + std::to_string(c.menuY) + " w=" + std::to_string(c.menuSize) +
                                        " h=" + std::to_string(c.menuSize) + " flags=24");
        EXPECT_FALSE(p.sim.windows.at(p.app.windows.menuWindow).visible) << "placing must not show the menu";
    }
}

TEST(PadPlacement, WindowLayoutSetsAlphasThenPlacesPadsThenTheMenu)
{
    PadProgram p;
    applyWindowLayout(p.app);
    // Five windows get their layered attributes, then come two guards, two pads and the menu: 5 +
    // 4 + 1. The fixed indexes below depend on this count and order.
    ASSERT_EQ(p.sim.actions.size(), 10u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p.sim.actions[i].rfind("SetLayeredWindowAttributes", 0), 0u) << i;
    // The layout itself passes 1 as the guards' alpha.
    EXPECT_EQ(p.sim.actions[3], "SetLayeredWindowAttributes window=LeftGuard key=0 alpha=1 flags=2");
    EXPECT_EQ(p.sim.actions[5], shownAt("LeftGuard", -20, 810, 240, 290));
    EXPECT_EQ(p.sim.actions[8], shownAt("RightPad", 1680, 830, 240, 250));
    EXPECT_EQ(p.sim.actions[9], "SetWindowPos window=Menu after=TOPMOST x=604 y=184 w=712 h=712 flags=24");
}

TEST(PadPlacement, WindowLayoutKeepsThePlacementOfThePadState)
{
    // These rectangles hold edges, not sizes: a left pad 200 wide and 250 high at 0, 830 is {0,
    // 830, 200, 1080}, where shownAt takes 0, 830, 200, 250.
    struct Case {
        const char* what;
        PadState padState;
        std::int32_t padsHidden;
        Rect leftPad, rightPad, leftGuard, rightGuard;
    };
    // Pads that are coming back already take the normal places; only the hidden state gives the
    // corner placement. padState and padsHidden agree in each row, so a new row should set both.
    const Case cases[] = {
        {"normal",
         PadState::Normal,
         0,
         {0, 830, 200, 1080},
         {1680, 830, 1920, 1080},
         {-20, 810, 220, 1100},
         {1660, 810, 1940, 1100}},
        {"coming back",
         PadState::Revealing,
         0,
         {0, 830, 200, 1080},
         {1680, 830, 1920, 1080},
         {-20, 810, 220, 1100},
         {1660, 810, 1940, 1100}},
        {"hidden",
         PadState::Hidden,
         1,
         {-200, 1030, 0, 1280},
         {1890, 1030, 2130, 1280},
         {-240, 1030, 0, 1320},
         {1790, 1030, 2070, 1320}},
    };
    for (const Case& c : cases) {
        PadProgram p;
        p.app.controls.padState = c.padState;
        p.app.controls.padsHidden = c.padsHidden;
        applyWindowLayout(p.app);
        EXPECT_EQ(p.rectOf(p.app.windows.padWindow(Panel::Left)), c.leftPad) << c.what;
        EXPECT_EQ(p.rectOf(p.app.windows.padWindow(Panel::Right)), c.rightPad) << c.what;
        EXPECT_EQ(p.rectOf(p.app.windows.guardWindow(Panel::Left)), c.leftGuard) << c.what;
        EXPECT_EQ(p.rectOf(p.app.windows.guardWindow(Panel::Right)), c.rightGuard) << c.what;
        EXPECT_EQ(p.calls("SetWindowPos").size(), 5u) << c.what;
        // Laying out again reads the pad state and must not change it, or a new layout would bring
        // hidden pads back.
        EXPECT_EQ(p.app.controls.padsHidden, c.padsHidden) << c.what;
    }
}

// The highest lift is the height less 250, which puts the top at row 0: on 720 rows a lift of 600
// becomes 470. The lowest is -200 for the left pad, so 50 of its rows stay on the screen (1440 -
// 250 + 200 = 1390), and -250 for the right one, which may go below it wholly.
TEST(ScreenChange, NewWidthBoundsTheLiftsAndPlacesEverythingAgain)
{
    struct Case {
        const char* name;
        int width, height;
        int leftPadY, rightPadY;
        int wantLeftY, wantRightY, wantLeftTop, wantRightTop;
    };
    // padSize 200, quarterPad 50: on 720 rows the highest lift is 470.
    const Case cases[] = {
        {"lift above the new top is lowered", 1280, 720, 600, 0, 470, 0, 0, 470},
        {"lifts within the new screen stay", 1280, 720, 100, -250, 100, -250, 370, 720},
        {"right pad may sink wholly", 2560, 1440, -300, -300, -200, -250, 1390, 1440},
        // 40 rows: the highest lift is -210; the left pad's lower bound comes last and wins.
        {"screen too low for the left pad", 800, 40, 0, 0, -200, -210, -10, 0},
    };
    for (const Case& c : cases) {
        PadProgram p;
        p.setLifts(c.leftPadY, c.rightPadY);
        // This changes only what the platform reports; the app keeps its remembered 1920 x 1080
        // until checkScreenSize asks. Each row's width differs from 1920, since a new height alone
        // is not noticed.
        p.sim.screenWidth = c.width;
        p.sim.screenHeight = c.height;
        checkScreenSize(p.app);
        const Settings& s = p.app.settings();
        const PadGeometry& d = layoutOf(p.app).sizes;
        EXPECT_EQ(p.app.windows.screenWidth, c.width) << c.name;
        EXPECT_EQ(p.app.windows.screenHeight, c.height) << c.name;
        EXPECT_EQ(s.leftPadY, c.wantLeftY) << c.name;
        EXPECT_EQ(s.rightPadY, c.wantRightY) << c.name;
        EXPECT_EQ(d.leftPadTop, c.wantLeftTop) << c.name;
        EXPECT_EQ(d.rightPadTop, c.wantRightTop) << c.name;
        EXPECT_EQ(p.calls("SetWindowPos").size(), 5u) << c.name;
        EXPECT_EQ(p.rectOf(p.app.windows.padWindow(Panel::Left)).top, c.wantLeftTop) << c.name;
        EXPECT_EQ(p.rectOf(p.app.windows.padWindow(Panel::Right)).left, c.width - 240) << c.name;
    }
}

// The menu is centred from the new size: 640 - 356 = 284 and 360 - 356 = 4. It is placed last, so
// its call is the final action.
TEST(ScreenChange, FirstScreenChangeExampleRecentresTheMenu)
{
    PadProgram p;
    p.setLifts(600, 0);
    p.sim.screenWidth = 1280;
    p.sim.screenHeight = 720;
    checkScreenSize(p.app);
    // menuSize is not bounded by the new screen: 712 on 720 rows.
    EXPECT_EQ(p.app.windows.menuX, 284);
    EXPECT_EQ(p.app.windows.menuY, 4);
    EXPECT_EQ(p.sim.actions.back(), "SetWindowPos window=Menu after=TOPMOST x=284 y=4 w=712 h=712 flags=24");
}

// A query that yields 0 counts as failed and must leave the remembered screen, the lifts and the
// windows alone; bounding the lifts by a height of 0 would push the pads off the screen.
TEST(ScreenChange, IsNoticedByTheWidthAloneAndNotWhenTheQueryFails)
{
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {"same width, taller screen", 1920, 1200},
        {"same size", 1920, 1080},
        {"width query failed", 0, 1080},
        {"height query failed", 1280, 0},
    };
    for (const Case& c : cases) {
        PadProgram p;
        // A lift of 800 fits 1080 rows, where 830 is the highest, and gives a top of 1080 - 250 -
        // 800 = 30. A layout wrongly made for 1200 rows would show as 150.
        p.setLifts(800, 800);
        p.sim.screenWidth = c.width;
        p.sim.screenHeight = c.height;
        checkScreenSize(p.app);
        EXPECT_TRUE(p.sim.actions.empty()) << c.name;
        EXPECT_EQ(p.app.windows.screenWidth, 1920) << c.name;
        EXPECT_EQ(p.app.windows.screenHeight, 1080) << c.name;
        EXPECT_EQ(p.app.settings().leftPadY, 800) << c.name;
        EXPECT_EQ(layoutOf(p.app).sizes.leftPadTop, 30) << c.name;
    }
}

TEST(ScreenChange, KeepsHiddenPadsHiddenOnTheNewScreen)
{
    PadProgram p;
    p.app.controls.padsHidden = true;
    p.app.controls.padState = PadState::Hidden;
    // The pads are really placed hidden on the old screen first, so the later check is about
    // moving them and not about hiding them.
    placePads(p.app, 1);
    p.sim.screenWidth = 1280;
    p.sim.screenHeight = 720;
    checkScreenSize(p.app);
    // The order here pairs each window with its rectangle in afterChange; index 0 is the left pad.
    const WindowHandle windows[] = {p.app.windows.padWindow(Panel::Left), p.app.windows.padWindow(Panel::Right),
                                    p.app.windows.guardWindow(Panel::Left), p.app.windows.guardWindow(Panel::Right)};
    std::vector<Rect> afterChange;
    for (WindowHandle w : windows)
        afterChange.push_back(p.rectOf(w));
    EXPECT_EQ(p.app.controls.padState, PadState::Hidden);
    EXPECT_TRUE(p.app.controls.padsHidden);

    // Where a hidden placement made on the new screen puts them, not at their normal places.
    placePads(p.app, 1);
    for (std::size_t i = 0; i < afterChange.size(); ++i)
        EXPECT_EQ(afterChange[i], p.rectOf(windows[i])) << i;
    // On 720 rows the hidden left pad's top is 720 - 50 = 670, against 470 in the normal
    // placement, so the two cannot be mistaken for each other.
    EXPECT_FALSE(afterChange[0] == (Rect{0, 470, 200, 720}));

    // Brought back, they take the normal places of the new screen.
    placePads(p.app, 0);
    // Normal places on 1280 x 720: top 720 - 250 = 470, right pad at 1280 - 240 = 1040, and the
    // left guard 20 outside its pad.
    EXPECT_EQ(p.rectOf(p.app.windows.padWindow(Panel::Left)), (Rect{0, 470, 200, 720}));
    EXPECT_EQ(p.rectOf(p.app.windows.padWindow(Panel::Right)), (Rect{1040, 470, 1280, 720}));
    EXPECT_EQ(p.rectOf(p.app.windows.guardWindow(Panel::Left)), (Rect{-20, 450, 220, 740}));
}

} // namespace
} // namespace padly
