// Arranging the pads and the layout file's controls by touch while the settings menu is open: one point that
// landed on a pad drags it, two pinch both pads to a new size; one point on a control drags it, two resize that
// control alone. The mouse point counts like a finger.
#include "controls/control_steps.h"
#include "controls/control_view.h"
#include "platform/platform.h"

#include <algorithm>
#include <cmath>

namespace padly {

namespace {

// While a pinch goes on, the pads are drawn at its size at most this often (and once more at its end): making
// the surfaces anew takes longer than a frame on a large pad.
constexpr std::uint32_t PinchRedrawMs = 50;

bool inside(Point p, Point origin, std::int32_t width, std::int32_t height)
{
    return p.x >= origin.x && p.x < origin.x + width && p.y >= origin.y && p.y < origin.y + height;
}

// The layout file's control shown in a panel, if any: one of the numbered layer on or of every layer.
bool panelShown(const ControlView& v, std::size_t panel)
{
    for (const Control& c : v.layout.controls)
        if (panelIndex(c.panel) == panel && onLayer(c, v.controls.layer))
            return true;
    return false;
}

// Where the point landed, and on which pad or control.
Landing landingOf(const ControlView& v, const TouchSlot& slot, Panel& pad)
{
    const Point p{slot.x, slot.y};
    const PanelShape& left = panelShape(v.layout, Panel::Left);
    const PanelShape& right = panelShape(v.layout, Panel::Right);
    // The menu lies above the pads where they meet.
    if (inside(p, v.menuOrigin, v.settings.menuSize, v.settings.menuSize))
        return Landing::Menu;
    // The layout file's controls lie above the pads, the last made on top.
    for (std::size_t i = v.layout.panels.size(); i-- > FirstFilePanel;) {
        const PanelShape& shape = v.layout.panels[i];
        if (inside(p, shape.at, shape.width, shape.height) && panelShown(v, i)) {
            pad = static_cast<Panel>(i);
            return Landing::Pad;
        }
    }
    if (inside(p, v.controls.leftOrigin, left.width, left.height)) {
        pad = Panel::Left;
        return Landing::Pad;
    }
    if (inside(p, v.controls.rightOrigin, right.width, right.height)) {
        pad = Panel::Right;
        return Landing::Pad;
    }
    return Landing::Elsewhere;
}

Point at(const ControlView& v, int point)
{
    const TouchSlot& s = v.touch.touchSlots[point];
    return Point{s.x, s.y};
}

double distance(Point a, Point b)
{
    return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

void startDrag(const ControlView& v, PadGesture& g, Panel pad, int point)
{
    const bool right = pad == Panel::Right;
    const Settings& s = v.settings;
    g = PadGesture{};
    g.first = point;
    g.firstSerial = v.controls.landings[static_cast<std::size_t>(point)].serial;
    g.firstStart = at(v, point);
    g.startX = right ? s.rightPadX : s.leftPadX;
    g.startLift = right ? s.rightPadY : s.leftPadY;
    g.askedX = g.startX;
    g.askedLift = g.startLift;
}

// The pad follows the point: its offset by the point's way across (the right pad's offset is from the right
// edge), its lift by the way up.
void drag(const ControlView& v, PadGesture& g, Panel pad)
{
    const bool right = pad == Panel::Right;
    const Point p = at(v, g.first);
    const std::int32_t dx = p.x - g.firstStart.x;
    const std::int32_t dy = p.y - g.firstStart.y;
    const std::int32_t x = right ? g.startX - dx : g.startX + dx;
    const std::int32_t lift = g.startLift - dy;
    if (x == g.askedX && lift == g.askedLift)
        return;
    g.askedX = x;
    g.askedLift = lift;
    v.host.movePad(pad, x, lift);
}

void startPinch(const ControlView& v, PadGesture& g, int first, int second)
{
    g = PadGesture{};
    g.first = first;
    g.second = second;
    g.firstSerial = v.controls.landings[static_cast<std::size_t>(first)].serial;
    g.secondSerial = v.controls.landings[static_cast<std::size_t>(second)].serial;
    g.startSize = v.settings.padSize;
    g.startDistance = std::max(1.0, distance(at(v, first), at(v, second)));
    g.sizeAsked = g.startSize;
    g.sizeShown = g.startSize;
    g.shownAt = v.clock.timeGetTime();
}

void showPinch(const ControlView& v, PadGesture& g)
{
    g.sizeShown = g.sizeAsked;
    g.shownAt = v.clock.timeGetTime();
    v.host.resizePads(g.sizeAsked);
}

void pinch(const ControlView& v, PadGesture& g)
{
    const double ratio = distance(at(v, g.first), at(v, g.second)) / g.startDistance;
    const double size = std::round(g.startSize * ratio);
    g.sizeAsked = size >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(size);
    if (g.sizeAsked != g.sizeShown && v.clock.timeGetTime() - g.shownAt >= PinchRedrawMs)
        showPinch(v, g);
}

// The points down that landed on the pad or control, in the order of their slots.
int pointsOn(const ControlView& v, Panel pad, int (&points)[EvaluatedPoints])
{
    int count = 0;
    for (int i = 0; i < EvaluatedPoints; ++i) {
        const PointLanding& l = v.controls.landings[static_cast<std::size_t>(i)];
        if (l.down && l.on == Landing::Pad && l.pad == pad)
            points[count++] = i;
    }
    return count;
}

// Is the gesture's point still the one it began with (down on the pad since the same landing)? A finger that
// lifted and another that landed in its slot between two frames is not.
bool stays(const ControlView& v, const int (&points)[EvaluatedPoints], int count, int point, std::uint32_t serial)
{
    for (int i = 0; i < count; ++i)
        if (points[i] == point)
            return v.controls.landings[static_cast<std::size_t>(point)].serial == serial;
    return false;
}

void arrangePad(const ControlView& v, Panel pad)
{
    int points[EvaluatedPoints];
    const int count = pointsOn(v, pad, points);
    PadGesture& g = v.controls.gestures[static_cast<std::size_t>(pad)];
    if (g.second >= 0) {
        if (stays(v, points, count, g.first, g.firstSerial) && stays(v, points, count, g.second, g.secondSerial)) {
            pinch(v, g);
            return;
        }
        // The end of the pinch: the pads are drawn exactly at its size; a point that stays drags from here.
        if (g.sizeAsked != g.sizeShown)
            showPinch(v, g);
        g = PadGesture{};
    }
    if (g.first >= 0 && !stays(v, points, count, g.first, g.firstSerial)) {
        // The end of a drag.
        g = PadGesture{};
        v.host.padDropped(pad);
    }
    if (count >= 2) {
        const int first = g.first >= 0 ? g.first : points[0];
        const int second = points[0] == first ? points[1] : points[0];
        startPinch(v, g, first, second);
    } else if (count == 1) {
        if (g.first != points[0])
            startDrag(v, g, pad, points[0]);
        else
            drag(v, g, pad);
    }
}

// A layout file's control: one point drags its box, two pinch it (the box grows or shrinks about its centre by
// the points' distance); the program holds it to the screen.
Rect controlBox(const ControlView& v, Panel panel)
{
    const PanelShape& shape = v.layout.panels[panelIndex(panel)];
    return Rect{shape.at.x, shape.at.y, shape.at.x + shape.width, shape.at.y + shape.height};
}

void askBox(const ControlView& v, PadGesture& g, Panel panel, const Rect& box)
{
    if (box == g.boxAsked)
        return;
    g.boxAsked = box;
    v.host.moveControl(panel, box);
}

void startControlGesture(const ControlView& v, PadGesture& g, Panel panel, int first, int second)
{
    g = PadGesture{};
    g.first = first;
    g.firstSerial = v.controls.landings[static_cast<std::size_t>(first)].serial;
    g.firstStart = at(v, first);
    g.startBox = controlBox(v, panel);
    g.boxAsked = g.startBox;
    if (second >= 0) {
        g.second = second;
        g.secondSerial = v.controls.landings[static_cast<std::size_t>(second)].serial;
        g.startDistance = std::max(1.0, distance(at(v, first), at(v, second)));
    }
}

std::int32_t scaled(std::int32_t length, double ratio)
{
    const double value = std::round(length * ratio);
    return value >= 1000000.0 ? 1000000 : static_cast<std::int32_t>(std::max(1.0, value));
}

void arrangeControl(const ControlView& v, Panel panel)
{
    int points[EvaluatedPoints];
    const int count = pointsOn(v, panel, points);
    PadGesture& g = v.controls.controlGestures[panelIndex(panel) - FirstFilePanel];
    const bool firstStays = g.first >= 0 && stays(v, points, count, g.first, g.firstSerial);
    if (g.second >= 0) {
        if (firstStays && stays(v, points, count, g.second, g.secondSerial)) {
            const Rect& b = g.startBox;
            const double ratio = distance(at(v, g.first), at(v, g.second)) / g.startDistance;
            const std::int32_t width = scaled(b.right - b.left, ratio);
            const std::int32_t height = scaled(b.bottom - b.top, ratio);
            const std::int32_t cx = (b.left + b.right) / 2;
            const std::int32_t cy = (b.top + b.bottom) / 2;
            askBox(v, g, panel,
                   Rect{cx - width / 2, cy - height / 2, cx - width / 2 + width, cy - height / 2 + height});
            return;
        }
        g = PadGesture{};
    } else if (g.first >= 0 && !firstStays) {
        g = PadGesture{};
    }
    if (count >= 2) {
        const int first = g.first >= 0 ? g.first : points[0];
        startControlGesture(v, g, panel, first, points[0] == first ? points[1] : points[0]);
    } else if (count == 1) {
        if (g.first != points[0]) {
            startControlGesture(v, g, panel, points[0], -1);
            return;
        }
        const Point p = at(v, g.first);
        const std::int32_t dx = p.x - g.firstStart.x;
        const std::int32_t dy = p.y - g.firstStart.y;
        const Rect& b = g.startBox;
        askBox(v, g, panel, Rect{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy});
    }
}

} // namespace

void trackLandings(const ControlView& v)
{
    ControlState& c = v.controls;
    const bool arranging = c.padState == PadState::Menu;
    for (int i = 0; i < EvaluatedPoints; ++i) {
        const TouchSlot& s = v.touch.touchSlots[static_cast<std::size_t>(i)];
        PointLanding& l = c.landings[static_cast<std::size_t>(i)];
        const bool down = s.down;
        // A touch slot given to a new finger between two frames is a new landing too (another id, or another
        // touch down in the slot); the mouse point keeps one identity.
        const bool landed = down && (!l.down || (i != MouseSlot && (s.id != l.id || s.downs != l.downs)));
        if (landed) {
            l.on = arranging ? landingOf(v, s, l.pad) : Landing::Elsewhere;
            l.serial = ++c.landingSerial;
            l.menuActed = false;
        } else if (!down) {
            l.on = Landing::Elsewhere;
            l.menuActed = false;
        }
        l.down = down;
        l.id = s.id;
        l.downs = s.downs;
    }
    const std::size_t panels = v.layout.panels.size();
    c.controlGestures.resize(panels > FirstFilePanel ? panels - FirstFilePanel : 0);
    if (!arranging) {
        c.gestures = {};
        std::fill(c.controlGestures.begin(), c.controlGestures.end(), PadGesture{});
        c.menuPressed = false;
        c.menuPressPoint = -1;
    }
}

void arrangeStep(const ControlView& v)
{
    arrangePad(v, Panel::Left);
    arrangePad(v, Panel::Right);
    for (std::size_t i = FirstFilePanel; i < v.layout.panels.size(); ++i)
        arrangeControl(v, static_cast<Panel>(i));
}

bool arrangesOnly(const ControlView& v, int point)
{
    const Landing on = v.controls.landings[static_cast<std::size_t>(point)].on;
    return on == Landing::Pad;
}

} // namespace padly
