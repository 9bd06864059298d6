// Where the windows stand: layered attributes, normal and hidden placement, the menu window, screen changes.
#pragma once

namespace padly {

struct App;

void setWindowAlphas(App& app, int guardAlpha);
// mode 0: normal placement, 1: hidden placement, anything else: nothing.
void placePads(App& app, int mode);
void placeMenuWindow(App& app);
void applyWindowLayout(App& app);
void checkScreenSize(App& app);

} // namespace padly
