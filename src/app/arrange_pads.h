// The pads and the layout file's controls arranged by touch while the settings menu is open: the values held to the
// bounds the menu's own edits respect, the windows placed, the menu showing the new numbers.
#pragma once

#include "layout/layout.h"

#include <cstdint>

namespace padly {

struct App;

// A pad at an offset from its screen edge (0 to the screen's width) and a lift (the lift limits); its guard
// window follows.
void movePad(App& app, Panel pad, std::int32_t x, std::int32_t lift);
// Both pads at a size from 20 to the largest that fits the screen, and no larger or smaller than keeps every
// offset and lift as it is (each pad grows from its bottom corner) with the pads' function buttons on the
// screen; drawn anew at it.
void resizePads(App& app, std::int32_t padSize);
// A layout file's control (its panel) at a box on the screen in pixels, held wholly on it and to the file's
// least and largest size: its values in the file's units in its own anchor, its window and guard moved in one
// batch, the box noted for the menu's close (MenuState::controlEdits).
void moveControl(App& app, Panel panel, const Rect& box);
// The screen a layout file's lengths are measured against.
LayoutScreen layoutScreen(const App& app);

} // namespace padly
