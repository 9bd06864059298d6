// Touchpad zones: a finger that lands on one moves the mouse by its movement, as each move arrives, until it
// lifts, wherever it slides meanwhile; it never reaches the touch table, so it presses nothing and the loop runs
// no frames for it. Touch intake hands every touch report to the zones first.
#pragma once

#include "config/layout_file.h"
#include "input/pointer_motion.h"
#include "input/touch_state.h"

#include <array>
#include <cstdint>

namespace padly {

struct ControlView;

// A finger a zone took at its landing: the first on its zone moves the mouse, a second one while the first is
// down is taken only so that it presses nothing. Each keeps what it moves with, so that a layout read again while
// it is down changes nothing of it.
struct ZoneFinger {
    bool down = false;
    std::int32_t id = 0;
    bool moves = false;
    std::size_t panel = 0;
    MouseButtonName tap = MouseButtonName::None;
    PointerMotion motion{PointerMotionSettings{}};
};

struct TouchpadState {
    std::array<ZoneFinger, TouchSlotCount> fingers{};
};

// A touch report (x and y in screen pixels, at the clock's time now): true when a zone takes it. A landing is
// taken when it lies on a touchpad zone of the layer on while the pads show with the menu closed; the moves and
// the lift of a finger a zone took are taken whatever happened since.
bool touchpadLanding(const ControlView& v, std::int32_t id, Point at, std::uint32_t now);
bool touchpadMove(const ControlView& v, std::int32_t id, Point at, std::uint32_t now);
bool touchpadLift(const ControlView& v, std::int32_t id, Point at, std::uint32_t now);
// Is any finger on a zone?
bool zoneFingerDown(const TouchpadState& zones);

} // namespace padly
