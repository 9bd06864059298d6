/*
 * Hides the pads when a key is typed, a controller is used or the device becomes a laptop, and
 * shows them again on a touch or the return to tablet. Input callbacks and controller looks only
 * record requests in AutoHideState; autoHideStep takes them, moves the pads and clears them.
 * hiddenBy remembers the rule that hid the pads, so a touch does not bring back pads hidden by the
 * HideButton. The keyboard watch belongs to the time the pads are not hidden, the touch watch to
 * the time a rule hides them.
 */
#include "app/auto_hide.h"

#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/placement.h"
#include "controls/control_steps.h"
#include "input/key_chords.h"
#include "platform/win_constants.h"

#include <cstdlib>

namespace padly {

namespace {

constexpr int NormalPlacement = 0;
constexpr int HiddenPlacement = 1;

const char* hideText(std::int32_t rule)
{
    switch (rule) {
    case AutoHideKeyboard:
        return "pads hidden: a key was typed on a keyboard";
    case AutoHideController:
        return "pads hidden: a game controller is in use";
    default:
        return "pads hidden: the tablet is used as a laptop";
    }
}

const char* showText(ShowReason reason)
{
    switch (reason) {
    case ShowReason::Touch:
        return "pads shown: the screen was touched";
    case ShowReason::Tablet:
        return "pads shown: the laptop is a tablet again";
    default:
        return "pads shown: the hide button";
    }
}

void keyboardEvent(App& app, const InputEvent& e)
{
    // Injected keys are Padly's own, an on-screen keyboard's or another program's: only a real keyboard counts.
    if ((e.flags & win::LlkhfInjected) != 0)
        return;
    // A key pressed together with Alt arrives as the system message, so both count; releases do
    // not.
    if (e.message != win::MsgKeyDown && e.message != win::MsgSysKeyDown)
        return;
    app.autoHide.hideRequest |= AutoHideKeyboard;
    app.loop.inputArrived = true;
}

bool isTouch(std::uintptr_t extraInfo)
{
    // Windows marks mouse messages made from pen or touch with a signature in the extra info; the
    // touch bit tells a finger from a pen.
    return (extraInfo & win::PenOrTouchSignatureMask) == win::PenOrTouchSignature &&
           (extraInfo & win::TouchInputBit) != 0;
}

void mouseEvent(App& app, const InputEvent& e)
{
    if (e.message != win::MsgLButtonDown || !isTouch(e.extraInfo))
        return;
    app.autoHide.showRequest = ShowReason::Touch;
    app.loop.inputArrived = true;
}

// The keyboard watch is wanted while a typed key hides the pads and they are not hidden.
void followKeyboardWatch(App& app)
{
    AutoHideState& a = app.autoHide;
    const bool wanted = (app.settings().autoHide & AutoHideKeyboard) != 0 && app.controls.padState != PadState::Hidden;
    if (wanted && a.keyboardWatch == 0 && !a.keyboardWatchRefused) {
        a.keyboardWatch = app.platform.watchKeyboard([&app](const InputEvent& e) { keyboardEvent(app, e); });
        if (a.keyboardWatch == 0) {
            // Remembered so that the steps that follow neither ask again nor repeat the log line;
            // followAutoHideSettings clears it.
            a.keyboardWatchRefused = true;
            logEvent(app, "the system refuses the keyboard hook: a typed key does not hide the pads");
        }
    } else if (!wanted && a.keyboardWatch != 0) {
        app.platform.unwatch(a.keyboardWatch);
        a.keyboardWatch = 0;
    }
}

void removeTouchWatch(App& app)
{
    AutoHideState& a = app.autoHide;
    if (a.touchWatch != 0) {
        app.platform.unwatch(a.touchWatch);
        a.touchWatch = 0;
    }
}

// Called with the pads in their normal state, when autoHideStep has already dropped an earlier
// touch watch, so the handle stored here overwrites none still in use. Bindings are released
// first: a key held by a pad would otherwise stay down once the pad is gone.
void hideByRule(App& app, std::int32_t rule)
{
    ControlState& c = app.controls;
    releaseAllBindings(keyOutput(app));
    c.padsHidden = true;
    placePads(app, HiddenPlacement);
    c.padState = PadState::Hidden;
    app.autoHide.hiddenBy = rule;
    app.autoHide.touchWatch = app.platform.watchMouse([&app](const InputEvent& e) { mouseEvent(app, e); });
    logEvent(app, hideText(rule));
}

void showAgain(App& app, ShowReason reason)
{
    ControlState& c = app.controls;
    releaseAllBindings(keyOutput(app));
    c.padsHidden = false;
    placePads(app, NormalPlacement);
    // As the HideButton brings them back: the pads react once every point is up.
    c.padState = PadState::Revealing;
    endDrag(controlView(app));
    // Cleared in the same step as the state change; otherwise the next autoHideStep would take the
    // pads as brought back by the HideButton and log that too.
    app.autoHide.hiddenBy = 0;
    removeTouchWatch(app);
    logEvent(app, showText(reason));
}

// The rule whose request counts first when several came in one frame.
std::int32_t firstRule(std::int32_t requests)
{
    for (std::int32_t rule : {AutoHideKeyboard, AutoHideController, AutoHideLaptop})
        if ((requests & rule) != 0)
            return rule;
    return 0;
}

bool beyondDeadZones(const ControllerState& s)
{
    // Compared as int because -32768 has no positive counterpart in 16 bits. A value equal to the
    // zone still counts as rest.
    auto beyond = [](std::int16_t value, std::int16_t zone) { return std::abs(static_cast<int>(value)) > zone; };
    return s.buttons != 0 || s.leftTrigger > win::XInputTriggerThreshold ||
           s.rightTrigger > win::XInputTriggerThreshold || beyond(s.thumbLX, win::XInputLeftThumbDeadZone) ||
           beyond(s.thumbLY, win::XInputLeftThumbDeadZone) || beyond(s.thumbRX, win::XInputRightThumbDeadZone) ||
           beyond(s.thumbRY, win::XInputRightThumbDeadZone);
}

// One controller looked at: true when it was connected before and has moved beyond its dead zones since.
bool controllerUsed(App& app, std::uint32_t index)
{
    AutoHideState& a = app.autoHide;
    ControllerState state;
    if (!app.platform.getControllerState(index, state)) {
        a.controllerConnected[index] = false;
        return false;
    }
    // The first look at a controller only records its packet number, so one plugged in with a
    // stick held over does not hide the pads. Later a new packet is needed as well as a position
    // beyond the zones.
    const bool seenBefore = a.controllerConnected[index];
    const bool changed = state.packetNumber != a.controllerPacket[index];
    a.controllerConnected[index] = true;
    a.controllerPacket[index] = state.packetNumber;
    return seenBefore && changed && beyondDeadZones(state);
}

} // namespace

void followAutoHideSettings(App& app)
{
    app.autoHide.keyboardWatchRefused = false;
    followKeyboardWatch(app);
}

void autoHideStep(App& app)
{
    AutoHideState& a = app.autoHide;
    ControlState& c = app.controls;
    lookAtControllers(app);
    // Pads a rule hid that the HideButton brought back.
    if (a.hiddenBy != 0 && c.padState != PadState::Hidden) {
        a.hiddenBy = 0;
        removeTouchWatch(app);
        logEvent(app, showText(ShowReason::None));
    }
    // Masked with the settings, so a request whose rule has been switched off since is dropped.
    const std::int32_t hide = a.hideRequest & app.settings().autoHide;
    const ShowReason show = a.showRequest;
    // Both requests are cleared even when neither can act now: a key typed while the menu is open
    // does not hide the pads after it closes.
    a.hideRequest = 0;
    a.showRequest = ShowReason::None;
    if (show != ShowReason::None && a.hiddenBy != 0 && c.padState == PadState::Hidden)
        showAgain(app, show);
    else if (hide != 0 && c.padState == PadState::Normal && !c.menuOpen)
        hideByRule(app, firstRule(hide));
    // Comes last because the step may have hidden or shown the pads, which decides whether the
    // keyboard is watched.
    followKeyboardWatch(app);
}

namespace {

bool controllersWanted(const App& app)
{
    const ControlState& c = app.controls;
    return (app.settings().autoHide & AutoHideController) != 0 && c.padState == PadState::Normal && !c.menuOpen;
}

bool anyControllerConnected(const AutoHideState& a)
{
    for (bool connected : a.controllerConnected)
        if (connected)
            return true;
    return false;
}

// The controllers found connected looked at; true when one was used since the last look.
bool connectedControllersUsed(App& app)
{
    bool used = false;
    // The look stands before "|| used" so that it is made for each connected controller; the other
    // way round, the first one used would leave the packet numbers of the rest out of date.
    for (std::uint32_t index = 0; index < win::XUserMaxCount; ++index)
        if (app.autoHide.controllerConnected[index])
            used = controllerUsed(app, index) || used;
    return used;
}

} // namespace

void lookAtControllers(App& app)
{
    if (controllersWanted(app) && connectedControllersUsed(app))
        app.autoHide.hideRequest |= AutoHideController;
}

// The longest wait until the next look. With no controller known it sets no limit, and finding new
// ones is left to checkControllers.
std::uint32_t controllerLookWait(const App& app)
{
    return controllersWanted(app) && anyControllerConnected(app.autoHide) ? ControllerLookMs : UINT32_MAX;
}

void checkControllers(App& app)
{
    if (!controllersWanted(app))
        return;
    AutoHideState& a = app.autoHide;
    bool used = connectedControllersUsed(app);
    // Looking at a slot with nothing connected is what costs: one such look an upkeep.
    for (std::uint32_t tries = 0; tries < win::XUserMaxCount; ++tries) {
        // The probe goes round the slots and skips connected ones. With 0 and 2 connected and the
        // probe at 0, this call tries slot 1 and the next tries slot 3. The result is not needed,
        // as a controller just found never counts as used.
        const std::uint32_t index = a.nextControllerProbe;
        a.nextControllerProbe = (index + 1) % win::XUserMaxCount;
        if (!a.controllerConnected[index]) {
            controllerUsed(app, index);
            break;
        }
    }
    if (used)
        a.hideRequest |= AutoHideController;
}

void settingChanged(App& app, WindowHandle window, std::intptr_t lParam)
{
    // The message reaches every top-level window: only the tray icon's owner acts.
    if (window != app.windows.padWindow(Panel::Left) || (app.settings().autoHide & AutoHideLaptop) == 0)
        return;
    if (app.platform.settingChangeName(lParam) != "ConvertibleSlateMode")
        return;
    // A return to tablet shows only pads this rule hid; those hidden by a key or a controller wait
    // for a touch or the HideButton.
    AutoHideState& a = app.autoHide;
    // 0 is slate mode: the tablet without its keyboard.
    if (app.platform.getSystemMetrics(win::SmConvertibleSlateMode) != 0)
        a.hideRequest |= AutoHideLaptop;
    else if (a.hiddenBy == AutoHideLaptop)
        a.showRequest = ShowReason::Tablet;
    app.loop.inputArrived = true;
}

bool autoHideQuiet(const App& app)
{
    return app.autoHide.hideRequest == 0 && app.autoHide.showRequest == ShowReason::None;
}

// The callbacks hold a reference to app, so they must be gone before it is destroyed. Handles are
// zeroed, so a second call does nothing.
void stopWatchingInput(App& app)
{
    AutoHideState& a = app.autoHide;
    if (a.keyboardWatch != 0) {
        app.platform.unwatch(a.keyboardWatch);
        a.keyboardWatch = 0;
    }
    removeTouchWatch(app);
}

} // namespace padly
