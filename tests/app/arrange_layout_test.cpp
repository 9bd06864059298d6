// The layout file's controls arranged by touch with the menu open, and what the menu's close writes into the file:
// the new boxes spliced into the file as it is on disk then, also when another program saved it meanwhile.
#include "app/app.h"
#include "app/diagnostics_log.h"
#include "support/shipped_program.h"

#include <gtest/gtest.h>

#include <string>

namespace padly {
namespace {

using test::withLine;

constexpr int LayoutLine = 77;
constexpr const char* Mine = "sys/layouts/mine.toml";

// Two buttons at the screen's top left corner, with comments.
const std::string TwoButtons = "# mine\n"
                               "[[control]]   # the save button\n"
                               "anchor = \"top-left\"\n"
                               "x = 100\n"
                               "y = 50\n"
                               "width = 200\n"
                               "height = 100\n"
                               "keys = \"CTRL s\"\n"
                               "\n"
                               "[[control]]\n"
                               "anchor = \"top-left\"\n"
                               "x = 400 # beside it\n"
                               "y = 50\n"
                               "keys = \"b\"\n";

struct Arranged : test::ShippedProgram {
    // The shipped options measure lengths in 1/96 inch at the display's scale.
    explicit Arranged(int dpi = 96)
    {
        sim.displayDpi = dpi;
        dir.write("sys/options.txt", withLine(defaults, LayoutLine, "mine.toml"));
        dir.write(Mine, TwoButtons);
        start();
        tapMenuButton();
        EXPECT_TRUE(app.controls.menuOpen);
    }
    std::string log() const { return dir.read(LogPath); }
    // The first button (its window at 100, 50 on the screen) dragged by dx, dy.
    void dragFirst(int dx, int dy)
    {
        const Point from{150, 100};
        touch(7, from, win::TouchEventDown);
        frames(2);
        touch(7, Point{from.x + dx, from.y + dy}, win::TouchEventMove);
        frames(2);
        touch(7, Point{from.x + dx, from.y + dy}, win::TouchEventUp);
        frames(3);
    }
    Rect firstWindow() const { return sim.windows.at(app.windows.panels[FirstFilePanel].pad).rect; }
};

TEST(ArrangeLayout, TheCloseSplicesTheDraggedBoxIntoTheFileAnotherProgramSavedAndKeepsWhatItSaved)
{
    Arranged a;
    a.dragFirst(100, 30);
    EXPECT_EQ(a.firstWindow().left, 200);
    EXPECT_EQ(a.firstWindow().top, 80);
    // Saved meanwhile by an editor: a new control before the others (the dragged one is now the second table),
    // another key on the last one, a comment.
    const std::string saved = "# mine, edited\n[[control]]\nanchor = \"center\"\nkeys = \"c\"\n\n" +
                              TwoButtons.substr(TwoButtons.find('\n') + 1);
    std::string edited = saved;
    edited.replace(edited.find("keys = \"b\""), 10, "keys = \"d\"");
    a.sim.writeFileInPlace(Mine, edited);
    a.frames(3);
    a.tapCloseCell();
    EXPECT_FALSE(a.app.controls.menuOpen);
    std::string expected = edited;
    expected.replace(expected.find("x = 100\ny = 50"), 14, "x = 200\ny = 80");
    EXPECT_EQ(a.dir.read(Mine), expected) << "only the dragged control's x and y changed";
    EXPECT_EQ(test::linesContaining(a.log(), "changed both"), 0);
    // Read back: three controls, the dragged one where it was left.
    ASSERT_EQ(a.app.config.layout.controls.size(), 3u);
    EXPECT_EQ(a.app.config.layout.controls[1].x.value, 200);
}

TEST(ArrangeLayout, ABoxChangedBothInTheFileAndByTouchTakesTheTouchesAndTheLogSaysSo)
{
    Arranged a;
    a.dragFirst(-40, 0);
    std::string edited = TwoButtons;
    edited.replace(edited.find("x = 100"), 7, "x = 300");
    a.sim.writeFileInPlace(Mine, edited);
    a.frames(3);
    a.tapCloseCell();
    std::string expected = TwoButtons;
    expected.replace(expected.find("x = 100"), 7, "x = 60");
    EXPECT_EQ(a.dir.read(Mine), expected);
    EXPECT_EQ(test::linesContaining(a.log(), "line 2: the control's place was changed both in the file"), 1) << a.log();
}

TEST(ArrangeLayout, AControlTheFileNoLongerHasIsNotWrittenAndTheLogSaysSo)
{
    Arranged a;
    a.dragFirst(50, 50);
    const std::string edited = "# only the other\n[[control]]\nanchor = \"top-left\"\nx = 400\ny = 50\nkeys = \"b\"\n";
    a.sim.writeFileInPlace(Mine, edited);
    a.frames(3);
    a.tapCloseCell();
    EXPECT_EQ(a.dir.read(Mine), edited);
    EXPECT_EQ(test::linesContaining(a.log(), "is not to be found in the file as saved"), 1) << a.log();
}

TEST(ArrangeLayout, AControlPinchedIsHeldToTheLeastSizeAndToTheScreenAndTheOthersKeepTheirs)
{
    Arranged a;
    const Rect second = a.sim.windows.at(a.app.windows.panels[FirstFilePanel + 1].pad).rect;
    const Rect leftPad = a.sim.windows.at(a.app.windows.padWindow(Panel::Left)).rect;
    // Two fingers 60 apart on the first button, brought to 1 apart: 200 x 100 would be 3 x 2, held at 8 x 8.
    a.touch(7, Point{120, 100}, win::TouchEventDown);
    a.touch(8, Point{180, 100}, win::TouchEventDown);
    a.frames(2);
    a.touch(8, Point{121, 100}, win::TouchEventMove);
    a.frames(2);
    EXPECT_EQ(a.firstWindow().right - a.firstWindow().left, 8);
    EXPECT_EQ(a.firstWindow().bottom - a.firstWindow().top, 8);
    // Then 6000 apart: as large as the screen's height, and wholly on it.
    a.touch(8, Point{6120, 100}, win::TouchEventMove);
    a.frames(2);
    const Rect big = a.firstWindow();
    EXPECT_EQ(big.top, 0);
    EXPECT_EQ(big.left, 0);
    EXPECT_EQ(big.bottom, a.app.windows.screenHeight);
    EXPECT_LE(big.right, a.app.windows.screenWidth);
    a.touch(7, Point{120, 100}, win::TouchEventUp);
    a.touch(8, Point{6120, 100}, win::TouchEventUp);
    a.frames(3);
    EXPECT_EQ(a.sim.windows.at(a.app.windows.panels[FirstFilePanel + 1].pad).rect, second);
    EXPECT_EQ(a.sim.windows.at(a.app.windows.padWindow(Panel::Left)).rect, leftPad);
    EXPECT_FALSE(a.sim.anyKeyDown()) << "arranging presses nothing";
}

TEST(ArrangeLayout, AControlDoesNotFollowANewFingerInTheSlotOfTheOneThatDraggedIt)
{
    Arranged a;
    a.touch(7, Point{150, 100}, win::TouchEventDown);
    a.frames(2);
    a.touch(7, Point{190, 100}, win::TouchEventMove);
    a.frames(2);
    ASSERT_EQ(a.firstWindow().left, 140);
    // Lifted, and a finger with the same id lands far away in the same message, before any frame; then it moves.
    a.sim.postTouch(a.app.windows.padWindow(Panel::Left),
                    {TouchInput{19000, 10000, 7, win::TouchEventUp}, TouchInput{90000, 90000, 7, win::TouchEventDown}});
    a.frames(2);
    a.touch(7, Point{950, 950}, win::TouchEventMove);
    a.frames(2);
    EXPECT_EQ(a.firstWindow().left, 140);
    EXPECT_EQ(a.firstWindow().top, 50);
    a.touch(7, Point{950, 950}, win::TouchEventUp);
    a.frames(3);
}

TEST(ArrangeLayout, AtTheDisplaysScaleTheDraggedBoxIsWrittenInTheFilesUnits)
{
    // 144 DPI: a unit is 1.5 pixels; the first button is 300 x 150 at 150, 75.
    Arranged a(144);
    ASSERT_EQ(a.firstWindow().left, 150);
    const Point from{200, 120};
    a.touch(7, from, win::TouchEventDown);
    a.frames(2);
    a.touch(7, Point{from.x + 30, from.y + 60}, win::TouchEventMove);
    a.frames(2);
    a.touch(7, Point{from.x + 30, from.y + 60}, win::TouchEventUp);
    a.frames(3);
    EXPECT_EQ(a.firstWindow().left, 180);
    EXPECT_EQ(a.firstWindow().top, 135);
    a.tapCloseCell();
    std::string expected = TwoButtons;
    expected.replace(expected.find("x = 100\ny = 50"), 14, "x = 120\ny = 90");
    EXPECT_EQ(a.dir.read(Mine), expected);
    EXPECT_EQ(a.firstWindow().left, 180) << "read back where it was left";
}

TEST(ArrangeLayout, TheMouseDragsAControlLikeAFinger)
{
    Arranged a;
    // Pressed on the control (the window procedure saw the button go down there), then moved.
    a.sim.cursor = Point{150, 100};
    a.app.touch.mouseOnPad = true;
    a.frames(2);
    a.sim.cursor = Point{250, 300};
    a.frames(2);
    a.app.touch.mouseOnPad = false;
    a.frames(2);
    EXPECT_EQ(a.firstWindow().left, 200);
    EXPECT_EQ(a.firstWindow().top, 250);
    EXPECT_FALSE(a.sim.anyKeyDown());
}

TEST(ArrangeLayout, AClosedMenuWithNothingArrangedLeavesTheLayoutFileAlone)
{
    Arranged a;
    a.sim.actions.clear();
    a.tapCloseCell();
    EXPECT_EQ(a.dir.read(Mine), TwoButtons);
    for (const std::string& action : a.sim.actions)
        EXPECT_EQ(action.find(std::string("ReplaceFile ") + Mine), std::string::npos) << action;
}

} // namespace
} // namespace padly
