// The per-frame evaluation of the touch points against the pads.
#pragma once

namespace padly {

struct App;

void controlFrame(App& app);
void tapTimerTick(App& app);
void updateFocusTracking(App& app);

} // namespace padly
