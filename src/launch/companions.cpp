// Companion programs: the shortcuts of sys/shortcut are resolved and their targets started with the pad.
#include "launch/companions.h"

#include "app/app.h"

namespace padly {

namespace {

constexpr const char* ShortcutFolder = "sys/shortcut";
constexpr const char* ShortcutExtension = "lnk";

// The length of UTF-8 text in UTF-16 code units, as the system counts a path: a character beyond U+FFFF
// takes two. A byte that cannot start a character counts as one (the system puts U+FFFD in its place).
std::size_t utf16Length(const std::string& text)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::size_t k = 1;
        while (k < length && i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80)
            ++k;
        if (k < length)
            length = 1; // a cut or broken sequence: its lead byte alone
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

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
        if (utf16Length(path) > MaxPathChars)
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
