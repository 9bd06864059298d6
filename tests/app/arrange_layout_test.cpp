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
    Arranged()
    {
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
    EXPECT_EQ(test::linesContaining(a.log(), "is no longer in the file as saved"), 1) << a.log();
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
