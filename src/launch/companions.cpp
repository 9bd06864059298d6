// Companion programs: the shortcuts of sys/shortcut are resolved and their targets started with the pad.
#include "launch/companions.h"

#include "app/app.h"

namespace padly {

namespace {

constexpr const char* ShortcutFolder = "sys/shortcut";
constexpr const char* ShortcutExtension = "lnk";

} // namespace

int listFiles(App& app, const std::string& folder, std::vector<std::string>& table, int maximum,
              const std::string& extension)
{
    table.clear();
    if (maximum <= 0)
        return 0;
    const std::vector<std::string> names = app.platform.findFiles(folder + "/*." + extension);
    for (const std::string& name : names) {
        if (static_cast<int>(table.size()) >= maximum)
            break;
        std::string path = folder + "/" + name;
        // A path that does not fit a table entry would reach the platform cut short, naming another file.
        if (path.size() > MaxPathChars)
            continue;
        table.push_back(std::move(path));
    }
    return static_cast<int>(table.size());
}

void launchShortcuts(App& app)
{
    LaunchState& launch = app.launch;
    launch.shortcutTargets.clear();
    const int count = listFiles(app, ShortcutFolder, launch.shortcutFiles, MaxShortcuts, ShortcutExtension);
    if (count == 0)
        return;

    // Every shortcut is resolved before the first program starts, so a slow starter cannot delay the others'
    // resolution.
    for (const std::string& file : launch.shortcutFiles)
        launch.shortcutTargets.push_back(app.platform.resolveShortcut(file));

    for (const std::string& target : launch.shortcutTargets) {
        if (target.empty())
            continue;
        // The target is both the program to run and, quoted, the whole command line: an unquoted path with
        // spaces ("C:\Program Files\x.exe") would otherwise start the first program its words name.
        app.platform.createProcess(target, "\"" + target + "\"");
    }
}

} // namespace padly
