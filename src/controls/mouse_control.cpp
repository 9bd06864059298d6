// Mouse controls of a layout file: a mouse button held while touched (a toggle latches it), or the wheel turned a
// notch at the touch and then, once the finger has stayed, a notch at a steady pace.
#include "controls/control_steps.h"
#include "controls/control_view.h"
#include "input/key_chords.h"
#include "platform/platform.h"
#include "platform/win_constants.h"

namespace padly {

namespace {

constexpr std::uint32_t WheelRepeatAfterMs = 400;
constexpr std::uint32_t WheelRepeatEveryMs = 100;
constexpr int WheelNotch = 120;

std::uint32_t buttonDownFlag(MouseButtonName button)
{
    switch (button) {
    case MouseButtonName::Right:
        return win::MouseEventRightDown;
    case MouseButtonName::Middle:
        return win::MouseEventMiddleDown;
    default:
        return win::MouseEventLeftDown;
    }
}

// The notches a touch held for `held` milliseconds has turned in all: one at the touch, one when it has stayed
// WheelRepeatAfterMs, and one every WheelRepeatEveryMs after that.
std::int32_t wheelNotchesAfter(std::uint32_t held)
{
    if (held < WheelRepeatAfterMs)
        return 1;
    return 2 + static_cast<std::int32_t>((held - WheelRepeatAfterMs) / WheelRepeatEveryMs);
}

void wheelStep(const ControlView& v, const Control& control, WheelWay way)
{
    ControlState& c = v.controls;
    ControlState::FilePanel& state = c.filePanels[panelIndex(control.panel) - FirstFilePanel];
    const bool touched = countPoints(v, panelOrigin(v, control.panel), control.box) >= 1;
    if (!touched) {
        state.touched = false;
        return;
    }
    const std::uint32_t now = v.clock.timeGetTime();
    if (!state.touched) {
        state.touched = true;
        state.wheelSince = now;
        state.wheelNotches = 0;
    }
    c.buttonsArmed = false;
    state.marks[control.look.marks[0]] = true;
    const std::int32_t due = wheelNotchesAfter(now - state.wheelSince);
    for (; state.wheelNotches < due; ++state.wheelNotches)
        v.input.mouseWheel(way == WheelWay::Up ? WheelNotch : -WheelNotch);
}

} // namespace

void mouseControlStep(const ControlView& v, const Control& control, const MouseControl& mouse)
{
    if (panelIndex(control.panel) < FirstFilePanel)
        return;
    if (mouse.wheel != WheelWay::None) {
        wheelStep(v, control, mouse.wheel);
        return;
    }
    // The binding presses and lets go of the button as a chord's keys: every release of the bindings reaches it.
    const BindingId binding = control.bindings[0];
    const int n = countPoints(v, panelOrigin(v, control.panel), control.box);
    BindingKeys* keys = bindingKeys(v.keys.keys, binding);
    if (keys && n >= 1 && !keys->held)
        keys->mouseDown = buttonDownFlag(mouse.button);
    applyBinding(v, binding, n, panelMarks(v, control.panel), control.look.marks[0]);
}

} // namespace padly
