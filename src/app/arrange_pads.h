// The pads arranged by touch while the settings menu is open: the values held to the bounds the menu's own
// edits respect, the windows placed, the menu showing the new numbers.
#pragma once

#include "layout/layout.h"

#include <cstdint>

namespace padly {

struct App;

// A pad at an offset from its screen edge (0 to the screen's width) and a lift (the lift limits); its guard
// window follows.
void movePad(App& app, Panel pad, std::int32_t x, std::int32_t lift);
// Both pads at a size from 20 to the largest that fits the screen, and no larger or smaller than keeps every
// offset and lift as it is (each pad grows from its bottom corner); drawn anew at it.
void resizePads(App& app, std::int32_t padSize);

} // namespace padly
