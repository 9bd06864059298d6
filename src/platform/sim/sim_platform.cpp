#include "platform/sim/sim_platform.h"

#include "platform/win_constants.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#ifndef O_BINARY
#define O_BINARY 0
#endif
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif

namespace padly {

namespace {

std::string num(std::intptr_t v) { return std::to_string(v); }
std::string unum(std::uintptr_t v) { return std::to_string(v); }

} // namespace

SimPlatform::SimPlatform() = default;

void SimPlatform::act(const std::string& line)
{
    if (keepActions)
        actions.push_back(line);
    if (onAction)
        onAction(line);
}

std::string SimPlatform::windowName(WindowHandle window) const
{
    if (window == win::HwndTopmost)
        return "TOPMOST";
    auto it = windows.find(window);
    if (it == windows.end())
        return window == 0 ? "none" : "#" + unum(window);
    return it->second.name;
}

WindowHandle SimPlatform::addExternalWindow(const std::string& name, Rect rect)
{
    WindowHandle h = nextWindow_++;
    SimWindow w;
    w.name = name;
    w.rect = rect;
    w.visible = true;
    w.external = true;
    windows[h] = w;
    return h;
}

WindowHandle SimPlatform::setFocusTarget(const std::string& name, Rect rect)
{
    WindowHandle target = 0;
    for (auto& [h, w] : windows)
        if (w.external && w.name == name) {
            w.rect = rect;
            target = h;
        }
    if (target == 0)
        target = addExternalWindow(name, rect);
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
    pendingHookEvents_.push_back(down ? win::MsgLButtonDown : win::MsgLButtonUp);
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
    if (!nextWindowNames.empty()) {
        w.name = nextWindowNames.front();
        nextWindowNames.pop_front();
    }
    w.rect = Rect{spec.x, spec.y, spec.x + spec.width, spec.y + spec.height};
    w.visible = (spec.style & win::WsVisible) != 0;
    w.exStyle = spec.exStyle;
    windows[h] = w;
    return h;
}

bool SimPlatform::destroyWindow(WindowHandle window)
{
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
    return was;
}

void SimPlatform::updateWindow(WindowHandle window) { act("UpdateWindow window=" + windowName(window)); }

bool SimPlatform::setWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height,
                               std::uint32_t flags)
{
    act("SetWindowPos window=" + windowName(window) + " after=" + windowName(insertAfter) + " x=" + num(x) +
        " y=" + num(y) + " w=" + num(width) + " h=" + num(height) + " flags=" + unum(flags));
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

bool SimPlatform::hasLayeredWindows() { return layeredWindowsAvailable; }

Point SimPlatform::clientToScreen(WindowHandle window, Point client)
{
    auto it = windows.find(window);
    if (it == windows.end())
        return client;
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
    capture = window;
}

void SimPlatform::releaseCapture()
{
    act("ReleaseCapture");
    capture = 0;
}

int SimPlatform::getSystemMetrics(int index)
{
    if (index == win::SmCxScreen)
        return screenWidth;
    if (index == win::SmCyScreen)
        return screenHeight;
    return 0;
}

void SimPlatform::deliverHookEvents()
{
    while (!pendingHookEvents_.empty()) {
        std::uintptr_t event = pendingHookEvents_.front();
        pendingHookEvents_.pop_front();
        if (hook_ != 0 && hookProc_)
            hookProc_(0, event, 0);
    }
}

bool SimPlatform::peekMessage(Message& out)
{
    ++peekCalls;
    // The low-level hook is called on this thread while it takes messages.
    deliverHookEvents();
    if (!queue.empty()) {
        out = queue.front();
        queue.pop_front();
        return true;
    }
    if (quitPosted) {
        quitPosted = false;
        out = Message{0, win::MsgQuit, static_cast<std::uintptr_t>(quitCode), 0};
        return true;
    }
    return false;
}

void SimPlatform::dispatchMessage(const Message& message)
{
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

std::intptr_t SimPlatform::defWindowProc(WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; }

std::intptr_t SimPlatform::dialogBox(const char* resourceName, WindowHandle owner, const DialogProc& proc)
{
    act(std::string("DialogBox name=") + resourceName + " owner=" + windowName(owner));
    WindowHandle dialog = nextWindow_++;
    openDialog = dialog;
    dialogEnded_ = false;
    dialogResult_ = 0;
    proc(dialog, win::MsgInitDialog, 0, 0);
    // Each pass of the dialog's own loop: the next scripted user action, until the dialog ends.
    for (int guard = 0; !dialogEnded_ && guard < 100; ++guard) {
        int button = 0;
        if (!dialogScript.empty()) {
            button = dialogScript.front();
            dialogScript.pop_front();
        }
        if (button == 0)
            proc(dialog, win::MsgClose, 0, 0);
        else
            proc(dialog, win::MsgCommand, static_cast<std::uintptr_t>(button), 0);
    }
    openDialog = 0;
    return dialogResult_;
}

void SimPlatform::endDialog(WindowHandle dialog, std::intptr_t result)
{
    act("EndDialog result=" + num(result));
    if (dialog == openDialog) {
        dialogEnded_ = true;
        dialogResult_ = result;
    }
}

void SimPlatform::setWindowExStyle(WindowHandle window, std::uint32_t exStyle)
{
    act("SetWindowLong window=" + windowName(window) + " exStyle=" + unum(exStyle));
}

// --- Touch ---

bool SimPlatform::registerTouchWindow(WindowHandle window, std::uint32_t flags)
{
    act("RegisterTouchWindow window=" + windowName(window) + " flags=" + unum(flags));
    auto it = windows.find(window);
    if (it == windows.end())
        return false;
    it->second.touchRegistered = true;
    return true;
}

bool SimPlatform::unregisterTouchWindow(WindowHandle window)
{
    act("UnregisterTouchWindow window=" + windowName(window));
    auto it = windows.find(window);
    if (it == windows.end())
        return false;
    it->second.touchRegistered = false;
    return true;
}

bool SimPlatform::getTouchInputInfo(std::intptr_t touchHandle, std::uint32_t count, TouchInput* out)
{
    auto it = touchHandles_.find(touchHandle);
    if (touchInfoFails || it == touchHandles_.end() || count > it->second.size())
        return false;
    std::copy_n(it->second.begin(), count, out);
    return true;
}

void SimPlatform::closeTouchInputHandle(std::intptr_t touchHandle) { touchHandles_.erase(touchHandle); }

void SimPlatform::setPenServiceProperty(WindowHandle window, std::uint32_t value)
{
    act("SetProp window=" + windowName(window) + " value=" + unum(value));
    auto it = windows.find(window);
    if (it != windows.end())
        it->second.penServiceProperty = value;
}

// --- Tray ---

bool SimPlatform::addTrayIcon(WindowHandle owner, std::uint32_t callbackMessage, const std::string& tip)
{
    act("Shell_NotifyIcon add owner=" + windowName(owner) + " message=" + unum(callbackMessage) + " tip=" + tip);
    trayIconShown = true;
    trayTip = tip;
    return true;
}

bool SimPlatform::removeTrayIcon()
{
    act("Shell_NotifyIcon delete");
    bool was = trayIconShown;
    trayIconShown = false;
    return was;
}

// --- Input ---

std::uint32_t SimPlatform::sendInput(const KeyRecord& record)
{
    act("SendInput vk=" + num(record.wVk) + " scan=" + num(record.wScan) + " flags=" + unum(record.dwFlags) +
        " extra=" + unum(record.dwExtraInfo) + (injectionRefused ? " refused" : ""));
    if (injectionRefused)
        return 0;
    sentKeys.push_back(record);
    keyDown[record.wVk & 0xFF] = (record.dwFlags & win::KeyEventKeyUp) == 0;
    return 1;
}

std::uint16_t SimPlatform::mapVirtualKey(std::uint32_t virtualKey)
{
    // A made-up layout: distinct, nonzero scan codes for the codes 1..255 (0 for code 0).
    if (virtualKey == 0 || virtualKey > 255)
        return 0;
    return static_cast<std::uint16_t>(scanCodeBase + 0x100 + virtualKey);
}

std::uintptr_t SimPlatform::getMessageExtraInfo() { return messageExtraInfo; }

void SimPlatform::keybdEvent(std::uint8_t virtualKey, std::uint8_t scan, std::uint32_t flags, std::uintptr_t extraInfo)
{
    act("keybd_event vk=" + num(virtualKey) + " scan=" + num(scan) + " flags=" + unum(flags) +
        " extra=" + unum(extraInfo));
    if (virtualKey == win::VkKanji && (flags & win::KeyEventKeyUp))
        imeOpen = false; // the kanji key toggles an open input method off
    else
        keyDown[virtualKey] = (flags & win::KeyEventKeyUp) == 0;
    if (flags & win::KeyEventKeyUp)
        keyDown[virtualKey] = false;
}

void SimPlatform::mouseEvent(std::uint32_t flags)
{
    act("mouse_event flags=" + unum(flags));
    if (flags & win::MouseEventLeftDown) {
        leftButtonDown = true;
        pendingHookEvents_.push_back(win::MsgLButtonDown);
    }
    if (flags & win::MouseEventLeftUp) {
        leftButtonDown = false;
        pendingHookEvents_.push_back(win::MsgLButtonUp);
    }
}

bool SimPlatform::setCursorPos(int x, int y)
{
    act("SetCursorPos x=" + num(x) + " y=" + num(y));
    cursor = Point{x, y};
    return true;
}

Point SimPlatform::getCursorPos() { return cursor; }

HookHandle SimPlatform::setMouseHook(const HookProc& proc)
{
    act("SetWindowsHookEx");
    if (refuseHook)
        return 0;
    hookProc_ = proc;
    hook_ = nextHandle_++;
    return hook_;
}

bool SimPlatform::unhookMouseHook(HookHandle hook)
{
    act("UnhookWindowsHookEx");
    if (hook != hook_ || hook_ == 0) {
        return false;
    }
    if (refuseUnhook)
        return false;
    hook_ = 0;
    hookProc_ = nullptr;
    return true;
}

std::intptr_t SimPlatform::callNextHook(HookHandle, int, std::uintptr_t, std::intptr_t)
{
    ++nextHookCalls;
    return 0;
}

bool SimPlatform::getFocusWindow(WindowHandle& out)
{
    out = focusWindow;
    return focusWindow != 0;
}

WindowHandle SimPlatform::getForegroundWindow() { return foregroundWindow; }

WindowHandle SimPlatform::immGetDefaultImeWindow(WindowHandle window)
{
    // Every foreground window has an input-method window in this model: handle + 0x10000.
    return window == 0 ? 0 : window + 0x10000;
}

std::intptr_t SimPlatform::sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                       std::intptr_t lParam)
{
    act("SendMessage window=" + unum(window) + " message=" + unum(message) + " wParam=" + unum(wParam) +
        " lParam=" + num(lParam));
    if (message == win::MsgImeControl && wParam == win::ImcGetOpenStatus)
        return imeOpen ? 1 : 0;
    return 0;
}

void SimPlatform::enableIme(WindowHandle window, bool enable)
{
    act("WINNLSEnableIME window=" + windowName(window) + " enable=" + num(enable ? 1 : 0));
}

// --- Clock ---

void SimPlatform::sleep(std::uint32_t milliseconds)
{
    ++sleepCalls;
    now += milliseconds;
}

void SimPlatform::waitForMessage(std::uint32_t milliseconds)
{
    ++waitCalls;
    // Nothing arrives while the model waits: a message already waiting ends the wait at once.
    if (messageWaiting())
        return;
    // Nothing is scheduled in the model itself: a wait without a time-out ends when the driver's next input
    // is due, and with none it would never end.
    if (milliseconds == WaitForever && maxWaitMs == UINT32_MAX) {
        ++endlessWaits;
        return;
    }
    now += std::min(milliseconds, maxWaitMs);
}

bool SimPlatform::messageWaiting() { return !queue.empty() || quitPosted || !pendingHookEvents_.empty(); }

std::uint32_t SimPlatform::timeGetTime() { return now; }

// --- Shell ---

bool SimPlatform::shellOpen(const std::string& target)
{
    act("ShellExecute open " + target);
    shellOpened.push_back(target);
    return true;
}

std::vector<std::string> SimPlatform::findFiles(const std::string& pattern)
{
    // Patterns are "folder/*.ext"; names are listed in name order (the model's listing order).
    std::vector<std::string> names;
    auto slash = pattern.rfind('/');
    std::string folder = slash == std::string::npos ? "." : pattern.substr(0, slash);
    std::string mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    std::string suffix = mask.size() > 1 && mask[0] == '*' ? mask.substr(1) : mask;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string SimPlatform::resolveShortcut(const std::string& shortcutPath)
{
    // A shortcut in this model is a text file whose first line is the target path.
    std::string bytes;
    if (!readFile(shortcutPath, bytes))
        return "";
    auto end = bytes.find_first_of("\r\n");
    return bytes.substr(0, end);
}

bool SimPlatform::createProcess(const std::string& application, const std::string& commandLine)
{
    act("CreateProcess app=" + application + " cmd=" + commandLine);
    if (application.empty())
        return false;
    std::error_code ec;
    if (!std::filesystem::exists(root / application, ec))
        return false;
    processesStarted.push_back(application + "|" + commandLine);
    return true;
}

// --- Files ---

bool SimPlatform::readFile(const std::string& path, std::string& bytes)
{
    if (unreadableFiles.count(path) != 0)
        return false;
    // A folder opens as an empty stream on some systems: it is not a file to read.
    std::error_code ec;
    if (std::filesystem::is_directory(root / path, ec))
        return false;
    std::ifstream in(root / path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad())
        return false;
    bytes = s.str();
    return true;
}

bool SimPlatform::isReadOnlyFile(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(root / path, ec);
    if (ec || !std::filesystem::is_regular_file(status))
        return false;
    using std::filesystem::perms;
    return (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

namespace {

// Creates the file only when nothing (not even a dangling link) stands at the path; -1 otherwise.
int createExclusively(const std::filesystem::path& path)
{
    return ::open(path.string().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_BINARY | O_NOFOLLOW, 0666);
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        const auto wrote = ::write(fd, bytes.data() + done, chunk);
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace

bool SimPlatform::replaceFile(const std::string& path, const std::string& bytes)
{
    act("ReplaceFile " + path);
    if (failFileWrites || isReadOnlyFile(path))
        return false;
    const std::filesystem::path target = root / path;
    std::filesystem::path fresh = target;
    fresh += ".new";
    int fd = createExclusively(fresh);
    if (fd < 0 && errno == EEXIST) {
        // A plain file left by an earlier run that ended mid-write goes; a link, a folder or anything else
        // stays as it is and the new file takes another name.
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(fresh, ec)) &&
            std::filesystem::remove(fresh, ec))
            fd = createExclusively(fresh);
        for (int n = 1; fd < 0 && errno == EEXIST && n <= 99; ++n) {
            fresh = target;
            fresh += ".new" + std::to_string(n);
            fd = createExclusively(fresh);
        }
    }
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(fresh, target, ec);
        ok = !ec;
    }
    if (!ok)
        std::filesystem::remove(fresh, ec);
    return ok;
}

} // namespace padly
