// The program as a whole: windows, tray icon, touch registration, options, companions, font, main loop,
// and the release in reverse.
#pragma once

namespace padly {

struct App;

// The body of WinMain; returns the exit code (0 in every case).
int runProgram(App& app, int showCommand);

} // namespace padly
