// The control frame: frame start (origins, capture and idle rule, mouse point), the pad state machine and
// the frame end.
#include "controls/control_frame.h"

#include "app/app.h"
#include "controls/control_steps.h"
#include "input/key_chords.h"

namespace padly {

namespace {

// Touch-free frames after which the function buttons are armed again and mouse presses count.
constexpr std::int32_t IdleFramesToArm = 10;

void captureBothPads(App& app)
{
    // The second call wins: capture ends with the right pad, and mouse messages that belong to a touch
    // land on a pad window instead of the program under the finger.
    app.platform.setCapture(app.windows.leftPadWindow);
    app.platform.setCapture(app.windows.rightPadWindow);
}

// The capture rule. Returns true when the capture is to end: the caller ends it, at once or once the frame's
// keys are sent.
bool captureAndIdleRule(App& app)
{
    ControlState& c = app.controls;
    TouchState& t = app.touch;
    bool anyTouch = false;
    for (int i = 0; i < MouseSlot; ++i)
        anyTouch = anyTouch || t.touchSlots[i].down != 0;

    if (anyTouch) {
        c.touchRecent = true;
        c.idleFrames = 0;
        t.mouseOnPad = 0;
        captureBothPads(app);
        return false;
    }
    ++c.idleFrames;
    if (c.idleFrames >= IdleFramesToArm) {
        c.idleFrames = IdleFramesToArm;
        c.touchRecent = false;
        if (t.mouseOnPad == 0) {
            c.buttonsArmed = true;
            return true;
        }
        captureBothPads(app);
        return false;
    }
    if (c.touchRecent) {
        // Mouse messages synthesized from a touch that just ended must not count as a press.
        t.mouseOnPad = 0;
        return true;
    }
    if (t.mouseOnPad != 0) {
        captureBothPads(app);
        return false;
    }
    return true;
}

// Can the end of the capture wait until the frame's keys are sent? Keys do not go by the capture, and a
// normal frame with mouse mode off and no left button held for the user sends no mouse input. Ending a
// capture can cost more than sending a key (under Wine it is a synthesized mouse move that passes every
// low-level mouse hook), and the key-up of a release would wait for it.
bool releaseMayWait(const App& app)
{
    const ControlState& c = app.controls;
    return c.padState == PadState::Normal && c.mouseMode == 0 && c.leftButtonSent == 0 && c.dragActive == 0;
}

void buildMousePoint(App& app)
{
    TouchState& t = app.touch;
    // One latch per frame, the down latch first, so a click shorter than a frame is still seen once.
    std::int32_t b;
    if (t.hookDownLatch == 1) {
        t.hookDownLatch = 0;
        b = 1;
    } else if (t.hookUpLatch == 1) {
        t.hookUpLatch = 0;
        b = 0;
    } else {
        b = t.hookButtonDown;
    }
    t.hookButtonDown = b;

    // Only position and down flag: the slot's identifier stays with touch intake.
    TouchSlot& m = t.touchSlots[MouseSlot];
    m.x = app.loop.cursorX;
    m.y = app.loop.cursorY;
    m.down = b == 1 ? 1 : t.mouseOnPad;
}

void normalFrame(App& app)
{
    updateFocusTracking(app);
    dragActiveNormal(app);
    directionPadStep(app);
    lbtButtonStep(app);
    menuButtonStep(app);
    mouseModeButtonStep(app);
    gridButtonsStep(app);
    hideButtonStep(app);
}

void hiddenFrame(App& app)
{
    updateFocusTracking(app);
    dragActiveHidden(app);
    hideButtonStep(app);
}

void revealingFrame(App& app)
{
    updateFocusTracking(app);
    // The finger that brought the pads back must lift before they react, so it never presses a control
    // of the returning pads.
    if (pointsDown(app) == 0)
        app.controls.padState = PadState::Normal;
}

} // namespace

int countPoints(const App& app, Point origin, const Area& area)
{
    int n = 0;
    for (int i = 0; i < EvaluatedPoints; ++i) {
        const TouchSlot& p = app.touch.touchSlots[i];
        if (p.down == 1 && contains(area, p.x - origin.x, p.y - origin.y))
            ++n;
    }
    return n;
}

int pointsDown(const App& app)
{
    int n = 0;
    for (int i = 0; i < EvaluatedPoints; ++i)
        n += app.touch.touchSlots[i].down == 1 ? 1 : 0;
    return n;
}

void applyKeyRow(App& app, int row, int count, std::array<std::int32_t, 11>& marks, int mark)
{
    if (count >= 1) {
        app.controls.buttonsArmed = false;
        pressRow(keyOutput(app), row);
        if (mark > 0)
            marks[mark] = 1;
    } else {
        releaseRow(keyOutput(app), row);
    }
}

void controlFrame(App& app)
{
    retryRefusedReleases(keyOutput(app));
    ControlState& c = app.controls;
    c.leftOrigin = app.platform.clientToScreen(app.windows.leftPadWindow, Point{0, 0});
    c.rightOrigin = app.platform.clientToScreen(app.windows.rightPadWindow, Point{0, 0});
    const bool releaseAfterKeys = releaseMayWait(app);
    const bool release = captureAndIdleRule(app);
    if (release && !releaseAfterKeys)
        app.platform.releaseCapture();
    buildMousePoint(app);

    switch (c.padState) {
    case PadState::Normal:
        normalFrame(app);
        break;
    case PadState::Menu:
        menuStep(app);
        break;
    case PadState::Hidden:
        hiddenFrame(app);
        break;
    case PadState::Revealing:
        revealingFrame(app);
        break;
    default:
        break;
    }

    mouseModeOutput(app);
    if (release && releaseAfterKeys)
        app.platform.releaseCapture();
    if (c.menuOpen != 0)
        c.padState = PadState::Menu;
    else if (c.padState != PadState::Hidden && c.padState != PadState::Revealing)
        c.padState = PadState::Normal;
}

} // namespace padly
