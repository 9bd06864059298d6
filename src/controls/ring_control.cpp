// A ring of chords: a finger that stays still on the control for its hold time shows the chords' labels on a ring
// around where it landed; its direction selects one, and its lift sends that chord once. A shorter still touch
// sends the tap chord; a lift near the landing point, or a touch that moved before the ring showed, sends nothing.
#include "controls/control_steps.h"
#include "controls/control_view.h"
#include "controls/played_controls.h"
#include "input/key_chords.h"
#include "platform/platform.h"

#include <array>

namespace padly {

namespace {

// The screen the ring is kept on.
Rect ringScreen(const ControlView& v)
{
    return Rect{0, 0, v.layout.fileSource.screen.width, v.layout.fileSource.screen.height};
}

// A chord sent once: down now, up in the first frame a frame interval later.
void sendOnce(const ControlView& v, RingTouch& ring, int binding, std::uint32_t now)
{
    if (binding == NoBinding)
        return;
    // The last one's keys go up first, however short the time since.
    if (ring.sent != NoBinding)
        releaseBindingInReverse(v.keys, ring.sent);
    pressBindingAtOnce(v.keys, binding);
    ring.sent = binding;
    ring.sentAt = now;
}

} // namespace

std::array<bool, EvaluatedPoints> takeRingPoints(const ControlView& v)
{
    std::array<bool, EvaluatedPoints> taken{};
    for (ControlState::FilePanel& panel : v.controls.filePanels) {
        RingTouch& r = panel.ring;
        r.held = false;
        if (!r.shown || r.point < 0 || r.point >= EvaluatedPoints || r.letGoes != v.keys.keys.letGoes)
            continue;
        TouchSlot& slot = v.touch.touchSlots[static_cast<std::size_t>(r.point)];
        if (!slot.down || slot.id != r.id)
            continue;
        r.held = true;
        slot.down = false;
        taken[static_cast<std::size_t>(r.point)] = true;
    }
    return taken;
}

void giveBackRingPoints(const ControlView& v, const std::array<bool, EvaluatedPoints>& taken)
{
    for (std::size_t i = 0; i < taken.size(); ++i)
        if (taken[i])
            v.touch.touchSlots[i].down = true;
}

void keyRingStep(const ControlView& v, const Control& control, const KeyRing& ring)
{
    const std::size_t panel = panelIndex(control.panel);
    if (panel < FirstFilePanel || panel - FirstFilePanel >= v.controls.filePanels.size())
        return;
    ControlState::FilePanel& state = v.controls.filePanels[panel - FirstFilePanel];
    RingTouch& r = state.ring;
    // Every key was let go since the touch began (the menu, a hide, mouse mode...): the ring is gone, and the
    // finger that held it presses nothing more until it lifts.
    if (r.letGoes != v.keys.keys.letGoes) {
        const int point = r.point;
        const std::int32_t id = r.id;
        const auto lastIds = r.lastIds;
        const auto lastDown = r.lastDown;
        r = RingTouch{};
        r.letGoes = v.keys.keys.letGoes;
        r.point = point;
        r.id = id;
        r.moved = point >= 0;
        r.lastIds = lastIds;
        r.lastDown = lastDown;
    }
    // The clock (a call to the system) only while the ring has a finger or a chord to let go.
    const std::uint32_t now = r.point >= 0 || r.sent != NoBinding ? v.clock.timeGetTime() : 0;
    if (r.sent != NoBinding && chordHeldAFrame(r.sentAt, now, v.settings.frameIntervalMs)) {
        releaseBindingInReverse(v.keys, r.sent);
        r.sent = NoBinding;
    }
    const Point origin = panelOrigin(v, control.panel);
    const Point size = ringLabelSize(control);
    const int radius = size.x * 3 / 2;
    if (r.point >= 0) {
        const TouchSlot& slot = v.touch.touchSlots[static_cast<std::size_t>(r.point)];
        if (!r.held && (!slot.down || slot.id != r.id)) {
            // The lift.
            if (r.shown && r.selected >= 0 && r.selected < ring.count)
                sendOnce(v, r, ring.first + r.selected, now);
            else if (!r.shown && !r.moved && !v.controls.padsHidden)
                sendOnce(v, r, ring.tap, now);
            r.point = -1;
            r.shown = false;
            r.selected = -1;
        } else {
            const Point finger{slot.x, slot.y};
            const int direction = ringSelection(r.landing, finger, radius, ring.count);
            if (r.shown) {
                r.selected = direction;
            } else if (direction >= 0) {
                r.moved = true;
            } else if (!r.moved && now - r.since >= ring.holdMs) {
                r.shown = true;
                r.selected = -1;
                r.placement = placeRing(r.landing, size.x, ring.count, size.x, size.y, ringScreen(v));
            }
        }
    }
    if (r.point < 0) {
        // A point that went down on the control since the last frame takes it (one that slid onto it does not).
        for (int i = 0; i < EvaluatedPoints; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const TouchSlot& slot = v.touch.touchSlots[k];
            const bool landed = !r.lastDown[k] || r.lastIds[k] != slot.id;
            if (!slot.down || !landed || !contains(control.box, slot.x - origin.x, slot.y - origin.y))
                continue;
            r.point = i;
            r.id = slot.id;
            r.landing = Point{slot.x, slot.y};
            r.since = v.clock.timeGetTime();
            r.moved = false;
            r.shown = false;
            r.selected = -1;
            break;
        }
    }
    for (int i = 0; i < EvaluatedPoints; ++i) {
        const auto k = static_cast<std::size_t>(i);
        r.lastDown[k] = v.touch.touchSlots[k].down || (r.held && i == r.point);
        r.lastIds[k] = v.touch.touchSlots[k].id;
    }
    if (r.point >= 0) {
        v.controls.buttonsArmed = false;
        if (control.look.marks[0] > 0)
            state.marks[control.look.marks[0]] = true;
    }
}

} // namespace padly
