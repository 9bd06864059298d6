// The program that receives Padly's keys in the end-to-end test: a plain window that keeps itself in the
// foreground and logs, one line each, every key message, every mouse button message it gets, and (through a
// low-level hook) every left-button press anywhere, with a microsecond clock so delays can be measured.
//
// Usage: padly_receiver.exe <log file> [--tray-icon] [--keyboard-hook]. Writes "ready" when its window is up.
//        --keyboard-hook: it also watches the keyboard with a low-level hook (WH_KEYBOARD_LL), as a game's input
//        library may, and logs each key the hook sees ("llkey").
//        padly_receiver.exe --tray <x> <y> <button> <log file>: acts as the tray icon does for the Padly window
//        at screen point x, y (a left press on the icon), logs the tray dialog's button texts and presses the
//        button with the given id.
//        padly_receiver.exe --traymenu <x> <y> <letter> <log file>: right-clicks the tray icon of that Padly window
//        as the shell does, logs the context menu's items and chooses the item of the given key letter.
//        padly_receiver.exe --shortcut <link file> <log file>: loads the shell link as the shell does and logs
//        its target and working folder.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

FILE* logFile = nullptr;
HWND self = nullptr;
LARGE_INTEGER frequency{};

long long microseconds()
{
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart * 1000000LL / frequency.QuadPart;
}

void line(const char* format, ...)
{
    if (!logFile)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(logFile, format, args);
    va_end(args);
    std::fputc('\n', logFile);
    std::fflush(logFile);
}

LRESULT CALLBACK mouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0 && (wParam == WM_LBUTTONDOWN || wParam == WM_LBUTTONUP)) {
        const MSLLHOOKSTRUCT* info = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        line("%s x=%ld y=%ld injected=%d t=%lld", wParam == WM_LBUTTONDOWN ? "press" : "release", info->pt.x,
             info->pt.y, (info->flags & LLMHF_INJECTED) ? 1 : 0, microseconds());
    }
    // A mouse move another program injected (ending a capture makes one): a release whose key-up comes after
    // it waited for this hook call.
    if (code >= 0 && wParam == WM_MOUSEMOVE &&
        (reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->flags & LLMHF_INJECTED)) {
        const MSLLHOOKSTRUCT* info = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        line("injectedmove t=%lld x=%ld y=%ld extra=%llu", microseconds(), info->pt.x, info->pt.y,
             static_cast<unsigned long long>(info->dwExtraInfo));
    }
    // The other buttons and the wheel, as a layout file's mouse controls send them.
    if (code >= 0 && (wParam == WM_RBUTTONDOWN || wParam == WM_RBUTTONUP || wParam == WM_MBUTTONDOWN ||
                      wParam == WM_MBUTTONUP || wParam == WM_MOUSEWHEEL)) {
        const MSLLHOOKSTRUCT* info = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        const char* what = wParam == WM_RBUTTONDOWN   ? "rpress"
                           : wParam == WM_RBUTTONUP   ? "rrelease"
                           : wParam == WM_MBUTTONDOWN ? "mpress"
                           : wParam == WM_MBUTTONUP   ? "mrelease"
                                                      : "wheel";
        line("%s data=%d injected=%d t=%lld", what, static_cast<int>(static_cast<short>(HIWORD(info->mouseData))),
             (info->flags & LLMHF_INJECTED) ? 1 : 0, microseconds());
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK keyboardHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0) {
        const KBDLLHOOKSTRUCT* info = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        line("llkey %s vk=%lu injected=%d t=%lld", (info->flags & LLKHF_UP) ? "up" : "down", info->vkCode,
             (info->flags & LLKHF_INJECTED) ? 1 : 0, microseconds());
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

std::string utf8(const wchar_t* text)
{
    char buffer[256] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer - 1, nullptr, nullptr);
    return buffer;
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
        bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        line("%s vk=%u scan=%u ext=%u t=%lld", down ? "keydown" : "keyup", static_cast<unsigned>(wParam),
             static_cast<unsigned>((lParam >> 16) & 0xFF), static_cast<unsigned>((lParam >> 24) & 1), microseconds());
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        line("%s t=%lld", message == WM_LBUTTONDOWN ? "buttondown" : "buttonup", microseconds());
        return 0;
    case WM_TIMER: {
        // Under Wine a click on another program's window takes the foreground; the keys must come here. A
        // dialog in front (Padly's tray dialog, a message box) is waiting for its user and keeps it.
        HWND front = GetForegroundWindow();
        wchar_t className[16] = {};
        if (front)
            GetClassNameW(front, className, 16);
        if (front != window && lstrcmpW(className, L"#32770") != 0) {
            // Logged: a test can tell the keyboard was not given back.
            line("foreground-back from=%s", front ? utf8(className).c_str() : "none");
            SetForegroundWindow(window);
        }
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

struct DialogSearch {
    DWORD process = 0;
    HWND dialog = nullptr;
    const wchar_t* className = L"#32770";
};

BOOL CALLBACK findDialog(HWND window, LPARAM data)
{
    DialogSearch* search = reinterpret_cast<DialogSearch*>(data);
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->process && lstrcmpW(className, search->className) == 0 && IsWindowVisible(window)) {
        search->dialog = window;
        return FALSE;
    }
    return TRUE;
}

int trayMode(int x, int y, int button)
{
    HWND pad = WindowFromPoint(POINT{x, y});
    wchar_t className[32] = {};
    GetClassNameW(pad, className, 32);
    if (!pad || lstrcmpW(className, L"PADLY") != 0) {
        line("tray no-pad");
        return 1;
    }
    DialogSearch search;
    GetWindowThreadProcessId(pad, &search.process);
    PostMessageW(pad, WM_USER, 0, WM_LBUTTONDOWN);
    for (int i = 0; i < 100 && !search.dialog; ++i) {
        Sleep(50);
        EnumWindows(findDialog, reinterpret_cast<LPARAM>(&search));
    }
    if (!search.dialog) {
        line("tray no-dialog");
        return 1;
    }
    RECT r{};
    GetWindowRect(search.dialog, &r);
    line("tray dialog left=%ld top=%ld width=%ld height=%ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
    for (int id = 5; id <= 7; ++id) {
        wchar_t text[64] = {};
        GetDlgItemTextW(search.dialog, id, text, 64);
        line("tray button %d %s", id, utf8(text).c_str());
    }
    Sleep(300);
    PostMessageW(search.dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(search.dialog, button)));
    line("tray pressed %d", button);
    return 0;
}

// The Padly window at the point; nullptr (logged) when there is none.
HWND padAt(int x, int y, const char* mode)
{
    HWND pad = WindowFromPoint(POINT{x, y});
    wchar_t className[32] = {};
    GetClassNameW(pad, className, 32);
    if (!pad || lstrcmpW(className, L"PADLY") != 0) {
        line("%s no-pad", mode);
        return nullptr;
    }
    return pad;
}

int trayMenuMode(int x, int y, wchar_t letter)
{
    HWND pad = padAt(x, y, "traymenu");
    if (!pad)
        return 1;
    DialogSearch search;
    search.className = L"#32768"; // the class of popup menus
    GetWindowThreadProcessId(pad, &search.process);
    PostMessageW(pad, WM_USER, 0, WM_RBUTTONUP);
    for (int i = 0; i < 100 && !search.dialog; ++i) {
        Sleep(50);
        EnumWindows(findDialog, reinterpret_cast<LPARAM>(&search));
    }
    if (!search.dialog) {
        line("traymenu no-menu");
        return 1;
    }
    constexpr UINT MnGetHMenu = 0x01E1;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(search.dialog, MnGetHMenu, 0, 0));
    const int count = menu ? GetMenuItemCount(menu) : -1;
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        line("traymenu item %d %s", i, utf8(text).c_str());
    }
    Sleep(300);
    // The menu's own loop takes the letter and chooses the item that has it.
    PostMessageW(search.dialog, WM_CHAR, letter, 0);
    line("traymenu chose %c", static_cast<char>(letter));
    return 0;
}

int shortcutMode(const wchar_t* linkPath)
{
    wchar_t full[MAX_PATH] = {};
    if (GetFullPathNameW(linkPath, MAX_PATH, full, nullptr) == 0)
        return 1;
    CoInitialize(nullptr);
    int result = 1;
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            wchar_t target[MAX_PATH] = {};
            wchar_t folder[MAX_PATH] = {};
            WIN32_FIND_DATAW data{};
            if (SUCCEEDED(file->Load(full, STGM_READ)) && link->GetPath(target, MAX_PATH, &data, 0) == S_OK &&
                SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH))) {
                line("shortcut target %s", utf8(target).c_str());
                line("shortcut folder %s", utf8(folder).c_str());
                // The target's item list holds its path in full (Wine keeps the target's path in the ANSI code
                // page).
                PIDLIST_ABSOLUTE items = nullptr;
                wchar_t item[MAX_PATH] = {};
                if (link->GetIDList(&items) == S_OK && items) {
                    SHGetPathFromIDListW(items, item);
                    CoTaskMemFree(items);
                }
                line("shortcut item %s", utf8(item).c_str());
                result = 0;
            } else {
                line("shortcut unreadable");
            }
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return result;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    QueryPerformanceFrequency(&frequency);
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv && argc == 6 && lstrcmpW(argv[1], L"--tray") == 0) {
        logFile = _wfopen(argv[5], L"w");
        int result = trayMode(_wtoi(argv[2]), _wtoi(argv[3]), _wtoi(argv[4]));
        if (logFile)
            std::fclose(logFile);
        return result;
    }
    if (argv && argc == 6 && lstrcmpW(argv[1], L"--traymenu") == 0) {
        logFile = _wfopen(argv[5], L"w");
        int result = trayMenuMode(_wtoi(argv[2]), _wtoi(argv[3]), argv[4][0]);
        if (logFile)
            std::fclose(logFile);
        return result;
    }
    if (argv && argc == 4 && lstrcmpW(argv[1], L"--shortcut") == 0) {
        logFile = _wfopen(argv[3], L"w");
        int result = shortcutMode(argv[2]);
        if (logFile)
            std::fclose(logFile);
        return result;
    }
    if (argv && argc > 1)
        logFile = _wfopen(argv[1], L"w");
    // A notification icon of its own, as a desktop has others beside Padly's: Wine's tray window, shown only
    // while it holds an icon, is then not hidden when Padly's icon goes (a hide that, with no window manager,
    // holds the program that removed the last icon for 2 s).
    bool trayIcon = false;
    bool keyboardHooked = false;
    for (int i = 2; argv && i < argc; ++i) {
        trayIcon = trayIcon || lstrcmpW(argv[i], L"--tray-icon") == 0;
        keyboardHooked = keyboardHooked || lstrcmpW(argv[i], L"--keyboard-hook") == 0;
    }
    if (argv)
        LocalFree(argv);

    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"PadlyReceiver";
    RegisterClassW(&wc);
    self = CreateWindowExW(0, L"PadlyReceiver", L"Padly receiver", WS_OVERLAPPEDWINDOW, 700, 10, 400, 150, nullptr,
                           nullptr, instance, nullptr);
    if (!self)
        return 1;
    ShowWindow(self, SW_SHOW);
    SetForegroundWindow(self);
    SetFocus(self);
    SetTimer(self, 1, 200, nullptr);
    HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, mouseHook, instance, 0);
    HHOOK keyHook = keyboardHooked ? SetWindowsHookExW(WH_KEYBOARD_LL, keyboardHook, instance, 0) : nullptr;
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = self;
    icon.uID = 1;
    icon.uFlags = NIF_ICON | NIF_TIP;
    icon.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    lstrcpyW(icon.szTip, L"Padly receiver");
    if (trayIcon)
        Shell_NotifyIconW(NIM_ADD, &icon);
    line("ready hook=%d keyhook=%d t=%lld", hook ? 1 : 0, keyHook ? 1 : 0, microseconds());

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (hook)
        UnhookWindowsHookEx(hook);
    if (keyHook)
        UnhookWindowsHookEx(keyHook);
    if (trayIcon)
        Shell_NotifyIconW(NIM_DELETE, &icon);
    line("ended");
    if (logFile)
        std::fclose(logFile);
    return 0;
}
