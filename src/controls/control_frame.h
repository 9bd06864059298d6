// The per-frame evaluation of the touch points against the pads.
#pragma once

namespace padly {

struct ControlState;
struct ControlView;

void controlFrame(const ControlView& v);
// Would a touch-free control frame leave the controls as they are? The pads in their normal state (or hidden
// and waiting for their corner) with the menu closed, or the menu open with no cell held and no pad dragged or
// pinched, mouse mode off (its frames watch the focus) and no left button
// held or drag, the function buttons armed by the idle rule and no latch or tap timer running, no press mark waiting
// for the next composition.
bool controlsQuiet(const ControlState& controls);
void tapTimerTick(const ControlView& v);
void updateFocusTracking(const ControlView& v);

} // namespace padly
