// The settings menu's part of each composition: its window shown and drawn while it is open, and on closing
// what was edited written to the options file and read back.
#pragma once

namespace padly {

struct App;

// Between drawing the pads' picture and presenting it: the menu draws onto it (its edit guides) and onto its
// own surface; the composition after the menu closed hides its window, writes the options file and reads it
// back, which clamps and derives every edited value again, rebuilds the key events with the current input mode
// and places the windows again (the guards unseen).
void menuStep(App& app);

} // namespace padly
