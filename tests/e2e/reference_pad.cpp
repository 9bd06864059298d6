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
// At rest both are also the minimal Win32 program: a window, its class and a message loop.
//
// Usage: reference_pad.exe <x> <y> <width> <height> <virtual key> <log file> [repeat | repeat-now | drag]. Writes
// "ready" when its window is up.
#include <windows.h>

#include <mmsystem.h>

#include <cstdio>

namespace {

WORD key = 'Q';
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
    if (!argv || (argc != 7 && argc != 8))
        return 2;
    const bool repeatNow = argc == 8 && lstrcmpW(argv[7], L"repeat-now") == 0;
    repeating = repeatNow || (argc == 8 && lstrcmpW(argv[7], L"repeat") == 0);
    dragging = argc == 8 && lstrcmpW(argv[7], L"drag") == 0;
    const int x = _wtoi(argv[1]), y = _wtoi(argv[2]), width = _wtoi(argv[3]), height = _wtoi(argv[4]);
    key = static_cast<WORD>(_wtoi(argv[5]));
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
            if (left <= 0 || MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left), QS_ALLINPUT,
                                                         MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT) {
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
