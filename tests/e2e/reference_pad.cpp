// The yardstick of tests/e2e/latency.sh: the smallest on-screen key a program can be. A popup that never takes
// the focus sends a key-down with SendInput inside its WM_LBUTTONDOWN handler and the key-up inside
// WM_LBUTTONUP, and otherwise sleeps in GetMessageW. What it costs from a press to the key at the receiver,
// and at rest, is what the system itself costs; Padly is measured against it in the same run.
//
// Usage: reference_pad.exe <x> <y> <width> <height> <virtual key> <log file>. Writes "ready" when its window
// is up.
#include <windows.h>

#include <cstdio>

namespace {

WORD key = 'Q';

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
    case WM_LBUTTONDOWN:
        SetCapture(window);
        sendKey(true);
        return 0;
    case WM_LBUTTONUP:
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
    if (!argv || argc != 7)
        return 2;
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
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    sendKey(false);
    return 0;
}
