/*
 * Works only on the clock readings and LoopState counters passed in; the two advance functions
 * move those counters, so each is called once per control frame.
 */
#include "app/frame_schedule.h"

namespace padly {

std::uint32_t frameStartTime(std::uint32_t lastFrameTime, std::uint32_t now, std::int32_t frameIntervalMs, bool atOnce)
{
    const std::int32_t interval = frameIntervalMs > 0 ? frameIntervalMs : 1;
    const std::uint32_t due = lastFrameTime + static_cast<std::uint32_t>(interval);
    // Wrapping difference read as signed: negative before the due time.
    const auto late = static_cast<std::int32_t>(now - due);
    // With a last frame at 1000 and an interval of 10, a frame at 1013 counts as 1010, but one at
    // 1020 counts as 1020.
    if (atOnce || late < 0 || late >= interval)
        return now;
    return due;
}

bool advanceUpkeep(LoopState& loop)
{
    if (++loop.upkeepCounter <= 100)
        return false;
    loop.upkeepCounter = 0;
    return true;
}

RedrawPlan advanceRedraw(LoopState& loop, int redrawDivisor)
{
    // A full redraw restarts the cycle in this frame.
    if (loop.fullRedraw) {
        loop.backgroundsBuilt = false;
        loop.redrawCounter = 0;
        loop.fullRedraw = false;
    }
    RedrawPlan plan;
    plan.rebuildBackgrounds = !loop.backgroundsBuilt;
    loop.backgroundsBuilt = true;
    // Tested before the counter moves: with redrawDivisor 2 it runs 0, 1, 2 and composes at 0;
    // with 0 every frame composes.
    plan.compose = loop.redrawCounter == 0;
    if (++loop.redrawCounter > redrawDivisor)
        loop.redrawCounter = 0;
    return plan;
}

} // namespace padly
