// The cursor as the mouse messages and the hook tell it: when a frame may take it from them and when it must
// ask the system.
#include "platform/cursor_tracker.h"
#include "platform/win_constants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace padly {
namespace {

// Each case replays a list of steps on a new tracker and then compares whether the point is known,
// and the point itself, with what is expected. The steps are small functions wrapping one tracker
// call each, so that mouse messages, hook events, cursor reads and capture changes can be put in
// any order. Order is what the cases are about: the same calls give another answer when the hook
// goes on after its event, or when a frame takes the point before the capture. Losing knowledge
// does not erase the point, which stays at the last position reported.
TEST(CursorTracker, ThePointIsKnownOnlyWhileEveryMoveReachesTheProgram)
{
    using Step = std::function<void(CursorTracker&)>;
    // The three points differ, so the expected one shows which step set it last. A negative x is a
    // valid position.
    const Point a{10, 20}, b{-5, 700}, c{1919, 1079};
    // The inner lambda copies the message and the point, because the step is run long after this
    // call has returned and its parameters are gone.
    auto message = [](std::uint32_t m, Point at) { return Step([=](CursorTracker& t) { t.mouseMessage(m, at); }); };
    const Step read = [&](CursorTracker& t) { t.cursorRead(a); };
    const Step take = [](CursorTracker& t) { t.captureTaken(); };
    const Step lose = [](CursorTracker& t) { t.captureLost(); };
    const Step hookOn = [](CursorTracker& t) { t.hookInstalled(true); };
    const Step hookOff = [](CursorTracker& t) { t.hookInstalled(false); };
    const Step hookAtC = [&](CursorTracker& t) { t.hookEvent(c); };
    const Step forget = [](CursorTracker& t) { t.forget(); };
    // Taking the point ends the knowledge from a press or release, but not while captured with the
    // button held: press at b, capture, taken twice is still known at b.
    const Step taken = [](CursorTracker& t) { t.pointTaken(); };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool known;
        Point point;
    };
    const Case cases[] = {
        {"nothing seen", {}, false, {}},
        {"a move alone: the cursor may have left the window since", {message(win::MsgMouseMove, b)}, false, b},
        {"a press on a pad: its point, for the frame that acts on it", {message(win::MsgLButtonDown, b)}, true, b},
        {"a press whose frame took its point, not captured", {message(win::MsgLButtonDown, b), taken}, false, b},
        {"a press, a move over the pad", {message(win::MsgLButtonDown, b), message(win::MsgMouseMove, c)}, true, c},
        {"a press, then the capture", {message(win::MsgLButtonDown, b), taken, read, take}, true, a},
        {"captured, frames taking the point", {message(win::MsgLButtonDown, b), take, taken, taken}, true, b},
        {"a press, the capture, a move",
         {message(win::MsgLButtonDown, b), take, message(win::MsgMouseMove, c)},
         true,
         c},
        {"captured without a button held (a touch's frame)", {read, take}, false, a},
        {"the button released: its point, for the frame that acts on it",
         {message(win::MsgLButtonDown, b), take, message(win::MsgLButtonUp, c)},
         true,
         c},
        {"a release whose frame took its point",
         {message(win::MsgLButtonDown, b), take, message(win::MsgLButtonUp, c), taken},
         false,
         c},
        {"a release whose frame took its point, still captured",
         {message(win::MsgLButtonDown, b), take, message(win::MsgLButtonUp, c), taken, message(win::MsgMouseMove, a)},
         false,
         a},
        {"a release on a pad without a press on one", {message(win::MsgLButtonUp, c)}, true, c},
        {"the capture lost", {message(win::MsgLButtonDown, b), take, lose}, false, b},
        {"a modal loop took the messages", {message(win::MsgLButtonDown, b), take, forget}, false, b},
        {"a modal loop after a press", {message(win::MsgLButtonDown, b), forget}, false, b},
        {"the hook installed, no event yet", {read, hookOn}, false, a},
        {"the hook's event", {hookOn, hookAtC}, true, c},
        {"the hook's event, then a message", {hookOn, hookAtC, message(win::MsgMouseMove, b)}, true, b},
        {"an event before the hook went on", {hookAtC, hookOn}, false, c},
        {"the hook removed", {hookOn, hookAtC, hookOff}, false, c},
        {"the hook's event after a modal loop", {hookOn, forget, hookAtC}, true, c},
    };
    for (const Case& k : cases) {
        // Button, capture and hook state must not carry over from one case to the next.
        CursorTracker t;
        for (const Step& step : k.steps)
            step(t);
        EXPECT_EQ(t.known(), k.known) << k.what;
        // With no steps nothing has set a point, so only the known flag is checked. Unknown points
        // are compared in the other cases, since the last position must survive.
        if (k.known || !k.steps.empty()) {
            EXPECT_EQ(t.point(), k.point) << k.what;
        }
    }
}

} // namespace
} // namespace padly
