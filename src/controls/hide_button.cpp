// The HideButton: moves both pads off the screen, leaving only its own corner to touch, and back.
#include "controls/control_steps.h"
#include "controls/control_view.h"
#include "input/key_chords.h"

namespace padly {

void hideButtonStep(const ControlView& v, const Control& control)
{
    ControlState& c = v.controls;
    const int n = countPoints(v, panelOrigin(v, control.panel), control.box);
    if (n == 0 || !c.buttonsArmed) {
        c.hideButtonLatch = false;
        return;
    }
    releaseAllBindings(v.keys);
    // One action per touch: keeping the finger on the corner changes nothing.
    if (c.hideButtonLatch)
        return;
    c.hideButtonLatch = true;
    if (c.padState == PadState::Hidden) {
        c.padsHidden = false;
        v.host.placePads(false);
        c.padState = PadState::Revealing;
        // The revealing state waits for every point to lift and judges no drag: a left button held for a
        // drag would keep the mouse point down by the program's own press, and the pads would never react.
        endDrag(v);
    } else {
        c.padsHidden = true;
        v.host.placePads(true);
        c.padState = PadState::Hidden;
    }
}

} // namespace padly
