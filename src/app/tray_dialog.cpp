#include "app/tray_dialog.h"

#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/profiles.h"
#include "app/system_events.h"
#include "app/touch_intake.h"
#include "config/profiles.h"
#include "input/key_chords.h"
#include "platform/win_constants.h"

#include <algorithm>
#include <string>

namespace padly {

namespace {

// Pixels between the dialog and the icon it opens beside.
constexpr int TrayDialogGap = 8;
// A press on the tray icon this soon after the dialog closed because another window took the keyboard is the
// press that made it close (the shell's window takes the keyboard before it tells of the press).
constexpr std::uint32_t SamePressMs = 500;

// Can the window get the keyboard back: another program's, not the shell's?
bool canGiveBackTo(App& app, WindowHandle window)
{
    Platform& p = app.platform;
    if (window == 0 || isPadlyWindow(app.windows, window))
        return false;
    Platform::ProcessInfo info;
    if (!p.getWindowProcess(window, info) || info.ownProcess)
        return false;
    return !isShellWindow(p.getWindowClassName(window), executableName(info.imagePath));
}

void openTrayDialog(App& app, WindowHandle owner)
{
    TrayDialogState& s = app.trayDialog;
    // Where the press on the icon took the keyboard to the shell, the program in front before it.
    const WindowHandle front = app.platform.getForegroundWindow();
    s.giveBackTo = canGiveBackTo(app, front) ? front : app.profiles.lastProgramWindow;
    // The dialog takes the keyboard: a key held now would stay down in the program that had it, and a finger or
    // the button held on a pad would press it again in the next frame. The points down count as lifted.
    releaseAllBindings(keyOutput(app));
    for (TouchSlot& slot : app.touch.touchSlots)
        slot.down = false;
    app.touch.mouseOnPad = false;
    app.touch.trayDialogOpen = true;
    s.dialog = app.platform.createDialog(
        "ADIALOG", owner,
        [&app](WindowHandle dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
            try {
                return trayDialogProc(app, dialog, message, wParam, lParam);
            } catch (...) {
                logCaughtException(app, "tray dialog");
                throw;
            }
        });
    if (s.dialog == 0) {
        app.touch.trayDialogOpen = false;
        logEvent(app, "the tray dialog could not be made");
    }
}

std::string settingsFileText(App& app, const std::string& file, std::uint32_t error, bool noProgram)
{
    if (japanese(app))
        return "設定ファイル " + file + " を開けませんでした (" +
               (noProgram ? std::string(".txt を開くプログラムがなく、メモ帳も起動できません")
                          : "エラー " + std::to_string(error)) +
               ")。テキスト エディターで開いてください。";
    return "Padly could not open the settings file " + file + " (" +
           (noProgram ? std::string("no program opens .txt files, and Notepad did not start")
                      : "error " + std::to_string(error)) +
           "). Open it with a text editor.";
}

} // namespace

Point trayDialogPosition(const Rect& icon, const Rect& workArea, int width, int height, int gap)
{
    const int iconX = icon.left + (icon.right - icon.left) / 2;
    const int iconY = icon.top + (icon.bottom - icon.top) / 2;
    const int middleX = workArea.left + (workArea.right - workArea.left) / 2;
    const int middleY = workArea.top + (workArea.bottom - workArea.top) / 2;
    int left = iconX >= middleX ? icon.right - width : icon.left;
    int top = iconY >= middleY ? icon.top - gap - height : icon.bottom + gap;
    left = std::max(std::min(left, workArea.right - width), workArea.left);
    top = std::max(std::min(top, workArea.bottom - height), workArea.top);
    return Point{left, top};
}

void trayIconPressed(App& app, WindowHandle owner)
{
    TrayDialogState& s = app.trayDialog;
    if (s.dialog != 0) {
        closeTrayDialog(app, true);
        return;
    }
    // The tray menu is open (it runs its own loop), or the program is ending.
    if (app.touch.trayDialogOpen)
        return;
    if (s.closedByDeactivation) {
        s.closedByDeactivation = false;
        const WindowHandle giveBackTo = s.giveBackTo;
        s.giveBackTo = 0;
        if (app.platform.timeGetTime() - s.closedAt < SamePressMs) {
            // The press was on the icon, not on another program: the keyboard goes back as with any other close.
            if (giveBackTo != 0)
                app.platform.setForegroundWindow(giveBackTo);
            return;
        }
    }
    openTrayDialog(app, owner);
}

std::intptr_t trayDialogProc(App& app, WindowHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam)
{
    Platform& p = app.platform;
    switch (message) {
    case win::MsgInitDialog:
        placeTrayDialog(app, dialog);
        p.setWindowPos(dialog, win::HwndTopmost, 0, 0, 0, 0, win::SwpNoMove | win::SwpNoSize | win::SwpShowWindow);
        // It takes the keyboard, so that Escape closes it; the press on the icon lets the program take it.
        p.setForegroundWindow(dialog);
        return 1;
    case win::MsgCommand:
        switch (static_cast<int>(wParam & 0xFFFF)) {
        case win::TrayButtonExit:
            closeTrayDialog(app, true);
            // The program is ending: no second dialog opens meanwhile.
            app.touch.trayDialogOpen = true;
            endOnRequest(app);
            break;
        case win::TrayButtonWeb:
            closeTrayDialog(app, true);
            app.platform.shellOpen(app.menu.guidePath);
            break;
        case win::TrayButtonOptions:
            closeTrayDialog(app, true);
            openSettingsFile(app);
            break;
        case win::DialogCancel: // Escape
            closeTrayDialog(app, true);
            break;
        default:
            break;
        }
        return 1;
    case win::MsgClose: // the close box
        closeTrayDialog(app, true);
        return 1;
    case win::MsgActivate:
        // Another window took the keyboard (a press outside the dialog, on another program or the shell): the
        // dialog closes and leaves the keyboard where it went. A window of Padly's that took it gives it back.
        if ((wParam & 0xFFFF) == win::WaInactive && dialog == app.trayDialog.dialog) {
            TrayDialogState& s = app.trayDialog;
            const bool ours = isPadlyWindow(app.windows, static_cast<WindowHandle>(lParam));
            const WindowHandle giveBackTo = s.giveBackTo;
            closeTrayDialog(app, ours);
            if (!ours) {
                // Kept for a press on the icon that may follow.
                s.closedByDeactivation = true;
                s.closedAt = p.timeGetTime();
                s.giveBackTo = giveBackTo;
            }
        }
        return 0;
    default:
        return 0;
    }
}

void placeTrayDialog(App& app, WindowHandle dialog)
{
    Platform& p = app.platform;
    Point cursor = p.getCursorPos();
    app.loop.cursorX = cursor.x;
    app.loop.cursorY = cursor.y;
    // Beside the icon where the shell tells where it is, else beside the press on it.
    Rect icon;
    if (!p.getTrayIconRect(icon))
        icon = Rect{cursor.x, cursor.y, cursor.x + 1, cursor.y + 1};
    Rect work;
    const Point iconMiddle{icon.left + (icon.right - icon.left) / 2, icon.top + (icon.bottom - icon.top) / 2};
    if (!p.getWorkArea(iconMiddle, work) || work.right <= work.left || work.bottom <= work.top)
        work = Rect{0, 0, app.windows.screenWidth, app.windows.screenHeight};
    Rect r;
    p.getWindowRect(dialog, r);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const Point at = trayDialogPosition(icon, work, w, h, TrayDialogGap);
    p.moveWindow(dialog, at.x, at.y, w, h, false);
}

void closeTrayDialog(App& app, bool giveBack)
{
    TrayDialogState& s = app.trayDialog;
    const WindowHandle dialog = s.dialog;
    const WindowHandle giveBackTo = s.giveBackTo;
    s.dialog = 0;
    s.giveBackTo = 0;
    app.touch.trayDialogOpen = false;
    if (dialog == 0)
        return;
    // The keyboard goes back first: a dialog destroyed while it has it would hand it to its owner, a pad.
    if (giveBack && giveBackTo != 0)
        app.platform.setForegroundWindow(giveBackTo);
    app.platform.destroyWindow(dialog);
}

bool trayDialogTakesPress(App& app)
{
    if (app.trayDialog.dialog == 0)
        return false;
    closeTrayDialog(app, true);
    // Nor does what the mouse hook saw of it press anything.
    app.touch.hookDownLatch = false;
    app.touch.hookButtonDown = false;
    return true;
}

bool openSettingsFile(App& app)
{
    Platform& p = app.platform;
    const std::string file = settingsFileToOpen(app);
    const std::uint32_t error = p.openFile(file);
    if (error == 0)
        return true;
    const bool noProgram = error == win::ErrorNoAssociation;
    if (noProgram && p.openInNotepad(file)) {
        logEvent(app, "no program opens .txt files: the settings file " + file + " opened in Notepad");
        return true;
    }
    logEvent(app, "the settings file " + file + " could not be opened: " +
                      (noProgram ? std::string("no program opens .txt files, and Notepad did not start")
                                 : "error " + std::to_string(error)));
    showNotification(app, settingsFileText(app, file, error, noProgram));
    return false;
}

} // namespace padly
