// The real platform's construction, its window, dialog and hook procedures, windows, messages and the clock.
#include "platform/win32/win32_platform.h"

#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_text.h"

#include <imm.h>

namespace padly {

using win32::handle;
using win32::hwnd;
using win32::OwnInputTag;
using win32::widen;

namespace {

constexpr const wchar_t* WindowClassName = L"PADLY";

// The system timer's resolution, set where timeBeginPeriod sets it (ntdll, mapped in every process): winmm, and
// the audio and COM libraries it brings along, are not mapped for it. In 100 ns units.
using SetTimerResolution = LONG(NTAPI*)(ULONG resolution, BOOLEAN set, PULONG actual);
constexpr ULONG OneMillisecond = 10000;

SetTimerResolution timerResolution()
{
    static const auto function = reinterpret_cast<SetTimerResolution>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtSetTimerResolution")));
    return function;
}

} // namespace

Win32Platform* Win32Platform::current_ = nullptr;

Win32Platform::Win32Platform(HINSTANCE instance) : instance_(instance ? instance : GetModuleHandleW(nullptr))
{
    current_ = this;
    // Sleep(1) and the waits of the frame clock need 1 ms steps; Windows gives about 15 ms without asking.
    ULONG actual = 0;
    timerPeriodSet_ = timerResolution() && timerResolution()(OneMillisecond, TRUE, &actual) >= 0;
    // No window of the program takes text: without an input method for its thread the system makes no IME
    // window or context for them, and (under Wine) initialises no COM, with its three libraries, when one is
    // first activated. The input method of the program in front is untouched.
    ImmDisableIME(0);
}

Win32Platform::~Win32Platform()
{
    unwatchForeground();
    for (HANDLE watch : watchHandles_)
        FindCloseChangeNotification(watch);
    watchHandles_.clear();
    watchTargets_.clear();
    if (trayIconAdded_)
        removeTrayIcon();
    for (auto& [id, surface] : surfaces_) {
        SelectObject(surface.dc, surface.previousBitmap);
        DeleteObject(surface.bitmap);
        DeleteDC(surface.dc);
    }
    surfaces_.clear();
    stopImaging();
    for (auto& [window, dc] : windowDcs_)
        ReleaseDC(window, dc);
    windowDcs_.clear();
    forgetProcedures();
    if (classRegistered_)
        UnregisterClassW(WindowClassName, instance_);
    if (timerPeriodSet_) {
        ULONG actual = 0;
        timerResolution()(OneMillisecond, FALSE, &actual);
    }
    if (current_ == this)
        current_ = nullptr;
}

// --- Procedures -------------------------------------------------------------------------------------
// Every message goes to the logic unchanged (WM_MOUSEACTIVATE included: its answer keeps the pads from
// taking the focus). No exception may unwind through the system's dispatch code.

LRESULT CALLBACK Win32Platform::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Win32Platform* self = current_;
    if (self) {
        self->followMouse(message, lParam);
        self->followPlacement(message);
        // A device came or went: the next look for a game controller asks the system again.
        if (message == WM_DEVICECHANGE)
            self->devicesChanged_ = true;
    }
    if (self && self->windowProc_) {
        try {
            return self->windowProc_(handle(window), message, wParam, lParam);
        } catch (...) {
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

INT_PTR CALLBACK Win32Platform::dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    Win32Platform* self = current_;
    if (self)
        self->followPlacement(message);
    if (self && message == WM_INITDIALOG)
        self->dialog_ = dialog; // its keys go to IsDialogMessageW from the first message on
    INT_PTR result = FALSE;
    if (self && self->dialogProc_) {
        try {
            // A copy: the procedure may end the dialog, and its end lets go of the procedure.
            const DialogProc proc = self->dialogProc_;
            result = proc(handle(dialog), message, wParam, lParam);
        } catch (...) {
        }
    }
    if (self && message == WM_NCDESTROY && dialog == self->dialog_) {
        self->dialog_ = nullptr;
        self->dialogProc_ = nullptr;
    }
    return result;
}

LRESULT CALLBACK Win32Platform::mouseHookProcedure(int code, WPARAM wParam, LPARAM lParam)
{
    Win32Platform* self = current_;
    if (self && code >= 0) {
        const POINT at = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->pt;
        self->cursor_.hookEvent(Point{at.x, at.y});
    }
    // The program's own button presses are not the user's: a press it sends must never hold the mouse point
    // down (a drag a finger started would then outlive the finger, with the button held in the game).
    const bool own = code >= 0 && reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->dwExtraInfo == OwnInputTag;
    if (self && self->hookProc_ && !own) {
        try {
            return self->hookProc_(code, wParam, lParam);
        } catch (...) {
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void Win32Platform::followMouse(UINT message, LPARAM lParam)
{
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        // The message's point in screen pixels, as the queue recorded it (no request to the system).
        const DWORD at = GetMessagePos();
        cursor_.mouseMessage(message, Point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))});
    } else if (message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != takingCapture_) {
        cursor_.captureLost();
    }
}

void Win32Platform::followPlacement(UINT message)
{
    switch (message) {
    case WM_WINDOWPOSCHANGED: // sent for every move, resize and z-order change, also by other programs
    case WM_MOVE:
    case WM_SIZE:
    case WM_STYLECHANGED:
    case WM_DPICHANGED:
    case WM_DISPLAYCHANGE:
    case WM_NCDESTROY: // the handle may come again for another window
        clientOrigins_.fill(ClientOrigin{});
        break;
    default:
        break;
    }
}

// --- Windows and messages ---------------------------------------------------------------------------

bool Win32Platform::registerWindowClass(const WindowProc& proc)
{
    windowProc_ = proc;
    WNDCLASSW wc{};
    wc.style = 0;
    wc.lpfnWndProc = windowProcedure;
    wc.hInstance = instance_;
    wc.hIcon = LoadIconW(instance_, L"IDI_ICON");
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = WindowClassName;
    if (RegisterClassW(&wc) != 0) {
        classRegistered_ = true;
        return true;
    }
    windowProc_ = nullptr;
    return false;
}

void Win32Platform::forgetProcedures()
{
    windowProc_ = nullptr;
    dialogProc_ = nullptr;
    hookProc_ = nullptr;
    keyboardWatch_ = nullptr;
    mouseWatch_ = nullptr;
}

WindowHandle Win32Platform::createWindow(const WindowSpec& spec)
{
    std::wstring title = widen(spec.title ? spec.title : "");
    HWND window = CreateWindowExW(spec.exStyle, WindowClassName, title.c_str(), spec.style, spec.x, spec.y, spec.width,
                                  spec.height, nullptr, nullptr, instance_, nullptr);
    return handle(window);
}

bool Win32Platform::destroyWindow(WindowHandle window)
{
    if (!DestroyWindow(hwnd(window)))
        return false;
    // Under Wine a shared (cache) drawing context that last drew into a window keeps the window's surface (2 MB
    // for the menu) after the window is gone, until the context is taken for another window. Taking the free
    // contexts for the screen once makes them let go of it (measured: the first menu session's surface is
    // freed; from the second on the screen's own contexts come first and one surface stays, as it did for the
    // menu window kept hidden). On Windows this is a few contexts taken and given back.
    constexpr int CachedContexts = 16;
    HDC taken[CachedContexts] = {};
    for (HDC& dc : taken)
        dc = GetDCEx(nullptr, nullptr, DCX_CACHE);
    for (HDC dc : taken)
        if (dc)
            ReleaseDC(nullptr, dc);
    return true;
}

bool Win32Platform::showWindow(WindowHandle window, int showCommand)
{
    return ShowWindow(hwnd(window), showCommand) != 0;
}

void Win32Platform::updateWindow(WindowHandle window)
{
    UpdateWindow(hwnd(window));
}

bool Win32Platform::setWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height,
                                 std::uint32_t flags)
{
    return SetWindowPos(hwnd(window), hwnd(insertAfter), x, y, width, height, flags) != 0;
}

bool Win32Platform::moveWindows(const std::vector<WindowMove>& moves)
{
    HDWP batch = BeginDeferWindowPos(static_cast<int>(moves.size()));
    if (!batch)
        return WindowSystem::moveWindows(moves);
    for (const WindowMove& m : moves) {
        // A failed DeferWindowPos has already let the batch go.
        batch = DeferWindowPos(batch, hwnd(m.window), hwnd(m.insertAfter), m.x, m.y, m.width, m.height, m.flags);
        if (!batch)
            return false;
    }
    return EndDeferWindowPos(batch) != 0;
}

namespace {

// The walk of onTopInOrder: the windows expected from the top, how many were found in their places, and
// whether another window came first.
struct TopWalk {
    const std::vector<WindowHandle>* expected;
    std::size_t matched = 0;
    bool wrong = false;
};

// An enumeration procedure of the system's calling convention (a lambda converts only to the default one,
// which the x86 build's WNDENUMPROC is not).
BOOL CALLBACK walkTop(HWND window, LPARAM data)
{
    TopWalk& w = *reinterpret_cast<TopWalk*>(data);
    if (w.matched == w.expected->size())
        return FALSE;
    if (window != hwnd((*w.expected)[w.matched]) || !(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
        w.wrong = true;
        return FALSE;
    }
    ++w.matched;
    return w.matched < w.expected->size();
}

} // namespace

bool Win32Platform::onTopInOrder(const std::vector<WindowHandle>& topFirst)
{
    // One read of the window list (EnumWindows takes the whole z-order at once, where each GetWindow step is a
    // request of its own under Wine), stopped at the first window that is not the one expected; a raise would
    // be a round of window-manager work per window.
    TopWalk walk{&topFirst};
    EnumWindows(walkTop, reinterpret_cast<LPARAM>(&walk));
    return !topFirst.empty() && !walk.wrong && walk.matched == topFirst.size();
}

bool Win32Platform::setLayeredWindowAttributes(WindowHandle window, Colour key, std::uint8_t alpha, std::uint32_t flags)
{
    return SetLayeredWindowAttributes(hwnd(window), key, alpha, flags) != 0;
}

bool Win32Platform::hasLayeredWindows()
{
    HMODULE user32 = LoadLibraryW(L"user32.dll");
    if (!user32)
        return false;
    bool found = GetProcAddress(user32, "SetLayeredWindowAttributes") != nullptr;
    FreeLibrary(user32);
    return found;
}

Point Win32Platform::clientToScreen(WindowHandle window, Point client)
{
    const HWND w = hwnd(window);
    for (const ClientOrigin& known : clientOrigins_)
        if (known.window && known.window == w)
            return Point{known.origin.x + client.x, known.origin.y + client.y};
    // Only the program's own windows, whose every move comes through its procedures, and only where a client
    // point is the origin plus the offset (not in a right-to-left layout, whose x runs the other way).
    const bool own = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(w, GWLP_WNDPROC)) == windowProcedure;
    if (!own || (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0) {
        POINT p{client.x, client.y};
        ClientToScreen(w, &p);
        return Point{p.x, p.y};
    }
    POINT origin{0, 0};
    if (!ClientToScreen(w, &origin))
        return client;
    for (ClientOrigin& slot : clientOrigins_) {
        if (!slot.window) {
            slot = ClientOrigin{w, origin};
            break;
        }
    }
    return Point{origin.x + client.x, origin.y + client.y};
}

bool Win32Platform::clientOriginKnown(WindowHandle window) const
{
    for (const ClientOrigin& known : clientOrigins_)
        if (known.window && known.window == hwnd(window))
            return true;
    return false;
}

bool Win32Platform::getClientRect(WindowHandle window, Rect& out)
{
    RECT r{};
    bool ok = GetClientRect(hwnd(window), &r) != 0;
    out = ok ? Rect{r.left, r.top, r.right, r.bottom} : Rect{};
    return ok;
}

bool Win32Platform::getWindowRect(WindowHandle window, Rect& out)
{
    RECT r{};
    bool ok = GetWindowRect(hwnd(window), &r) != 0;
    out = ok ? Rect{r.left, r.top, r.right, r.bottom} : Rect{};
    return ok;
}

bool Win32Platform::moveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint)
{
    return MoveWindow(hwnd(window), x, y, width, height, repaint ? TRUE : FALSE) != 0;
}

void Win32Platform::setCapture(WindowHandle window)
{
    // The window that had it is told (WM_CAPTURECHANGED) while the call runs: that is no loss.
    takingCapture_ = hwnd(window);
    SetCapture(hwnd(window));
    takingCapture_ = nullptr;
    cursor_.captureTaken();
}

void Win32Platform::releaseCapture()
{
    cursor_.captureLost();
    ReleaseCapture();
}

int Win32Platform::getSystemMetrics(int index)
{
    return GetSystemMetrics(index);
}

int Win32Platform::primaryDisplayDpi()
{
    // GetDpiForMonitor (shcore, Windows 8.1 and later) gives the scale the user chose for the display now; the
    // screen's LOGPIXELSX is the one the session started with, kept for older systems.
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const auto getDpiForMonitor = [] {
        HMODULE shcore = LoadLibraryW(L"shcore.dll");
        return shcore ? reinterpret_cast<GetDpiForMonitorFn>(
                            reinterpret_cast<void (*)()>(GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    constexpr int EffectiveDpi = 0; // MDT_EFFECTIVE_DPI
    UINT x = 0, y = 0;
    HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (getDpiForMonitor && primary && SUCCEEDED(getDpiForMonitor(primary, EffectiveDpi, &x, &y)) && x > 0)
        return static_cast<int>(x);
    HDC screen = GetDC(nullptr);
    const int logPixels = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return logPixels > 0 ? logPixels : 96;
}

bool Win32Platform::peekMessage(Message& out)
{
    // Right after a wait that ran to its time-out the queue was empty: a request to look again is saved. What
    // arrived in between ends the next wait at once and is taken after it.
    if (waitTimedOut_) {
        waitTimedOut_ = false;
        return false;
    }
    if (!PeekMessageW(&lastMessage_, nullptr, 0, 0, PM_REMOVE))
        return false;
    out.window = handle(lastMessage_.hwnd);
    out.message = lastMessage_.message;
    out.wParam = lastMessage_.wParam;
    out.lParam = lastMessage_.lParam;
    return true;
}

void Win32Platform::dispatchMessage(const Message& message)
{
    // The message just taken keeps its time and cursor point; any other is dispatched as given.
    MSG msg = lastMessage_;
    if (msg.hwnd != hwnd(message.window) || msg.message != message.message || msg.wParam != message.wParam ||
        msg.lParam != message.lParam) {
        msg = MSG{};
        msg.hwnd = hwnd(message.window);
        msg.message = message.message;
        msg.wParam = message.wParam;
        msg.lParam = message.lParam;
    }
    // The open dialog's keys (Tab, Enter, Escape) are the dialog manager's, as in a dialog's own loop.
    if (dialog_ && IsDialogMessageW(dialog_, &msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void Win32Platform::postQuitMessage(int exitCode)
{
    PostQuitMessage(exitCode);
}

std::intptr_t Win32Platform::defWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                           std::intptr_t lParam)
{
    return DefWindowProcW(hwnd(window), message, wParam, lParam);
}

WindowHandle Win32Platform::createDialog(const char* resourceName, WindowHandle owner, const DialogProc& proc)
{
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd(owner), GWLP_HINSTANCE));
    if (!instance)
        instance = instance_;
    dialogProc_ = proc;
    const std::wstring name = widen(resourceName ? resourceName : "");
    HWND dialog = CreateDialogParamW(instance, name.c_str(), hwnd(owner), dialogProcedure, 0);
    dialog_ = dialog;
    if (!dialog)
        dialogProc_ = nullptr;
    return handle(dialog);
}

bool Win32Platform::setForegroundWindow(WindowHandle window)
{
    return SetForegroundWindow(hwnd(window)) != 0;
}

bool Win32Platform::getWorkArea(Point at, Rect& out)
{
    MONITORINFO info{};
    info.cbSize = sizeof(MONITORINFO);
    HMONITOR monitor = MonitorFromPoint(POINT{at.x, at.y}, MONITOR_DEFAULTTONEAREST);
    if (!monitor || !GetMonitorInfoW(monitor, &info))
        return false;
    out = Rect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
    return true;
}

// --- Clock ------------------------------------------------------------------------------------------

void Win32Platform::sleep(std::uint32_t milliseconds)
{
    Sleep(milliseconds);
}

void Win32Platform::waitForMessage(std::uint32_t milliseconds)
{
    // MWMO_INPUTAVAILABLE: also return for messages already in the queue, not only for new ones.
    // WaitForever is INFINITE. The folder watches' notifications end the wait too; each becomes a message.
    const DWORD watches = static_cast<DWORD>(watchHandles_.size());
    const DWORD woke = MsgWaitForMultipleObjectsEx(watches, watches ? watchHandles_.data() : nullptr, milliseconds,
                                                   QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    waitTimedOut_ = woke == WAIT_TIMEOUT;
    if (woke < WAIT_OBJECT_0 + watches)
        postFolderChanges();
}

bool Win32Platform::messageWaiting()
{
    // The kinds of message in the queue now, seen or not (as a wait with MWMO_INPUTAVAILABLE counts them): one
    // request to the window manager under Wine, where a wait with no time-out is two, and a press asks it
    // before its key goes out.
    waitTimedOut_ = false;
    return HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0;
}

std::uint32_t Win32Platform::timeGetTime()
{
    // Milliseconds since the system started, as winmm's timeGetTime counts them, from the performance counter
    // (kernel32): exact to the millisecond whatever the timer's resolution.
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return f.QuadPart > 0 ? f.QuadPart : 1;
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    const LONGLONG ms = now.QuadPart / frequency * 1000 + now.QuadPart % frequency * 1000 / frequency;
    return static_cast<std::uint32_t>(ms);
}

} // namespace padly
