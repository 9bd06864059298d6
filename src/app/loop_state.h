// The main loop's counters and the shared redraw request.
#pragma once

#include <cstdint>

namespace padly {

struct LoopState {
    std::uint32_t lastFrameTime = 0;
    std::int32_t upkeepCounter = 0;
    std::int32_t redrawCounter = 0;
    std::int32_t backgroundsBuilt = 0;
    std::int32_t sleepCounter = 0;
    std::int32_t cursorX = 0;
    std::int32_t cursorY = 0;
    // Set by the settings menu: rebuild the pad backgrounds and redraw in the next control frame.
    std::int32_t fullRedraw = 0;
    // Control frames run so far (for tools and tests that watch the loop).
    std::uint64_t frameCount = 0;
};

} // namespace padly
