// The real platform's files (reading, the read-only test, the rewrite) and shell (open, search, shortcuts, programs).
#include "platform/win32/win32_platform.h"

#include "platform/file_limits.h"
#include "platform/win32/win32_com.h"
#include "platform/win32/win32_text.h"

#include <io.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace padly {

using win32::narrow;
using win32::widen;

// --- Files ------------------------------------------------------------------------------------------

bool Win32Platform::readFile(const std::string& path, std::string& bytes)
{
    // Shared with writers and with a rewrite's move, so that a read never stops them. Taken only when what
    // opened is a file on a disk within the read limit: a folder does not open, and a device (NUL, CON, COM1)
    // or a pipe is no file to read and may never end.
    HANDLE file =
        CreateFileW(localPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    bool ok = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart <= ReadLimitBytes;
    std::string content;
    if (ok)
        content.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[1 << 16];
    while (ok) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            ok = false;
        } else if (got == 0) {
            break;
        } else {
            content.append(buffer, got);
            // A file that grows while it is read is held to the same limit.
            ok = static_cast<std::int64_t>(content.size()) <= ReadLimitBytes;
        }
    }
    CloseHandle(file);
    if (ok)
        bytes = std::move(content);
    return ok;
}

bool Win32Platform::isReadOnlyFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(localPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & FILE_ATTRIBUTE_READONLY);
}

namespace {

HANDLE createNew(const std::wstring& path)
{
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool alreadyThere()
{
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED;
}

} // namespace

bool Win32Platform::replaceFile(const std::string& path, const std::string& bytes)
{
    const std::wstring target = localPath(path);
    // MoveFileEx would refuse a read-only file only after the new file was written; refuse it first.
    if (isReadOnlyFile(path))
        return false;
    std::wstring fresh = target + L".new";
    // CREATE_NEW never opens what stands at the name, a link included.
    HANDLE file = createNew(fresh);
    if (file == INVALID_HANDLE_VALUE && alreadyThere()) {
        // A plain file left by a rewrite that never ended goes; a link, a folder or a read-only file stays as
        // it is and the new file takes another name.
        const DWORD stale = GetFileAttributesW(fresh.c_str());
        const DWORD keep = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY;
        if (stale != INVALID_FILE_ATTRIBUTES && !(stale & keep) && DeleteFileW(fresh.c_str()))
            file = createNew(fresh);
        for (int n = 1; file == INVALID_HANDLE_VALUE && alreadyThere() && n <= 99; ++n) {
            fresh = target + L".new" + std::to_wstring(n);
            file = createNew(fresh);
        }
    }
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD wrote = 0;
        ok = WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) && wrote == chunk;
        done += wrote;
    }
    ok = FlushFileBuffers(file) && ok; // on the disk before it replaces the old file
    ok = CloseHandle(file) && ok;
    if (ok)
        ok = MoveFileExW(fresh.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok)
        DeleteFileW(fresh.c_str());
    return ok;
}

// --- Shell ------------------------------------------------------------------------------------------

bool Win32Platform::shellOpen(const std::string& target)
{
    // A web address goes as it is; a file of the program is found below the data folder.
    const std::wstring what = target.find("://") != std::string::npos ? widen(target) : localPath(target);
    HINSTANCE result = ShellExecuteW(nullptr, L"open", what.c_str(), nullptr, L"", SW_SHOWNA);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

std::uint32_t Win32Platform::openFile(const std::string& path)
{
    const std::wstring file = localPath(path);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(SHELLEXECUTEINFOW);
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.lpDirectory = L"";
    info.nShow = SW_SHOWNA;
    if (ShellExecuteExW(&info))
        return 0;
    const DWORD error = GetLastError();
    // The old error numbers in hInstApp say "no association" more reliably than the last error does.
    const INT_PTR code = reinterpret_cast<INT_PTR>(info.hInstApp);
    if (code == SE_ERR_NOASSOC || code == SE_ERR_ASSOCINCOMPLETE || error == ERROR_NO_ASSOCIATION)
        return ERROR_NO_ASSOCIATION;
    return error != 0 ? error : static_cast<std::uint32_t>(code);
}

bool Win32Platform::openInNotepad(const std::string& path)
{
    wchar_t system[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    const std::wstring notepad = std::wstring(system) + L"\\notepad.exe";
    wchar_t full[MAX_PATH] = {};
    const std::wstring given = localPath(path);
    const DWORD fullLength = GetFullPathNameW(given.c_str(), MAX_PATH, full, nullptr);
    if (fullLength == 0 || fullLength >= MAX_PATH)
        return false;
    return createProcess(narrow(notepad), narrow(L"\"" + notepad + L"\" \"" + full + L"\""));
}

std::vector<std::string> Win32Platform::findFiles(const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(localPath(pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(narrow(found.cFileName));
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

std::string Win32Platform::resolveShortcut(const std::string& shortcutPath)
{
    // IPersistFile::Load wants an absolute path; the logic's paths are relative to the working folder (or the
    // data folder).
    wchar_t fullPath[MAX_PATH] = {};
    std::wstring given = localPath(shortcutPath);
    DWORD length = GetFullPathNameW(given.c_str(), MAX_PATH, fullPath, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return std::string();

    const ComScope com;
    if (!com.ready())
        return std::string();
    std::string target;
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(com.create(CLSID_ShellLink, IID_IShellLinkW, reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            if (SUCCEEDED(file->Load(fullPath, STGM_READ))) {
                // The target's item list holds its path in full. The path GetPath gives is, in a shortcut Wine
                // saved, the one of its link info, kept in the ANSI code page: a letter outside it ("ゲーム")
                // comes back as "?". A shortcut without an item list has only that path.
                wchar_t path[MAX_PATH] = {};
                PIDLIST_ABSOLUTE items = nullptr;
                if (link->GetIDList(&items) == S_OK && items) {
                    if (SHGetPathFromIDListW(items, path))
                        target = narrow(path);
                    CoTaskMemFree(items);
                }
                WIN32_FIND_DATAW data{};
                if (target.empty() && link->GetPath(path, MAX_PATH, &data, 0) == S_OK)
                    target = narrow(path);
            }
            file->Release();
        }
        link->Release();
    }
    return target;
}

bool Win32Platform::createProcess(const std::string& application, const std::string& commandLine)
{
    std::wstring app = widen(application);
    std::wstring command = widen(commandLine);
    std::vector<wchar_t> commandBuffer(command.begin(), command.end()); // CreateProcessW may write into it
    commandBuffer.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(STARTUPINFOW);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(app.empty() ? nullptr : app.c_str(), commandBuffer.data(), nullptr, nullptr, FALSE,
                        NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// --- Folders ------------------------------------------------------------------------------------------

std::string Win32Platform::workingFolder()
{
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0)
        return std::string();
    std::wstring folder(size, L'\0');
    const DWORD length = GetCurrentDirectoryW(size, folder.data());
    if (length == 0 || length >= size)
        return std::string();
    folder.resize(length);
    return narrow(folder.c_str());
}

std::string Win32Platform::programFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::string();
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= 32768)
            return std::string();
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::string() : narrow(path.substr(0, slash).c_str());
}

void Win32Platform::useDataFolder(const std::string& folder)
{
    dataFolder_ = widen(folder);
}

std::wstring Win32Platform::localPath(const std::string& path) const
{
    std::wstring wide = widen(path);
    // Absolute already: a drive ("C:..."), the root of a drive or a network path ("\\server\...").
    const bool absolute =
        (wide.size() >= 2 && wide[1] == L':') || (!wide.empty() && (wide[0] == L'\\' || wide[0] == L'/'));
    if (dataFolder_.empty() || wide.empty() || absolute)
        return wide;
    return dataFolder_ + L"\\" + wide;
}

} // namespace padly
