#include "app/sys_folder.h"

#include "app/app.h"
#include "config/config_state.h"

#include <string>

namespace padly {

namespace {

bool holdsOptions(Files& files, const std::string& path)
{
    // An options file of zero bytes still counts as there; only a negative size means none.
    return files.fileSize(path) >= 0;
}

// The same folder, whatever the separators or a last one.
std::string folderKey(std::string folder)
{
    for (char& c : folder) {
        if (c == '\\')
            c = '/';
        if (c >= 'A' && c <= 'Z') // the system compares names without case
            c = static_cast<char>(c - 'A' + 'a');
    }
    // "C:\Games\Padly\" becomes "c:/games/padly"; a lone "/" is kept, so the root does not turn
    // into an empty path.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string shown(const std::string& folder)
{
    return folder.empty() ? "(the system does not tell)" : folder;
}

} // namespace

bool findSysFolder(App& app)
{
    Files& files = app.platform;
    if (holdsOptions(files, OptionsPath))
        return true;
    const std::string working = files.workingFolder();
    const std::string program = files.programFolder();
    if (!program.empty() && folderKey(program) != folderKey(working) &&
        holdsOptions(files, program + "/" + OptionsPath)) {
        files.useDataFolder(program);
        app.system.dataFolder = program;
        return true;
    }
    app.platform.showMessageBox(
        "Padly", "Padly cannot start: it finds no settings file sys\\options.txt.\n\n"
                 "It looked in the folder it was started in:\n" +
                     shown(working) + "\n\nand in the folder of padly.exe:\n" + shown(program) +
                     "\n\nKeep the sys folder from the zip next to padly.exe (both come out of the zip together), "
                     "or start padly.exe in the folder that holds sys.");
    return false;
}

std::string playerGuidePath(App& app)
{
    const std::string program = app.platform.programFolder();
    if (program.empty())
        return PlayerGuideFile;
    // The folder's own separator: a backslash on Windows.
    const char separator = program.find('\\') != std::string::npos ? '\\' : '/';
    return program + (program.back() == separator ? "" : std::string(1, separator)) + PlayerGuideFile;
}

} // namespace padly
