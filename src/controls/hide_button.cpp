// The HideButton: moves both pads off the screen, leaving only its own corner to touch, and back.
#include "app/app.h"
#include "app/placement.h"
#include "controls/control_steps.h"
#include "input/key_chords.h"

namespace padly {

namespace {

constexpr int NormalPlacement = 0;
constexpr int HiddenPlacement = 1;

} // namespace

Area hideButtonArea(const Settings& s)
{
    const std::int32_t p = s.padSize;
    return Area{0, gridWidths(p).w1 - p / 4, 0, p / 4};
}

void hideButtonStep(App& app)
{
    ControlState& c = app.controls;
    const int n = countPoints(app, c.rightOrigin, hideButtonArea(app.config.settings));
    if (n == 0 || c.buttonsArmed != 1) {
        c.hideButtonLatch = false;
        return;
    }
    releaseAllRows(keyOutput(app));
    // One action per touch: keeping the finger on the corner changes nothing.
    if (c.hideButtonLatch)
        return;
    c.hideButtonLatch = true;
    if (c.padState == PadState::Hidden) {
        c.padsHidden = false;
        placePads(app, NormalPlacement);
        c.padState = PadState::Revealing;
        // The revealing state waits for every point to lift and judges no drag: a left button held for a
        // drag would keep the mouse point down by the program's own press, and the pads would never react.
        endDrag(app);
    } else {
        c.padsHidden = true;
        placePads(app, HiddenPlacement);
        c.padState = PadState::Hidden;
    }
}

} // namespace padly
