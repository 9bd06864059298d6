// The model's windows and messages, its clock, and the record of what the program did.
#include "platform/sim/sim_platform.h"
#include "platform/sim/sim_text.h"

#include "platform/win_constants.h"

#include <algorithm>
#include <string>

namespace padly {

using simtext::num;
using simtext::unum;

SimPlatform::SimPlatform() = default;

void SimPlatform::act(const std::string& line)
{
    // The two outputs are independent: with keepActions off a long run stores no lines, yet
    // onAction still gets each one. The callback runs inside the platform call, often before the
    // state has changed; destroyWindow, for instance, reports while the window is still marked as
    // alive.
    if (keepActions)
        actions.push_back(line);
    if (onAction)
        onAction(line);
}

std::string SimPlatform::windowName(WindowHandle window) const
{
    if (window == win::HwndTopmost)
        return "TOPMOST";
    if (window != 0 && window == openDialog)
        return "TrayDialog";
    auto it = windows.find(window);
    if (it == windows.end())
        return window == 0 ? "none" : "#" + unum(window);
    return it->second.name;
}

WindowHandle SimPlatform::addExternalWindow(const std::string& name, Rect rect)
{
    // createWindow and dialogBox draw on the same counter, so handles of program windows, external
    // windows and dialogs do not collide.
    WindowHandle h = nextWindow_++;
    SimWindow w;
    w.name = name;
    w.rect = rect;
    w.visible = true;
    // The flag keeps the program's window procedure from being called for this window, and keeps
    // it out of the count createWindow makes.
    w.external = true;
    windows[h] = w;
    return h;
}

WindowHandle SimPlatform::setFocusTarget(const std::string& name, Rect rect)
{
    // Window handles start at 1, so 0 can stand for "no such window yet".
    WindowHandle target = 0;
    for (auto& [h, w] : windows)
        if (w.external && w.name == name) {
            w.rect = rect;
            target = h;
        }
    if (target == 0)
        target = addExternalWindow(name, rect);
    // Focus and foreground are separate fields that a test may set apart; this helper moves both
    // to the same window.
    focusWindow = target;
    foregroundWindow = target;
    return target;
}

void SimPlatform::nameWindow(WindowHandle window, const std::string& name)
{
    auto it = windows.find(window);
    if (it != windows.end())
        it->second.name = name;
}

std::intptr_t SimPlatform::postTouch(WindowHandle window, const std::vector<TouchInput>& points)
{
    std::intptr_t handle = nextTouchHandle_++;
    // The points wait here under the handle sent as lParam, and wParam carries their number. The
    // handler fetches them with getTouchInputInfo and frees them with closeTouchInputHandle.
    touchHandles_[handle] = points;
    queue.push_back(Message{window, win::MsgTouch, points.size(), handle});
    return handle;
}

void SimPlatform::postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    queue.push_back(Message{window, message, wParam, lParam});
}

void SimPlatform::physicalLeftButton(bool down)
{
    // One press goes two ways: to the mouse hook through this list and to the mouse watch through
    // the other. leftButtonDown does not change, as it follows mouseEvent alone.
    pendingHookEvents_.push_back(down ? win::MsgLButtonDown : win::MsgLButtonUp);
    // A real mouse's button: no touch signature.
    queueWatchEvent(false, InputEvent{down ? win::MsgLButtonDown : win::MsgLButtonUp, 0, 0, 0});
}

bool SimPlatform::anyKeyDown() const
{
    return std::any_of(keyDown.begin(), keyDown.end(), [](bool d) { return d; });
}

// --- Windows and messages ---

bool SimPlatform::registerWindowClass(const WindowProc& proc)
{
    if (failWindowClass)
        return false;
    // One procedure serves all the program's windows; registering again replaces it for the
    // existing ones too.
    windowProc_ = proc;
    classRegistered_ = true;
    return true;
}

WindowHandle SimPlatform::createWindow(const WindowSpec& spec)
{
    int index = 0;
    for (const auto& [h, w] : windows)
        if (!w.external)
            ++index;
    if (!classRegistered_ || (failCreateWindowAt != 0 && index + 1 == failCreateWindowAt))
        return 0;
    WindowHandle h = nextWindow_++;
    SimWindow w;
    w.spec = spec;
    w.name = "#" + unum(h);
    if (auto named = windowNamesByExStyle.find(spec.exStyle); named != windowNamesByExStyle.end()) {
        w.name = named->second;
    } else if (!nextWindowNames.empty()) {
        w.name = nextWindowNames.front();
        nextWindowNames.pop_front();
    }
    w.rect = Rect{spec.x, spec.y, spec.x + spec.width, spec.y + spec.height};
    w.visible = (spec.style & win::WsVisible) != 0;
    w.activationAsked = w.visible;
    w.exStyle = spec.exStyle;
    windows[h] = w;
    act("CreateWindow window=" + w.name + " x=" + num(spec.x) + " y=" + num(spec.y) + " w=" + num(spec.width) +
        " h=" + num(spec.height) + (w.visible ? " visible" : ""));
    return h;
}

bool SimPlatform::destroyWindow(WindowHandle window)
{
    if (window != 0 && window == openDialog) {
        act("DestroyWindow window=TrayDialog");
        openDialog = 0;
        dialogProc_ = nullptr;
        return true;
    }
    auto it = windows.find(window);
    if (it == windows.end() || it->second.destroyed)
        return false;
    act("DestroyWindow window=" + windowName(window));
    it->second.destroyed = true;
    it->second.visible = false;
    if (windowProc_ && !it->second.external)
        windowProc_(window, win::MsgDestroy, 0, 0);
    return true;
}

bool SimPlatform::showWindow(WindowHandle window, int showCommand)
{
    act("ShowWindow window=" + windowName(window) + " cmd=" + num(showCommand));
    auto it = windows.find(window);
    if (it == windows.end())
        return false;
    bool was = it->second.visible;
    it->second.visible = showCommand != win::SwHide;
    // Every command that shows without activating, or hides.
    const bool quiet = showCommand == win::SwHide || showCommand == win::SwShowNoActivate ||
                       showCommand == win::SwShowNa || showCommand == win::SwShowMinNoActive;
    it->second.activationAsked = it->second.activationAsked || !quiet;
    return was;
}

void SimPlatform::updateWindow(WindowHandle window)
{
    act("UpdateWindow window=" + windowName(window));
}

bool SimPlatform::setWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height,
                               std::uint32_t flags)
{
    act("SetWindowPos window=" + windowName(window) + " after=" + windowName(insertAfter) + " x=" + num(x) +
        " y=" + num(y) + " w=" + num(width) + " h=" + num(height) + " flags=" + unum(flags));
    return placeWindow(window, x, y, width, height, flags);
}

bool SimPlatform::moveWindows(const std::vector<WindowMove>& moves)
{
    // One line for each move of the batch, then one for the batch's end, where the windows take their places.
    bool moved = true;
    for (const WindowMove& m : moves)
        act("DeferWindowPos window=" + windowName(m.window) + " after=" + windowName(m.insertAfter) + " x=" + num(m.x) +
            " y=" + num(m.y) + " w=" + num(m.width) + " h=" + num(m.height) + " flags=" + unum(m.flags));
    act("EndDeferWindowPos count=" + unum(static_cast<std::uint32_t>(moves.size())));
    ++windowBatches;
    for (const WindowMove& m : moves)
        moved = placeWindow(m.window, m.x, m.y, m.width, m.height, m.flags) && moved;
    return moved;
}

bool SimPlatform::placeWindow(WindowHandle window, int x, int y, int width, int height, std::uint32_t flags)
{
    auto it = windows.find(window);
    if (it == windows.end())
        return false;
    SimWindow& w = it->second;
    if (!(flags & win::SwpNoMove)) {
        int ww = w.rect.right - w.rect.left;
        int wh = w.rect.bottom - w.rect.top;
        w.rect = Rect{x, y, x + ww, y + wh};
    }
    if (!(flags & win::SwpNoSize))
        w.rect = Rect{w.rect.left, w.rect.top, w.rect.left + width, w.rect.top + height};
    if (flags & win::SwpShowWindow)
        w.visible = true;
    if (!(flags & (win::SwpNoActivate | win::SwpHideWindow)))
        w.activationAsked = true;
    return true;
}

bool SimPlatform::setLayeredWindowAttributes(WindowHandle window, Colour key, std::uint8_t alpha, std::uint32_t flags)
{
    act("SetLayeredWindowAttributes window=" + windowName(window) + " key=" + unum(key) + " alpha=" + num(alpha) +
        " flags=" + unum(flags));
    auto it = windows.find(window);
    if (it == windows.end())
        return false;
    it->second.layeredKey = key;
    it->second.layeredAlpha = alpha;
    it->second.layeredFlags = flags;
    return true;
}

bool SimPlatform::hasLayeredWindows()
{
    return layeredWindowsAvailable;
}

Point SimPlatform::clientToScreen(WindowHandle window, Point client)
{
    auto it = windows.find(window);
    if (it == windows.end())
        return client;
    // Windows have no frame in this model, so the client area starts at the window's own top-left
    // corner and getClientRect gives the full size.
    return Point{it->second.rect.left + client.x, it->second.rect.top + client.y};
}

bool SimPlatform::getClientRect(WindowHandle window, Rect& out)
{
    auto it = windows.find(window);
    if (it == windows.end()) {
        out = Rect{};
        return false;
    }
    out = Rect{0, 0, it->second.rect.right - it->second.rect.left, it->second.rect.bottom - it->second.rect.top};
    return true;
}

bool SimPlatform::getWindowRect(WindowHandle window, Rect& out)
{
    // An open dialog has no entry in windows; its rectangle is dialogRect. The test for 0 keeps
    // handle 0 from matching while no dialog is open.
    if (window == openDialog && openDialog != 0) {
        out = dialogRect;
        return true;
    }
    auto it = windows.find(window);
    if (it == windows.end()) {
        out = Rect{};
        return false;
    }
    out = it->second.rect;
    return true;
}

bool SimPlatform::moveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint)
{
    act("MoveWindow window=" + windowName(window) + " x=" + num(x) + " y=" + num(y) + " w=" + num(width) +
        " h=" + num(height) + " repaint=" + num(repaint ? 1 : 0));
    // The same special case as in getWindowRect, so a dialog procedure can read its place and then
    // move itself.
    if (window == openDialog && openDialog != 0) {
        dialogRect = Rect{x, y, x + width, y + height};
        return true;
    }
    auto it = windows.find(window);
    if (it == windows.end())
        return false;
    it->second.rect = Rect{x, y, x + width, y + height};
    return true;
}

void SimPlatform::setCapture(WindowHandle window)
{
    act("SetCapture window=" + windowName(window));
    changeCapture(window);
}

void SimPlatform::releaseCapture()
{
    act("ReleaseCapture");
    changeCapture(0);
}

void SimPlatform::changeCapture(WindowHandle to)
{
    // The window that loses the capture is sent WM_CAPTURECHANGED with the one that takes it.
    const WindowHandle from = capture;
    // The new holder is stored before the message goes out, so a handler that looks at capture
    // sees the window that took it.
    capture = to;
    // Nothing is sent when no window held the capture, when the same window takes it again or when
    // the loser is external. The count test comes before the index, which would otherwise add an
    // entry for an unknown handle.
    if (from != 0 && from != to && windowProc_ && windows.count(from) != 0 && !windows[from].external)
        windowProc_(from, win::MsgCaptureChanged, 0, static_cast<std::intptr_t>(to));
}

int SimPlatform::getSystemMetrics(int index)
{
    if (index == win::SmCxScreen)
        return screenWidth;
    if (index == win::SmCyScreen)
        return screenHeight;
    if (index == win::SmConvertibleSlateMode)
        return convertibleSlateMode;
    return 0;
}

int SimPlatform::primaryDisplayDpi()
{
    return displayDpi;
}

void SimPlatform::deliverHookEvents()
{
    while (!pendingHookEvents_.empty()) {
        // The event leaves the list before the procedure is called, so a procedure that takes
        // messages itself does not get it twice. With no hook installed the event is dropped.
        std::uintptr_t event = pendingHookEvents_.front();
        pendingHookEvents_.pop_front();
        if (hook_ != 0 && hookProc_)
            hookProc_(0, event, 0);
    }
    // Watch events follow after the hook's list is empty, so the two kinds are not interleaved in
    // the order they arose.
    deliverWatchEvents();
}

bool SimPlatform::peekMessage(Message& out)
{
    ++peekCalls;
    // The low-level hook is called on this thread while it takes messages.
    deliverHookEvents();
    // Queued messages go first. The quit message is made up only once the queue is empty, so work
    // posted before or after postQuitMessage is still handled.
    if (!queue.empty()) {
        out = queue.front();
        queue.pop_front();
        return true;
    }
    if (quitPosted) {
        // Clearing the flag delivers the quit message once; the next call finds nothing unless
        // quit is posted again.
        quitPosted = false;
        out = Message{0, win::MsgQuit, static_cast<std::uintptr_t>(quitCode), 0};
        return true;
    }
    return false;
}

void SimPlatform::dispatchMessage(const Message& message)
{
    if (message.window != 0 && message.window == openDialog) {
        const DialogProc running = dialogProc_; // the procedure may end the dialog
        running(message.window, message.message, message.wParam, message.lParam);
        return;
    }
    auto it = windows.find(message.window);
    if (it == windows.end() || it->second.external || it->second.destroyed || !windowProc_)
        return;
    windowProc_(message.window, message.message, message.wParam, message.lParam);
}

void SimPlatform::postQuitMessage(int exitCode)
{
    act("PostQuitMessage code=" + num(exitCode));
    quitPosted = true;
    quitCode = exitCode;
}

std::intptr_t SimPlatform::defWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t, std::intptr_t)
{
    // As the system's default handling: a window asked to close is destroyed.
    if (message == win::MsgClose)
        destroyWindow(window);
    return 0;
}

WindowHandle SimPlatform::createDialog(const char* resourceName, WindowHandle owner, const DialogProc& proc)
{
    openDialog = nextWindow_++;
    act(std::string("CreateDialog name=") + resourceName + " owner=" + windowName(owner));
    dialogProc_ = proc;
    const DialogProc running = dialogProc_; // the procedure may end the dialog
    running(openDialog, win::MsgInitDialog, 0, 0);
    return openDialog;
}

bool SimPlatform::setForegroundWindow(WindowHandle window)
{
    act("SetForegroundWindow window=" + windowName(window));
    auto it = windows.find(window);
    const bool exists = (window != 0 && window == openDialog) || (it != windows.end() && !it->second.destroyed);
    if (exists)
        foregroundWindow = focusWindow = window;
    return exists;
}

bool SimPlatform::getWorkArea(Point, Rect& out)
{
    out = workArea.right > workArea.left ? workArea : Rect{0, 0, screenWidth, screenHeight};
    return true;
}

// --- Clock ---

void SimPlatform::sleep(std::uint32_t milliseconds)
{
    ++sleepCalls;
    // Only the clock moves: hook events, watch events and folder changes stay pending.
    now += milliseconds;
}

// Folder changes are delivered before the queue is looked at, so signalled watches are posted even
// when another message would have ended the wait anyway.
void SimPlatform::waitForMessage(std::uint32_t milliseconds)
{
    ++waitCalls;
    // Nothing arrives while the model waits: a message already waiting, or a change in a watched folder
    // (which the wait posts), ends the wait at once.
    if (deliverFolderChanges() || messageWaiting())
        return;
    // Nothing is scheduled in the model itself: a wait without a time-out ends when the driver's next input
    // is due, and with none it would never end.
    if (milliseconds == WaitForever && maxWaitMs == UINT32_MAX) {
        // The clock stands still here, and the count lets a test notice a wait that would
        // otherwise never return.
        ++endlessWaits;
        return;
    }
    // Asked for 50 ms with a limit of 200 and an overshoot of 5, the clock moves by 55. With a
    // limit of 30 it moves by 30, without the overshoot, as the time-out was not reached.
    if (milliseconds <= maxWaitMs)
        now += milliseconds + waitOvershootMs;
    else
        now += maxWaitMs; // the driver's input is due first and ends the wait
}

bool SimPlatform::messageWaiting()
{
    // Hook and watch events count though they are not in the queue: they are delivered only when
    // peekMessage runs, so the wait has to end for them. That peekMessage may still return false.
    return !queue.empty() || quitPosted || !pendingHookEvents_.empty() || !pendingWatchEvents_.empty();
}

std::uint32_t SimPlatform::timeGetTime()
{
    return now;
}

} // namespace padly
