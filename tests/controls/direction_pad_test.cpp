// The direction pad: which of the four directions a point presses, at every edge of the geometry, and
// the rows and images a frame makes of them.
#include "pad_fixture.h"
#include "support/classic_marks.h"

namespace padly {
namespace {

using namespace test;

using test::PadFixture;
using test::PadShape;

// Only deadZone varies between cases. The 200 pixel pad puts the centre at (100, 100), so a
// point's offsets are dx = relX - 100 and dy = relY - 100, and the centre square stays the same
// throughout. 1080 is the screen height the sizes are derived for.
PadGeometry padGeometry(int deadZone)
{
    Settings s;
    s.padSize = 200;
    s.deadZone = deadZone;
    s.centerZone = 20;
    return deriveSizes(s, 1080);
}

// One point and the exact vote it must give. relX and relY count from the corner of the pad
// square, not of the window, so relY -1 is already in the strip above.
struct DirectionCase {
    // A larger dead zone means a shorter reach, the offset at which the second direction joins the
    // main one: 0 gives 100, 10 gives 50, 20 gives 0.
    int deadZone;
    int relX, relY;
    DirectionVote expected; // up, down, left, right
    const char* what;
};

TEST(DirectionPadClassification, PressesTheDirectionsOfItsQuadrantAtEveryEdge)
{
    // The slope picks the main axis, then the other axis is added if its offset attains the reach.
    // For (150, 20) with deadZone 10, dx is 50 and dy is -80: up by slope, and right because 50
    // meets the reach; at relX 149 right drops out. With reach 100 the right and lower sides never
    // attain it, as their largest offset is 99.
    const DirectionCase cases[] = {
        // The centre square [90, 110) on both axes presses nothing; its upper bounds are outside it.
        {10, 100, 100, {0, 0, 0, 0}, "centre"},
        {10, 90, 90, {0, 0, 0, 0}, "centre square's top-left corner"},
        {10, 109, 109, {0, 0, 0, 0}, "centre square's bottom-right corner"},
        {10, 110, 100, {0, 0, 0, 1}, "just right of the centre square"},
        {10, 100, 89, {1, 0, 0, 0}, "just above the centre square"},
        {10, 89, 100, {0, 0, 1, 0}, "just left of the centre square (dy 0 counts as the lower half)"},
        // Outside the pad square: the strip above, the right and bottom edges.
        {10, 100, -1, {0, 0, 0, 0}, "in the strip"},
        {10, 200, 100, {0, 0, 0, 0}, "right edge of the window"},
        {10, 100, 200, {0, 0, 0, 0}, "below the pad"},
        {10, -1, 100, {0, 0, 0, 0}, "left of the pad"},
        {10, 199, 100, {0, 0, 0, 1}, "last column of the pad"},
        // Main axis and reach.
        {10, 160, 110, {0, 0, 0, 1}, "mostly right, short of the vertical reach"},
        {10, 160, 160, {0, 1, 0, 1}, "45 degrees down-right: right by slope, down by reach"},
        {10, 40, 160, {0, 1, 1, 0}, "45 degrees down-left: down by slope, left by reach"},
        {10, 130, 160, {0, 1, 0, 0}, "steep down-right, short of the horizontal reach"},
        {10, 100, 150, {0, 1, 0, 0}, "straight down: dx 0 divides as 1, far short of the reach"},
        {10, 100, 20, {1, 0, 0, 0}, "straight up"},
        {10, 60, 20, {1, 0, 0, 0}, "up-left, left offset 40 short of the reach 50"},
        {10, 50, 20, {1, 0, 1, 0}, "up-left, left offset reaches 50"},
        {10, 20, 20, {1, 0, 1, 0}, "45 degrees up-left: left by slope, up by reach"},
        {10, 150, 20, {1, 0, 0, 1}, "up-right, right offset reaches 50"},
        {10, 149, 20, {1, 0, 0, 0}, "up-right, right offset 49"},
        // Near the diagonal with reaches out of the way (deadZone 0): the slope alone decides.
        {0, 150, 151, {0, 1, 0, 0}, "down-right, dy one more than dx: vertical"},
        {0, 150, 150, {0, 0, 0, 1}, "down-right, dy equal to dx: horizontal"},
        {0, 50, 150, {0, 1, 0, 0}, "down-left, dy equal to |dx|: vertical"},
        {0, 49, 150, {0, 0, 1, 0}, "down-left, |dx| one more than dy: slope truncates to -98, horizontal"},
        // The 45-degree ties are not symmetric.
        {10, 130, 130, {0, 0, 0, 1}, "tie down-right goes right"},
        {10, 70, 70, {0, 0, 1, 0}, "tie up-left goes left"},
        {10, 70, 130, {0, 1, 0, 0}, "tie down-left goes down"},
        {10, 130, 70, {1, 0, 0, 0}, "tie up-right goes up"},
        // Vertical reach exactly: dy 50 makes 10 * dy = 500 = V.
        {10, 199, 150, {0, 1, 0, 1}, "right, dy exactly at the reach"},
        {10, 199, 149, {0, 0, 0, 1}, "right, dy one short of the reach"},
        {10, 0, 50, {1, 0, 1, 0}, "left, dy -50 exactly at the reach"},
        {10, 0, 51, {0, 0, 1, 0}, "left, dy -49 one short of the reach"},
        // deadZone 20: the reach is 0, every point off the centre square presses two directions.
        {20, 110, 100, {0, 1, 0, 1}, "no dead zone reach: right of centre"},
        {20, 100, 20, {1, 0, 0, 1}, "no dead zone reach: straight up"},
        {20, 20, 100, {0, 1, 1, 0}, "no dead zone reach: straight left"},
        {20, 20, 20, {1, 0, 1, 0}, "no dead zone reach: up-left"},
        // deadZone 0: the reach is halfPad, only the top-left corner attains both.
        {0, 0, 0, {1, 0, 1, 0}, "full reach: top-left corner"},
        {0, 1, 0, {1, 0, 0, 0}, "full reach: top row"},
        {0, 0, 1, {0, 0, 1, 0}, "full reach: left column"},
        {0, 199, 0, {1, 0, 0, 0}, "full reach: top-right corner"},
        {0, 199, 199, {0, 0, 0, 1}, "full reach: bottom-right corner"},
        {0, 0, 199, {0, 0, 1, 0}, "full reach: bottom-left corner (slope -99 is horizontal)"},
    };
    for (const DirectionCase& c : cases) {
        // The dead zone is part of the geometry, so each case needs a layout of its own. It is
        // kept in a local because the pad below is a reference into it.
        const Layout layout = classicLayout(padGeometry(c.deadZone));
        // Relies on the classic layout listing the direction pad first; with another kind of
        // control there, std::get would throw.
        const Control& pad = layout.controls.front();
        const DirectionVote v = classifyDirection(std::get<DirectionPad>(pad.kind), pad.box, c.relX, c.relY);
        EXPECT_TRUE(v == c.expected) << c.what << " (" << c.relX << ", " << c.relY << ", deadZone " << c.deadZone
                                     << "): up " << v.up << " down " << v.down << " left " << v.left << " right "
                                     << v.right;
    }
}

class DirectionPadFrame : public PadFixture {};

// rows are the key rows held: 1 up, 2 down, 3 left, 4 right. marks has one entry at most, since a
// diagonal has an image of its own instead of showing two.
struct MarkCase {
    int relX, relY;
    std::vector<int> rows;
    std::vector<int> marks;
};

TEST_F(DirectionPadFrame, HoldsTheRowsAndShowsOneImagePerPressedVerticalDirection)
{
    const MarkCase cases[] = {
        {160, 110, {4}, {RightMark}},   {40, 110, {3}, {LeftMark}},          {100, 20, {1}, {UpMark}},
        {130, 160, {2}, {DownMark}},    {160, 160, {2, 4}, {DownRightMark}}, {40, 160, {2, 3}, {DownLeftMark}},
        {20, 20, {1, 3}, {UpLeftMark}}, {150, 20, {1, 4}, {UpRightMark}},    {100, 100, {}, {}},
    };
    for (const MarkCase& c : cases) {
        touchPad(0, c.relX, c.relY);
        frame();
        EXPECT_EQ(heldRows(), c.rows) << c.relX << ", " << c.relY;
        EXPECT_EQ(marksSet(app.controls.leftPressMarks), c.marks) << c.relX << ", " << c.relY;
        // The lift takes effect only in the next frame. Without both, a row held for this case
        // could still be down when the next one is checked.
        liftAll();
        frame();
        EXPECT_TRUE(heldRows().empty()) << "lifting releases " << c.relX << ", " << c.relY;
    }
}

TEST_F(DirectionPadFrame, SlideFromTheTopToTheLeftAddsLeftAndLiftReleasesBoth)
{
    struct Step {
        int relX;
        std::vector<int> rows;
        int mark;
    };
    // dy stays at -80 while dx goes 0, -40, -50, -80, so left joins at the third step, where it
    // attains the reach of 50. At the last step the slope ties and left becomes the main axis,
    // with up now held by reach.
    const Step steps[] = {{100, {1}, UpMark}, {60, {1}, UpMark}, {50, {1, 3}, UpLeftMark}, {20, {1, 3}, UpLeftMark}};
    int frames = 0;
    for (const Step& s : steps) {
        touchPad(0, s.relX, 20);
        frame();
        ++frames;
        EXPECT_EQ(heldRows(), s.rows) << "at relX " << s.relX;
        EXPECT_EQ(marksSet(app.controls.leftPressMarks), std::vector<int>{s.mark}) << "at relX " << s.relX;
    }
    // The up key goes out again in every frame the direction stays pressed.
    EXPECT_EQ(keyDowns(1), frames);
    // Left is pressed only in the last two of the four steps.
    EXPECT_EQ(keyDowns(3), 2);
    lift(0);
    frame();
    // A single key-up shows that up was not let go when the main axis changed from vertical to
    // horizontal on the way.
    EXPECT_EQ(keyUps(1), 1);
    EXPECT_EQ(keyUps(3), 1);
    EXPECT_FALSE(sim.anyKeyDown());
}

TEST_F(DirectionPadFrame, TwoFingersAddUpToADiagonalAndCountFromEveryEvaluatedPoint)
{
    // Neither point is a diagonal alone: the first has dx 0, the second dy 0. Row 1 and row 3 each
    // come from a different finger, and the votes are joined before the image is chosen.
    touchPad(0, 100, 20); // up
    touchPad(3, 20, 100); // left
    frame();
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(heldRows(), (std::vector<int>{1, 3}));
    EXPECT_EQ(marksSet(app.controls.leftPressMarks), std::vector<int>{UpLeftMark});

    // Slots 6 to 9 are never evaluated.
    liftAll();
    // Lets go of rows 1 and 3 first, so that a row held after the next touch could come only from
    // slot 6.
    frame();
    // The same point pressed up from slot 0 above, so only the slot can explain that nothing is
    // held.
    touchPad(6, 100, 20);
    frame();
    EXPECT_TRUE(heldRows().empty());
}

TEST_F(DirectionPadFrame, DeadZoneSettingsChangeWhereDiagonalsBegin)
{
    // The second value is the dead zone. With a reach of 0, even dx 0 adds a horizontal direction,
    // and 0 counts as the right half, hence row 4 beside row 1.
    configure(PadShape{200, 20, 20, 20, 650});
    touchPad(0, 100, 20);
    frame();
    EXPECT_EQ(heldRows(), (std::vector<int>{1, 4})) << "deadZone 20 makes every press a diagonal";
    liftAll();
    frame();
    configure(PadShape{200, 0, 20, 20, 650});
    // dx and dy are both -80: the tie goes to left, and up would need an offset of 100. With
    // deadZone 10 the same point holds rows 1 and 3.
    touchPad(0, 20, 20);
    frame();
    EXPECT_EQ(heldRows(), std::vector<int>{3}) << "deadZone 0 keeps the 45-degree line a single direction";
}

} // namespace
} // namespace padly
