// What the touch controls own: the pad state machine, the idle rule, the function buttons, mouse mode and
// the press marks.
#pragma once

#include "input/key_injection_state.h"
#include "platform/types.h"
#include "render/render_state.h"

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
constexpr std::int32_t stateNumber(PadState state)
{
    return static_cast<std::int32_t>(state);
}

struct ControlState {
    PadState padState = PadState::Normal;
    Point leftOrigin;
    Point rightOrigin;
    bool touchRecent = false;
    std::int32_t idleFrames = 0;
    bool buttonsArmed = false;
    // The pads hold the mouse capture: set when the frame takes it, cleared when it ends it or when the
    // system reports it lost (WM_CAPTURECHANGED), so that a frame takes it only when it must change.
    bool captureHeld = false;

    // Settings menu toggle and hit test.
    bool menuOpen = false;
    bool menuButtonLatch = false;
    bool menuTapReady = true;
    std::int32_t menuTouchX = 0;
    std::int32_t menuTouchY = 0;
    std::int32_t menuCellX = 0;
    std::int32_t menuCellY = 0;
    bool tapTimerRunning = false;
    std::uint32_t tapTimerStart = 0;

    // Hide and show.
    bool padsHidden = false;
    bool hideButtonLatch = false;

    // Mouse mode.
    bool mouseMode = false;
    bool mouseModeLatch = false;
    bool dragActive = false;
    bool leftButtonSent = false;
    WindowHandle focusWindow = 0;
    WindowHandle lastFocusWindow = 0;
    Rect focusRect;
    bool focusRectValid = false;

    // Whether a point lay on each button row's button in the last frame that looked: a toggle acts on the
    // touch's first frame only.
    PerRow<std::uint8_t> buttonTouched{};

    // Press marks for the renderer.
    PressMarks leftPressMarks{};
    PressMarks rightPressMarks{};
};

} // namespace padly
