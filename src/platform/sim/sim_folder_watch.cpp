// The model's change notifications on folders, the files' write times, deleting files, and what starting with
// Windows needs: shortcuts made, the Startup folder and the program's own path.
#include "platform/sim/sim_platform.h"

#include <fstream>
#include <system_error>

namespace padly {

namespace {

// The folder a path lies in, spelled as watches are compared: "sys/options.txt" and "./sys//x" both lie in
// "sys".
std::string folderKey(const std::filesystem::path& path)
{
    // Normalising folds "sys//x" and "a/../sys" into one spelling, and generic_string gives
    // forward slashes, so the loop below needs to test for '/' alone.
    std::string folder = path.lexically_normal().generic_string();
    // Normalising keeps a trailing slash, so "sys/" still has to lose it to match "sys". The size
    // test stops at one character and leaves a bare "/" whole.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // A file directly in the root has an empty parent path. It becomes ".", the same key a watch
    // on "" or "." gets.
    return folder.empty() || folder == "." ? std::string(".") : folder;
}

std::string folderOf(const std::string& path)
{
    return folderKey(std::filesystem::path(path).lexically_normal().parent_path());
}

} // namespace

void SimPlatform::noteFileChange(const std::string& path)
{
    // The key is the normalised path without the root, the spelling fileStamp looks up. The tick
    // is raised before it is stored, so the first write gets 1.
    writeTimes[std::filesystem::path(path).lexically_normal().generic_string()] = ++writeTick;
    const std::string folder = folderOf(path);
    // Only flags are set here. deliverFolderChanges posts the messages later, so several writes
    // before the next wait give one message per watch. The folder must match exactly: a change to
    // "sys/sub/x" does not signal a watch on "sys".
    for (auto& [handle, watch] : folderWatches)
        if (folderKey(watch.folder) == folder)
            watch.signalled = true;
}

void SimPlatform::writeFileInPlace(const std::string& path, const std::string& bytes)
{
    {
        // The inner block closes the stream before the change is noted, so the bytes are written
        // out by the time a watch is signalled.
        std::ofstream out(root / path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    noteFileChange(path);
}

std::string SimPlatform::shortcutWorkingFolder(const std::string& shortcutPath)
{
    std::string bytes;
    if (!readFile(shortcutPath, bytes))
        return "";
    const auto first = bytes.find('\n');
    if (first == std::string::npos)
        return "";
    // The search stops at either line-end sign, so the "\r" that createShortcut writes is left
    // out. For "C:/a.exe\r\nC:/w\r\n", first is 9 and end is 14, which gives the 4 characters
    // "C:/w".
    const auto end = bytes.find_first_of("\r\n", first + 1);
    return bytes.substr(first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
}

bool SimPlatform::deliverFolderChanges()
{
    bool posted = false;
    for (auto& [handle, watch] : folderWatches) {
        if (!watch.signalled)
            continue;
        // Clearing the flag re-arms the watch: only a change noted after this posts another
        // message. The message carries the watch handle as wParam.
        watch.signalled = false;
        queue.push_back(Message{watch.window, watch.message, handle, 0});
        posted = true;
    }
    return posted;
}

WatchHandle SimPlatform::watchFolder(const std::string& folder, WindowHandle window, std::uint32_t message)
{
    std::error_code ec;
    // With an error code passed in, a missing folder gives false instead of an exception, and so
    // counts as refused.
    const bool refused = refuseFolderWatch || !std::filesystem::is_directory(root / folder, ec);
    act("FindFirstChangeNotification " + folder + (refused ? " refused" : ""));
    if (refused)
        return 0;
    // Handles come from the counter that setMouseHook also uses. It starts at 0x1000, which leaves
    // 0 free to mean a refused watch.
    const WatchHandle handle = nextHandle_++;
    folderWatches[handle] = SimFolderWatch{folder, window, message, false};
    return handle;
}

void SimPlatform::unwatchFolder(WatchHandle watch)
{
    auto it = folderWatches.find(watch);
    // An unknown or already closed handle is ignored and leaves no line in the transcript.
    if (it == folderWatches.end())
        return;
    act("FindCloseChangeNotification " + it->second.folder);
    folderWatches.erase(it);
}

bool SimPlatform::fileStamp(const std::string& path, FileStamp& out)
{
    ++fileStampCalls;
    std::error_code ec;
    const std::filesystem::path file = root / path;
    if (!std::filesystem::is_regular_file(file, ec))
        return false;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
        return false;
    out.size = static_cast<std::int64_t>(size);
    // A tick kept by noteFileChange wins over the disk's time, so two quick writes differ even
    // where the file system's clock is too coarse to tell them apart.
    auto kept = writeTimes.find(std::filesystem::path(path).lexically_normal().generic_string());
    if (kept != writeTimes.end()) {
        out.writeTime = kept->second;
    } else {
        const auto time = std::filesystem::last_write_time(file, ec);
        // A time that can't be read becomes 0 and the call still succeeds, as the size is already
        // known.
        out.writeTime = ec ? 0 : static_cast<std::uint64_t>(time.time_since_epoch().count());
    }
    return true;
}

bool SimPlatform::deleteFile(const std::string& path)
{
    act("DeleteFile " + path);
    std::error_code ec;
    // symlink_status does not follow links, so a link is refused here just as a folder or a
    // missing file is.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(root / path, ec)))
        return false;
    // remove returns false without an error when nothing was there, so both results are tested. A
    // failed delete signals no watch.
    if (!std::filesystem::remove(root / path, ec) || ec)
        return false;
    noteFileChange(path);
    return true;
}

bool SimPlatform::createShortcut(const std::string& linkPath, const std::string& target,
                                 const std::string& workingFolder)
{
    act("SaveShellLink " + linkPath + " target=" + target + " folder=" + workingFolder);
    // A shortcut of this model is a text file: the target on the first line, the working folder on the second.
    std::error_code ec;
    // Opening a stream creates a file but no folders, so the link's folder must exist already.
    if (!std::filesystem::is_directory((root / linkPath).parent_path(), ec))
        return false;
    std::ofstream out(root / linkPath, std::ios::binary | std::ios::trunc);
    out << target << "\r\n" << workingFolder << "\r\n";
    // Flushing hands the buffered text over now, so that a failed write shows in the stream's
    // state before success is reported.
    out.flush();
    if (!out)
        return false;
    out.close();
    noteFileChange(linkPath);
    return true;
}

std::string SimPlatform::startupFolder()
{
    return startupFolderPath;
}

std::string SimPlatform::programPath()
{
    return programFile;
}

} // namespace padly
