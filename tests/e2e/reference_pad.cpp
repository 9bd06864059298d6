// The yardstick of tests/e2e/latency.sh: the smallest on-screen key a program can be. A popup that never takes
// the focus sends a key-down with SendInput inside its WM_LBUTTONDOWN handler and the key-up inside
// WM_LBUTTONUP, and otherwise sleeps in GetMessageW. What it costs from a press to the key at the receiver,
// and at rest, is what the system itself costs; Padly is measured against it in the same run.
//
// With "repeat" as an eighth argument it is the simplest repeating program instead: while the button is held it
// sends the key-down again every 10 ms from a timed wait (MsgWaitForMultipleObjectsEx), 100 a second, as a
// held direction of Padly repeats at frameIntervalMs 10; what a held key costs it is the yardstick of Padly's.
// With "repeat-now" it repeats so from its start, unpressed, until it is ended: a held key's cost measured in the
// same seconds as Padly's.
// With "drag" it is the simplest draggable window: while the button is held, every mouse move moves the window
// by the cursor's way since the press (one SetWindowPos that keeps its size and place among the windows), the
// floor of a pad dragged in Padly's settings menu.
// With "repeat-file FILE" it is the repeating program of repeat-now whose key is the number in FILE: it watches
// FILE's folder (FindFirstChangeNotificationW, in the same wait as its repeats) and, when the number there changed,
// lets go of the old key and repeats the new one from its next repeat: the floor of a saved settings file's key
// put to use. With "repeat-front NAME KEY" it is the same program whose key is KEY while a window of a program
// whose file name ends in NAME is in front (GetForegroundWindow at each repeat, the program's name looked up when
// the window in front changed): the floor of a profile switch.
// At rest both are also the minimal Win32 program: a window, its class and a message loop.
//
// Usage: reference_pad.exe <x> <y> <width> <height> <virtual key> <log file> [repeat | repeat-now | drag |
// repeat-file FILE | repeat-front NAME KEY]. Writes "ready" when its window is up.
// reference_pad.exe save <from> <to> <log file>: writes the file <from> to <to> as an editor saves (a new file,
// then renamed over it) and logs "saved t=" with the time just before, on the key receiver's clock.
#include <windows.h>

#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

WORD key = 'Q';
// repeat-file and repeat-front: where the key comes from.
std::wstring keyFile;
std::wstring frontName;
WORD homeKey = 0;
WORD frontKey = 0;
HWND lastFront = nullptr;
FILE* frontLog = nullptr; // repeat-front: each change of the window in front
bool repeating = false;
bool held = false;
bool dragging = false;
POINT dragFrom{};
RECT dragStart{};
DWORD nextRepeat = 0;
constexpr DWORD RepeatMs = 10;

void sendKey(bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

// The number in the file, or 0 when there is none. Opened so that a save may replace the file meanwhile.
WORD keyInFile(const wchar_t* path)
{
    HANDLE f = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return 0;
    char text[16] = {};
    DWORD read = 0;
    const BOOL ok = ReadFile(f, text, sizeof text - 1, &read, nullptr);
    CloseHandle(f);
    return ok ? static_cast<WORD>(std::atoi(text)) : 0;
}

// The key now: a new one lets go of the old.
void useKey(WORD now)
{
    if (now == 0 || now == key)
        return;
    sendKey(false);
    key = now;
}

bool frontIsNamed()
{
    HWND front = GetForegroundWindow();
    static bool named = false;
    if (front == lastFront)
        return named;
    lastFront = front;
    named = false;
    DWORD process = 0;
    if (front)
        GetWindowThreadProcessId(front, &process);
    HANDLE h = process ? OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process) : nullptr;
    if (h) {
        wchar_t path[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        if (QueryFullProcessImageNameW(h, 0, path, &size)) {
            const size_t n = wcslen(path), m = frontName.size();
            named = n >= m && _wcsicmp(path + n - m, frontName.c_str()) == 0;
        }
        CloseHandle(h);
    }
    if (frontLog) {
        std::fprintf(frontLog, "front process=%lu named=%d\n", process, named ? 1 : 0);
        std::fflush(frontLog);
    }
    return named;
}

long long microseconds()
{
    LARGE_INTEGER now{}, frequency{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return now.QuadPart * 1000000LL / frequency.QuadPart;
}

int saveMode(const wchar_t* from, const wchar_t* to, const wchar_t* logPath)
{
    FILE* in = _wfopen(from, L"rb");
    if (!in)
        return 1;
    std::string bytes;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        bytes.append(buffer, n);
    std::fclose(in);
    // Written beside the file it comes from, so that the folder watched sees the rename alone (a watcher that
    // reads at the new file's first change would hold the file and keep the rename from replacing it).
    std::wstring beside = std::wstring(from) + L".saving";
    const long long t = microseconds();
    FILE* out = _wfopen(beside.c_str(), L"wb");
    if (!out)
        return 1;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !written || !MoveFileExW(beside.c_str(), to, MOVEFILE_REPLACE_EXISTING))
        return 1;
    FILE* log = _wfopen(logPath, L"a");
    if (log) {
        std::fprintf(log, "saved t=%lld\n", t);
        std::fclose(log);
    }
    return 0;
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
        if (dragging && held) {
            POINT at{};
            GetCursorPos(&at);
            SetWindowPos(window, nullptr, dragStart.left + at.x - dragFrom.x, dragStart.top + at.y - dragFrom.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_LBUTTONDOWN:
        if (dragging) {
            GetCursorPos(&dragFrom);
            GetWindowRect(window, &dragStart);
        }
        SetCapture(window);
        sendKey(true);
        held = true;
        nextRepeat = timeGetTime() + RepeatMs;
        return 0;
    case WM_LBUTTONUP:
        held = false;
        sendKey(false);
        ReleaseCapture();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv && argc == 5 && lstrcmpW(argv[1], L"save") == 0)
        return saveMode(argv[2], argv[3], argv[4]);
    if (!argv || argc < 7 || argc > 10)
        return 2;
    const wchar_t* mode = argc >= 8 ? argv[7] : L"";
    if (lstrcmpW(mode, L"repeat-file") == 0 && argc == 9)
        keyFile = argv[8];
    else if (lstrcmpW(mode, L"repeat-front") == 0 && argc == 10)
        frontName = argv[8];
    else if (argc != 7 && argc != 8)
        return 2;
    const bool repeatNow = !keyFile.empty() || !frontName.empty() || lstrcmpW(mode, L"repeat-now") == 0;
    repeating = repeatNow || lstrcmpW(mode, L"repeat") == 0;
    dragging = lstrcmpW(mode, L"drag") == 0;
    const int x = _wtoi(argv[1]), y = _wtoi(argv[2]), width = _wtoi(argv[3]), height = _wtoi(argv[4]);
    key = static_cast<WORD>(_wtoi(argv[5]));
    homeKey = key;
    if (!frontName.empty())
        frontKey = static_cast<WORD>(_wtoi(argv[9]));
    HANDLE change = INVALID_HANDLE_VALUE;
    std::wstring keyPath;
    if (!keyFile.empty()) {
        keyPath = keyFile;
        std::wstring folder = keyPath;
        const size_t slash = folder.find_last_of(L"\\/");
        folder = slash == std::wstring::npos ? std::wstring(L".") : folder.substr(0, slash);
        change = FindFirstChangeNotificationW(folder.c_str(), FALSE,
                                              FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_FILE_NAME);
        if (change == INVALID_HANDLE_VALUE)
            return 1;
        useKey(keyInFile(keyPath.c_str()));
    }
    FILE* log = _wfopen(argv[6], L"w");
    LocalFree(argv);

    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = L"PadlyReference";
    RegisterClassW(&wc);
    HWND window =
        CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"PadlyReference", L"Padly reference",
                        WS_POPUP, x, y, width, height, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    if (log) {
        std::fprintf(log, "ready\n");
        if (!frontName.empty())
            frontLog = log;
        else
            std::fclose(log);
    }
    MSG msg;
    if (repeating)
        timeBeginPeriod(1);
    if (repeatNow) {
        sendKey(true);
        held = true;
        nextRepeat = timeGetTime() + RepeatMs;
    }
    for (;;) {
        if (repeating && held) {
            // Wait for a message or the next repeat, whichever comes first; repeats keep a 10 ms grid.
            const auto left = static_cast<LONG>(nextRepeat - timeGetTime());
            const DWORD waited =
                left <= 0 ? WAIT_TIMEOUT
                          : MsgWaitForMultipleObjectsEx(change != INVALID_HANDLE_VALUE ? 1 : 0, &change,
                                                        static_cast<DWORD>(left), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            if (change != INVALID_HANDLE_VALUE && waited == WAIT_OBJECT_0) {
                FindNextChangeNotification(change);
                useKey(keyInFile(keyPath.c_str()));
                continue;
            }
            if (waited == WAIT_TIMEOUT) {
                if (!frontName.empty())
                    useKey(frontIsNamed() ? frontKey : homeKey);
                sendKey(true);
                nextRepeat += RepeatMs;
                if (static_cast<LONG>(timeGetTime() - nextRepeat) >= static_cast<LONG>(RepeatMs))
                    nextRepeat = timeGetTime() + RepeatMs;
                continue;
            }
            if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                continue;
        } else if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            break;
        }
        if (msg.message == WM_QUIT)
            break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    sendKey(false);
    return 0;
}
