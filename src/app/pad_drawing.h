// The pads as the program draws them: what the controls show, composed and presented, with the menu drawn
// on its surface in between.
#pragma once

namespace padly {

struct App;

// One composition, in three steps: the controls' state and press marks make the pads' picture; the menu's step
// draws onto it (or, after the menu closed, writes and reads back the options); the picture is presented. The
// marks raised since the last composition have then been shown once and are cleared.
void composePads(App& app);

} // namespace padly
