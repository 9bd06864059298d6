// What each cell of the settings menu does.
#pragma once

namespace padly {

struct MenuContext;

void menuTap(const MenuContext& ctx, int menuCellX, int menuCellY);
int nextAssignableKey(int code, bool forward);

} // namespace padly
