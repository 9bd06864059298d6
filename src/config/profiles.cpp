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

// base + ending when `taken` says it is free, else base.2 + ending, base.3 + ending, ...; empty when all
// RemovedProfileCopies names are taken.
std::string firstFreeName(const std::string& base, const std::string& ending,
                          const std::function<bool(const std::string&)>& taken)
{
    if (!taken(base + ending))
        return base + ending;
    for (int n = 2; n <= RemovedProfileCopies; ++n) {
        const std::string name = base + "." + std::to_string(n) + ending;
        if (!taken(name))
            return name;
    }
    return "";
}

} // namespace

std::string profileProgram(const std::string& executableName)
{
    // A separator or colon would make the name more than one file name inside the profiles folder.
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
    return firstFreeName(std::string(RemovedProfilesFolder) + "/" + program, ".txt", taken);
}

std::string layoutCopyName(const std::string& executableName, const std::function<bool(const std::string&)>& taken)
{
    const std::string program = profileProgram(executableName);
    if (program.empty())
        return "";
    return firstFreeName(program, ".toml", taken);
}

std::string profileName(const std::string& path)
{
    const std::string prefix = std::string(ProfilesFolder) + "/";
    // The 4 is the length of ".txt". The strict comparison asks for at least one character between
    // folder and ending, so "sys/profiles/.txt" reads as "default".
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
