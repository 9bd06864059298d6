#include "app/start_with_windows.h"

#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/system_events.h"

#include <cctype>

namespace padly {

namespace {

// The names tried run from "Padly.lnk" through "Padly 2.lnk" to "Padly 9.lnk".
constexpr int LastShortcutNumber = 9;

// Paths as the system compares them: without case, either slash.
std::string comparable(std::string path)
{
    for (char& c : path) {
        if (c == '/')
            c = '\\';
        // The cast to unsigned char matters: std::tolower is undefined for the negative values
        // that bytes above 127 have where char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return path;
}

std::string shortcutName(int number)
{
    return number == 1 ? "Padly.lnk" : "Padly " + std::to_string(number) + ".lnk";
}

// A file in the folder, spelled with the folder's own separator.
std::string inFolder(const std::string& folder, const std::string& name)
{
    return folder + (folder.find('\\') != std::string::npos ? "\\" : "/") + name;
}

// A shortcut of Padly's left behind when padly.exe moved: it names a program of this file name that is no longer
// there. Kept, it would stay beside the new one (and start nothing, or a second Padly once the old place is
// filled again).
bool deadPadlyShortcut(Platform& p, const std::string& target, const std::string& program)
{
    return !target.empty() && comparable(executableName(target)) == comparable(executableName(program)) &&
           !p.nameTaken(target);
}

void removeDeadShortcuts(App& app, const std::string& folder, const std::string& program)
{
    Platform& p = app.platform;
    for (const std::string& name : p.findFiles(inFolder(folder, "*.lnk"))) {
        const std::string path = inFolder(folder, name);
        const std::string target = p.resolveShortcut(path);
        if (!deadPadlyShortcut(p, target, program))
            continue;
        const bool gone = p.deleteFile(path);
        logEvent(app, "Start with Windows: " + path + ", whose " + target + " is gone, " +
                          (gone ? "removed" : "could not be removed"));
    }
}

} // namespace

bool canStartWithWindows(App& app)
{
    return !app.platform.startupFolder().empty() && !app.platform.programPath().empty();
}

std::vector<std::string> startupShortcuts(App& app)
{
    Platform& p = app.platform;
    std::vector<std::string> found;
    const std::string folder = p.startupFolder();
    const std::string program = comparable(p.programPath());
    // Without this check an empty program path would equal the target of any shortcut that
    // resolves to an empty string.
    if (folder.empty() || program.empty())
        return found;
    for (const std::string& name : p.findFiles(inFolder(folder, "*.lnk"))) {
        const std::string path = inFolder(folder, name);
        if (comparable(p.resolveShortcut(path)) == program)
            found.push_back(path);
    }
    return found;
}

bool toggleStartWithWindows(App& app)
{
    Platform& p = app.platform;
    if (!canStartWithWindows(app)) {
        logEvent(app, "Start with Windows: the system does not tell where the Startup folder or Padly is");
        return false;
    }
    const std::vector<std::string> shortcuts = startupShortcuts(app);
    if (!shortcuts.empty()) {
        bool removed = true;
        for (const std::string& path : shortcuts) {
            const bool gone = p.deleteFile(path);
            logEvent(app, "Start with Windows off: " + path + (gone ? " removed" : " could not be removed"));
            removed = removed && gone;
        }
        return removed;
    }
    const std::string folder = p.startupFolder();
    const std::string program = p.programPath();
    // Started where its sys folder is.
    const std::string workingFolder = app.system.dataFolder.empty() ? p.workingFolder() : app.system.dataFolder;
    removeDeadShortcuts(app, folder, program);
    // A name another program's shortcut has is left to it.
    for (int number = 1; number <= LastShortcutNumber; ++number) {
        const std::string path = inFolder(folder, shortcutName(number));
        if (p.nameTaken(path))
            continue;
        const bool made = p.createShortcut(path, program, workingFolder);
        logEvent(app, "Start with Windows on: " + path + (made ? " starts " : " could not be made to start ") +
                          program + " in " + workingFolder);
        return made;
    }
    logEvent(app, "Start with Windows: every shortcut name in " + folder + " is taken");
    return false;
}

} // namespace padly
