// The polling main loop and its frame cycle.
#pragma once

#include <cstdint>

namespace padly {

struct App;

// Rendering set-up, loop set-up, passes until WM_QUIT, shut-down tail.
void runMainLoop(App& app);

// The same loop in steps, for tools and tests that interleave their own actions between passes.
// runMainLoop is loopSetup, loopPass until it returns false, then loopShutdown.
void loopSetup(App& app);
// One pass: at most one message, a control frame when due, the sleep step. False when it took WM_QUIT (no
// frame and no sleep then).
bool loopPass(App& app);
void loopShutdown(App& app);

// The pieces of a pass, in pass order.
// Takes and dispatches at most one message; false when the message was WM_QUIT.
bool messageStep(App& app);
// Has frameIntervalMs passed since the last control frame (wrapping 32-bit clock)?
bool frameDue(App& app);
// One control frame, in named steps: the clock (with the upkeep every 101 frames), the intake (cursor, auto-hide),
// the controls, the keys, the composition (backgrounds, picture, the menu's step, presentation).
void runControlFrame(App& app);
void sleepStep(App& app);
// The frame-due test itself: lastFrameTime and now are readings of the wrapping millisecond clock.
bool frameDueAt(std::int32_t frameIntervalMs, std::uint32_t lastFrameTime, std::uint32_t now);

} // namespace padly
