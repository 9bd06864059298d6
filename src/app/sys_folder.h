// Where the program finds its sys folder. Started from a shortcut or a launcher whose "Start in" is another
// folder, the working folder holds no sys\; the folder of padly.exe, where the zip puts it, does.
#pragma once

#include <string>

namespace padly {

struct App;

// The exit code of a program that found no options file in either folder.
constexpr int ExitNoOptionsFile = 2;

// The working folder's sys when it holds sys/options.txt; else the program's own folder's when that one does
// (relative paths then lead there; the working folder stays as it is). False when neither holds one: a
// message box has named both folders.
bool findSysFolder(App& app);

// The player's guide beside padly.exe, as the program's folder names it (whatever folder the sys folder was
// found in); the file's name alone when the system does not tell the folder.
std::string playerGuidePath(App& app);

} // namespace padly
