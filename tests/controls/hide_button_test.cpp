// The HideButton: hide, show, and the pads waiting for every finger to lift before they react again.
#include "pad_fixture.h"

namespace padly {
namespace {

using test::PadFixture;

class HideButton : public PadFixture {
protected:
    Rect rightPadRect() { return sim.windows[app.windows.padWindow(Panel::Right)].rect; }
    Rect leftPadRect() { return sim.windows[app.windows.padWindow(Panel::Left)].rect; }
};

TEST_F(HideButton, HidesOncePerTouchShowsOnTheNextAndThePadsReactOnlyAfterEveryFingerLifts)
{
    arm();
    touchRight(0, 10, 10);
    frame();
    EXPECT_EQ(app.controls.padState, PadState::Hidden);
    EXPECT_TRUE(app.controls.padsHidden);
    // The hidden placement leaves the corner of the right pad on the screen.
    EXPECT_EQ(rightPadRect().left, 1890);
    EXPECT_EQ(rightPadRect().top, 1030);
    EXPECT_EQ(leftPadRect().left, -200);

    // The finger that slid onto the corner in its new place acts no more.
    touchRight(0, 10, 10);
    frame(3);
    EXPECT_EQ(app.controls.padState, PadState::Hidden);

    // Lift, touch again: the pads come back but wait for the finger to lift.
    liftAll();
    frame();
    touchRight(0, 10, 10);
    frame();
    EXPECT_EQ(app.controls.padState, PadState::Revealing);
    EXPECT_FALSE(app.controls.padsHidden);
    EXPECT_EQ(rightPadRect().left, 1680);
    EXPECT_EQ(leftPadRect().left, 0);
    touchRight(0, 40, 100); // slides onto grid button 1-1 of the returning pad
    touchPad(1, 100, 20);
    frame(3);
    EXPECT_TRUE(heldRows().empty());
    EXPECT_EQ(app.controls.padState, PadState::Revealing);
    lift(0);
    frame();
    EXPECT_EQ(app.controls.padState, PadState::Revealing) << "one finger is still down";
    liftAll();
    frame();
    EXPECT_EQ(app.controls.padState, PadState::Normal);
    touchRight(0, 40, 100);
    frame();
    EXPECT_EQ(heldRows(), std::vector<int>{6});
}

TEST_F(HideButton, NothingIsHiddenWhenAKeyIsPressedInTheSameFrameOrTheButtonsAreNotArmed)
{
    arm();
    touchRight(0, 10, 10);
    touchRight(1, 40, 100);
    frame();
    EXPECT_EQ(app.controls.padState, PadState::Normal);
    EXPECT_EQ(heldRows(), std::vector<int>{6});
    lift(1);
    frame(3);
    EXPECT_EQ(app.controls.padState, PadState::Normal) << "still within ten frames of the key press";
}

TEST_F(HideButton, TouchesWhereThePadsUsedToBePressNothingWhileHidden)
{
    arm();
    touchRight(0, 10, 10);
    frame();
    ASSERT_EQ(app.controls.padState, PadState::Hidden);
    liftAll();
    touch(0, 1680 + 40, 830 + 100); // grid button 1-1 of the normal placement
    touch(1, 0 + 100, 830 + 70);    // the up direction of the normal placement
    frame(3);
    EXPECT_TRUE(sim.sentKeys.empty());
    EXPECT_EQ(app.controls.padState, PadState::Hidden);
}

} // namespace
} // namespace padly
