#include "app/frame_schedule.h"

namespace padly {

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
    if (loop.fullRedraw == 1) {
        loop.backgroundsBuilt = 0;
        loop.redrawCounter = 0;
        loop.fullRedraw = 0;
    }
    RedrawPlan plan;
    plan.rebuildBackgrounds = loop.backgroundsBuilt == 0;
    loop.backgroundsBuilt = 1;
    plan.compose = loop.redrawCounter == 0;
    if (++loop.redrawCounter > redrawDivisor)
        loop.redrawCounter = 0;
    return plan;
}

} // namespace padly
