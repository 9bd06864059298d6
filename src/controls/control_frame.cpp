// The control frame: frame start (origins, capture and idle rule, mouse point), the pad state machine and
// the frame end.
#include "controls/control_frame.h"

#include "controls/control_steps.h"
#include "controls/control_view.h"
#include "controls/played_controls.h"
#include "input/key_chords.h"
#include "platform/platform.h"

#include <array>
#include <utility>
#include <variant>

namespace padly {

namespace {

// Touch-free frames after which the function buttons are armed again and mouse presses count.
constexpr std::int32_t IdleFramesToArm = 10;

void captureBothPads(const ControlView& v)
{
    // Held already, it needs no call (each is a round trip to the window manager).
    if (v.controls.captureHeld)
        return;
    // The second call wins: capture ends with the right pad, and mouse messages that belong to a touch
    // land on a pad window instead of the program under the finger.
    v.windowSystem.setCapture(v.leftPadWindow);
    v.windowSystem.setCapture(v.rightPadWindow);
    v.controls.captureHeld = true;
}

void endCapture(const ControlView& v)
{
    if (!v.controls.captureHeld)
        return;
    v.controls.captureHeld = false;
    v.windowSystem.releaseCapture();
}

// What the capture rule asks of the frame: the capture taken, or ended. The caller acts on it, at once or once
// the frame's keys are sent.
enum class CaptureChange { Take, End };

// The capture rule.
CaptureChange captureAndIdleRule(const ControlView& v)
{
    ControlState& c = v.controls;
    TouchState& t = v.touch;
    bool anyTouch = false;
    for (int i = 0; i < MouseSlot; ++i)
        anyTouch = anyTouch || t.touchSlots[i].down;

    if (anyTouch) {
        c.touchRecent = true;
        c.idleFrames = 0;
        t.mouseOnPad = false;
        return CaptureChange::Take;
    }
    ++c.idleFrames;
    if (c.idleFrames >= IdleFramesToArm) {
        c.idleFrames = IdleFramesToArm;
        c.touchRecent = false;
        if (!t.mouseOnPad) {
            c.buttonsArmed = true;
            return CaptureChange::End;
        }
        return CaptureChange::Take;
    }
    if (c.touchRecent) {
        // Mouse messages synthesized from a touch that just ended must not count as a press.
        t.mouseOnPad = false;
        return CaptureChange::End;
    }
    if (t.mouseOnPad)
        return CaptureChange::Take;
    return CaptureChange::End;
}

void applyCaptureChange(const ControlView& v, CaptureChange change)
{
    v.controls.captureEndWaited = false;
    if (change == CaptureChange::Take)
        captureBothPads(v);
    else
        endCapture(v);
}

// Can taking or ending the capture wait until the frame's keys are sent? Keys do not go by the capture, and a
// normal frame with mouse mode off and no left button held for the user sends no mouse input, so the
// capture serves only the mouse messages still to come. Each change is a round trip to the window manager
// (ending one, under Wine, a synthesized mouse move that passes every low-level mouse hook), and the
// key-down of a press or the key-up of a release would wait for it. Such a capture's end waits one frame
// more after a frame that sent a key: the synthesized move would reach a game's low-level mouse hook while
// its thread has yet to take the key-up, and hooks come first, so the key would wait for the hook.
bool captureMayWait(const ControlView& v)
{
    const ControlState& c = v.controls;
    return c.padState == PadState::Normal && !c.mouseMode && !c.leftButtonSent && !c.dragActive;
}

void buildMousePoint(const ControlView& v)
{
    TouchState& t = v.touch;
    // One latch per frame, the down latch first, so a click shorter than a frame is still seen once.
    std::int32_t b;
    if (t.hookDownLatch) {
        t.hookDownLatch = false;
        b = 1;
    } else if (t.hookUpLatch) {
        t.hookUpLatch = false;
        b = 0;
    } else {
        b = t.hookButtonDown;
    }
    t.hookButtonDown = b;

    // Only position and down flag: the slot's identifier stays with touch intake.
    TouchSlot& m = t.touchSlots[MouseSlot];
    m.x = v.cursor.x;
    m.y = v.cursor.y;
    m.down = b == 1 ? 1 : t.mouseOnPad;
}

void functionButtonStep(const ControlView& v, const Control& control, const FunctionButton& button)
{
    switch (button.function) {
    case PadFunction::Menu:
        menuButtonStep(v, control);
        break;
    case PadFunction::MouseMode:
        mouseModeButtonStep(v, control);
        break;
    case PadFunction::Hide:
        hideButtonStep(v, control);
        break;
    }
}

// The step of a control's kind.
void stepControl(const ControlView& v, const Control& control)
{
    struct Step {
        const ControlView& v;
        const Control& control;
        void operator()(const KeyButton&) const { keyButtonStep(v, control); }
        void operator()(const DirectionPad& pad) const { directionPadStep(v, control, pad); }
        void operator()(const FunctionButton& button) const { functionButtonStep(v, control, button); }
        void operator()(const LayerButton& button) const { layerButtonStep(v, control, button); }
        void operator()(const SequenceButton& button) const { sequenceButtonStep(v, control, button); }
        void operator()(const KeyRing& ring) const { keyRingStep(v, control, ring); }
        // Touch intake steps a zone's fingers as their moves arrive; the mouse is no finger for it.
        void operator()(const Touchpad&) const {}
        void operator()(const MouseControl& mouse) const { mouseControlStep(v, control, mouse); }
    };
    std::visit(Step{v, control}, control.kind);
}

void normalFrame(const ControlView& v)
{
    updateFocusTracking(v);
    dragActiveNormal(v);
    // The sequences and rings that still need frames say so as they step.
    v.keys.keys.playing = false;
    const std::array<bool, EvaluatedPoints> ringPoints = takeRingPoints(v);
    for (const Control& control : v.layout.controls) {
        // A control of another numbered layer presses nothing.
        if (!onLayer(control, v.controls.layer))
            continue;
        stepControl(v, control);
        // The menu just opened, its button released every binding: a point that also lies on a later control (on the
        // other pad, where the windows meet) presses nothing more.
        const FunctionButton* button = asFunction(control);
        if (button && button->function == PadFunction::Menu && v.controls.menuOpen)
            break;
        // The HideButton just sent the pads away and let go of every binding: a later control under the same point
        // (a layout file's button over it) presses nothing, since no hidden frame steps it to let go again.
        if (button && button->function == PadFunction::Hide && v.controls.padsHidden)
            break;
    }
    giveBackRingPoints(v, ringPoints);
}

void hiddenFrame(const ControlView& v)
{
    updateFocusTracking(v);
    dragActiveHidden(v);
    // Only the HideButton's corner is on the screen.
    for (const Control& control : v.layout.controls) {
        const FunctionButton* button = asFunction(control);
        if (button && button->function == PadFunction::Hide)
            stepControl(v, control);
    }
}

void revealingFrame(const ControlView& v)
{
    updateFocusTracking(v);
    // The finger that brought the pads back must lift before they react, so it never presses a control
    // of the returning pads.
    if (pointsDown(v) == 0)
        v.controls.padState = PadState::Normal;
}

} // namespace

int countPoints(const ControlView& v, Point origin, const Area& area)
{
    int n = 0;
    for (int i = 0; i < EvaluatedPoints; ++i) {
        const TouchSlot& p = v.touch.touchSlots[i];
        if (p.down && contains(area, p.x - origin.x, p.y - origin.y))
            ++n;
    }
    return n;
}

int pointsDown(const ControlView& v)
{
    int n = 0;
    for (int i = 0; i < EvaluatedPoints; ++i)
        n += v.touch.touchSlots[i].down ? 1 : 0;
    return n;
}

void applyBinding(const ControlView& v, BindingId binding, int count, PressMarks& marks, int mark)
{
    const KeyBinding& b = bindingOf(v.layout, binding);
    // Toggle and turbo are for the bindings that repeat at their pace: a direction row sends its key-down every
    // frame.
    if (b.repeat == KeyRepeat::Paced && (b.toggle || b.turbo)) {
        applyPlayModeBinding(v, binding, b, count, marks, mark);
        return;
    }
    if (count >= 1) {
        v.controls.buttonsArmed = false;
        pressBinding(v.keys, binding, b.repeat);
        if (mark > 0)
            marks[mark] = true;
    } else {
        releaseBinding(v.keys, binding);
    }
}

bool controlsQuiet(const ControlState& c)
{
    for (const auto* marks : {&c.leftPressMarks, &c.rightPressMarks})
        for (bool mark : *marks)
            if (mark)
                return false;
    // Hidden pads rest too (a rule may keep them away for hours, while the tablet is a laptop): only a touch
    // on their corner, a message, changes anything then.
    // The open menu rests too: nothing changes until a finger or the mouse lands, once no cell is held, the tap
    // pacing is over and no pad is dragged or pinched. The MenuButton's latch stays as it was while the menu is
    // open (its frames do not look at the button) and is let go by the first frame after the close.
    bool menuResting = c.padState == PadState::Menu && c.menuOpen && !c.menuPressed && c.menuTapReady;
    for (const PadGesture& g : c.gestures)
        menuResting = menuResting && g.first < 0 && g.second < 0;
    for (const PadGesture& g : c.controlGestures)
        menuResting = menuResting && g.first < 0 && g.second < 0;
    const bool standing = c.padState == PadState::Normal   ? !c.padsHidden && !c.menuOpen
                          : c.padState == PadState::Hidden ? c.padsHidden && !c.menuOpen
                                                           : menuResting;
    return standing && !c.mouseMode && !c.dragActive && !c.leftButtonSent && c.buttonsArmed && !c.touchRecent &&
           c.idleFrames >= IdleFramesToArm && (!c.menuButtonLatch || c.padState == PadState::Menu) &&
           !c.hideButtonLatch && !c.mouseModeLatch && !c.tapTimerRunning;
}

void controlFrame(const ControlView& v)
{
    const std::uint32_t injectionsBefore = v.keys.keys.injectionsTaken;
    retryRefusedReleases(v.keys);
    ControlState& c = v.controls;
    c.leftOrigin = v.windowSystem.clientToScreen(v.leftPadWindow, Point{0, 0});
    c.rightOrigin = v.windowSystem.clientToScreen(v.rightPadWindow, Point{0, 0});
    const std::size_t panels = v.layout.panels.size();
    c.filePanels.resize(panels > FirstFilePanel ? panels - FirstFilePanel : 0);
    const bool captureAfterKeys = captureMayWait(v);
    const CaptureChange capture = captureAndIdleRule(v);
    if (!captureAfterKeys)
        applyCaptureChange(v, capture);
    buildMousePoint(v);
    trackLandings(v);
    if (c.padState == PadState::Menu)
        arrangeStep(v);
    // The points that arrange the pads are up for everything else until they lift.
    std::array<bool, EvaluatedPoints> arranging{};
    for (int i = 0; i < EvaluatedPoints; ++i) {
        if (arrangesOnly(v, i))
            std::swap(arranging[static_cast<std::size_t>(i)], v.touch.touchSlots[static_cast<std::size_t>(i)].down);
    }

    switch (c.padState) {
    case PadState::Normal:
        normalFrame(v);
        break;
    case PadState::Menu:
        menuStep(v);
        break;
    case PadState::Hidden:
        hiddenFrame(v);
        break;
    case PadState::Revealing:
        revealingFrame(v);
        break;
    default:
        break;
    }

    mouseModeOutput(v);
    for (int i = 0; i < EvaluatedPoints; ++i) {
        if (arrangesOnly(v, i))
            v.touch.touchSlots[static_cast<std::size_t>(i)].down = arranging[static_cast<std::size_t>(i)];
    }
    if (captureAfterKeys) {
        // Once only: a turbo binding sends keys in frame after frame with no finger down.
        const bool keysSent = v.keys.keys.injectionsTaken != injectionsBefore;
        if (capture == CaptureChange::End && c.captureHeld && keysSent && !c.captureEndWaited)
            c.captureEndWaited = true;
        else
            applyCaptureChange(v, capture);
    }
    if (c.menuOpen)
        c.padState = PadState::Menu;
    else if (c.padState != PadState::Hidden && c.padState != PadState::Revealing)
        c.padState = PadState::Normal;
}

} // namespace padly
