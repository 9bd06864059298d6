// What each cell of the settings menu does.
#pragma once

namespace padly {

struct MenuContext;

// Does what the cell does; a value or key it changed is noted as the player's change (ctx.edits).
void menuTap(const MenuContext& ctx, int menuCellX, int menuCellY);
int nextAssignableKey(int code, bool forward);
// Is the cell a "+" or "-" step of a value or a key (which repeats while held), not a command, switch or
// cycle?
bool menuCellRepeats(int menuCellX, int menuCellY);

} // namespace padly
