// Toggle and turbo buttons. A toggle binding's touch latches it: it stays held after the finger lifts, and the
// next touch lets it go. A turbo binding goes down and up by itself, turboFrames frames each, while it is held; a
// binding that is both runs its turbo from one touch to the next.
#include "controls/control_steps.h"
#include "controls/control_view.h"
#include "input/key_chords.h"

namespace padly {

namespace {

// A turbo binding's period: down for turboFrames frames, then up for as many.
std::int32_t turboHalfPeriod(const Settings& s)
{
    return s.turboFrames < 1 ? 1 : s.turboFrames;
}

void stopBinding(const ControlView& v, BindingId binding, BindingKeys& k)
{
    releaseBinding(v.keys, binding);
    k.turboPhase = 0;
}

// One frame of a running turbo binding: a press at the start of each period, the release half a period later.
// Repeat pacing has no part in it: between the two nothing is sent.
void runTurbo(const ControlView& v, BindingId binding, BindingKeys& k, PressMarks& marks, int mark)
{
    const std::int32_t half = turboHalfPeriod(v.settings);
    // turboPhase holds the frames run in this period, 1 to 2 * half, and 0 before the first: either way a
    // multiple of the period starts it again with a press.
    const std::int32_t frame = k.turboPhase % (2 * half);
    if (frame == 0)
        pressBindingAtOnce(v.keys, binding);
    else if (frame == half)
        releaseBinding(v.keys, binding);
    k.turboPhase = frame + 1;
    if (k.held && mark > 0)
        marks[mark] = true;
}

} // namespace

void applyPlayModeBinding(const ControlView& v, BindingId binding, const KeyBinding& properties, int count,
                          PressMarks& marks, int mark)
{
    BindingKeys* keys = bindingKeys(v.keys.keys, binding);
    if (!keys)
        return;
    BindingKeys& k = *keys;
    ControlState& c = v.controls;
    const bool touched = count >= 1;
    const auto index = static_cast<std::size_t>(binding);
    if (index >= c.bindingTouched.size())
        c.bindingTouched.resize(index + 1);
    const bool firstFrame = touched && !c.bindingTouched[index];
    c.bindingTouched[index] = touched;
    // Only a finger disarms the function buttons: a latched binding must not keep the HideButton from acting.
    if (touched)
        c.buttonsArmed = false;

    bool active = touched;
    if (properties.toggle) {
        if (firstFrame) {
            if (k.latched) {
                // The second touch lets the binding go in its first frame; its lift sends nothing.
                k.latched = false;
                stopBinding(v, binding, k);
                return;
            }
            k.latched = true;
        }
        active = k.latched;
    }
    if (!active) {
        stopBinding(v, binding, k);
        return;
    }
    if (properties.turbo) {
        runTurbo(v, binding, k, marks, mark);
        return;
    }
    pressBinding(v.keys, binding, KeyRepeat::Paced);
    if (mark > 0)
        marks[mark] = true;
}

} // namespace padly
