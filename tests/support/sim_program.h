// A program built by hand on the simulated platform, for the tests, benchmarks and tools that run pieces of
// it without the whole start-up: its windows made and named, the screen it knows, its settings, the pads'
// geometry derived from them and, when asked, one distinct key on every key row. Everything a fixture adds
// on top (touches, frames, transcripts, placing the windows) stays with the fixture.
#pragma once

#include "app/app.h"
#include "platform/sim/sim_platform.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace padly::test {

// Which of the program's windows are made, in this order: left pad, right pad, menu, left guard, right guard
// (handles 1 to 5 on a fresh platform). The menu window stands as while the menu is open (the program itself
// makes it when the menu opens and destroys it when the menu closes).
enum class ProgramWindows {
    None,        // no windows: reading and writing the options, the key records
    PadsAndMenu, // the two pads and the menu, the windows drawing works with
    All,         // the pads, the menu and the two guards
};

// How the transcript names the windows.
enum class WindowNames {
    Numbered, // the platform's own names: "#1", "#2", ...
    Short,    // "LeftPad", "RightPad", "Menu", "LeftGuard", "RightGuard"
    Long,     // "LeftPadWindow", "RightPadWindow", "MenuWindow", "LeftGuardWindow", "RightGuardWindow"
};

// How the program is built. The windows come first, so that ProgramOptions{ProgramWindows::None} is a
// program with no windows and everything else as below.
struct ProgramOptions {
    ProgramWindows windows = ProgramWindows::All;
    WindowNames names = WindowNames::Short;
    // The windows are made WS_EX_LAYERED, as start-up makes them.
    bool layered = false;
    // The windows are made this wide and high at 0,0; placing them moves and sizes them.
    int windowSize = 0;
    // The program's own window procedure (padWindowProc) takes the windows' messages; otherwise one that
    // answers 0 to every message.
    bool windowProc = false;
    // The simulated screen.
    int screenWidth = 1920;
    int screenHeight = 1080;
    // The program knows the screen's size (app.windows), as start-up leaves it.
    bool knowsScreen = true;
    // The program's settings. With a padSize the geometry is derived from them and the screen's height the
    // program knows, as reading the options leaves it; with none there is no geometry yet.
    Settings settings{};
    // Row r sends the letter key rowKey(r) from its first slot: the row's key and its key-down and key-up
    // records.
    bool rowKeys = false;
};

// Row r's key when ProgramOptions::rowKeys is set: up is A, down B, left C, right D, LbtButton E, grid 1-1 F ...
inline int rowKey(int row)
{
    return 'A' + row - 1;
}

// The program as drawing works with it: the two pads and the menu, unnamed and 1 x 1 until drawn, the menu
// 650 across at scale 1, and the pad size with its geometry.
ProgramOptions drawingOptions(int padSize);

// The whole program's windows get their long names ("LeftPadWindow" ...) as start-up makes them, and the menu
// window "MenuWindow" each time the menu makes it.
void nameProgramWindows(SimPlatform& sim);

// Builds the program on a fresh platform (sim is the platform app runs on).
void buildProgram(SimPlatform& sim, App& app, const ProgramOptions& options);

// The pads' geometry of the settings as they stand and the screen's height the program knows.
void deriveGeometry(App& app);

// The transcript lines that start with one of the prefixes, in order; the transcript is then cleared.
std::vector<std::string> takeActions(SimPlatform& sim, std::initializer_list<const char*> prefixes);

// A platform of the given kind and a program on it, built with the options.
template <class Sim = SimPlatform> struct SimProgram {
    Sim sim;
    App app{sim};

    explicit SimProgram(const ProgramOptions& options = {}) { buildProgram(sim, app, options); }
};

} // namespace padly::test
