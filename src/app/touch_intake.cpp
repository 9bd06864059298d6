#include "app/touch_intake.h"

#include "app/app.h"
#include "app/auto_hide.h"
#include "app/diagnostics_log.h"
#include "app/profiles.h"
#include "app/system_events.h"
#include "app/tray_dialog.h"
#include "controls/touchpad.h"
#include "platform/win_constants.h"

#include <vector>

namespace padly {

namespace {

int lowestFreeSlot(const TouchState& touch, int end)
{
    for (int i = 0; i < end; ++i)
        if (!touch.touchSlots[static_cast<std::size_t>(i)].down)
            return i;
    return -1;
}

int findSlot(const TouchState& touch, std::int32_t id, bool landing)
{
    // The lowest matching slot: the never-used slots all carry id 0, and a first touch with id 0 must still
    // land in an evaluated slot rather than in the last, unevaluated one.
    int match = -1;
    for (int i = 0; i < TouchSlotCount && match < 0; ++i) {
        if (touch.touchSlots[static_cast<std::size_t>(i)].id == id)
            match = i;
    }
    // A finger that lands with an id only a slot the frame does not evaluate (or the mouse's) carries, while an
    // evaluated one is free, takes that one: once the evaluated slots have carried other ids, a finger with id 0
    // would otherwise land among the never-used slots and press nothing.
    if (landing && match >= MouseSlot && !touch.touchSlots[static_cast<std::size_t>(match)].down) {
        const int free = lowestFreeSlot(touch, MouseSlot);
        if (free >= 0)
            return free;
    }
    return match >= 0 ? match : lowestFreeSlot(touch, TouchSlotCount);
}

void handleTouch(App& app, std::uintptr_t wParam, std::intptr_t handle)
{
    // The count is the low word; the high word is reserved.
    std::uintptr_t count = wParam & 0xFFFF;
    if (count > 0) {
        std::vector<TouchInput> points(count);
        if (app.platform.getTouchInputInfo(handle, static_cast<std::uint32_t>(count), points.data())) {
            // The touches that come down while the tray dialog is open close it and press nothing, nor do the
            // mouse messages the system makes of them.
            bool closedDialog = false;
            for (const TouchInput& p : points) {
                // Down before move before up: a record with both down and move is a down report.
                if ((p.flags & win::TouchEventDown) && (closedDialog || trayDialogTakesPress(app)))
                    closedDialog = app.trayDialog.touchSwallowed = true;
                else if (p.flags & win::TouchEventDown)
                    recordTouch(app, static_cast<std::int32_t>(p.id), TouchPhase::Down, p.x, p.y);
                else if (p.flags & win::TouchEventMove)
                    recordTouch(app, static_cast<std::int32_t>(p.id), TouchPhase::Move, p.x, p.y);
                else if (p.flags & win::TouchEventUp)
                    recordTouch(app, static_cast<std::int32_t>(p.id), TouchPhase::Up, p.x, p.y);
            }
        }
    }
    app.platform.closeTouchInputHandle(handle);
}

} // namespace

void endOnRequest(App& app)
{
    removeMouseHook(app);
    app.platform.postQuitMessage(0);
}

bool hasTouchpads(const LayoutFile& file)
{
    for (const LayoutControl& control : file.controls)
        if (control.kind.value == LayoutKind::Touchpad)
            return true;
    return false;
}

// A touch on a touchpad zone moves the mouse in this pass and never reaches the table.
bool zoneTakes(App& app, std::int32_t id, TouchPhase phase, std::int32_t x, std::int32_t y)
{
    const bool zoneFingers = zoneFingerDown(app.controls.touchpads);
    if (phase != TouchPhase::Down && !zoneFingers)
        return false;
    if (phase == TouchPhase::Down && !zoneFingers && !hasTouchpads(app.config.layout))
        return false;
    const ControlView v = controlView(app);
    const Point at{x / 100, y / 100};
    const std::uint32_t now = app.platform.timeGetTime();
    switch (phase) {
    case TouchPhase::Down:
        return touchpadLanding(v, id, at, now);
    case TouchPhase::Move:
        return touchpadMove(v, id, at, now);
    case TouchPhase::Up:
        return touchpadLift(v, id, at, now);
    }
    return false;
}

void recordTouch(App& app, std::int32_t id, TouchPhase phase, std::int32_t x, std::int32_t y)
{
    if (zoneTakes(app, id, phase, x, y))
        return;
    int index = findSlot(app.touch, id, phase == TouchPhase::Down);
    if (index < 0)
        return; // ten touches are down already
    TouchSlot& slot = app.touch.touchSlots[static_cast<std::size_t>(index)];
    slot.id = id;
    slot.x = x / 100;
    slot.y = y / 100;
    if (phase == TouchPhase::Move)
        return; // moves wait for the frame clock
    if (phase == TouchPhase::Down)
        ++slot.downs;
    slot.down = phase == TouchPhase::Down;
    app.loop.inputArrived = true;
}

std::intptr_t padWindowProc(App& app, WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam)
{
    std::intptr_t answer = 0;
    if (message == win::MsgSettingChange)
        settingChanged(app, window, lParam);
    if (handleSystemMessage(app, window, message, wParam, answer))
        return answer;
    switch (message) {
    case win::MsgDestroy:
        // The menu window destroyed at the end of its session is no longer one of the program's windows: the
        // program goes on. Any other of its windows destroyed ends the run.
        if (!isPadlyWindow(app.windows, window))
            break;
        [[fallthrough]];
    case win::MsgEndSession:
        // A session that ends does not wait for the loop's end: the process may go as soon as this returns.
        if (message == win::MsgEndSession && wParam != 0)
            sessionEnds(app);
        removeMouseHook(app);
        app.platform.postQuitMessage(0);
        break;
    case win::MsgClose:
        // Asked to close (taskkill, "End task").
        if (!isPadlyWindow(app.windows, window))
            break;
        endOnRequest(app);
        return 0;
    case win::MsgQueryEndSession:
        // The session may end: nothing here holds it up.
        return 1;
    case win::MsgMouseActivate:
        // A click must never take the focus from the program that receives the keys.
        return win::MaNoActivate;
    case win::MsgLButtonDown:
        // The press that closes the tray dialog presses nothing, nor the press the system makes of a touch
        // that closed it.
        if (trayDialogTakesPress(app))
            break;
        if (app.trayDialog.touchSwallowed &&
            (app.platform.getMessageExtraInfo() & win::PenOrTouchSignatureMask) == win::PenOrTouchSignature)
            break;
        // The system's mouse press made of a finger on a touchpad zone presses nothing either.
        if (zoneFingerDown(app.controls.touchpads) &&
            (app.platform.getMessageExtraInfo() & win::PenOrTouchSignatureMask) == win::PenOrTouchSignature)
            break;
        app.touch.mouseOnPad = true;
        app.loop.inputArrived = true;
        app.loop.buttonArrived = true;
        break;
    case win::MsgLButtonUp:
        app.trayDialog.touchSwallowed = false;
        app.touch.mouseOnPad = false;
        app.loop.inputArrived = true;
        app.loop.buttonArrived = true;
        break;
    case win::MsgPaint:
        // The system dropped a pad's content: the next composition presents the picture again (the default
        // handling validates the window).
        if (window == app.windows.padWindow(Panel::Left) || window == app.windows.padWindow(Panel::Right))
            app.render.presentedPictureValid = false;
        else if (window == app.windows.menuWindow && window != 0)
            app.render.menuPresentPending = true;
        else if (app.windows.panels.size() > FirstFilePanel && app.windows.isPanelWindow(window))
            app.render.fileControls.valid = false;
        else if (window == app.windows.ring.window && window != 0)
            app.windows.ring.contentLost = true;
        break;
    case win::MsgCaptureChanged:
        // lParam is the window that takes the capture. Anything but the right pad (where the frame's capture
        // ends) means the pads lost it: the next frame that needs it takes it again.
        if (static_cast<WindowHandle>(lParam) != app.windows.padWindow(Panel::Right))
            app.controls.captureHeld = false;
        break;
    case win::MsgTouch:
        app.touch.mouseOnPad = false;
        handleTouch(app, wParam, lParam);
        break;
    case win::TrayCallbackMessage:
        if (lParam == static_cast<std::intptr_t>(win::MsgLButtonDown)) {
            trayIconPressed(app, window);
            return 0;
        }
        // A right-click (a press and hold on a tablet) opens the context menu, as tray icons do.
        if (lParam == static_cast<std::intptr_t>(win::MsgRButtonUp)) {
            openTrayMenu(app, window);
            return 0;
        }
        break;
    default:
        break;
    }
    return app.platform.defWindowProc(window, message, wParam, lParam);
}

} // namespace padly
