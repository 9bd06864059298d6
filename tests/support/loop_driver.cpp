/*
 * Steps the main loop, or its message handling alone, until a condition holds. Both kinds of wait
 * end in passUntil, which records a test failure and returns false instead of throwing, so the
 * calling test goes on running after it.
 */
#include "support/loop_driver.h"

#include "app/app.h"
#include "app/main_loop.h"
#include "platform/sim/sim_platform.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace padly::test {

bool passUntil(const std::function<bool()>& done, const std::function<bool()>& pass, const std::string& what,
               int maxPasses)
{
    // done() is asked before each pass, so a condition that already holds costs none. With
    // maxPasses 3, pass() runs three times and done() is asked a fourth time before the failure.
    for (int passes = 0; !done(); ++passes) {
        if (passes >= maxPasses) {
            ADD_FAILURE() << what << ": not reached after " << maxPasses << " passes";
            return false;
        }
        if (!pass()) {
            ADD_FAILURE() << what << ": the main loop ended after " << passes << " passes";
            return false;
        }
    }
    return true;
}

bool loopUntil(App& app, const std::function<bool()>& done, const std::string& what, int maxPasses)
{
    return passUntil(
        done, [&app] { return loopPass(app); }, what, maxPasses);
}

void runFrameIntervals(App& app, int n)
{
    const auto interval = static_cast<std::uint32_t>(app.settings().frameIntervalMs);
    for (int i = 0; i < n; ++i) {
        // Frame count and clock are read afresh for each interval, so an overrun doesn't shorten
        // the next.
        const std::uint64_t before = app.loop.frameCount;
        const std::uint32_t start = app.platform.timeGetTime();
        const auto intervalOver = [&] {
            return app.loop.frameCount != before || app.platform.timeGetTime() - start >= interval;
        };
        if (!loopUntil(app, intervalOver, "frame interval " + std::to_string(i + 1) + " of " + std::to_string(n)))
            return;
    }
}

void takeMessages(App& app, SimPlatform& sim)
{
    // The result can be dropped because passUntil has already recorded the failure.
    passUntil([&sim] { return sim.queue.empty(); }, [&app] { return messageStep(app); }, "an empty message queue");
}

} // namespace padly::test
