// Starting with Windows: a shortcut to this padly.exe in the user's Startup folder, started in the folder that
// holds Padly's sys\ folder now (the working folder, or the folder of padly.exe when sys\ was found there). The tray
// menu's item shows whether one is there and makes or removes it; only shortcuts that start this padly.exe are ever
// removed, and, when one is made, shortcuts to a padly.exe that is no longer there (left behind when it moved).
#pragma once

#include <string>
#include <vector>

namespace padly {

struct App;

// The shortcuts in the Startup folder that start this padly.exe, as paths.
std::vector<std::string> startupShortcuts(App& app);
// Does the system tell where the Startup folder and this program are (so that the item can work)?
bool canStartWithWindows(App& app);
// Makes the shortcut ("Padly.lnk", or "Padly 2.lnk" ... where another program's shortcut has that name) when
// there is none, in place of those left to a padly.exe that is gone, or removes every one there is. The log tells
// which; false when nothing could be done.
bool toggleStartWithWindows(App& app);

} // namespace padly
