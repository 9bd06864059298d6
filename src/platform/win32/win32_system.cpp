// System events, the process behind a window, local time and the log file's calls of the real platform.
#include "platform/win32/win32_platform.h"

#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_text.h"
#include "platform/win_constants.h"

#include <wtsapi32.h>

#include <cwchar>
#include <vector>

namespace padly {

using win32::hwnd;
using win32::narrow;
using win32::widen;

namespace {

// TokenElevation of the process; false with accessDenied set when its token may not be read.
bool tokenElevated(HANDLE process, bool& accessDenied)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) {
        accessDenied = GetLastError() == ERROR_ACCESS_DENIED;
        return false;
    }
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    bool elevated = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
                    elevation.TokenIsElevated != 0;
    CloseHandle(token);
    return elevated;
}

} // namespace

bool Win32Platform::claimSingleInstance(const std::string& name)
{
    HANDLE mutex = CreateMutexW(nullptr, FALSE, widen(name).c_str());
    const DWORD error = GetLastError();
    if (mutex)
        instanceMutexes_.handles.push_back(mutex);
    // A mutex of an elevated process refuses a plain one with access denied: it exists all the same.
    return !(error == ERROR_ALREADY_EXISTS || (!mutex && error == ERROR_ACCESS_DENIED));
}

void Win32Platform::showMessageBox(const std::string& caption, const std::string& text)
{
    MessageBoxW(nullptr, widen(text).c_str(), widen(caption).c_str(),
                MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND | MB_TOPMOST);
}

std::uint32_t Win32Platform::registerWindowMessage(const std::string& name)
{
    return RegisterWindowMessageW(widen(name).c_str());
}

bool Win32Platform::allowWindowMessage(WindowHandle window, std::uint32_t message)
{
    return ChangeWindowMessageFilterEx(hwnd(window), message, MSGFLT_ALLOW, nullptr) != 0;
}

bool Win32Platform::registerSessionNotification(WindowHandle window)
{
    return WTSRegisterSessionNotification(hwnd(window), NOTIFY_FOR_THIS_SESSION) != 0;
}

void Win32Platform::unregisterSessionNotification(WindowHandle window)
{
    WTSUnRegisterSessionNotification(hwnd(window));
}

bool Win32Platform::showTrayNotification(const std::string& title, const std::string& text)
{
    if (!trayIconAdded_)
        return false;
    NOTIFYICONDATAW info = trayIcon_;
    info.uFlags = NIF_INFO;
    info.dwInfoFlags = NIIF_WARNING;
    const std::wstring wideTitle = widen(title);
    const std::wstring wideText = widen(text);
    wcsncpy(info.szInfoTitle, wideTitle.c_str(), sizeof(info.szInfoTitle) / sizeof(info.szInfoTitle[0]) - 1);
    wcsncpy(info.szInfo, wideText.c_str(), sizeof(info.szInfo) / sizeof(info.szInfo[0]) - 1);
    return Shell_NotifyIconW(NIM_MODIFY, &info) != 0;
}

bool Win32Platform::getWindowProcess(WindowHandle window, ProcessInfo& out)
{
    out = ProcessInfo{};
    DWORD processId = 0;
    if (!GetWindowThreadProcessId(hwnd(window), &processId) || processId == 0)
        return false;
    out.processId = processId;
    out.ownProcess = processId == GetCurrentProcessId();
    bool selfDenied = false;
    out.selfElevated = tokenElevated(GetCurrentProcess(), selfDenied);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) {
        out.accessDenied = GetLastError() == ERROR_ACCESS_DENIED;
        return true;
    }
    // Paths of up to 32767 characters, as the system allows them.
    std::vector<wchar_t> path(32768);
    DWORD size = static_cast<DWORD>(path.size());
    if (QueryFullProcessImageNameW(process, 0, path.data(), &size))
        out.imagePath = narrow(std::wstring(path.data(), size));
    out.elevated = tokenElevated(process, out.accessDenied);
    CloseHandle(process);
    return true;
}

Platform::LocalTime Win32Platform::getLocalTime()
{
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return LocalTime{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

bool Win32Platform::appendFile(const std::string& path, const std::string& bytes)
{
    // Append access only: every write lands at the end, also when another process appends meanwhile. A link
    // opens as itself (FILE_FLAG_OPEN_REPARSE_POINT), not as what it names, and is refused with anything
    // that is not a plain file on a disk.
    HANDLE file = CreateFileW(localPath(path).c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    DWORD written = 0;
    const bool ok = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
                    !(info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) &&
                    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

std::int64_t Win32Platform::fileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(localPath(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return -1;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

bool Win32Platform::nameTaken(const std::string& path)
{
    // The attributes of a link are its own: what it names does not matter.
    return GetFileAttributesW(localPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32Platform::renameFile(const std::string& from, const std::string& to)
{
    return MoveFileExW(localPath(from).c_str(), localPath(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

} // namespace padly
