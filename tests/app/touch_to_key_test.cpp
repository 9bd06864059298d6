// A touch becomes its key within one frame interval of the touch report being taken, whatever the
// interval, the sleep divisor and the moment within the frame cycle at which the finger lands.
#include "app/app.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"
#include "program_fixture.h"
#include "support/loop_driver.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace padly {
namespace {

// The delay on the simulated clock from the pass that dispatches a down report at the top of the
// direction pad to the first Up key-down.
std::uint32_t touchToKeyDelay(int frameIntervalMs, int loopSleepDivisor, std::uint32_t arrivalMs)
{
    test::TempDir dir;
    dir.write("sys/options.txt", test::optionsText({{1, std::to_string(loopSleepDivisor)},
                                                    {3, std::to_string(frameIntervalMs)},
                                                    {9, "200"},
                                                    {11, "10"},
                                                    {13, "20"},
                                                    {29, "UP"}}));
    SimPlatform sim;
    sim.root = dir.path();
    sim.keepActions = false;
    App app(sim);
    EXPECT_TRUE(startProgram(app, win::SwShowNoActivate));
    loopSetup(app);
    // The touch arrives arrivalMs after the loop started; the loop's pauses end when it does, as a real wait
    // would end on the message.
    const std::uint32_t start = sim.now;
    const bool arrived = test::passUntil([&] { return sim.now - start >= arrivalMs; },
                                         [&] {
                                             sim.maxWaitMs = arrivalMs - (sim.now - start);
                                             return loopPass(app);
                                         },
                                         "the touch's arrival");
    sim.maxWaitMs = UINT32_MAX;
    if (!arrived)
        return 0xFFFFFFFF;
    // relX 100, relY 20 of the pad square, below the 50-pixel strip of a pad at the bottom-left corner.
    Point origin = sim.clientToScreen(app.windows.padWindow(Panel::Left), Point{0, 0});
    sim.postTouch(app.windows.padWindow(Panel::Left),
                  {{(origin.x + 100) * 100, (origin.y + 70) * 100, 1, win::TouchEventDown}});
    std::uint32_t dispatched = 0;
    bool taken = false;
    for (int pass = 0; pass < 100000; ++pass) {
        if (!messageStep(app))
            break;
        if (!taken && app.touch.touchSlots[0].down) {
            taken = true;
            dispatched = sim.now;
        }
        if (frameDue(app))
            runControlFrame(app);
        if (sim.keyDown[38])
            return sim.now - dispatched;
        sleepStep(app);
    }
    ADD_FAILURE() << "the touch never pressed Up";
    return 0xFFFFFFFF;
}

TEST(TouchToKey, TheFirstKeyDownComesWithinOneFrameIntervalOfTheTouch)
{
    for (int interval : {1, 2, 10, 16, 100})
        for (int divisor : {1, 3, 50})
            for (std::uint32_t phase : {0u, 1u, 5u, 17u, 99u, 250u}) {
                std::uint32_t delay = touchToKeyDelay(interval, divisor, phase);
                EXPECT_LE(delay, static_cast<std::uint32_t>(interval))
                    << "interval " << interval << ", sleep divisor " << divisor << ", phase " << phase;
            }
}

TEST(TouchToKey, TheKeyDownComesInThePassThatDispatchesTheTouch)
{
    // Whether the loop rests (phases from 250 ms on) or still counts its touch-free frames, and whatever
    // the interval: no wait of the loop lies between the touch report and its key.
    for (int interval : {1, 10, 16, 100})
        for (int divisor : {1, 50})
            for (std::uint32_t phase : {0u, 3u, 17u, 250u, 1234u, 5003u})
                EXPECT_EQ(touchToKeyDelay(interval, divisor, phase), 0u)
                    << "interval " << interval << ", sleep divisor " << divisor << ", phase " << phase;
}

} // namespace
} // namespace padly
