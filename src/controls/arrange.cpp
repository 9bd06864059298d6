// Arranging the pads by touch while the settings menu is open: one point that landed on a pad drags it, two
// pinch both pads to a new size. The mouse point counts like a finger.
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

// Where the point landed, and on which pad.
Landing landingOf(const ControlView& v, const TouchSlot& slot, Panel& pad)
{
    const Point p{slot.x, slot.y};
    const PanelShape& left = panelShape(v.layout, Panel::Left);
    const PanelShape& right = panelShape(v.layout, Panel::Right);
    // The menu lies above the pads where they meet.
    if (inside(p, v.menuOrigin, v.settings.menuSize, v.settings.menuSize))
        return Landing::Menu;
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

void arrangePad(const ControlView& v, Panel pad)
{
    int points[EvaluatedPoints];
    int count = 0;
    for (int i = 0; i < EvaluatedPoints; ++i) {
        const PointLanding& l = v.controls.landings[static_cast<std::size_t>(i)];
        if (l.down && l.on == Landing::Pad && l.pad == pad)
            points[count++] = i;
    }
    auto onPad = [&](int point) {
        for (int i = 0; i < count; ++i)
            if (points[i] == point)
                return true;
        return false;
    };

    PadGesture& g = v.controls.gestures[static_cast<std::size_t>(pad)];
    if (g.second >= 0) {
        if (onPad(g.first) && onPad(g.second)) {
            pinch(v, g);
            return;
        }
        // The end of the pinch: the pads are drawn exactly at its size; a point that stays drags from here.
        if (g.sizeAsked != g.sizeShown)
            showPinch(v, g);
        g = PadGesture{};
    }
    if (g.first >= 0 && !onPad(g.first)) {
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

} // namespace

void trackLandings(const ControlView& v)
{
    ControlState& c = v.controls;
    const bool arranging = c.padState == PadState::Menu;
    for (int i = 0; i < EvaluatedPoints; ++i) {
        const TouchSlot& s = v.touch.touchSlots[static_cast<std::size_t>(i)];
        PointLanding& l = c.landings[static_cast<std::size_t>(i)];
        const bool down = s.down;
        // A touch slot given to a new finger between two frames is a new landing too; the mouse point keeps one
        // identity.
        const bool landed = down && (!l.down || (i != MouseSlot && s.id != l.id));
        if (landed)
            l.on = arranging ? landingOf(v, s, l.pad) : Landing::Elsewhere;
        else if (!down)
            l.on = Landing::Elsewhere;
        l.down = down;
        l.id = s.id;
    }
    if (!arranging) {
        c.gestures = {};
        c.menuPressed = false;
    }
}

void arrangeStep(const ControlView& v)
{
    arrangePad(v, Panel::Left);
    arrangePad(v, Panel::Right);
}

bool arrangesOnly(const ControlView& v, int point)
{
    const Landing on = v.controls.landings[static_cast<std::size_t>(point)].on;
    return on == Landing::Pad;
}

} // namespace padly
