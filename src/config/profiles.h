// Profiles: an options file per program. sys/profiles/<program>.txt holds the options for the program whose
// executable file name, in lower case, is <program>; sys/options.txt is the default profile, for every
// program without one of its own. Which file applies, and which windows never change it.
#pragma once

#include <functional>
#include <string>

namespace padly {

constexpr const char* ProfilesFolder = "sys/profiles";
// Where a removed profile goes: profiles are moved, never deleted.
constexpr const char* RemovedProfilesFolder = "sys/profiles/removed";

// The program's name as profiles know it: the executable's file name in lower case (ASCII letters only; the
// system compares file names without case). Empty for a name no file could be made for (empty, a folder
// part, "." or "..").
std::string profileProgram(const std::string& executableName);
// "sys/profiles/<program>.txt"; empty when the program has no usable name.
std::string profilePath(const std::string& executableName);
// The file that applies to the program: its profile when that file exists, else the default.
std::string profileFor(const std::string& executableName, const std::function<bool(const std::string&)>& exists);
// How many removed copies of one program's profile can be kept.
constexpr int RemovedProfileCopies = 999;
// A free place for a removed profile: sys/profiles/removed/<program>.txt, else <program>.2.txt, .3.txt, ...;
// empty when the program has no usable name or all RemovedProfileCopies places are taken.
std::string removedProfilePath(const std::string& executableName, const std::function<bool(const std::string&)>& taken);
// A free name in sys/layouts for the copy of a layout file that a new profile of the program names:
// <program>.toml, else <program>.2.toml, .3.toml, ...; empty when the program has no usable name or all
// RemovedProfileCopies names are taken. `taken` is asked about names (not paths).
std::string layoutCopyName(const std::string& executableName, const std::function<bool(const std::string&)>& taken);
// How a profile is named to the user: the program's name, or "default" for sys/options.txt.
std::string profileName(const std::string& path);

// The shell's windows: the taskbars, the desktop and every window of explorer.exe. Touching them never
// changes the profile, so that a visit to the tray or the taskbar leaves the game's layout in place.
bool isShellWindow(const std::string& className, const std::string& executableName);

} // namespace padly
