// The polling main loop and its frame cycle.
#pragma once

namespace padly {

struct App;

// Rendering set-up, loop set-up, passes until WM_QUIT, shut-down tail.
void runMainLoop(App& app);

} // namespace padly
