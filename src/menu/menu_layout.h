// The menu's re-placement of the pads after an edit of a size, position, margin or opacity.
#pragma once

namespace padly {

struct App;

// Re-derives the pad sizes, applies the layered attributes (the guards at guardAlpha), places all five
// windows, makes the pad surfaces anew and asks for a full redraw.
void relayoutPads(App& app, int guardAlpha);

} // namespace padly
