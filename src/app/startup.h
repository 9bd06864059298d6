// The program as a whole: windows, tray icon, touch registration, options, companions, font, main loop,
// and the release in reverse.
#pragma once

#include "platform/types.h"

namespace padly {

struct App;

// The pads' and the guards' windows: hidden when made, always on top, never activated, out of the task bar.
WindowSpec panelWindowSpec();

// The body of WinMain; returns the exit code: 0, or ExitNoOptionsFile (app/sys_folder.h) when neither the
// working folder nor the program's folder holds sys/options.txt.
int runProgram(App& app, int showCommand);

// runProgram in its three stages, for tools that drive the main loop themselves:
// startProgram does everything up to the main loop and returns false when the program must end at once
// (no options file in either folder, a second Padly, no window class, a window missing, no layered windows); endProgram
// releases what startProgram took and returns the exit code. runProgram is startProgram, runMainLoop, endProgram.
bool startProgram(App& app, int showCommand);
int endProgram(App& app);

} // namespace padly
