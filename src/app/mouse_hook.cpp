/*
 * Records left mouse button presses and releases seen by a system hook as flags in app.touch,
 * raises app.loop.inputArrived for them, and hands every message on to the next hook.
 */
#include "app/touch_intake.h"

#include "app/app.h"
#include "platform/win_constants.h"

namespace padly {

int installMouseHook(App& app)
{
    if (app.touch.mouseHookInstalled)
        return 0;
    // The callback holds app by reference, so app must outlive the hook.
    app.touch.mouseHook = app.platform.setMouseHook([&app](int code, std::uintptr_t wParam, std::intptr_t lParam) {
        return mouseHookProc(app, code, wParam, lParam);
    });
    // A refused hook is not retried until the next removal.
    app.touch.mouseHookInstalled = true;
    return app.touch.mouseHook == 0 ? -1 : 0;
}

int removeMouseHook(App& app)
{
    // Cleared even with no hook installed, since no later release would reach the hook to clear
    // it.
    app.touch.hookButtonDown = false;
    if (!app.touch.mouseHookInstalled)
        return 0;
    bool removed = app.platform.unhookMouseHook(app.touch.mouseHook);
    app.touch.mouseHookInstalled = false;
    app.touch.mouseHook = 0;
    return removed ? 0 : -1;
}

std::intptr_t mouseHookProc(App& app, int code, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (code >= 0) {
        if (wParam == win::MsgLButtonDown) {
            // A press and release between two reads leave both latches true though hookButtonDown
            // is false again.
            app.touch.hookDownLatch = true;
            app.touch.hookButtonDown = true;
            app.loop.inputArrived = true;
        } else if (wParam == win::MsgLButtonUp) {
            app.touch.hookUpLatch = true;
            app.touch.hookButtonDown = false;
            app.loop.inputArrived = true;
        }
    }
    return app.platform.callNextHook(app.touch.mouseHook, code, wParam, lParam);
}

} // namespace padly
