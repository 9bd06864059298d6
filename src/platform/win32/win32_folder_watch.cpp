// The real platform's folder watches, file stamps and deletion, and what starting with Windows needs: the
// shell link saved, the Startup folder and the executable's path.
#include "platform/win32/win32_platform.h"

#include "platform/win32/win32_com.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_text.h"

#include <objbase.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>
#include <vector>

namespace padly {

using win32::hwnd;
using win32::narrow;
using win32::widen;

namespace {

// A full path for a path of the system's; empty when it has none.
std::wstring fullPath(const std::wstring& given)
{
    std::vector<wchar_t> full(MAX_PATH);
    for (;;) {
        const DWORD length = GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            return std::wstring();
        if (length < full.size())
            return std::wstring(full.data(), length);
        full.resize(length + 1);
    }
}

} // namespace

WatchHandle Win32Platform::watchFolder(const std::string& folder, WindowHandle window, std::uint32_t message)
{
    // The wait takes at most MAXIMUM_WAIT_OBJECTS - 1 handles besides the messages.
    if (watchHandles_.size() + 1 >= MAXIMUM_WAIT_OBJECTS)
        return 0;
    const DWORD changes = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
                          FILE_NOTIFY_CHANGE_LAST_WRITE;
    HANDLE watch = FindFirstChangeNotificationW(localPath(folder).c_str(), FALSE, changes);
    if (watch == INVALID_HANDLE_VALUE || watch == nullptr)
        return 0;
    watchHandles_.push_back(watch);
    watchTargets_.push_back({hwnd(window), message});
    return reinterpret_cast<WatchHandle>(watch);
}

void Win32Platform::unwatchFolder(WatchHandle watch)
{
    for (std::size_t i = 0; i < watchHandles_.size(); ++i) {
        if (reinterpret_cast<WatchHandle>(watchHandles_[i]) != watch)
            continue;
        FindCloseChangeNotification(watchHandles_[i]);
        watchHandles_.erase(watchHandles_.begin() + static_cast<std::ptrdiff_t>(i));
        watchTargets_.erase(watchTargets_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void Win32Platform::postFolderChanges()
{
    for (std::size_t i = 0; i < watchHandles_.size(); ++i) {
        if (WaitForSingleObject(watchHandles_[i], 0) != WAIT_OBJECT_0)
            continue;
        // Re-armed before the program looks, so that a change made while it reads is reported again.
        FindNextChangeNotification(watchHandles_[i]);
        PostMessageW(watchTargets_[i].window, watchTargets_[i].message,
                     static_cast<WPARAM>(reinterpret_cast<WatchHandle>(watchHandles_[i])), 0);
    }
}

bool Win32Platform::fileStamp(const std::string& path, FileStamp& out)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(localPath(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    out.writeTime =
        static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
    out.size = static_cast<std::int64_t>(static_cast<std::uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow);
    return true;
}

bool Win32Platform::deleteFile(const std::string& path)
{
    return DeleteFileW(localPath(path).c_str()) != 0;
}

bool Win32Platform::createShortcut(const std::string& linkPath, const std::string& target,
                                   const std::string& workingFolder)
{
    // IPersistFile::Save wants an absolute path.
    const std::wstring link = fullPath(localPath(linkPath));
    if (link.empty())
        return false;
    const ComScope com;
    if (!com.ready())
        return false;
    bool saved = false;
    IShellLinkW* shellLink = nullptr;
    if (SUCCEEDED(com.create(CLSID_ShellLink, IID_IShellLinkW, reinterpret_cast<void**>(&shellLink)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(shellLink->SetPath(widen(target).c_str())) &&
            SUCCEEDED(shellLink->SetWorkingDirectory(widen(workingFolder).c_str())) &&
            SUCCEEDED(shellLink->SetDescription(L"Padly")) &&
            SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            saved = SUCCEEDED(file->Save(link.c_str(), TRUE));
            file->Release();
        }
        shellLink->Release();
    }
    return saved;
}

std::string Win32Platform::startupFolder()
{
    wchar_t path[MAX_PATH] = {};
    // Made when missing (a new profile may not have it yet).
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_STARTUP | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
        return std::string();
    return narrow(path);
}

std::string Win32Platform::programPath()
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::string();
        // A path that filled the buffer may have been cut short.
        if (length < path.size())
            return narrow(std::wstring(path.data(), length));
        if (path.size() >= 32768)
            return std::string();
        path.resize(path.size() * 2);
    }
}

} // namespace padly
