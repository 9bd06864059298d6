// The settings menu's session: its window made when it opens and destroyed when it closes, and the menu's part
// of each composition: its window shown and drawn while it is open, and on closing what was edited written to
// the options file and read back.
#pragma once

#include "menu/menu_state.h"
#include "platform/win_constants.h"

#include <cstdint>

namespace padly {

struct App;

// Not WS_EX_NOACTIVATE: the menu is shown without activation instead (menu/menu_view). Out of the task bar and
// above the pads.
constexpr std::uint32_t MenuWindowExStyle = win::WsExLayered | win::WsExToolWindow | win::WsExTopmost;

// Before the picture of a composition: when the menu has just been opened, its window is made (hidden, placed,
// registered for touch, keyed). A window the system refuses is logged and the menu does not open.
void menuWindowStep(App& app);

// Between choosing the pads to draw and presenting them: the menu draws onto its own surface, and true tells
// that its edit guide is to be drawn over the pads; the composition after the menu closed hides its window and
// destroys it, writes the options file and reads it back, which clamps and derives every edited value again,
// rebuilds the key events with the current input mode and places the windows again (the guards unseen).
bool menuStep(App& app);

// At the menu's close, before the options are written: the layout file's controls the player moved or resized
// get their new x, y, width and height in their own anchor, spliced into the file as it is on disk then (only
// those values' text changes); a control the file no longer has, or a box it cannot hold, is logged. Quitting
// from the menu writes nothing.
void writeLayoutAtClose(App& app, const std::vector<ControlBoxEdit>& edits);

// The menu window goes (once): at the end of the menu's session, and at the program's end while it is open.
void closeMenuWindow(App& app);

} // namespace padly
