// The program's options read and write: the file through the platform, then what the program makes of it.
#pragma once

#include "config/settings.h"

#include <initializer_list>

namespace padly {

struct App;

// Releases held rows with the records that pressed them, reads the active profile's file (sys/options.txt or
// a program's profile; the default when a profile cannot be read) into the settings and key rows (clamped and
// derived), rebuilds the key event records and places the windows.
void readOptions(App& app);
// readOptions without placing the windows (the caller places what changed).
void readActiveProfile(App& app);
// Reads the layout file the settings name again (it was saved), and logs the warnings it did not have before.
void readLayoutAgain(App& app);
// Regenerates the value lines from the settings and writes the active profile's file back; over a file saved
// since it was read, merges the player's changes into it instead. A file that is there but cannot be read is
// never written over (the log and the tray say so).
void writeOptions(App& app);
// Notes, of the value lines given, those whose values the player's action just changed (from `before` and
// `rowsBefore`), as the player's changes of this moment.
void notePlayerEdits(App& app, const Settings& before, const KeyRows& rowsBefore, std::initializer_list<int> lines);

} // namespace padly
