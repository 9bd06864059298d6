#include "app/main_loop.h"

#include "app/app.h"
#include "app/frame_schedule.h"
#include "app/placement.h"
#include "app/system_events.h"
#include "controls/control_frame.h"
#include "input/key_chords.h"
#include "platform/win_constants.h"
#include "render/composition.h"

#include <algorithm>
#include <cstdint>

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
    auto raise = [&](WindowHandle window) {
        app.platform.setWindowPos(window, win::HwndTopmost, 0, 0, 0, 0, win::SwpNoSize | win::SwpNoMove | win::SwpNoActivate);
    };
    // While the menu is open the guards stay below it; while it is closed the menu window is not raised.
    if (app.controls.menuOpen == 0) {
        raise(w.leftGuardWindow);
        raise(w.rightGuardWindow);
    }
    raise(w.leftPadWindow);
    raise(w.rightPadWindow);
    if (app.controls.menuOpen > 0)
        raise(w.menuWindow);
}

void upkeep(App& app)
{
    if (app.settings().imeAutoOff == 1)
        closeForegroundIme(app);
    if (app.settings().keepOnTop == 1)
        raiseWindows(app);
    checkScreenSize(app);
    checkProgramInFront(app);
}

} // namespace

bool frameDueAt(std::int32_t frameIntervalMs, std::uint32_t lastFrameTime, std::uint32_t now)
{
    std::uint32_t remaining = static_cast<std::uint32_t>(frameIntervalMs) - (now - lastFrameTime);
    return static_cast<std::int32_t>(remaining) <= 0;
}

void loopSetup(App& app)
{
    renderSetup(app);
    app.platform.enableIme(app.windows.leftPadWindow, false);
    app.platform.enableIme(app.windows.rightPadWindow, false);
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
    return frameDueAt(app.settings().frameIntervalMs, app.loop.lastFrameTime, app.platform.timeGetTime());
}

void runControlFrame(App& app)
{
    LoopState& loop = app.loop;
    ++loop.frameCount;
    loop.lastFrameTime = app.platform.timeGetTime();
    if (advanceUpkeep(loop))
        upkeep(app);
    Point cursor = app.platform.getCursorPos();
    loop.cursorX = cursor.x;
    loop.cursorY = cursor.y;
    controlFrame(app);
    RedrawPlan plan = advanceRedraw(loop, app.settings().redrawDivisor);
    if (plan.rebuildBackgrounds)
        rebuildPadBackgrounds(app);
    if (plan.compose)
        composePads(app);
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
    if (!messageStep(app))
        return false;
    if (frameDue(app))
        runControlFrame(app);
    sleepStep(app);
    return true;
}

void loopShutdown(App& app)
{
    releaseAllRows(app);
    const WindowState& w = app.windows;
    for (WindowHandle window :
         {w.leftPadWindow, w.rightPadWindow, w.menuWindow, w.leftGuardWindow, w.rightGuardWindow})
        app.platform.unregisterTouchWindow(window);
    releaseRenderSurfaces(app);
    if (app.controls.leftButtonSent == 1) {
        app.platform.mouseEvent(win::MouseEventLeftUp);
        app.controls.leftButtonSent = 0;
    }
}

void runMainLoop(App& app)
{
    loopSetup(app);
    while (loopPass(app)) {
    }
    loopShutdown(app);
}

} // namespace padly
