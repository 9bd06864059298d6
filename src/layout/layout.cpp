// Asking the layout: its panels, the control that sends a binding or does a function, the bindings, and where a point
// lies on the direction pad.
#include "layout/layout.h"

namespace padly {

const PanelShape& panelShape(const Layout& layout, Panel panel)
{
    return layout.panels[static_cast<std::size_t>(panel)];
}

const Control* keyButtonFor(const Layout& layout, BindingId binding)
{
    for (const Control& c : layout.controls)
        if (std::holds_alternative<KeyButton>(c.kind) && c.bindings[0] == binding)
            return &c;
    return nullptr;
}

const Control* functionButton(const Layout& layout, PadFunction function)
{
    for (const Control& c : layout.controls)
        if (const FunctionButton* f = asFunction(c); f && f->function == function)
            return &c;
    return nullptr;
}

Area keyButtonBox(const Layout& layout, BindingId binding)
{
    const Control* c = keyButtonFor(layout, binding);
    return c ? c->box : Area{};
}

void bindKeyRows(Layout& layout, const KeyRows& keyRows, const Settings& settings)
{
    Layout::KeyRowSource& bound = layout.boundRows;
    if (bound.valid && bound.toggleButtons == settings.toggleButtons && bound.turboButtons == settings.turboButtons &&
        bound.keyRows == keyRows)
        return;
    bound = {true, keyRows, settings.toggleButtons, settings.turboButtons};
    for (KeyBinding& b : layout.bindings) {
        if (b.row < FirstRow || b.row > LastRow)
            continue;
        b.keys = keyRows[b.row].key;
        b.toggle = rowListed(settings.toggleButtons, b.row);
        b.turbo = rowListed(settings.turboButtons, b.row);
    }
}

Area functionBox(const Layout& layout, PadFunction function)
{
    const Control* c = functionButton(layout, function);
    return c ? c->box : Area{};
}

DirectionVote classifyDirection(const DirectionPad& pad, const Area& box, std::int32_t relX, std::int32_t relY)
{
    DirectionVote v;
    if (relX < 0 || relX >= box.x1 - box.x0 || relY < 0 || relY >= box.y1 - box.y0)
        return v;
    const std::int32_t lo = pad.half - pad.centerHalf;
    const std::int32_t hi = pad.half + pad.centerHalf;
    if (relX >= lo && relX < hi && relY >= lo && relY < hi)
        return v;

    const std::int32_t dx = relX - pad.half;
    const std::int32_t dy = relY - pad.half;
    const std::int32_t dxd = dx == 0 ? 1 : dx; // the slope's divisor is never 0
    const std::int32_t slope = (100 * dy) / dxd;
    // The reach at which the second direction of a diagonal joins in; 10 * dy keeps the vertical test
    // exact without a division.
    const std::int32_t vReach = pad.liveZone * pad.quarter;
    const std::int32_t hReach = (pad.liveZone * pad.quarter) / 10;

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

} // namespace padly
