#include "config/profiles.h"

#include "config/config_state.h"

#include <array>

namespace padly {

namespace {

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

std::string profileProgram(const std::string& executableName)
{
    if (executableName.empty() || executableName == "." || executableName == ".." ||
        executableName.find_first_of("\\/:") != std::string::npos)
        return "";
    return lowerAscii(executableName);
}

std::string profilePath(const std::string& executableName)
{
    const std::string program = profileProgram(executableName);
    return program.empty() ? "" : std::string(ProfilesFolder) + "/" + program + ".txt";
}

std::string profileFor(const std::string& executableName, const std::function<bool(const std::string&)>& exists)
{
    const std::string path = profilePath(executableName);
    return !path.empty() && exists(path) ? path : OptionsPath;
}

std::string removedProfilePath(const std::string& executableName, const std::function<bool(const std::string&)>& taken)
{
    const std::string program = profileProgram(executableName);
    if (program.empty())
        return "";
    const std::string base = std::string(RemovedProfilesFolder) + "/" + program;
    if (!taken(base + ".txt"))
        return base + ".txt";
    for (int n = 2; n <= RemovedProfileCopies; ++n) {
        const std::string path = base + "." + std::to_string(n) + ".txt";
        if (!taken(path))
            return path;
    }
    return "";
}

std::string layoutCopyName(const std::string& executableName, const std::function<bool(const std::string&)>& taken)
{
    const std::string program = profileProgram(executableName);
    if (program.empty())
        return "";
    if (!taken(program + ".toml"))
        return program + ".toml";
    for (int n = 2; n <= RemovedProfileCopies; ++n) {
        const std::string name = program + "." + std::to_string(n) + ".toml";
        if (!taken(name))
            return name;
    }
    return "";
}

std::string profileName(const std::string& path)
{
    const std::string prefix = std::string(ProfilesFolder) + "/";
    if (path.size() > prefix.size() + 4 && path.compare(0, prefix.size(), prefix) == 0 &&
        path.compare(path.size() - 4, 4, ".txt") == 0)
        return path.substr(prefix.size(), path.size() - prefix.size() - 4);
    return "default";
}

bool isShellWindow(const std::string& className, const std::string& executableName)
{
    static const std::array<const char*, 4> shellClasses{"Shell_TrayWnd", "Shell_SecondaryTrayWnd", "Progman",
                                                         "WorkerW"};
    for (const char* c : shellClasses)
        if (className == c)
            return true;
    return profileProgram(executableName) == "explorer.exe";
}

} // namespace padly
