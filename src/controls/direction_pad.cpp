// The eight-way direction pad: four key rows, and diagonals as two rows pressed together.
#include "controls/control_steps.h"
#include "controls/control_view.h"

namespace padly {

DirectionVote classifyDirection(const PadGeometry& g, std::int32_t relX, std::int32_t relY)
{
    DirectionVote v;
    const std::int32_t p = g.padSize;
    if (relX < 0 || relX >= p || relY < 0 || relY >= p)
        return v;
    const std::int32_t lo = g.halfPad - g.centerHalf;
    const std::int32_t hi = g.halfPad + g.centerHalf;
    if (relX >= lo && relX < hi && relY >= lo && relY < hi)
        return v;

    const std::int32_t dx = relX - g.halfPad;
    const std::int32_t dy = relY - g.halfPad;
    const std::int32_t dxd = dx == 0 ? 1 : dx; // the slope's divisor is never 0
    const std::int32_t slope = (100 * dy) / dxd;
    // The reach at which the second direction of a diagonal joins in; 10 * dy keeps the vertical test
    // exact without a division.
    const std::int32_t vReach = g.liveZone * g.quarterPad;
    const std::int32_t hReach = (g.liveZone * g.quarterPad) / 10;

    const bool downHalf = dy >= 0;
    const bool rightHalf = dx >= 0;
    // The 45-degree tie falls to the horizontal in the down-right and up-left quadrants and to the
    // vertical in the other two, as the slope's sign makes it.
    if (downHalf && rightHalf) {
        v.down = (slope > 100 || 10 * dy >= vReach) ? 1 : 0;
        v.right = (slope <= 100 || dxd >= hReach) ? 1 : 0;
    } else if (!downHalf && !rightHalf) {
        v.up = (slope > 100 || 10 * dy <= -vReach) ? 1 : 0;
        v.left = (slope <= 100 || dxd <= -hReach) ? 1 : 0;
    } else if (downHalf) {
        v.down = (slope <= -100 || 10 * dy >= vReach) ? 1 : 0;
        v.left = (slope > -100 || dxd <= -hReach) ? 1 : 0;
    } else {
        v.up = (slope <= -100 || 10 * dy <= -vReach) ? 1 : 0;
        v.right = (slope > -100 || dxd >= hReach) ? 1 : 0;
    }
    return v;
}

void directionPadStep(const ControlView& v, const Control& control, const DirectionPad& pad)
{
    const Point o = panelOrigin(v, control.panel);
    DirectionVote total;
    for (int i = 0; i < EvaluatedPoints; ++i) {
        const TouchSlot& pt = v.touch.touchSlots[i];
        if (!pt.down)
            continue;
        const DirectionVote v = classifyDirection(pad, control.box, pt.x - o.x - control.box.x0,
                                                  pt.y - o.y - control.box.y0);
        total.up += v.up;
        total.down += v.down;
        total.left += v.left;
        total.right += v.right;
    }

    PressMarks& marks = panelMarks(v, control.panel);
    const auto& m = control.look.marks;
    const auto& rows = control.binding.rows;
    const KeyRepeat repeat = control.binding.repeat;
    // One image per pressed vertical direction, straight or diagonal; a plain side image only when no
    // vertical direction is pressed.
    const int upMark = total.left >= 1 ? m[MarkUpLeft] : total.right >= 1 ? m[MarkUpRight] : m[MarkUp];
    const int downMark = total.left >= 1 ? m[MarkDownLeft] : total.right >= 1 ? m[MarkDownRight] : m[MarkDown];
    const bool noVertical = total.up == 0 && total.down == 0;
    applyKeyRow(v, rows[WayUp], repeat, total.up, marks, upMark);
    applyKeyRow(v, rows[WayDown], repeat, total.down, marks, downMark);
    applyKeyRow(v, rows[WayLeft], repeat, total.left, marks, noVertical ? m[MarkLeft] : 0);
    applyKeyRow(v, rows[WayRight], repeat, total.right, marks, noVertical ? m[MarkRight] : 0);
}

} // namespace padly
