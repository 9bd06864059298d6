// A key button (the grid's and the strips'): its binding held while any point lies on its box.
#include "controls/control_steps.h"
#include "controls/control_view.h"

namespace padly {

void keyButtonStep(const ControlView& v, const Control& control)
{
    const int n = countPoints(v, panelOrigin(v, control.panel), control.box);
    applyBinding(v, control.bindings[0], n, panelMarks(v, control.panel), control.look.marks[0]);
}

} // namespace padly
