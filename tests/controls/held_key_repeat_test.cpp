// How a held key sends its key-down again, for every kind of key row: a direction row every frame, whatever
// repeatFrames says; a strip or grid button's row once per touch, or every frame when repeatFrames is 1 or less. A
// finger holds each row alone on its control, as the player would, and the frames count the key-downs and the one
// key-up.
#include "pad_fixture.h"

namespace padly {
namespace {

using test::PadFixture;

struct RepeatCase {
    const char* kind;
    int row;
    bool left;      // the left pad's strip or direction pad, else the right pad
    int relX, relY; // on the pad window; a direction from the pad square's corner
    bool direction;
    int paced;   // key-downs in seven frames at repeatFrames 3
    int unpaced; // and at repeatFrames 1
};

class HeldKeyRepeat : public PadFixture {};

TEST_F(HeldKeyRepeat, DirectionRowsRepeatEveryFrameAndButtonRowsOncePerTouchUnlessRepeatIsOne)
{
    // Pad size 200: the direction pad's centre at 100, 100 of its square; the strips 50 high; the grid's columns
    // 80 wide from the right pad's strip down.
    const RepeatCase cases[] = {
        {"first direction row, up", RowUp, true, 100, 20, true, 7, 7},
        {"direction row, down", RowDown, true, 100, 180, true, 7, 7},
        {"direction row, left", RowLeft, true, 20, 100, true, 7, 7},
        {"last direction row, right", RowRight, true, 180, 100, true, 7, 7},
        {"first strip row, L", RowLButton, true, 50, 25, false, 1, 7},
        {"first grid row, column 1 top", FirstGridRow, false, 40, 100, false, 1, 7},
        {"grid, column 1 bottom", 7, false, 40, 200, false, 1, 7},
        {"grid, column 2 top", 8, false, 120, 100, false, 1, 7},
        {"grid, column 2 bottom", 9, false, 120, 200, false, 1, 7},
        {"grid, column 3 top", 10, false, 200, 100, false, 1, 7},
        {"last grid row, column 3 bottom", LastGridRow, false, 200, 200, false, 1, 7},
        {"strip, S", RowSButton, false, 60, 25, false, 1, 7},
        {"last row, strip R", RowRButton, false, 155, 25, false, 1, 7},
    };
    for (const RepeatCase& c : cases)
        for (int repeatFrames : {3, 1}) {
            SCOPED_TRACE(testing::Message() << c.kind << ", repeatFrames " << repeatFrames);
            app.settings().repeatFrames = repeatFrames;
            liftAll();
            frame();
            clearTranscript();
            if (c.direction)
                touchPad(0, c.relX, c.relY);
            else if (c.left)
                touchLeft(0, c.relX, c.relY);
            else
                touchRight(0, c.relX, c.relY);
            frame(7);
            EXPECT_EQ(heldRows(), std::vector<int>{c.row}) << "the finger holds its row alone";
            EXPECT_EQ(keyDowns(c.row), repeatFrames == 3 ? c.paced : c.unpaced);
            EXPECT_EQ(keyUps(c.row), 0);
            lift(0);
            frame();
            EXPECT_EQ(keyUps(c.row), 1);
            EXPECT_TRUE(heldRows().empty());
        }
}

} // namespace
} // namespace padly
