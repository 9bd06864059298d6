#include "app/touch_intake.h"

#include "app/app.h"
#include "app/profiles.h"
#include "input/key_chords.h"
#include "platform/win_constants.h"

namespace padly {

std::intptr_t trayDialogProc(App& app, WindowHandle dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t)
{
    switch (message) {
    case win::MsgInitDialog:
        placeTrayDialog(app, dialog);
        app.platform.setWindowExStyle(dialog, win::WsExTopmost);
        // No frames run while the modal dialog is open, so nothing may stay held.
        releaseAllRows(keyOutput(app));
        app.touch.trayDialogOpen = true;
        return 1;
    case win::MsgCommand:
        switch (static_cast<int>(wParam & 0xFFFF)) {
        case win::TrayButtonExit:
            // The program is ending: the flag stays set so no second dialog opens meanwhile.
            app.platform.endDialog(dialog, win::TrayButtonExit);
            break;
        case win::TrayButtonWeb:
            app.platform.shellOpen(app.menu.guidePath);
            app.touch.trayDialogOpen = false;
            app.platform.endDialog(dialog, win::TrayButtonOptions);
            break;
        case win::TrayButtonOptions:
            // The file in use: a profile's while one is.
            app.platform.shellOpen(settingsFileToOpen(app));
            app.touch.trayDialogOpen = false;
            app.platform.endDialog(dialog, win::TrayButtonOptions);
            break;
        default:
            break;
        }
        return 1;
    case win::MsgClose:
        app.touch.trayDialogOpen = false;
        app.platform.endDialog(dialog, win::TrayButtonWeb);
        return 1;
    default:
        return 0;
    }
}

void placeTrayDialog(App& app, WindowHandle dialog)
{
    Point cursor = app.platform.getCursorPos();
    app.loop.cursorX = cursor.x;
    app.loop.cursorY = cursor.y;
    Rect r;
    app.platform.getWindowRect(dialog, r);
    int w = r.right - r.left;
    int h = r.bottom - r.top;
    int top = app.loop.cursorY - h / 2;
    if (top >= app.windows.screenHeight - h - 40)
        top = app.windows.screenHeight - h - 40;
    // Applied last: on a screen too low for both bounds the dialog stays below y = 30.
    if (top <= 30)
        top = 30;
    int left = app.windows.screenWidth / 2 - w / 2;
    app.platform.moveWindow(dialog, left, top, w, h, false);
}

} // namespace padly
