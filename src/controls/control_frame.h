// The per-frame evaluation of the touch points against the pads.
#pragma once

namespace padly {

struct ControlView;

void controlFrame(const ControlView& v);
void tapTimerTick(const ControlView& v);
void updateFocusTracking(const ControlView& v);

} // namespace padly
