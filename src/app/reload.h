// Settings that take effect when saved: the options' folder and the profiles folder are watched, and a file in
// use that changed on disk (or a profile of the program in front that was made, changed or removed) is read
// as a profile switch reads it, once it reads the same twice. Padly's own writes change nothing, and while the
// settings menu is open a change waits for its close.
#pragma once

#include <cstdint>
#include <string>

namespace padly {

struct App;
class Platform;
struct ReloadState;

// Between two looks at a changed file: it is used once two looks this far apart read the same.
constexpr std::uint32_t SettleMs = 200;
// Looks at a file that is there but cannot be opened (an editor holds it) before the change is given up.
constexpr int UnreadableLooksLimit = 25;

// The watches, set once the options were read and undone at the end. Where the system gives none, the
// upkeep's look at the files' times and sizes stands in.
void watchSavedFiles(App& app);
void unwatchSavedFiles(App& app);
// A watched folder changed (its message was taken): the files are looked at from the next frame on.
void savedFilesChanged(App& app);
// The upkeep's look at the stamps of the files, where a folder has no watch.
void checkFileStamps(App& app);
// Is a change being looked at? The loop then runs frames instead of resting.
bool lookPending(const App& app);
// Called each frame: makes the look that is due (not while the settings menu is in use), and once the file
// read the same twice, switches to it as a profile switch does.
void lookAtSavedFiles(App& app);

// What Padly read from or wrote to the file in use, so that a later change on disk can be told from its own.
void noteOptionsRead(ReloadState& r, const std::string& path, bool read, const std::string& bytes);
void noteOptionsWritten(ReloadState& r, const std::string& path, const std::string& bytes);
// The layout file just read (path empty: none): a change of its time or size from now on is a save.
void noteLayoutRead(ReloadState& r, Platform& p, const std::string& path);
// The upkeep's look at the layout file in use: a save is read once its time and size stayed the same for one
// look (not while the settings menu is in use), as reading the options file again reads it.
void checkLayoutStamp(App& app);

// Is the file on disk (read now as `bytes`) still what Padly last read or wrote there?
bool stillAsKnown(const ReloadState& r, const std::string& path, const std::string& bytes);

} // namespace padly
