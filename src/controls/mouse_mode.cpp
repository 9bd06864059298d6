// Mouse mode: the program holds the left mouse button for the user inside the window that had the focus
// when the mode was switched on, and lets go when the user's button comes up.
#include "app/app.h"
#include "app/touch_intake.h"
#include "controls/control_frame.h"
#include "controls/control_steps.h"
#include "input/key_chords.h"
#include "platform/win_constants.h"

namespace padly {

namespace {

void releaseSentButton(App& app)
{
    ControlState& c = app.controls;
    if (c.leftButtonSent) {
        app.platform.mouseEvent(win::MouseEventLeftUp);
        c.leftButtonSent = false;
    }
}

// The client rectangle of the focus window in screen pixels; empty when there is no focus window or it
// has gone, so that no drag can start against a rectangle nobody asked for.
Rect focusClientRect(App& app, WindowHandle window)
{
    Rect client;
    if (window == 0 || !app.platform.getClientRect(window, client))
        return Rect{};
    const Point topLeft = app.platform.clientToScreen(window, Point{client.left, client.top});
    const Point bottomRight = app.platform.clientToScreen(window, Point{client.right, client.bottom});
    return Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

bool inside(const Rect& r, const TouchSlot& p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool onArea(const TouchSlot& p, Point origin, const Area& a)
{
    return contains(a, p.x - origin.x, p.y - origin.y);
}

// The conditions both layouts share: mouse mode on, one finger (slot 0) or the mouse button down and no
// other finger, and the mouse inside the focus window.
bool dragBasics(const App& app)
{
    const auto& slots = app.touch.touchSlots;
    if (app.controls.mouseMode != 1)
        return false;
    if (slots[0].down != 1 && slots[MouseSlot].down != 1)
        return false;
    for (int i = 1; i < MouseSlot; ++i)
        if (slots[i].down == 1)
            return false;
    return inside(app.controls.focusRect, slots[MouseSlot]);
}

} // namespace

Area mouseModeButtonArea(const Settings& s)
{
    const std::int32_t p = s.padSize;
    return Area{(3 * p) / 4, p, 0, p / 4};
}

Area leftPadArea(const Settings& s)
{
    return Area{0, s.padSize, 0, s.leftStripHeight + s.padSize};
}

Area rightPadArea(const Settings& s)
{
    return Area{0, gridWidths(s.padSize).w3, 0, s.rightStripHeight + s.padSize};
}

void mouseModeButtonStep(App& app)
{
    ControlState& c = app.controls;
    const int n = countPoints(app, c.leftOrigin, mouseModeButtonArea(app.config.settings));
    if (n < 1 || c.buttonsArmed != 1) {
        c.mouseModeLatch = false;
        return;
    }
    releaseAllRows(keyOutput(app));
    if (c.mouseModeLatch != 0)
        return;
    c.mouseModeLatch = true;
    c.dragActive = false;
    c.mouseMode = !c.mouseMode;
    if (c.mouseMode) {
        installMouseHook(app);
    } else {
        releaseSentButton(app);
        removeMouseHook(app);
    }
}

void updateFocusTracking(App& app)
{
    ControlState& c = app.controls;
    if (c.mouseMode == 0) {
        c.focusRectValid = false;
        return;
    }
    WindowHandle focus = 0;
    if (!app.platform.getFocusWindow(focus))
        focus = 0;
    c.focusWindow = focus;
    if (c.focusWindow != c.lastFocusWindow && c.focusRectValid) {
        // The user went to another program: mouse mode was meant for the one it started in.
        c.mouseMode = false;
        removeMouseHook(app);
        releaseSentButton(app);
        // Also in frames that keep dragActive (revealing, menu), so the frame end cannot press again.
        c.dragActive = false;
    }
    c.lastFocusWindow = c.focusWindow;
    if (c.focusRectValid == 0)
        c.focusRect = focusClientRect(app, c.focusWindow);
    c.focusRectValid = true;
}

void dragActiveNormal(App& app)
{
    const Settings& s = app.config.settings;
    const ControlState& c = app.controls;
    const auto& slots = app.touch.touchSlots;
    const TouchSlot& mouse = slots[MouseSlot];
    const TouchSlot& tested = slots[0].down == 1 ? slots[0] : mouse;
    const bool drag = dragBasics(app) && !onArea(mouse, c.rightOrigin, rightPadArea(s)) &&
                      !onArea(tested, c.leftOrigin, leftPadArea(s));
    app.controls.dragActive = drag ? 1 : 0;
}

void dragActiveHidden(App& app)
{
    // Only the HideButton's corner of the pads is on the screen.
    const TouchSlot& mouse = app.touch.touchSlots[MouseSlot];
    const bool drag = dragBasics(app) && !onArea(mouse, app.controls.rightOrigin, hideButtonArea(app.config.settings));
    app.controls.dragActive = drag ? 1 : 0;
}

void endDrag(App& app)
{
    app.controls.dragActive = false;
    releaseSentButton(app);
}

void mouseModeOutput(App& app)
{
    ControlState& c = app.controls;
    if (c.dragActive) {
        const TouchSlot& mouse = app.touch.touchSlots[MouseSlot];
        app.platform.setCursorPos(mouse.x, mouse.y);
        if (c.leftButtonSent == 0) {
            app.platform.mouseEvent(win::MouseEventLeftDown);
            c.leftButtonSent = true;
        }
    } else {
        releaseSentButton(app);
    }
}

} // namespace padly
