#include "app/main_loop.h"

#include "app/app.h"
#include "app/auto_hide.h"
#include "app/frame_schedule.h"
#include "app/menu_session.h"
#include "app/pad_drawing.h"
#include "app/placement.h"
#include "app/profiles.h"
#include "app/reload.h"
#include "app/ring_window.h"
#include "app/system_events.h"
#include "controls/control_frame.h"
#include "controls/control_steps.h"
#include "input/key_chords.h"
#include "platform/win_constants.h"
#include "render/composition.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace padly {

namespace {

void closeForegroundIme(App& app)
{
    Platform& p = app.platform;
    WindowHandle ime = p.immGetDefaultImeWindow(p.getForegroundWindow());
    if (p.sendMessage(ime, win::MsgImeControl, win::ImcGetOpenStatus, 0) != 0) {
        // With the input method open, the kanji key switches it off.
        p.keybdEvent(win::VkKanji, 0, win::KeyEventExtendedKey, 0);
        p.keybdEvent(win::VkKanji, 0, win::KeyEventExtendedKey | win::KeyEventKeyUp, 0);
    }
}

void raiseWindows(App& app)
{
    const WindowState& w = app.windows;
    // In the order of raising; each raise puts its window above the ones before it. While the menu is open
    // the guards stay below it; while it is closed the menu window is not raised.
    std::vector<WindowHandle> raised;
    if (!app.controls.menuOpen) {
        for (const PanelWindows& panel : w.panels)
            raised.push_back(panel.guard);
    }
    for (const PanelWindows& panel : w.panels)
        raised.push_back(panel.pad);
    if (app.controls.menuOpen && w.menuWindow != 0)
        raised.push_back(w.menuWindow);
    // A ring of keys held open stands above everything of the program's.
    if (w.ring.shown && w.ring.window != 0)
        raised.push_back(w.ring.window);
    // Windows that already stand at the top in the order the raises would give them keep it without them.
    if (app.platform.onTopInOrder(std::vector<WindowHandle>(raised.rbegin(), raised.rend())))
        return;
    for (WindowHandle window : raised)
        app.platform.setWindowPos(window, win::HwndTopmost, 0, 0, 0, 0,
                                  win::SwpNoSize | win::SwpNoMove | win::SwpNoActivate);
}

// The upkeep looks at the screen's size itself once in this many upkeeps (about 10 s at frameIntervalMs 10).
constexpr std::int32_t ScreenCheckUpkeeps = 10;

void upkeep(App& app)
{
    if (app.settings().imeAutoOff == 1)
        closeForegroundIme(app);
    if (app.settings().keepOnTop == 1)
        raiseWindows(app);
    // The system tells of a new screen size with WM_DISPLAYCHANGE, which checks it at once; the upkeep's own look
    // (three requests to the window manager under Wine) is the fallback, made once every ten upkeeps.
    if (++app.loop.upkeepsSinceScreenCheck >= ScreenCheckUpkeeps) {
        app.loop.upkeepsSinceScreenCheck = 0;
        checkScreenSize(app);
    }
    // Where the system reports every change of the program in front, the upkeep need not ask; it still follows
    // a profile switch that waited for the menu to close.
    if (!app.profiles.foregroundWatched || !app.system.foregroundEventsArrive) {
        // One look serves both (each is a request to the window manager).
        const WindowHandle front = app.platform.getForegroundWindow();
        checkProgramInFront(app, front);
        followProgramInFront(app, front);
    } else if (app.profiles.wantedPath != app.profiles.activePath) {
        followProgramInFront(app);
    }
    checkControllers(app);
    checkFileStamps(app);
}

// Upkeep runs on every 101st control frame.
constexpr std::uint32_t UpkeepPeriodFrames = 101;

std::uint32_t frameInterval(const App& app)
{
    return static_cast<std::uint32_t>(std::max(1, app.settings().frameIntervalMs));
}

// Would a touch-free control frame now change nothing at all? Each layer answers for its own state.
bool quietControls(const App& app)
{
    return touchQuiet(app.touch) && keysQuiet(app.keys) && controlsQuiet(app.controls) && autoHideQuiet(app);
}

// At rest once the pads show the quiet picture: frames would only repeat themselves.
bool atRest(const App& app)
{
    const LoopState& loop = app.loop;
    return !loop.inputArrived && !loop.fullRedraw && loop.backgroundsBuilt && loop.restPictureShown &&
           !lookPending(app) && quietControls(app);
}

// Whether the input that arrived can be acted on now: once the messages already waiting are dispatched (the
// other fingers of a touch that came with it), or at once for a mouse button, which brings no others.
bool inputReady(App& app)
{
    return app.loop.buttonArrived || !app.platform.messageWaiting();
}

// Upkeep that falls due while the loop rests. The pads are not presented again: the system keeps a layered
// window's content, and where it drops it, it asks for it again (WM_PAINT, below).
void restUpkeep(App& app)
{
    upkeep(app);
    ++app.loop.restUpkeeps;
}

// A resting loop presents the pads and the open menu again only when the system asked for their content (a
// window's WM_PAINT, a display change): the picture is the one shown, and presenting it is all the composition
// does.
void presentIfAsked(App& app)
{
    if (!app.render.presentedPictureValid || app.render.menuPresentPending)
        composePads(app);
}

// Accounts for the frames a resting loop did not run, as the touch-free frames they stand for: each counts
// towards the upkeep (which runs on its frame) and moves the redraw cycle on, and lastFrameTime is the time
// of the last of them. Counts the frames due up to now, or only those due before now when a frame runs now.
void countRestFrames(App& app, bool frameNow)
{
    LoopState& loop = app.loop;
    const std::uint32_t interval = frameInterval(app);
    const std::uint32_t elapsed = app.platform.timeGetTime() - loop.lastFrameTime;
    if (static_cast<std::int32_t>(elapsed) <= 0)
        return;
    std::uint32_t frames = frameNow ? (elapsed - 1) / interval : elapsed / interval;
    const std::uint32_t cycle = static_cast<std::uint32_t>(std::max(0, app.settings().redrawDivisor)) + 1;
    while (frames > 0) {
        const std::uint32_t toUpkeep = UpkeepPeriodFrames - static_cast<std::uint32_t>(loop.upkeepCounter);
        const std::uint32_t step = std::min(frames, toUpkeep);
        loop.lastFrameTime += step * interval;
        loop.redrawCounter = static_cast<std::int32_t>((static_cast<std::uint32_t>(loop.redrawCounter) + step) % cycle);
        frames -= step;
        if (step == toUpkeep) {
            loop.upkeepCounter = 0;
            restUpkeep(app);
        } else {
            loop.upkeepCounter += static_cast<std::int32_t>(step);
        }
    }
}

// Until the upkeep of a resting loop is due, at least 0 ms.
std::uint32_t untilRestUpkeep(App& app)
{
    const LoopState& loop = app.loop;
    const std::uint32_t toUpkeep = UpkeepPeriodFrames - static_cast<std::uint32_t>(loop.upkeepCounter);
    const std::uint32_t due = loop.lastFrameTime + toUpkeep * frameInterval(app);
    const auto left = static_cast<std::int32_t>(due - app.platform.timeGetTime());
    return static_cast<std::uint32_t>(std::max(0, left));
}

// A resting loop's wait: until the upkeep, or the next look at the connected controllers.
std::uint32_t restWait(App& app)
{
    return std::min(untilRestUpkeep(app), controllerLookWait(app));
}

void enterRestIfQuiet(App& app)
{
    if (!app.loop.resting && atRest(app)) {
        app.loop.resting = true;
        ++app.loop.restCount;
    }
}

// A pass of a resting loop: a message, the upkeep when its time has come, and a wait that only a message or
// the upkeep ends. Input, or anything a message changed that frames must follow, ends the rest with a frame
// at once, once the messages already waiting have been dispatched.
bool restPass(App& app)
{
    LoopState& loop = app.loop;
    if (!messageStep(app))
        return false;
    if (!atRest(app) || loop.inputArrived) {
        if (loop.inputArrived && !inputReady(app))
            return true;
        countRestFrames(app, true);
        loop.resting = false;
        runControlFrame(app);
        enterRestIfQuiet(app);
        if (!loop.resting)
            sleepStep(app);
        return true;
    }
    countRestFrames(app, false);
    if (!atRest(app))
        return true; // the upkeep changed something: the next pass leaves the rest
    presentIfAsked(app);
    app.platform.waitForMessage(restWait(app));
    // A controller's use ends the rest with the next pass.
    lookAtControllers(app);
    return true;
}

// --- The steps of a control frame, in their order ------------------------------------------------------

// The frame's time on the frame clock's grid, and the upkeep on its period.
void clockStep(App& app)
{
    LoopState& loop = app.loop;
    ++loop.frameCount;
    loop.lastFrameTime = frameStartTime(loop.lastFrameTime, app.platform.timeGetTime(), app.settings().frameIntervalMs,
                                        loop.inputArrived);
    loop.inputArrived = false;
    loop.buttonArrived = false;
    if (advanceUpkeep(loop))
        upkeep(app);
}

// What the frame evaluates besides the touch table that the window procedure keeps: the options files saved
// meanwhile, the cursor, and the sources that hide the pads.
void intakeStep(App& app)
{
    lookAtSavedFiles(app);
    LoopState& loop = app.loop;
    const Point cursor = app.platform.getCursorPos();
    loop.cursorX = cursor.x;
    loop.cursorY = cursor.y;
    autoHideStep(app);
}

// The controls evaluate the points: they press and release the key rows, raise the press marks, open and
// close the menu and tap its cells.
void controlsStep(App& app)
{
    controlFrame(controlView(app));
    // A ring of keys shows the frame its hold time is up.
    ringWindowStep(app);
}

// What the system did with the keys the frame sent.
void keysStep(App& app)
{
    noteRefusedInjections(app);
}

// The backgrounds when asked, and once every redrawDivisor + 1 frames the composition, with the menu's step
// (its drawing, or its close with the write and the read back) between the picture and its presentation.
void compositionStep(App& app, bool quiet)
{
    LoopState& loop = app.loop;
    const RedrawPlan plan = advanceRedraw(loop, app.settings().redrawDivisor);
    if (plan.rebuildBackgrounds)
        rebuildPadBackgrounds(renderView(app));
    if (plan.compose)
        composePads(app);
    if (!quiet || (plan.rebuildBackgrounds && !plan.compose))
        loop.restPictureShown = false;
    else if (plan.compose)
        loop.restPictureShown = true;
}

} // namespace

bool frameDueAt(std::int32_t frameIntervalMs, std::uint32_t lastFrameTime, std::uint32_t now)
{
    std::uint32_t remaining = static_cast<std::uint32_t>(frameIntervalMs) - (now - lastFrameTime);
    return static_cast<std::int32_t>(remaining) <= 0;
}

void loopSetup(App& app)
{
    renderSetup(renderView(app));
    app.platform.enableIme(app.windows.padWindow(Panel::Left), false);
    app.platform.enableIme(app.windows.padWindow(Panel::Right), false);
    app.loop.upkeepCounter = 0;
    // The first pass runs a frame at once whatever the clock reads. (A last-frame time of 0 would hold the
    // first frame back until the clock wraps when the system has been up for more than 24.8 days.)
    std::int32_t interval = app.settings().frameIntervalMs > 0 ? app.settings().frameIntervalMs : 1;
    app.loop.lastFrameTime = app.platform.timeGetTime() - static_cast<std::uint32_t>(interval);
}

bool messageStep(App& app)
{
    Message m;
    if (!app.platform.peekMessage(m))
        return true;
    if (m.message == win::MsgQuit)
        return false;
    app.platform.dispatchMessage(m);
    return true;
}

bool frameDue(App& app)
{
    // A press or a release is acted on as soon as the messages already waiting have been dispatched.
    if (app.loop.inputArrived && inputReady(app))
        return true;
    return frameDueAt(app.settings().frameIntervalMs, app.loop.lastFrameTime, app.platform.timeGetTime());
}

void runControlFrame(App& app)
{
    clockStep(app);
    intakeStep(app);
    controlsStep(app);
    keysStep(app);
    // Asked before the composition, which clears the press marks the controls raised.
    const bool quiet = quietControls(app);
    compositionStep(app, quiet);
}

void sleepStep(App& app)
{
    LoopState& loop = app.loop;
    if (loop.sleepCounter == 0) {
        // Give the processor up until the next frame is due, at least 1 ms; a message that arrives ends the
        // pause at once, so neither touches nor frames wait longer than with a plain 1 ms sleep.
        std::uint32_t elapsed = app.platform.timeGetTime() - loop.lastFrameTime;
        std::int32_t untilFrame =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(app.settings().frameIntervalMs) - elapsed);
        app.platform.waitForMessage(static_cast<std::uint32_t>(std::max(1, untilFrame)));
    }
    if (++loop.sleepCounter >= app.settings().loopSleepDivisor)
        loop.sleepCounter = 0;
}

bool loopPass(App& app)
{
    if (app.loop.resting)
        return restPass(app);
    if (!messageStep(app))
        return false;
    if (frameDue(app)) {
        runControlFrame(app);
        enterRestIfQuiet(app);
        if (app.loop.resting) {
            app.platform.waitForMessage(restWait(app));
            lookAtControllers(app);
            return true;
        }
    }
    sleepStep(app);
    return true;
}

void loopShutdown(App& app)
{
    releaseAllBindings(keyOutput(app));
    const WindowState& w = app.windows;
    for (WindowHandle window : w.panelWindows())
        app.platform.unregisterTouchWindow(window);
    // A menu still open when the run ends: its window goes as at the end of its session.
    closeMenuWindow(app);
    releaseRenderSurfaces(renderView(app));
    if (app.controls.leftButtonSent) {
        app.platform.mouseEvent(win::MouseEventLeftUp);
        app.controls.leftButtonSent = false;
    }
}

void runMainLoop(App& app)
{
    loopSetup(app);
    // The first pass runs a frame at once and shows the pads; the tray icon comes after it.
    bool running = loopPass(app);
    if (!app.system.trayIconAdded)
        addTrayIcon(app);
    while (running && loopPass(app)) {
    }
    loopShutdown(app);
}

} // namespace padly
