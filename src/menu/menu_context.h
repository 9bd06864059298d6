// What the settings menu works with: what it draws with and into, the menu window's showing, the shell for the
// player's guide, the settings, geometry and key rows it edits, its
// own state, the open flag, the screen's size, the program above it for what reaches beyond the menu, and the
// note of the player's changes with the clock that times them.
// The program makes one for each call (menuContext in app/app.h).
#pragma once

#include "config/config_state.h"
#include "config/settings.h"
#include "menu/menu_state.h"
#include "render/render_view.h"

#include <cstdint>

namespace padly {

class Clock;
class Shell;
class WindowSystem;

// The guard windows' alpha: all but unseen, as they stand to catch the touches beside the pads, or half seen
// while their margin is edited.
constexpr int GuardAlphaUnseen = 1;
constexpr int GuardAlphaShown = 125;

// What the menu asks of the program: placing the pads, ending the program, drawing the pads anew.
class MenuHost {
public:
    // Derives the pad sizes again and places the pads after an edit of a size, position, margin or opacity;
    // the guards show at guardAlpha.
    virtual void relayoutPads(int guardAlpha) = 0;
    // The menu's exit cell: the program ends and writes nothing.
    virtual void quitProgram() = 0;
    // The next composition draws every pad anew (a new skin).
    virtual void redrawAll() = 0;

protected:
    ~MenuHost() = default;
};

struct MenuContext {
    RenderView view;
    WindowSystem& windowSystem;
    Shell& shell;
    Settings& settings;
    // The pad sizes of the settings as the tap found them (the layout's).
    const PadGeometry& geometry;
    KeyRows& keyRows;
    MenuState& menu;
    bool& menuOpen;
    std::int32_t screenWidth;
    std::int32_t screenHeight;
    MenuHost& host;
    // The player's changes, noted by line with the clock's time: only they count as the menu's at its close.
    LineTimes& edits;
    Clock& clock;
    // What each length line of the file said, and the DPI the settings' lengths are pixels at: the menu shows
    // and steps the lengths in the file's units.
    const LengthsRead& lengths;
};

} // namespace padly
