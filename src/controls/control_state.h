// What the touch controls own: the pad state machine, the idle rule, the function buttons, mouse mode and
// the press marks.
#pragma once

#include "platform/types.h"

#include <array>
#include <cstdint>

namespace padly {

enum class PadState : std::int32_t {
    Normal = 0,
    Menu = 1,
    Hidden = 2,
    Revealing = 3,
};

// The state's number, as logs and failure messages show it.
constexpr std::int32_t stateNumber(PadState state) { return static_cast<std::int32_t>(state); }

struct ControlState {
    PadState padState = PadState::Normal;
    Point leftOrigin;
    Point rightOrigin;
    std::int32_t touchRecent = 0;
    std::int32_t idleFrames = 0;
    std::int32_t buttonsArmed = 0;

    // Settings menu toggle and hit test.
    std::int32_t menuOpen = 0;
    std::int32_t menuButtonLatch = 0;
    std::int32_t menuTapReady = 1;
    std::int32_t menuTouchX = 0;
    std::int32_t menuTouchY = 0;
    std::int32_t menuCellX = 0;
    std::int32_t menuCellY = 0;
    std::int32_t tapTimerRunning = 0;
    std::uint32_t tapTimerStart = 0;

    // Hide and show.
    std::int32_t padsHidden = 0;
    std::int32_t hideButtonLatch = 0;

    // Mouse mode.
    std::int32_t mouseMode = 0;
    std::int32_t mouseModeLatch = 0;
    std::int32_t dragActive = 0;
    std::int32_t leftButtonSent = 0;
    WindowHandle focusWindow = 0;
    WindowHandle lastFocusWindow = 0;
    Rect focusRect;
    std::int32_t focusRectValid = 0;

    // Press marks for the renderer, 11 entries each (index 0 unused).
    std::array<std::int32_t, 11> leftPressMarks{};
    std::array<std::int32_t, 11> rightPressMarks{};
};

} // namespace padly
