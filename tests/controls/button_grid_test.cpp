// The button grid, the strip buttons and the function buttons: which controls a point lies on, at every
// edge, and what a frame presses.
#include "pad_fixture.h"
#include "support/classic_marks.h"

#include <algorithm>
#include <string>

namespace padly {
namespace {

using namespace test;

using test::PadFixture;
using test::PadShape;

PadGeometry gridGeometry(int buttonOverlap, int padSize = 200)
{
    Settings s;
    s.padSize = padSize;
    s.buttonOverlap = buttonOverlap;
    return deriveSizes(s, 1080);
}

// Everything on the right pad a point lies on: key rows 6 to 13 by number, and "hide".
std::vector<std::string> rightPadControlsAt(const PadGeometry& s, int relX, int relY)
{
    std::vector<std::string> found;
    for (int row = 6; row <= 13; ++row)
        if (contains(keyButtonBox(classicLayout(s), row), relX, relY))
            found.push_back(std::to_string(row));
    if (contains(functionBox(classicLayout(s), PadFunction::Hide), relX, relY))
        found.push_back("hide");
    return found;
}

std::vector<std::string> leftStripControlsAt(const PadGeometry& s, int relX, int relY)
{
    std::vector<std::string> found;
    if (contains(keyButtonBox(classicLayout(s), 5), relX, relY))
        found.push_back("5");
    if (contains(functionBox(classicLayout(s), PadFunction::Menu), relX, relY))
        found.push_back("menu");
    if (contains(functionBox(classicLayout(s), PadFunction::MouseMode), relX, relY))
        found.push_back("mouse");
    return found;
}

struct HitCase {
    int buttonOverlap;
    int relX, relY;
    std::vector<std::string> controls;
};

TEST(RightPadAreas, APointPressesEveryButtonWhoseGrownAreaHoldsIt)
{
    using V = std::vector<std::string>;
    const HitCase cases[] = {
        {20, 40, 100, V{"6"}},
        {20, 75, 100, V{"6", "8"}},              // band between columns 1 and 2
        {20, 75, 155, V{"6", "7", "8", "9"}},    // column band crossing the row band
        {20, 155, 155, V{"8", "9", "10", "11"}}, // the other crossing
        {20, 239, 249, V{"11"}},                 // last pixel of the window
        {20, 240, 249, V{}},                     // beyond the right edge
        {20, 239, 250, V{}},                     // below the pad
        {20, 0, 50, V{"6"}},                     // grid's top-left pixel
        {20, 29, 49, V{"hide"}},                 // strip above column 1: the HideButton
        {20, 70, 100, V{"6", "8"}},              // lower edge of the band
        {20, 69, 100, V{"6"}},
        {20, 90, 100, V{"8"}}, // upper edge of the band is excluded from column 1
        {20, 89, 100, V{"6", "8"}},
        {20, 40, 140, V{"6", "7"}}, // lower edge of the row band
        {20, 40, 139, V{"6"}},
        {20, 40, 160, V{"7"}}, // upper edge of the row band excluded from the top row
        // Strip: HideButton [0, 30), SbtButton [30, 90), RbtButton [70, 240).
        {20, 20, 30, V{"hide"}},
        {20, 29, 30, V{"hide"}},
        {20, 30, 30, V{"12"}},
        {20, 85, 10, V{"12", "13"}},
        {20, 70, 10, V{"12", "13"}},
        {20, 69, 10, V{"12"}},
        {20, 90, 10, V{"13"}},
        {20, 239, 49, V{"13"}},
        {20, 0, 0, V{"hide"}},
        // No overlap: the grid is tiled exactly.
        {0, 79, 100, V{"6"}},
        {0, 80, 100, V{"8"}},
        {0, 40, 149, V{"6"}},
        {0, 40, 150, V{"7"}},
        {0, 80, 150, V{"9"}},
        {0, 80, 10, V{"13"}},
        {0, 79, 10, V{"12"}},
        // Negative overlap opens gaps of twice its half between the buttons; outer edges stay.
        {-20, 75, 100, V{}},
        {-20, 70, 100, V{}}, // column 1 ends before 70
        {-20, 69, 100, V{"6"}},
        {-20, 90, 100, V{"8"}},
        {-20, 89, 100, V{}},
        {-20, 40, 145, V{}},
        {-20, 0, 50, V{"6"}},
        {-20, 239, 249, V{"11"}},
        {-20, 75, 10, V{}}, // gap between SbtButton [30, 70) and RbtButton [90, 240)
    };
    for (const HitCase& c : cases) {
        EXPECT_EQ(rightPadControlsAt(gridGeometry(c.buttonOverlap), c.relX, c.relY), c.controls)
            << "overlap " << c.buttonOverlap << " at " << c.relX << ", " << c.relY;
    }
}

TEST(LeftStripAreas, StripIsSplitIntoLbtMenuAndMouseModeButtons)
{
    using V = std::vector<std::string>;
    const HitCase cases[] = {
        {20, 0, 0, V{"5"}},       {20, 99, 49, V{"5"}},      {20, 100, 49, V{"menu"}}, {20, 149, 0, V{"menu"}},
        {20, 150, 0, V{"mouse"}}, {20, 199, 49, V{"mouse"}}, {20, 200, 0, V{}},        {20, 99, 50, V{}},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(leftStripControlsAt(gridGeometry(20), c.relX, c.relY), c.controls) << c.relX << ", " << c.relY;
}

TEST(RightPadAreas, OddPadSizesLeaveTheLastColumnToNoButton)
{
    // padSize 201: W2 160, W3 240, while the window is 201 * 6 / 5 = 241 pixels wide.
    const PadGeometry s = gridGeometry(20, 201);
    EXPECT_EQ(rightPadControlsAt(s, 239, 100), std::vector<std::string>{"10"});
    EXPECT_EQ(rightPadControlsAt(s, 239, 10), std::vector<std::string>{"13"});
    EXPECT_TRUE(rightPadControlsAt(s, 240, 100).empty());
    EXPECT_TRUE(rightPadControlsAt(s, 240, 10).empty());
}

class ButtonFrame : public PadFixture {};

TEST_F(ButtonFrame, OverlapBandPressesBothButtonsAndLeavingOneReleasesIt)
{
    touchRight(0, 40, 100);
    frame();
    EXPECT_EQ(heldRows(), std::vector<int>{6});
    EXPECT_EQ(marksSet(app.controls.rightPressMarks), std::vector<int>{3});
    touchRight(0, 75, 100);
    frame();
    EXPECT_EQ(heldRows(), (std::vector<int>{6, 8}));
    EXPECT_EQ(marksSet(app.controls.rightPressMarks), (std::vector<int>{3, 4}));
    touchRight(0, 95, 100);
    frame();
    EXPECT_EQ(heldRows(), std::vector<int>{8});
    EXPECT_EQ(keyUps(6), 1);
    touchRight(0, 75, 155);
    frame();
    EXPECT_EQ(heldRows(), (std::vector<int>{6, 7, 8, 9}));
    EXPECT_EQ(marksSet(app.controls.rightPressMarks), (std::vector<int>{3, 4, 6, 7}));
    liftAll();
    frame();
    EXPECT_FALSE(sim.anyKeyDown());
}

TEST_F(ButtonFrame, EachKeyButtonDrivesItsRowAndRaisesItsMark)
{
    struct Case {
        bool left;
        int relX, relY;
        int row;
        int mark;
    };
    const Case cases[] = {
        {true, 99, 49, 5, LbtMark},          {false, 40, 100, 6, GridMark_1_1},  {false, 40, 200, 7, GridMark_2_1},
        {false, 120, 100, 8, GridMark_1_2},  {false, 120, 200, 9, GridMark_2_2}, {false, 200, 100, 10, GridMark_1_3},
        {false, 200, 200, 11, GridMark_2_3}, {false, 30, 30, 12, SbtMark},       {false, 200, 30, 13, RbtMark},
    };
    for (const Case& c : cases) {
        clearTranscript();
        if (c.left)
            touchLeft(0, c.relX, c.relY);
        else
            touchRight(0, c.relX, c.relY);
        frame();
        EXPECT_EQ(heldRows(), std::vector<int>{c.row}) << "row " << c.row;
        const auto& marks = c.left ? app.controls.leftPressMarks : app.controls.rightPressMarks;
        EXPECT_EQ(marksSet(marks), std::vector<int>{c.mark}) << "row " << c.row;
        EXPECT_EQ(keyDowns(c.row), 1) << "row " << c.row;
        liftAll();
        frame();
        EXPECT_EQ(keyUps(c.row), 1) << "row " << c.row;
    }
}

TEST_F(ButtonFrame, TwoFingersOnOneButtonPressItOnceAndLiftingOneChangesNothing)
{
    app.config.settings.repeatFrames = 0; // button rows then send their key-down in every pressed frame
    touchRight(0, 30, 100);
    touchRight(1, 50, 120);
    frame();
    EXPECT_EQ(keyDowns(6), 1);
    lift(1);
    frame();
    EXPECT_EQ(keyDowns(6), 2);
    EXPECT_EQ(keyUps(6), 0);
    EXPECT_EQ(heldRows(), std::vector<int>{6});
}

TEST_F(ButtonFrame, ASixthTouchInTheMouseSlotIsOverwrittenAndSlotsSixToNineAreIgnored)
{
    touchRight(5, 40, 100);
    touchRight(7, 120, 100);
    frame();
    EXPECT_TRUE(heldRows().empty());
    const Point cursor{app.loop.cursorX, app.loop.cursorY};
    EXPECT_EQ((Point{app.touch.touchSlots[5].x, app.touch.touchSlots[5].y}), cursor);
    EXPECT_FALSE(app.touch.touchSlots[5].down);
}

} // namespace
} // namespace padly
