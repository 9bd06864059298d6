// When a control frame runs and does its periodic work: the frame clock's grid, upkeep once every 101
// frames, a background rebuild when asked, a composition once every redrawDivisor + 1 frames.
#pragma once

#include "app/loop_state.h"

#include <cstdint>

namespace padly {

// The time a control frame that starts at `now` counts as its own, from which the next frame is due one
// interval later. A frame the clock made due keeps the grid: it counts as run when it was due, so a late
// wake-up does not push the frames after it back and a held key repeats at exactly 1000 / frameIntervalMs
// a second. A frame run at once for a press or a release (atOnce), or not due yet, starts a new grid from
// now; so does a frame that comes a whole interval or more after it was due (the loop stood still, in a
// modal dialog or while the system slept): the missed frames are not run at once to catch up.
std::uint32_t frameStartTime(std::uint32_t lastFrameTime, std::uint32_t now, std::int32_t frameIntervalMs, bool atOnce);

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
