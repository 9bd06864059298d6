// The controls' answer to "would a touch-free frame change anything?": each field a frame would act on makes
// the answer no, so that the loop never rests while the controls still have something to do.
#include "controls/control_frame.h"
#include "controls/control_state.h"
#include "support/classic_marks.h"

#include <gtest/gtest.h>

#include <functional>

namespace padly {
namespace {

using namespace test;

// The controls after the idle rule armed the function buttons with nothing pressed.
ControlState settled()
{
    ControlState c;
    c.buttonsArmed = true;
    c.idleFrames = 10;
    return c;
}

TEST(ControlsQuiet, EveryStateAFrameWouldActOnIsNotQuiet)
{
    EXPECT_TRUE(controlsQuiet(settled()));
    EXPECT_FALSE(controlsQuiet(ControlState{})) << "the function buttons not armed yet";
    struct Case {
        const char* what;
        std::function<void(ControlState&)> set;
    };
    const Case cases[] = {
        {"the idle rule still counting", [](ControlState& c) { c.idleFrames = 9; }},
        {"a touch just ended", [](ControlState& c) { c.touchRecent = true; }},
        {"the menu open", [](ControlState& c) { c.menuOpen = true; }},
        {"the menu state", [](ControlState& c) { c.padState = PadState::Menu; }},
        {"the pads hidden", [](ControlState& c) { c.padsHidden = true; }},
        {"the pads hidden state", [](ControlState& c) { c.padState = PadState::Hidden; }},
        {"the pads coming back", [](ControlState& c) { c.padState = PadState::Revealing; }},
        {"mouse mode", [](ControlState& c) { c.mouseMode = true; }},
        {"a drag", [](ControlState& c) { c.dragActive = true; }},
        {"the left button held", [](ControlState& c) { c.leftButtonSent = true; }},
        {"the menu button's latch", [](ControlState& c) { c.menuButtonLatch = true; }},
        {"the hide button's latch", [](ControlState& c) { c.hideButtonLatch = true; }},
        {"the mouse mode button's latch", [](ControlState& c) { c.mouseModeLatch = true; }},
        {"the tap timer", [](ControlState& c) { c.tapTimerRunning = true; }},
        {"a left press mark", [](ControlState& c) { c.leftPressMarks[LbtMark] = true; }},
        {"a right press mark", [](ControlState& c) { c.rightPressMarks[GridMark_2_3] = true; }},
    };
    for (const Case& c : cases) {
        ControlState state = settled();
        c.set(state);
        EXPECT_FALSE(controlsQuiet(state)) << c.what;
    }
}

} // namespace
} // namespace padly
