// Where the windows stand: layered attributes, normal and hidden placement, the menu window, screen changes.
#pragma once

#include "layout/layout.h"
#include "platform/types.h"

#include <vector>

namespace padly {

struct App;

// The pad sizes derived again from the settings and the screen's height, and the layout from them: after the
// program changed a size, a lift or the screen.
void relayout(App& app);
void setWindowAlphas(App& app, int guardAlpha);
// The menu window's colour key and alpha (nothing while it does not exist).
void setMenuWindowAlpha(App& app);
// mode 0: normal placement, 1: hidden placement, anything else: nothing.
void placePads(App& app, int mode);
// The least menu whose captions are legible, in 1/96 inch: the menu is made this small, and no smaller, to leave
// the pads' function buttons in sight.
constexpr int LegibleMenuUnits = 520;
// The menu's place (and, while it is closed, its size): where it covers none of the pads' function buttons.
void placeMenuWindow(App& app);
// Where a pad whose function buttons lie under the open menu goes to leave them beside it, by the shortest way
// (its offset from its screen edge and its lift); false when none lies under it, or no such way keeps the
// pad on the screen.
bool placeBesideMenu(App& app, Panel pad, std::int32_t& x, std::int32_t& lift);
// The pads' function buttons (Menu, Mouse, Hide) on the screen, at the pads' normal places.
std::vector<Rect> functionButtonsOnScreen(App& app);
// The windows of the left pad, the right pad or both (each pad with its guard) at their normal places, in one
// batch of moves that leaves the order of the windows as it is: while the pads are arranged, a move costs only
// the move.
void movePadWindows(App& app, bool leftPad, bool rightPad);
// The placement the pad state stands for: hidden while the HideButton has the pads away, else normal.
int statePlacement(const App& app);
// Layered attributes, the pads in the placement of their state, the menu window.
void applyWindowLayout(App& app);
void checkScreenSize(App& app);
// After an edit of a size, position, margin or opacity in the menu: derives the pad sizes again, applies the
// layered attributes (the guards at guardAlpha), places the windows, makes the pad surfaces anew and asks
// for a full redraw.
void relayoutPads(App& app, int guardAlpha);

} // namespace padly
