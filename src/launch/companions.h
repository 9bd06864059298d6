// Companion programs: shortcuts in sys/shortcut resolved and started at start-up.
#pragma once

#include "launch/launch_state.h"

namespace padly {

class Platform;

void launchShortcuts(Platform& platform, LaunchState& launch);

} // namespace padly
