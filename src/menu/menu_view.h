// The settings menu's 40 texts, its drawing, the edit guides, and opening and closing it.
#pragma once

#include "layout/layout.h"
#include "platform/types.h"

namespace padly {

struct MenuContext;

void formatMenuTexts(const MenuContext& ctx);

constexpr const char* MenuFontFace = "Georgia Bold";
// The menu font's height for a menu scale: a cell's text, 26 design units high.
int menuFontHeightFor(double menuScale);

// What the menu's step of a composition did.
enum class MenuStep {
    Closed, // nothing: the menu is closed and was closed
    Drawn,  // the menu is open: its window shows (from the first step on), it is drawn, and its guide goes on the pads
    Ended,  // the menu has just closed: its window is hidden; what was edited is to be written and read back
};
// The menu's step of every composition, before the pads are drawn and presented.
MenuStep updateMenu(const MenuContext& ctx);
// The edit guide of the value being edited, drawn over a pad's picture before it is presented, on the pad it
// belongs to: the dead and centre zones on the direction pad, the overlap's bands on the button grid.
void drawEditGuide(const MenuContext& ctx, Panel panel, SurfaceHandle surface);
// After the program wrote and read back what the closed menu edited: the menu lets go of its surfaces and its
// font, and its session is over.
void endMenu(const MenuContext& ctx);

} // namespace padly
