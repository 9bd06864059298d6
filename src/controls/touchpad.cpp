/*
 * Turns touches on the layout's touchpad zones into relative mouse motion and button clicks. A
 * landing finds the zone under it and claims a free entry in the finger table kept in the control
 * state; moves and the lift then find that entry by the touch's id. The three handlers return true
 * when the touch belongs to a zone, even if it sends nothing, and false otherwise.
 */
#include "controls/touchpad.h"

#include "controls/control_view.h"
#include "platform/platform.h"
#include "platform/win_constants.h"

#include <variant>

namespace padly {

namespace {

// A lifted finger's entry keeps its old id, so the down flag has to match as well. Null means no
// zone holds this touch.
ZoneFinger* fingerOf(TouchpadState& zones, std::int32_t id)
{
    for (ZoneFinger& f : zones.fingers)
        if (f.down && f.id == id)
            return &f;
    return nullptr;
}

bool zoneMoving(const TouchpadState& zones, std::size_t panel)
{
    for (const ZoneFinger& f : zones.fingers)
        if (f.down && f.moves && f.panel == panel)
            return true;
    return false;
}

void sendMove(const ControlView& v, MouseCounts counts)
{
    if (counts.dx != 0 || counts.dy != 0)
        v.input.mouseMove(counts.dx, counts.dy);
}

// Down and up go out back to back, so no button stays held between calls; None sends nothing.
void click(const ControlView& v, MouseButtonName button)
{
    switch (button) {
    case MouseButtonName::Left:
        v.input.mouseEvent(win::MouseEventLeftDown);
        v.input.mouseEvent(win::MouseEventLeftUp);
        break;
    case MouseButtonName::Right:
        v.input.mouseEvent(win::MouseEventRightDown);
        v.input.mouseEvent(win::MouseEventRightUp);
        break;
    case MouseButtonName::Middle:
        v.input.mouseEvent(win::MouseEventMiddleDown);
        v.input.mouseEvent(win::MouseEventMiddleUp);
        break;
    case MouseButtonName::None:
        break;
    }
}

} // namespace

bool touchpadLanding(const ControlView& v, std::int32_t id, Point at, std::uint32_t now)
{
    const ControlState& c = v.controls;
    // Tested at the landing only: a finger already on a zone keeps its entry if the menu opens or
    // the pads hide later.
    if (c.padState != PadState::Normal || c.padsHidden || c.menuOpen)
        return false;
    TouchpadState& zones = v.controls.touchpads;
    // A landing of an id still down here: its lift never came.
    if (ZoneFinger* stale = fingerOf(zones, id))
        stale->down = false;
    // The first touchpad in layout order that contains the point takes it.
    for (const Control& control : v.layout.controls) {
        const Touchpad* pad = std::get_if<Touchpad>(&control.kind);
        if (!pad || !onLayer(control, c.layer))
            continue;
        const Point o = panelOrigin(v, control.panel);
        if (!contains(control.box, at.x - o.x, at.y - o.y))
            continue;
        ZoneFinger* slot = nullptr;
        for (ZoneFinger& f : zones.fingers)
            if (!f.down && !slot)
                slot = &f;
        if (!slot)
            return true; // as many fingers as touches can be are down: this one too is the zone's
        const std::size_t panel = panelIndex(control.panel);
        slot->down = true;
        slot->id = id;
        slot->panel = panel;
        slot->moves = !zoneMoving(zones, panel);
        slot->tap = pad->tap;
        // The tap button and motion settings are taken from the pad here, so moves and the lift
        // need no layout lookup.
        PointerMotionSettings settings;
        settings.sensitivityX = pad->sensitivityX;
        settings.sensitivityY = pad->sensitivityY;
        settings.acceleration = pad->acceleration;
        settings.pixelsPerUnit = pad->pixelsPerUnit;
        settings.pixelsPerInch = pad->pixelsPerInch;
        slot->motion = PointerMotion(settings);
        slot->motion.land(at, now);
        return true;
    }
    return false;
}

bool touchpadMove(const ControlView& v, std::int32_t id, Point at, std::uint32_t now)
{
    ZoneFinger* f = fingerOf(v.controls.touchpads, id);
    if (!f)
        return false;
    if (f->moves)
        sendMove(v, f->motion.move(at, now));
    return true;
}

bool touchpadLift(const ControlView& v, std::int32_t id, Point at, std::uint32_t now)
{
    ZoneFinger* f = fingerOf(v.controls.touchpads, id);
    if (!f)
        return false;
    f->down = false;
    if (!f->moves)
        return true;
    // The lift's position goes through as a last move, so the remaining travel is sent before any
    // click.
    sendMove(v, f->motion.move(at, now));
    if (f->motion.lift(now))
        click(v, f->tap);
    return true;
}

// Counts fingers that send no motion too.
bool zoneFingerDown(const TouchpadState& zones)
{
    for (const ZoneFinger& f : zones.fingers)
        if (f.down)
            return true;
    return false;
}

} // namespace padly
