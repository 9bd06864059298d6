// The yardstick of tests/e2e/sequence.sh: the smallest program that types a sequence. A popup that never takes
// the focus plays its steps inside its WM_LBUTTONDOWN handler: each key a chord of one, sent with SendInput, up
// again a frame later, the next key a frame after that or after the pause between them (Sleep, the system's
// timer at 1 ms). The gaps the receiver logs between its keys are what the system itself gives such a
// sequence; Padly's are measured against them in the same run.
//
// Usage: reference_sequence.exe <x> <y> <width> <height> <frame ms> <log file> <step>...; a step is a virtual
// key's number, or p<milliseconds> for a pause. Writes "ready" when its window is up.
#include <windows.h>

#include <mmsystem.h>

#include <cstdio>
#include <vector>

namespace {

struct Step {
    WORD key = 0;
    DWORD pauseMs = 0;
};

std::vector<Step> steps;
DWORD frameMs = 10;

void sendKey(WORD key, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

void play()
{
    DWORD pause = 0;
    bool first = true;
    for (const Step& s : steps) {
        if (s.key == 0) {
            pause += s.pauseMs;
            continue;
        }
        if (!first)
            Sleep(pause > frameMs ? pause : frameMs);
        first = false;
        pause = 0;
        sendKey(s.key, true);
        Sleep(frameMs);
        sendKey(s.key, false);
    }
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
        play();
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
    if (!argv || argc < 8)
        return 2;
    const int x = _wtoi(argv[1]), y = _wtoi(argv[2]), width = _wtoi(argv[3]), height = _wtoi(argv[4]);
    frameMs = static_cast<DWORD>(_wtoi(argv[5]));
    FILE* log = _wfopen(argv[6], L"w");
    for (int i = 7; i < argc; ++i) {
        Step s;
        if (argv[i][0] == L'p')
            s.pauseMs = static_cast<DWORD>(_wtoi(argv[i] + 1));
        else
            s.key = static_cast<WORD>(_wtoi(argv[i]));
        steps.push_back(s);
    }
    LocalFree(argv);

    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = L"PadlyReferenceSequence";
    RegisterClassW(&wc);
    HWND window =
        CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"PadlyReferenceSequence",
                        L"Padly reference", WS_POPUP, x, y, width, height, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    timeBeginPeriod(1);
    if (log) {
        std::fprintf(log, "ready\n");
        std::fclose(log);
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    timeEndPeriod(1);
    return 0;
}
