// Pads that step aside while a keyboard or a game controller is in use, or while the tablet is a laptop, and
// come back at a touch: the rules of the autoHide setting.
#pragma once

#include "platform/types.h"

#include <cstdint>

namespace padly {

struct App;

// After every read of the options: the keyboard watch installed or removed as autoHide now asks.
void followAutoHideSettings(App& app);
// At the start of each control frame: a hide or a show asked for since the last frame is made, and the
// watches follow the pads' state.
void autoHideStep(App& app);
// The upkeep's look at the game controllers, while autoHide asks for it and the pads show: those connected,
// and one slot where none was.
void checkControllers(App& app);
// A connected controller is looked at every frame, and by a resting loop at least once in ControllerLookMs, so
// that its use moves the pads aside within 50 ms (a look at a connected one costs little; the upkeep's search
// of the empty slots is what costs).
constexpr std::uint32_t ControllerLookMs = 30;
void lookAtControllers(App& app);
// How long a resting loop may wait before lookAtControllers is due (UINT32_MAX while no look is wanted).
std::uint32_t controllerLookWait(const App& app);
// WM_SETTINGCHANGE: the tablet turned into a laptop, or back.
void settingChanged(App& app, WindowHandle window, std::intptr_t lParam);
// Nothing waits for a frame.
bool autoHideQuiet(const App& app);
// At the end: both watches removed.
void stopWatchingInput(App& app);

} // namespace padly
