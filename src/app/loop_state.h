// The main loop's counters and the shared redraw request.
#pragma once

#include <cstdint>

namespace padly {

struct LoopState {
    // The time the last control frame counts as its own (when it was due, or when it ran if it started a new
    // grid of the frame clock); the next frame is due one interval later.
    std::uint32_t lastFrameTime = 0;
    std::int32_t upkeepCounter = 0;
    // Upkeeps since the upkeep last looked at the screen's size itself.
    std::int32_t upkeepsSinceScreenCheck = 0;
    std::int32_t redrawCounter = 0;
    bool backgroundsBuilt = false;
    std::int32_t sleepCounter = 0;
    std::int32_t cursorX = 0;
    std::int32_t cursorY = 0;
    // Set by the settings menu: rebuild the pad backgrounds and redraw in the next control frame.
    bool fullRedraw = false;
    // Control frames run so far (for tools and tests that watch the loop).
    std::uint64_t frameCount = 0;
    // Set by touch intake and the mouse hook when a press or a release arrives: the loop runs a control frame
    // as soon as the messages already waiting have been dispatched.
    bool inputArrived = false;
    // Set with inputArrived by a mouse button pressed or let go on a pad: one button, with nothing to gather
    // from the messages behind it, so its frame does not ask whether more are waiting (under Wine a request to
    // the window manager before the key).
    bool buttonArrived = false;
    // True while the loop sleeps at rest: no control frames, only the upkeep on its period.
    bool resting = false;
    // True when the last composition showed the pads at rest (nothing pressed, nothing marked).
    bool restPictureShown = false;
    // Times the loop went to rest and upkeeps run while resting (for tools and tests that watch the loop).
    std::uint64_t restCount = 0;
    std::uint64_t restUpkeeps = 0;
};

} // namespace padly
