// Layer buttons: one numbered layer is on at a time, and the controls of the others are not shown and press
// nothing.
#include "controls/control_steps.h"
#include "controls/control_view.h"
#include "controls/played_controls.h"
#include "input/key_chords.h"

namespace padly {

void switchLayer(const ControlView& v, std::int32_t layer)
{
    ControlState& c = v.controls;
    const std::int32_t from = c.layer;
    if (layer == from)
        return;
    c.layer = layer;
    for (const Control& control : v.layout.controls) {
        if (!onLayer(control, from) || onLayer(control, layer))
            continue;
        // It disappears: nothing it held stays down, latched or running.
        stopPlayedControl(v, control);
        for (BindingId binding : control.bindings) {
            if (binding == NoBinding)
                continue;
            if (BindingKeys* k = bindingKeys(v.keys.keys, binding)) {
                k->latched = false;
                k->turboPhase = 0;
            }
            releaseBinding(v.keys, binding);
            if (static_cast<std::size_t>(binding) < c.bindingTouched.size())
                c.bindingTouched[static_cast<std::size_t>(binding)] = false;
        }
        if (panelIndex(control.panel) >= FirstFilePanel)
            c.filePanels[panelIndex(control.panel) - FirstFilePanel].touched = false;
    }
    // The controls of the layer now on come to the screen, the others leave it.
    v.host.placePads(c.padsHidden);
}

void layerButtonStep(const ControlView& v, const Control& control, const LayerButton& button)
{
    const std::size_t panel = panelIndex(control.panel);
    if (panel < FirstFilePanel)
        return;
    ControlState& c = v.controls;
    ControlState::FilePanel& state = c.filePanels[panel - FirstFilePanel];
    const bool touched = countPoints(v, panelOrigin(v, control.panel), control.box) >= 1;
    const bool firstFrame = touched && !state.touched;
    const bool lifted = !touched && state.touched;
    state.touched = touched;
    if (touched) {
        c.buttonsArmed = false;
        state.marks[control.look.marks[0]] = true;
    }
    if (button.mode == LayerMode::Toggle) {
        // On until touched again, then layer 1.
        if (firstFrame)
            switchLayer(v, c.layer == button.to ? 1 : button.to);
        return;
    }
    // On while held, then back to the layer that was on.
    if (firstFrame) {
        state.returnTo = c.layer;
        switchLayer(v, button.to);
    } else if (lifted && c.layer == button.to) {
        switchLayer(v, state.returnTo);
    }
}

} // namespace padly
