// The eight-way direction pad: four bindings, and diagonals as two of them pressed together.
#include "controls/control_steps.h"
#include "controls/control_view.h"

namespace padly {

void directionPadStep(const ControlView& v, const Control& control, const DirectionPad& pad)
{
    const Point o = panelOrigin(v, control.panel);
    DirectionVote total;
    for (int i = 0; i < EvaluatedPoints; ++i) {
        const TouchSlot& pt = v.touch.touchSlots[i];
        if (!pt.down)
            continue;
        const DirectionVote v =
            classifyDirection(pad, control.box, pt.x - o.x - control.box.x0, pt.y - o.y - control.box.y0);
        total.up += v.up;
        total.down += v.down;
        total.left += v.left;
        total.right += v.right;
    }

    PressMarks& marks = panelMarks(v, control.panel);
    const auto& m = control.look.marks;
    const ControlBindings& ways = control.bindings;
    // One image per pressed vertical direction, straight or diagonal; a plain side image only when no
    // vertical direction is pressed.
    const int upMark = total.left >= 1 ? m[MarkUpLeft] : total.right >= 1 ? m[MarkUpRight] : m[MarkUp];
    const int downMark = total.left >= 1 ? m[MarkDownLeft] : total.right >= 1 ? m[MarkDownRight] : m[MarkDown];
    const bool noVertical = total.up == 0 && total.down == 0;
    applyBinding(v, ways[WayUp], total.up, marks, upMark);
    applyBinding(v, ways[WayDown], total.down, marks, downMark);
    applyBinding(v, ways[WayLeft], total.left, marks, noVertical ? m[MarkLeft] : 0);
    applyBinding(v, ways[WayRight], total.right, marks, noVertical ? m[MarkRight] : 0);
}

} // namespace padly
