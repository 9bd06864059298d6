// The model's shell (open, file search, shortcuts, starting programs) and its files, on the real file system
// below the root folder.
#include "platform/sim/sim_platform.h"

#include "platform/win_constants.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#ifndef O_BINARY
#define O_BINARY 0
#endif
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif

namespace padly {

// --- Shell ---

bool SimPlatform::shellOpen(const std::string& target)
{
    act("ShellExecute open " + target);
    shellOpened.push_back(target);
    return true;
}

std::vector<std::string> SimPlatform::findFiles(const std::string& pattern)
{
    // Patterns are "folder/*.ext"; names are listed in name order (the model's listing order).
    std::vector<std::string> names;
    auto slash = pattern.rfind('/');
    std::string folder = slash == std::string::npos ? "." : pattern.substr(0, slash);
    std::string mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    std::string suffix = mask.size() > 1 && mask[0] == '*' ? mask.substr(1) : mask;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string SimPlatform::resolveShortcut(const std::string& shortcutPath)
{
    // A shortcut in this model is a text file whose first line is the target path.
    std::string bytes;
    if (!readFile(shortcutPath, bytes))
        return "";
    auto end = bytes.find_first_of("\r\n");
    return bytes.substr(0, end);
}

bool SimPlatform::createProcess(const std::string& application, const std::string& commandLine)
{
    act("CreateProcess app=" + application + " cmd=" + commandLine);
    if (application.empty())
        return false;
    std::error_code ec;
    if (!std::filesystem::exists(root / application, ec))
        return false;
    processesStarted.push_back(application + "|" + commandLine);
    return true;
}

// --- Files ---

bool SimPlatform::readFile(const std::string& path, std::string& bytes)
{
    if (unreadableFiles.count(path) != 0)
        return false;
    // A folder opens as an empty stream on some systems: it is not a file to read.
    std::error_code ec;
    if (std::filesystem::is_directory(root / path, ec))
        return false;
    std::ifstream in(root / path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad())
        return false;
    bytes = s.str();
    return true;
}

bool SimPlatform::isReadOnlyFile(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(root / path, ec);
    if (ec || !std::filesystem::is_regular_file(status))
        return false;
    using std::filesystem::perms;
    return (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

namespace {

// Creates the file only when nothing (not even a dangling link) stands at the path; -1 otherwise.
int createExclusively(const std::filesystem::path& path)
{
    return ::open(path.string().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_BINARY | O_NOFOLLOW, 0666);
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        const auto wrote = ::write(fd, bytes.data() + done, chunk);
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace

bool SimPlatform::replaceFile(const std::string& path, const std::string& bytes)
{
    act("ReplaceFile " + path);
    if (failFileWrites || isReadOnlyFile(path))
        return false;
    const std::filesystem::path target = root / path;
    std::filesystem::path fresh = target;
    fresh += ".new";
    int fd = createExclusively(fresh);
    if (fd < 0 && errno == EEXIST) {
        // A plain file left by an earlier run that ended mid-write goes; a link, a folder or anything else
        // stays as it is and the new file takes another name.
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(fresh, ec)) &&
            std::filesystem::remove(fresh, ec))
            fd = createExclusively(fresh);
        for (int n = 1; fd < 0 && errno == EEXIST && n <= 99; ++n) {
            fresh = target;
            fresh += ".new" + std::to_string(n);
            fd = createExclusively(fresh);
        }
    }
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(fresh, target, ec);
        ok = !ec;
    }
    if (!ok)
        std::filesystem::remove(fresh, ec);
    else
        noteFileChange(path);
    return ok;
}

} // namespace padly
