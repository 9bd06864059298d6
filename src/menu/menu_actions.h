// What each cell of the settings menu does.
#pragma once

namespace padly {

struct App;

void menuTap(App& app, int menuCellX, int menuCellY);
int nextAssignableKey(int code, bool forward);

} // namespace padly
