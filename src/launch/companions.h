// Companion programs: shortcuts in sys/shortcut resolved and started at start-up.
#pragma once

#include "launch/launch_state.h"

namespace padly {

class Shell;

void launchShortcuts(Shell& shell, LaunchState& launch);

} // namespace padly
