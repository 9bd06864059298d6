// Mouse mode: the program holds the left mouse button for the user inside the window that had the focus
// when the mode was switched on, and lets go when the user's button comes up.
#include "controls/control_frame.h"
#include "controls/control_steps.h"
#include "controls/control_view.h"
#include "input/key_chords.h"
#include "platform/platform.h"
#include "platform/win_constants.h"

namespace padly {

namespace {

void releaseSentButton(const ControlView& v)
{
    ControlState& c = v.controls;
    if (c.leftButtonSent) {
        v.input.mouseEvent(win::MouseEventLeftUp);
        c.leftButtonSent = false;
    }
}

// The client rectangle of the focus window in screen pixels; empty when there is no focus window or it
// has gone, so that no drag can start against a rectangle nobody asked for.
Rect focusClientRect(const ControlView& v, WindowHandle window)
{
    Rect client;
    if (window == 0 || !v.windowSystem.getClientRect(window, client))
        return Rect{};
    const Point topLeft = v.windowSystem.clientToScreen(window, Point{client.left, client.top});
    const Point bottomRight = v.windowSystem.clientToScreen(window, Point{client.right, client.bottom});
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
bool dragBasics(const ControlView& v)
{
    const auto& slots = v.touch.touchSlots;
    if (!v.controls.mouseMode)
        return false;
    if (!slots[0].down && !slots[MouseSlot].down)
        return false;
    for (int i = 1; i < MouseSlot; ++i)
        if (slots[i].down)
            return false;
    return inside(v.controls.focusRect, slots[MouseSlot]);
}

} // namespace

void mouseModeButtonStep(const ControlView& v, const Control& control)
{
    ControlState& c = v.controls;
    const int n = countPoints(v, panelOrigin(v, control.panel), control.box);
    if (n < 1 || !c.buttonsArmed) {
        c.mouseModeLatch = false;
        return;
    }
    releaseAllBindings(v.keys);
    if (c.mouseModeLatch)
        return;
    c.mouseModeLatch = true;
    c.dragActive = false;
    c.mouseMode = !c.mouseMode;
    if (c.mouseMode) {
        v.host.installMouseHook();
    } else {
        releaseSentButton(v);
        v.host.removeMouseHook();
    }
}

void updateFocusTracking(const ControlView& v)
{
    ControlState& c = v.controls;
    if (!c.mouseMode) {
        c.focusRectValid = false;
        return;
    }
    WindowHandle focus = 0;
    if (!v.input.getFocusWindow(focus))
        focus = 0;
    c.focusWindow = focus;
    if (c.focusWindow != c.lastFocusWindow && c.focusRectValid) {
        // The user went to another program: mouse mode was meant for the one it started in.
        c.mouseMode = false;
        v.host.removeMouseHook();
        releaseSentButton(v);
        // Also in frames that keep dragActive (revealing, menu), so the frame end cannot press again.
        c.dragActive = false;
    }
    c.lastFocusWindow = c.focusWindow;
    if (!c.focusRectValid)
        c.focusRect = focusClientRect(v, c.focusWindow);
    c.focusRectValid = true;
}

// Does the point lie on a layout file's control of the layer on? Such a touch presses the control only.
bool onFileControl(const ControlView& v, const TouchSlot& p)
{
    for (const Control& c : v.layout.controls)
        if (panelIndex(c.panel) >= FirstFilePanel && onLayer(c, v.controls.layer) &&
            onArea(p, panelOrigin(v, c.panel), c.box))
            return true;
    return false;
}

void dragActiveNormal(const ControlView& v)
{
    const auto& slots = v.touch.touchSlots;
    const TouchSlot& mouse = slots[MouseSlot];
    const TouchSlot& tested = slots[0].down ? slots[0] : mouse;
    const bool drag = dragBasics(v) &&
                      !onArea(mouse, panelOrigin(v, Panel::Right), panelShape(v.layout, Panel::Right).body) &&
                      !onArea(tested, panelOrigin(v, Panel::Left), panelShape(v.layout, Panel::Left).body) &&
                      !onFileControl(v, mouse) && !onFileControl(v, tested);
    v.controls.dragActive = drag;
}

void dragActiveHidden(const ControlView& v)
{
    // Only the HideButton's corner of the pads is on the screen.
    const TouchSlot& mouse = v.touch.touchSlots[MouseSlot];
    bool drag = dragBasics(v);
    if (const Control* hide = functionButton(v.layout, PadFunction::Hide))
        drag = drag && !onArea(mouse, panelOrigin(v, hide->panel), hide->box);
    v.controls.dragActive = drag;
}

void endDrag(const ControlView& v)
{
    v.controls.dragActive = false;
    releaseSentButton(v);
}

void mouseModeOutput(const ControlView& v)
{
    ControlState& c = v.controls;
    if (c.dragActive) {
        const TouchSlot& mouse = v.touch.touchSlots[MouseSlot];
        v.input.setCursorPos(mouse.x, mouse.y);
        if (!c.leftButtonSent) {
            v.input.mouseEvent(win::MouseEventLeftDown);
            c.leftButtonSent = true;
        }
    } else {
        releaseSentButton(v);
    }
}

} // namespace padly
