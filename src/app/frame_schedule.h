// When a control frame does its periodic work: upkeep once every 101 frames, a background rebuild when
// asked, a composition once every redrawDivisor + 1 frames.
#pragma once

#include "app/loop_state.h"

namespace padly {

// Counts the frame; true on the 101st, 202nd ... frame, never the first.
bool advanceUpkeep(LoopState& loop);

struct RedrawPlan {
    bool rebuildBackgrounds = false;
    bool compose = false;
};

// Called after the control evaluation of the frame (which may have asked for a full redraw); advances the
// redraw cycle. backgroundsBuilt is 1 afterwards: the caller rebuilds when the plan says so.
RedrawPlan advanceRedraw(LoopState& loop, int redrawDivisor);

} // namespace padly
