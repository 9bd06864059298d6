#include "app/system_events.h"

#include "app/app.h"
#include "app/auto_hide.h"
#include "app/diagnostics_log.h"
#include "app/display_change.h"
#include "app/placement.h"
#include "app/profiles.h"
#include "app/reload.h"
#include "app/touch_intake.h"
#include "input/key_chords.h"
#include "platform/win_constants.h"

namespace padly {

namespace {

// Null for every other session change, such as an unlock, on which the caller lets go of nothing.
const char* sessionEvent(std::uintptr_t change)
{
    switch (change) {
    case win::WtsSessionLock:
        return "session locked";
    case win::WtsConsoleDisconnect:
        return "session disconnected from the console";
    case win::WtsRemoteDisconnect:
        return "remote session disconnected";
    default:
        return nullptr;
    }
}

} // namespace

bool isPadlyWindow(const WindowState& w, WindowHandle window)
{
    // No window (0) is none of them, also while the menu window does not exist.
    return window != 0 && (window == w.menuWindow || w.isPanelWindow(window));
}

bool claimOnlyInstance(App& app)
{
    if (app.platform.claimSingleInstance(SingleInstanceName))
        return true;
    logEvent(app, "a second Padly was started while one runs: it shows that one runs already and ends when "
                  "its message is closed, without making a window");
    app.platform.showMessageBox("Padly", "Padly is already running: its icon is in the notification area.");
    return false;
}

void addTrayIcon(App& app)
{
    app.system.trayIconAdded = true;
    app.platform.addTrayIcon(app.windows.padWindow(Panel::Left), win::TrayCallbackMessage, "Padly");
}

void showNotification(App& app, const std::string& text)
{
    if (!app.system.trayIconAdded)
        addTrayIcon(app);
    app.platform.showTrayNotification("Padly", text);
}

void registerSystemEvents(App& app)
{
    Platform& p = app.platform;
    SystemState& s = app.system;
    const WindowHandle owner = app.windows.padWindow(Panel::Left);
    s.taskbarCreatedMessage = p.registerWindowMessage(TaskbarCreatedName);
    if (s.taskbarCreatedMessage != 0)
        p.allowWindowMessage(owner, s.taskbarCreatedMessage);
    s.sessionNotifications = p.registerSessionNotification(owner);
    watchProgramInFront(app);
}

void unregisterSystemEvents(App& app)
{
    unwatchProgramInFront(app);
    if (!app.system.sessionNotifications)
        return;
    app.system.sessionNotifications = false;
    app.platform.unregisterSessionNotification(app.windows.padWindow(Panel::Left));
}

bool handleSystemMessage(App& app, WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                         std::intptr_t& result)
{
    // The shell, power and display messages reach every top-level window: only the tray icon's owner acts.
    const bool owner = window == app.windows.padWindow(Panel::Left);
    if (message == app.system.taskbarCreatedMessage && message != 0) {
        if (owner) {
            logEvent(app, "the taskbar was created again: tray icon added again");
            addTrayIcon(app);
        }
        result = 0;
        return true;
    }
    switch (message) {
    case win::MsgWtsSessionChange:
        if (const char* event = sessionEvent(wParam); event && owner)
            letGoOfEverything(app, event);
        return false;
    case win::MsgPowerBroadcast:
        if (wParam == win::PbtApmSuspend && owner)
            letGoOfEverything(app, "the system is going to sleep");
        result = 1;
        return true;
    case win::ForegroundChangedMessage:
        if (owner) {
            app.system.foregroundEventsArrive = true;
            const WindowHandle front = app.platform.getForegroundWindow();
            checkProgramInFront(app, front);
            followProgramInFront(app, front);
        }
        result = 0;
        return true;
    case win::FolderChangedMessage:
        if (owner)
            savedFilesChanged(app);
        result = 0;
        return true;
    case win::MsgDisplayChange:
        if (owner) {
            displayChanged(app);
            // A new display mode may have dropped the windows' content.
            app.render.presentedPictureValid = false;
        }
        return false;
    case win::MsgDpiChanged:
        // Every window is placed by the program itself: the rectangle the system suggests is not taken.
        if (owner)
            displayChanged(app);
        result = 0;
        return true;
    case win::MsgDestroy:
        // The session notifications must be given up before their window goes.
        if (owner)
            unregisterSystemEvents(app);
        return false;
    default:
        return false;
    }
}

bool letGoOfInput(App& app)
{
    releaseAllBindings(keyOutput(app));
    ControlState& c = app.controls;
    c.dragActive = false;
    if (c.leftButtonSent) {
        app.platform.mouseEvent(win::MouseEventLeftUp);
        c.leftButtonSent = false;
    }
    const bool mouseModeWasOn = c.mouseMode;
    c.mouseMode = false;
    removeMouseHook(app);
    // A finger or the button may be down now and its lift never reach the program (it goes to the lock
    // screen): the points count as lifted, and a point still down only presses again once it is new.
    TouchState& t = app.touch;
    for (TouchSlot& slot : t.touchSlots)
        slot.down = false;
    t.mouseOnPad = false;
    t.hookButtonDown = false;
    t.hookDownLatch = false;
    t.hookUpLatch = false;
    return mouseModeWasOn;
}

void letGoOfEverything(App& app, const std::string& event)
{
    const bool mouseModeWasOn = letGoOfInput(app);
    logEvent(app, event + ": every key and the mouse button let go" + (mouseModeWasOn ? ", mouse mode off" : ""));
}

void sessionEnds(App& app)
{
    SystemState& s = app.system;
    if (s.sessionEnded)
        return;
    s.sessionEnded = true;
    const bool mouseModeWasOn = letGoOfInput(app);
    stopWatchingInput(app);
    logEvent(app, std::string("the session ends: every key and the mouse button let go") +
                      (mouseModeWasOn ? ", mouse mode off" : "") + "; Padly ends");
}

void displayChanged(App& app)
{
    const WindowState& w = app.windows;
    // Copies, not references: checkScreenSize works on the same WindowState, and the old size is
    // needed to tell whether it changed.
    const std::int32_t width = w.screenWidth;
    const std::int32_t height = w.screenHeight;
    checkScreenSize(app);
    if (w.screenWidth != width || w.screenHeight != height)
        logEvent(app, "screen changed to " + std::to_string(w.screenWidth) + " x " + std::to_string(w.screenHeight));
    checkDisplayScale(app);
}

std::string executableName(const std::string& imagePath)
{
    // "C:\Games\play.exe" gives "play.exe"; a path without a separator is returned whole.
    const std::size_t slash = imagePath.find_last_of("\\/");
    return slash == std::string::npos ? imagePath : imagePath.substr(slash + 1);
}

void checkProgramInFront(App& app)
{
    checkProgramInFront(app, app.platform.getForegroundWindow());
}

void checkProgramInFront(App& app, WindowHandle front)
{
    Platform& p = app.platform;
    SystemState& s = app.system;
    if (front == 0 || front == s.lastForegroundWindow)
        return;
    // Noted before the process is asked about, so a failed query is not repeated while that window
    // stays in front. Padly's own windows are noted too: going from a game to the menu and back
    // makes the game be looked at again.
    s.lastForegroundWindow = front;
    if (isPadlyWindow(app.windows, front))
        return;
    Platform::ProcessInfo info;
    // A process that cannot be opened is taken as elevated. When Padly itself is elevated there is
    // nothing to tell.
    if (!p.getWindowProcess(front, info) || info.selfElevated || !(info.elevated || info.accessDenied))
        return;
    // Without a path the process id stands in, so two unnamed processes are told of separately.
    const std::string program = info.imagePath.empty() ? "process " + std::to_string(info.processId) : info.imagePath;
    // insert reports false in second when the program is in the set already: each is told of once
    // per run, however often it comes to the front.
    if (!s.elevatedProgramsTold.insert(program).second)
        return;
    logEvent(app, "elevated program in front: " + program + " (Padly is not elevated; its keys do not reach it)");
    const std::string name = info.imagePath.empty() ? "The program in front" : executableName(info.imagePath);
    showNotification(app, name + " runs as administrator, so the system drops Padly's keys. Start Padly "
                                 "the same way (right-click, Run as administrator) to play it.");
}

void noteRefusedInjections(App& app)
{
    SystemState& s = app.system;
    const std::uint32_t refused = app.keys.refusedInjections;
    const bool refusedNow = refused != s.refusedInjectionsSeen;
    s.refusedInjectionsSeen = refused;
    if (refusedNow && !s.injectionsRefused) {
        s.injectionsRefused = true;
        logEvent(app, "the system refuses Padly's keys (a secure desktop or a program of higher integrity): "
                      "the keys it has not released stay held until it takes them");
        return;
    }
    if (refusedNow || !s.injectionsRefused)
        return;
    if (anyReleaseRefused(app.keys))
        return;
    s.injectionsRefused = false;
    logEvent(app, "the system takes Padly's keys again");
}

} // namespace padly
