// The settings menu's 40 texts, its drawing, the edit guides, and opening and closing it.
#pragma once

namespace padly {

struct MenuContext;

void formatMenuTexts(const MenuContext& ctx);

constexpr const char* MenuFontFace = "Georgia Bold";
// The menu font's height for a menu scale: a cell's text, 26 design units high.
int menuFontHeightFor(double menuScale);

// What the menu's step of a composition did.
enum class MenuStep {
    Closed, // nothing: the menu is closed and was closed
    Drawn,  // the menu is open: its window shows (from the first step on) and it is drawn onto the picture
    Ended,  // the menu has just closed: its window is hidden; what was edited is to be written and read back
};
// The menu's step of every composition, between drawing the pads' picture and presenting it.
MenuStep updateMenu(const MenuContext& ctx);
// After the program wrote and read back what the closed menu edited: the menu lets go of its surfaces and its
// font, and its session is over.
void endMenu(const MenuContext& ctx);

} // namespace padly
