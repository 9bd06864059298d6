// The windows of a layout file's controls: one small pad window and one guard for each, made and let go as the
// layout's panels come and go, placed where the file puts them while their layer is on.
#pragma once

#include <cstddef>

namespace padly {

struct App;

// Makes a pad window and a guard for each panel of the layout that has none yet (made hidden, registered for touch,
// shown without activation by their first placement) and lets go of those of panels the layout no longer has.
void matchFilePanelWindows(App& app);
// The file controls' windows for placement mode 0 (normal: a control of the layer on at its place, its guard
// guardMargin around it; the others off the screen) or 1 (hidden: all off the screen, with the pads).
void placeFilePanels(App& app, int mode);
// One control's window and guard at its place (normal placement), in one batch of moves that leaves the order of
// the windows as it is: while the control is arranged, a move costs only the move.
void moveFilePanelWindows(App& app, std::size_t panel);
// Its guard, its window and then the menu window raised above the other windows.
void raiseFilePanel(App& app, std::size_t panel);
// Their pads' colour key and alpha (each control's opacity), and their guards' alpha.
void setFilePanelAlphas(App& app, int guardAlpha);

} // namespace padly
