// Arranging the pads while the menu is open: what the touches that land on a pad do, and what they never do.
#include "pad_fixture.h"
#include "support/menu_texts.h"

namespace padly {
namespace {

using test::ControlProgram;

class Arrange : public ::testing::Test, public ControlProgram {
protected:
    void SetUp() override
    {
        arm();
        app.windows.screenWidth = 1920;
        app.windows.screenHeight = 1080;
        // The MenuButton: the second quarter of the left strip.
        touchLeft(0, layoutOf(app).sizes.padSize * 5 / 8, 10);
        frame();
        ASSERT_EQ(app.controls.padState, PadState::Menu);
        // Ten frames without a touch: mouse presses count again.
        lift(0);
        frame(10);
        clearTranscript();
    }
    Rect leftPadRect() const { return sim.windows.at(app.windows.padWindow(Panel::Left)).rect; }
};

TEST_F(Arrange, TheMouseDragsAPadLikeAFingerAndOnlyAButtonPressThatBeganOnIt)
{
    const Rect before = leftPadRect();
    const int x = app.settings().leftPadX;
    // Pressed on the pad (the window procedure saw the button go down there), then moved.
    sim.cursor = Point{before.left + 50, before.top + 100};
    app.touch.mouseOnPad = true;
    frame();
    sim.cursor = Point{before.left + 130, before.top + 40};
    frame();
    EXPECT_EQ(leftPadRect().left, before.left + 80);
    EXPECT_EQ(leftPadRect().top, before.top - 60);
    EXPECT_EQ(app.settings().leftPadX, x + 80);
    EXPECT_EQ(app.settings().leftPadY, 60);
    // The menu shows the new numbers in its LX and LY boxes.
    EXPECT_EQ(app.menu.menuCellTexts[test::valueText(&Settings::leftPadX)], std::to_string(x + 80));
    EXPECT_EQ(app.menu.menuCellTexts[test::valueText(&Settings::leftPadY)], "60");
    app.touch.mouseOnPad = false;
    frame();
    // Moving with the button up moves nothing.
    sim.cursor = Point{before.left + 300, before.top};
    frame(2);
    EXPECT_EQ(leftPadRect().left, before.left + 80);
    EXPECT_TRUE(heldRows().empty());
    EXPECT_TRUE(sim.sentKeys.empty());
}

TEST_F(Arrange, AFingerThatLandedOnAPadWithTheMenuOpenPressesNothingUntilItLifts)
{
    // A finger on grid button 1-1 of the right pad with the menu open, held while another closes the menu (the
    // finger on the pad does not count against a tap).
    touchRight(1, 30, layoutOf(app).sizes.rightStripHeight + 30);
    frame(3);
    EXPECT_TRUE(sim.sentKeys.empty());
    touch(0, app.windows.menuX + 575, app.windows.menuY + 25); // the close cell
    frame();
    lift(0);
    ASSERT_EQ(app.controls.menuOpen, 0);
    frame(5);
    EXPECT_EQ(app.controls.padState, PadState::Normal);
    EXPECT_TRUE(sim.sentKeys.empty()) << "the finger still down arranged; it plays only once it lands again";
    lift(1);
    frame();
    touchRight(1, 30, layoutOf(app).sizes.rightStripHeight + 30);
    frame();
    EXPECT_EQ(heldRows(), (std::vector<int>{6}));
}

TEST_F(Arrange, ATouchOnAPadNeverTapsTheMenuWhereTheyMeet)
{
    // The menu moved over the left pad: a finger that lands where both are taps the menu, which lies above.
    const Rect pad = leftPadRect();
    app.windows.menuX = pad.left + 100;
    app.windows.menuY = pad.top - 100;
    touch(0, pad.left + 150, pad.top + 20); // the menu's cell 0, 2 and the pad's strip
    frame();
    EXPECT_EQ(app.controls.menuCellY, 2) << "landed on the menu: a tap";
    EXPECT_EQ(leftPadRect().left, pad.left);
    lift(0);
    frame(10);
    // A finger that landed on the pad and slides into the menu drags the pad, and taps nothing.
    app.controls.menuCellX = app.controls.menuCellY = -1;
    touch(0, pad.left + 20, pad.top + 120);
    frame();
    touch(0, pad.left + 150, pad.top + 20);
    frame(3);
    EXPECT_EQ(app.controls.menuCellY, -1);
    EXPECT_EQ(leftPadRect().left, pad.left + 130);
}

TEST_F(Arrange, PadsPinchedSmallPressNothingBesideThemBeforeTheCloseReadsTheFileBack)
{
    // The widest overlap the file allows at this size; a pinch leaves it as it is until the close reads the
    // file back (at the next composition), and the grid's columns must not reach out of the window meanwhile.
    app.config.settings.buttonOverlap = app.settings().padSize / 2;
    test::deriveGeometry(app);
    const int p = app.settings().padSize;
    touchLeft(1, 10, p / 4 + 10);
    touchLeft(2, p - 10, p + p / 4 - 10);
    frame();
    touchLeft(1, p / 2, p / 2);
    touchLeft(2, p / 2 + 1, p / 2);
    frame(4);
    lift(1);
    lift(2);
    frame();
    ASSERT_EQ(app.settings().padSize, 20);
    touch(0, app.windows.menuX + 575, app.windows.menuY + 25); // the close cell
    frame();
    lift(0);
    frame();
    ASSERT_EQ(app.controls.padState, PadState::Normal);
    const Rect right = sim.windows.at(app.windows.padWindow(Panel::Right)).rect;
    const PadGeometry& g = layoutOf(app).sizes;
    // Beside the window on each side, at the height of the grid's top row, and below it under the middle column.
    for (const Point at : {Point{right.right + 6, right.top + g.rightStripHeight + 3},
                           Point{right.left - 6, right.top + g.rightStripHeight + 3},
                           Point{right.left + g.rightPadWidth / 2, right.bottom + 4}}) {
        SCOPED_TRACE(std::to_string(at.x - right.left) + "," + std::to_string(at.y - right.top));
        touch(1, at.x, at.y);
        frame();
        EXPECT_TRUE(heldRows().empty());
        lift(1);
        frame();
    }
    // On the window the grid plays as ever: the top of its first column.
    touchRight(1, 1, g.rightStripHeight + 1);
    frame();
    EXPECT_EQ(heldRows(), (std::vector<int>{6}));
}

} // namespace
} // namespace padly
