// The layout editor's part of the settings menu's close: what was made and changed by touch written to the layout
// file (one made in sys/layouts/ and named on the options file's layout line when there was none).
#pragma once

#include "menu/menu_state.h"

#include <vector>

namespace padly {

struct App;

// The controls arranged by touch that the file had when the menu opened and still has: what the arranging's
// own writer puts into the file (the controls made in the menu are written whole by writeLayoutEditing, and
// those deleted go).
std::vector<ControlBoxEdit> arrangedInFile(App& app, const std::vector<ControlBoxEdit>& edits);

// Called by the menu's close after the arranged boxes are written and before the options file is. Writes the session's
// edits into the layout file the settings name, changing only their text; with no layout file named yet and controls
// made, makes one named after the file in use (options.toml, or the profile's program name) and names it in the
// settings as the player's change of that line, so that the options file's write puts it on its line and nothing else.
// The editor's session ends; a file that cannot be read or written is left as it is, and the log says why.
void writeLayoutEditing(App& app);

// Each composition while the menu is open: the touches that landed, moved and lifted since the last go to the
// editor (a touch on no pad, no control and not the menu is on free space); the file controls' windows follow
// its changes, and its window (palette, editor or picker) is shown, drawn and placed, topmost and never
// activated. With the menu closed its window goes.
void layoutEditorStep(App& app);

} // namespace padly
