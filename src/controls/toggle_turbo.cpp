// Toggle and turbo buttons. A toggle button's touch latches its row: the row stays held after the finger
// lifts, and the next touch lets it go. A turbo button's row goes down and up by itself, turboFrames frames
// each, while it is held; a button that is both runs its turbo from one touch to the next.
#include "controls/control_steps.h"
#include "controls/control_view.h"
#include "input/key_chords.h"

namespace padly {

namespace {

// A turbo row's period: down for turboFrames frames, then up for as many.
std::int32_t turboHalfPeriod(const Settings& s)
{
    return s.turboFrames < 1 ? 1 : s.turboFrames;
}

void stopRow(const ControlView& v, int row)
{
    releaseRow(v.keys, row);
    v.keys.keys.turboPhase[row] = 0;
}

// One frame of a running turbo row: a press at the start of each period, the release half a period later.
// Repeat pacing has no part in it: between the two nothing is sent.
void runTurbo(const ControlView& v, int row, PressMarks& marks, int mark)
{
    KeyInjectionState& k = v.keys.keys;
    const std::int32_t half = turboHalfPeriod(v.settings);
    // turboPhase holds the frames run in this period, 1 to 2 * half, and 0 before the first: either way a
    // multiple of the period starts it again with a press.
    const std::int32_t frame = k.turboPhase[row] % (2 * half);
    if (frame == 0)
        pressRowAtOnce(v.keys, row);
    else if (frame == half)
        releaseRow(v.keys, row);
    k.turboPhase[row] = frame + 1;
    if (k.rowHeld[row] && mark > 0)
        marks[mark] = true;
}

} // namespace

void applyPlayModeRow(const ControlView& v, int row, int count, PressMarks& marks, int mark)
{
    ControlState& c = v.controls;
    KeyInjectionState& k = v.keys.keys;
    const bool touched = count >= 1;
    const bool firstFrame = touched && !c.buttonTouched[row];
    c.buttonTouched[row] = touched;
    // Only a finger disarms the function buttons: a latched row must not keep the HideButton from acting.
    if (touched)
        c.buttonsArmed = false;

    bool active = touched;
    if (rowListed(v.settings.toggleButtons, row)) {
        if (firstFrame) {
            if (k.latched[row]) {
                // The second touch lets the row go in its first frame; its lift sends nothing.
                k.latched[row] = false;
                stopRow(v, row);
                return;
            }
            k.latched[row] = true;
        }
        active = k.latched[row];
    }
    if (!active) {
        stopRow(v, row);
        return;
    }
    if (rowListed(v.settings.turboButtons, row)) {
        runTurbo(v, row, marks, mark);
        return;
    }
    pressRow(v.keys, row, KeyRepeat::Paced);
    if (mark > 0)
        marks[mark] = true;
}

} // namespace padly
