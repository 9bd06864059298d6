// The model's shell (open, file search, shortcuts, starting programs) and its files, on the real file system
// below the root folder.
#include "platform/sim/sim_platform.h"

#include "platform/file_limits.h"
#include "platform/win_constants.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#ifndef O_BINARY
#define O_BINARY 0
#endif
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif

namespace padly {

// --- Shell ---

bool SimPlatform::shellOpen(const std::string& target)
{
    act("ShellExecute open " + target);
    shellOpened.push_back(target);
    return true;
}

std::uint32_t SimPlatform::openFile(const std::string& path)
{
    act("ShellExecute open " + path);
    shellOpened.push_back(path);
    return openFileError;
}

bool SimPlatform::openInNotepad(const std::string& path)
{
    act("Notepad " + path);
    if (notepadMissing)
        return false;
    notepadOpened.push_back(path);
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
    // Without waiting (a pipe with no writer would block the open), and taken only when what opened is a
    // plain file within the read limit: a folder, a device or a pipe is no file to read, and may never end.
    const int fd = ::open((root / path).string().c_str(), O_RDONLY | O_BINARY | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat status = {};
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= ReadLimitBytes;
    std::string content;
    if (ok)
        content.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    while (ok) {
        const auto got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            ok = false;
        } else if (got == 0) {
            break;
        } else {
            content.append(buffer, static_cast<std::size_t>(got));
            // A file that grows while it is read is held to the same limit.
            ok = static_cast<std::int64_t>(content.size()) <= ReadLimitBytes;
        }
    }
    ::close(fd);
    if (ok)
        bytes = std::move(content);
    return ok;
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

// A writer holds an advisory lock on its new file from the moment it made it until the file is in place, so
// that the clean-up of a file left by a run that ended mid-write never takes one that another writer (another
// thread, or a tool run beside the program) is still writing.
#ifdef _WIN32
// Here a file that a writer has open cannot be removed: the open itself holds it.
int createLocked(const std::filesystem::path& path)
{
    return createExclusively(path);
}

bool removeStale(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)) &&
           std::filesystem::remove(path, ec);
}
#else
// Does the name still stand for the open file? Another writer's clean-up may have removed it meanwhile.
bool stillNamed(int fd, const std::filesystem::path& path)
{
    struct stat held = {};
    struct stat named = {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.string().c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

int createLocked(const std::filesystem::path& path)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = createExclusively(path);
        if (fd < 0)
            return -1;
        // Between the creation and the lock a clean-up may have taken the file as a stale one: then the
        // name is made again.
        if (::flock(fd, LOCK_EX) == 0 && stillNamed(fd, path))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// A plain file at the name that no writer holds goes; a link, a folder, anything else, or a file being
// written stays.
bool removeStale(const std::filesystem::path& path)
{
    const int fd = ::open(path.string().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat status = {};
    const bool stale = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                       stillNamed(fd, path);
    // Removed while the lock is held, so that no writer can take the file in between.
    const bool removed = stale && ::unlink(path.string().c_str()) == 0;
    ::close(fd);
    return removed;
}
#endif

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
    // The first free name of .new, .new1 ... .new99: a plain file left there by an earlier run that ended
    // mid-write goes; a link, a folder, anything else, or the new file of a writer still at work stays as
    // it is and the new file takes the next name.
    std::filesystem::path fresh;
    int fd = -1;
    for (int n = 0; fd < 0 && n <= 99; ++n) {
        fresh = target;
        fresh += n == 0 ? std::string(".new") : ".new" + std::to_string(n);
        fd = createLocked(fresh);
        if (fd >= 0 || errno != EEXIST)
            break;
        if (removeStale(fresh))
            fd = createLocked(fresh);
    }
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes);
#ifdef _WIN32
    // Here an open file cannot be moved: it is closed first, and stays unguarded until it is in place.
    ok = ::close(fd) == 0 && ok;
    fd = -1;
#endif
    // Moved (or removed) while the lock is still held, so that no clean-up takes it as a stale file.
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(fresh, target, ec);
        ok = !ec;
    }
    if (!ok)
        std::filesystem::remove(fresh, ec);
    if (fd >= 0)
        ok = ::close(fd) == 0 && ok;
    if (ok)
        noteFileChange(path);
    return ok;
}

bool SimPlatform::appendFile(const std::string& path, const std::string& bytes)
{
    if (failAppends)
        return false;
    // Never through a link (it would write into whatever the link names), and only into a plain file:
    // without waiting, so that a pipe with no reader is refused rather than waited for.
    const int fd = ::open((root / path).string().c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_BINARY | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0)
        return false;
    struct stat status = {};
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && writeAll(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    if (ok)
        noteFileChange(path);
    return ok;
}

std::int64_t SimPlatform::fileSize(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(root / path, ec))
        return -1;
    const std::uintmax_t size = std::filesystem::file_size(root / path, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

bool SimPlatform::nameTaken(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::symlink_status(root / path, ec).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

bool SimPlatform::renameFile(const std::string& from, const std::string& to)
{
    act("MoveFileEx " + from + " " + to);
    std::error_code ec;
    std::filesystem::rename(root / from, root / to, ec);
    if (!ec) {
        noteFileChange(from);
        noteFileChange(to);
    }
    return !ec;
}

// --- Folders ---

std::string SimPlatform::workingFolder()
{
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(workingRoot_.empty() ? root : workingRoot_, ec);
    return ec ? std::string() : folder.lexically_normal().string();
}

std::string SimPlatform::programFolder()
{
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(programDir.empty() ? root : programDir, ec);
    return ec ? std::string() : folder.lexically_normal().string();
}

void SimPlatform::useDataFolder(const std::string& folder)
{
    act("UseDataFolder " + folder);
    if (workingRoot_.empty())
        workingRoot_ = root;
    root = folder;
}

} // namespace padly
