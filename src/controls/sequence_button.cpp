// A button's sequence: a touch plays its chords and pauses once, the first chord in the pass that takes the touch;
// lifting does not cut it, a touch while it plays is ignored, and every let-go of all keys ends it.
#include "controls/control_steps.h"
#include "controls/control_view.h"
#include "controls/played_controls.h"
#include "input/key_chords.h"
#include "platform/platform.h"

#include <variant>
#include <vector>

namespace padly {

namespace {

ControlState::FilePanel* panelState(const ControlView& v, const Control& control)
{
    const std::size_t panel = panelIndex(control.panel);
    if (panel < FirstFilePanel || panel - FirstFilePanel >= v.controls.filePanels.size())
        return nullptr;
    return &v.controls.filePanels[panel - FirstFilePanel];
}

// What the player asked for, sent by the chords' bindings: its key-downs are the next chord's, its key-ups those
// of the chord down (in the reverse order of its keys). A key another control holds stays down until the last
// of them lets go.
void send(const ControlView& v, const SequenceButton& button, SequenceRun& run, const std::vector<KeyRequest>& keys,
          std::uint32_t now)
{
    if (keys.empty())
        return;
    if (keys.front().down) {
        run.down = button.first + run.chords;
        run.downAt = now;
        ++run.chords;
        pressBindingAtOnce(v.keys, run.down);
        return;
    }
    releaseBindingInReverse(v.keys, run.down);
    run.down = NoBinding;
}

// A let-go of every key since the run began has sent its keys' ups already: the run just ends.
void endIfLetGo(const ControlView& v, SequenceRun& run)
{
    if (!run.player.running() || run.letGoes == v.keys.keys.letGoes)
        return;
    std::vector<KeyRequest> ignored;
    run.player.stop(ignored);
    run.down = NoBinding;
}

} // namespace

void sequenceButtonStep(const ControlView& v, const Control& control, const SequenceButton& button)
{
    ControlState::FilePanel* state = panelState(v, control);
    if (!state)
        return;
    SequenceRun& run = state->sequence;
    ControlState& c = v.controls;
    const bool touched = countPoints(v, panelOrigin(v, control.panel), control.box) >= 1;
    const bool firstFrame = touched && !run.touched;
    run.touched = touched;
    if (touched)
        c.buttonsArmed = false;
    endIfLetGo(v, run);

    const bool starts = firstFrame && !c.padsHidden && button.first != NoBinding;
    // A button that neither plays nor starts asks nothing more (the clock is a call to the system).
    if (!run.player.running() && !starts) {
        if (touched && control.look.marks[0] > 0)
            state->marks[control.look.marks[0]] = true;
        return;
    }
    const std::uint32_t now = v.clock.timeGetTime();
    std::vector<KeyRequest> keys;
    if (run.player.running()) {
        if (run.down == NoBinding || chordHeldAFrame(run.downAt, now, v.settings.frameIntervalMs)) {
            run.player.frame(now, keys);
            send(v, button, run, keys, now);
        }
    } else {
        run.chords = 0;
        run.down = NoBinding;
        run.letGoes = v.keys.keys.letGoes;
        if (run.player.start(button.steps, now, keys))
            send(v, button, run, keys, now);
    }
    if (run.player.running()) {
        v.keys.keys.playing = true;
        // Pressed while it plays.
        if (control.look.marks[0] > 0)
            state->marks[control.look.marks[0]] = true;
    } else if (touched && control.look.marks[0] > 0) {
        state->marks[control.look.marks[0]] = true;
    }
}

void stopPlayedControl(const ControlView& v, const Control& control)
{
    ControlState::FilePanel* state = panelState(v, control);
    if (!state)
        return;
    if (std::holds_alternative<SequenceButton>(control.kind)) {
        SequenceRun& run = state->sequence;
        std::vector<KeyRequest> ignored;
        run.player.stop(ignored);
        if (run.down != NoBinding)
            releaseBindingInReverse(v.keys, run.down);
        run.down = NoBinding;
        run.touched = false;
    } else if (std::holds_alternative<KeyRing>(control.kind)) {
        RingTouch& ring = state->ring;
        if (ring.sent != NoBinding)
            releaseBindingInReverse(v.keys, ring.sent);
        const std::uint32_t letGoes = ring.letGoes;
        ring = RingTouch{};
        ring.letGoes = letGoes;
    }
}

} // namespace padly
