// Companion programs: the shortcuts of sys/shortcut are resolved and their targets started with the pad.
#include "launch/companions.h"

#include "platform/file_list.h"
#include "platform/platform.h"

namespace padly {

namespace {

constexpr const char* ShortcutFolder = "sys/shortcut";
constexpr const char* ShortcutExtension = "lnk";

} // namespace

void launchShortcuts(Shell& shell, LaunchState& launch)
{
    launch.shortcutTargets.clear();
    const int count = listFiles(shell, ShortcutFolder, launch.shortcutFiles, MaxShortcuts, ShortcutExtension);
    if (count == 0)
        return;

    // Every shortcut is resolved before the first program starts, so a slow starter cannot delay the others'
    // resolution.
    for (const std::string& file : launch.shortcutFiles)
        launch.shortcutTargets.push_back(shell.resolveShortcut(file));

    for (const std::string& target : launch.shortcutTargets) {
        if (target.empty())
            continue;
        // The target is both the program to run and, quoted, the whole command line: an unquoted path with
        // spaces ("C:\Program Files\x.exe") would otherwise start the first program its words name.
        shell.createProcess(target, "\"" + target + "\"");
    }
}

} // namespace padly
