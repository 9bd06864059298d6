// The program's options read and write: the file through the platform, then what the program makes of it.
#pragma once

namespace padly {

struct App;

// Releases held rows with the records that pressed them, reads the active profile's file (sys/options.txt or
// a program's profile; the default when a profile cannot be read) into the settings and key rows (clamped and
// derived), rebuilds the key event records and places the windows.
void readOptions(App& app);
// readOptions without placing the windows (the caller places what changed).
void readActiveProfile(App& app);
// Regenerates the value lines from the settings and writes the active profile's file back.
void writeOptions(App& app);

} // namespace padly
