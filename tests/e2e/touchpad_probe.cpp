// A touchpad zone of a layout file on the real platform: touch reports handed to touch intake as the window
// procedure hands them (recordTouch), and the relative moves the zone sends through the Win32 backend, for a
// receiver's low-level mouse hook to see. Beside it, the smallest program that sends the same moves: SendInput
// of one MOUSEEVENTF_MOVE record per touch message. Modes:
//   check        a swipe of 100, -60 pixels in 20 moves on a zone at 0.5 counts a pixel, with the pointer's
//                acceleration off (restored at the end); prints "start X Y", "expect DX DY" and "done"
//   latency N    N moves of 4 counts, each timed: "sent t=US" before it (padly's path), then N by SendInput
//                ("minimal" first)
//   cpu SECONDS  a touch message 120 times a second for SECONDS, handled by padly's path, then by the minimal
//                handler; prints the process's CPU time for each: "cpu padly MS" and "cpu minimal MS"
#include "app/app.h"
#include "app/touch_intake.h"
#include "config/layout_file.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_platform.h"
#include "platform/win_constants.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace padly;

constexpr const char* Zone = R"(
[[control]]
kind = "touchpad"
anchor = "top-left"
x = 600
y = 100
width = 800
height = 600
sensitivity = 0.5
)";

constexpr const char* LatencyZone = R"(
[[control]]
kind = "touchpad"
anchor = "top-left"
x = 600
y = 100
width = 800
height = 600
)";

long long microseconds()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart * 1000000LL / frequency.QuadPart;
}

void minimalMove(int dx, int dy)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof(INPUT));
}

void pump()
{
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&m);
}

double cpuMilliseconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto value = [](const FILETIME& f) {
        return (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
    };
    return static_cast<double>(value(kernel) + value(user)) / 10000.0;
}

App* probeApp = nullptr;
bool padlyPath = true;
int step = 0;
constexpr UINT TouchMessage = WM_APP + 1;

// The touch message of either program: padly's touch intake, or the minimal handler's one SendInput.
LRESULT CALLBACK probeWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == TouchMessage) {
        const int sign = (step++ / 50) % 2 == 0 ? 1 : -1; // to and fro, 50 moves each way
        if (padlyPath)
            recordTouch(*probeApp, 1, TouchPhase::Move, static_cast<std::int32_t>(wParam) * 100, 40000);
        else
            minimalMove(2 * sign, 0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const char* mode = argv[1];
    Win32Platform platform(GetModuleHandleW(nullptr));
    App app(platform);
    probeApp = &app;
    app.windows.screenWidth = platform.getSystemMetrics(win::SmCxScreen);
    app.windows.screenHeight = platform.getSystemMetrics(win::SmCyScreen);
    app.windows.displayDpi = 96;
    app.settings().displayScale = 0;
    app.config.layout = readLayoutText(std::strcmp(mode, "check") == 0 ? Zone : LatencyZone);
    layoutOf(app);

    if (std::strcmp(mode, "check") == 0) {
        int saved[3] = {};
        SystemParametersInfoW(SPI_GETMOUSE, 0, saved, 0);
        int none[3] = {0, 0, 0};
        SystemParametersInfoW(SPI_SETMOUSE, 0, none, 0);
        SetCursorPos(500, 500);
        pump();
        Sleep(300);
        std::printf("start 500 500\ntag %llu\n", static_cast<unsigned long long>(win32::OwnInputTag));
        std::fflush(stdout);
        // 100, -60 pixels in 20 moves of 5, -3: 50, -30 counts at 0.5 (each move's 2.5 carried to the next).
        int x = 700;
        int y = 400;
        recordTouch(app, 1, TouchPhase::Down, x * 100, y * 100);
        for (int i = 0; i < 20; ++i) {
            x += 5;
            y -= 3;
            recordTouch(app, 1, TouchPhase::Move, x * 100, y * 100);
            Sleep(15);
        }
        recordTouch(app, 1, TouchPhase::Up, x * 100, y * 100);
        Sleep(500);
        SystemParametersInfoW(SPI_SETMOUSE, 0, saved, 0);
        std::printf("expect 50 -30\ndone\n");
        return 0;
    }
    if (std::strcmp(mode, "latency") == 0 && argc > 2) {
        const int n = std::atoi(argv[2]);
        int saved[3] = {};
        SystemParametersInfoW(SPI_GETMOUSE, 0, saved, 0);
        int none[3] = {0, 0, 0};
        SystemParametersInfoW(SPI_SETMOUSE, 0, none, 0);
        SetCursorPos(500, 500);
        Sleep(300);
        std::printf("padly\n");
        recordTouch(app, 1, TouchPhase::Down, 70000, 40000);
        int x = 700;
        for (int i = 0; i < n; ++i) {
            x += (i % 2 == 0) ? 4 : -4;
            std::printf("sent t=%lld\n", microseconds());
            recordTouch(app, 1, TouchPhase::Move, x * 100, 40000);
            Sleep(20);
        }
        recordTouch(app, 1, TouchPhase::Up, x * 100, 40000);
        Sleep(200);
        std::printf("minimal\n");
        for (int i = 0; i < n; ++i) {
            std::printf("sent t=%lld\n", microseconds());
            minimalMove((i % 2 == 0) ? 4 : -4, 0);
            Sleep(20);
        }
        Sleep(200);
        SystemParametersInfoW(SPI_SETMOUSE, 0, saved, 0);
        std::printf("done\n");
        std::fflush(stdout);
        return 0;
    }
    if (std::strcmp(mode, "cpu") == 0 && argc > 2) {
        const int seconds = std::atoi(argv[2]);
        WNDCLASSW wc{};
        wc.lpfnWndProc = probeWindow;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"PadlyTouchpadProbe";
        RegisterClassW(&wc);
        HWND window = CreateWindowExW(0, wc.lpszClassName, L"probe", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                      wc.hInstance, nullptr);
        for (bool padly : {true, false}) {
            padlyPath = padly;
            step = 0;
            if (padly)
                recordTouch(app, 1, TouchPhase::Down, 70000, 40000);
            const double before = cpuMilliseconds();
            const long long start = microseconds();
            int x = 700;
            for (int i = 0; i < seconds * 120; ++i) {
                x += ((i / 50) % 2 == 0) ? 2 : -2;
                PostMessageW(window, TouchMessage, static_cast<WPARAM>(x), 0);
                MSG m;
                while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessageW(&m);
                // The next touch message a 120th of a second after the first.
                const long long due = start + (i + 1) * 1000000LL / 120;
                const long long left = due - microseconds();
                if (left > 0)
                    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left / 1000), QS_ALLINPUT);
            }
            if (padly)
                recordTouch(app, 1, TouchPhase::Up, x * 100, 40000);
            std::printf("cpu %s %.1f\n", padly ? "padly" : "minimal", cpuMilliseconds() - before);
            std::fflush(stdout);
        }
        DestroyWindow(window);
        std::printf("done\n");
        return 0;
    }
    return 2;
}
