#include "app/startup.h"

#include "app/app.h"
#include "app/auto_hide.h"
#include "app/diagnostics_log.h"
#include "app/main_loop.h"
#include "app/options.h"
#include "app/profiles.h"
#include "app/reload.h"
#include "app/sys_folder.h"
#include "app/system_events.h"
#include "app/touch_intake.h"
#include "launch/companions.h"
#include "menu/menu_view.h"
#include "platform/win_constants.h"
#include "render/skins.h"

#include <vector>

namespace padly {

namespace {

// The pads and guards never take the focus and stay out of the task bar. The menu window is made when the menu
// opens (app/menu_session).
constexpr std::uint32_t PadExStyle = win::WsExNoActivate | win::WsExLayered | win::WsExToolWindow | win::WsExTopmost;

} // namespace

WindowSpec panelWindowSpec()
{
    // Made hidden, and shown without activation: the pads by start-up, the guards by their first placement. A
    // window made visible is activated where the system ignores WS_EX_NOACTIVATE (Wine), and an activated window
    // is left to the window manager from then on; with none there, each move of it wholly off the screen (the
    // left pad when the pads step aside) and its destruction wait 2 s for an answer.
    return WindowSpec{PadExStyle, win::WsPopup, PadlyWindowTitle, 0, 0, 250, 250};
}

namespace {

// A pad window for each panel the layout names, in its order, then a guard for each.
bool createWindows(App& app)
{
    const WindowSpec spec = panelWindowSpec();
    std::vector<PanelWindows>& panels = app.windows.panels;
    panels.assign(layoutOf(app).panels.size(), PanelWindows{});
    for (WindowHandle PanelWindows::*window : {&PanelWindows::pad, &PanelWindows::guard}) {
        for (PanelWindows& panel : panels) {
            panel.*window = app.platform.createWindow(spec);
            if (panel.*window == 0)
                return false;
        }
    }
    return true;
}

} // namespace

bool startProgram(App& app, int showCommand)
{
    Platform& p = app.platform;
    // Everything the program reads and writes, its log included, is in its sys folder: that comes first.
    if (!findSysFolder(app)) {
        app.system.startExitCode = ExitNoOptionsFile;
        return false;
    }
    app.menu.guidePath = playerGuidePath(app);
    // A second Padly would double every key, so it ends before it makes anything.
    if (!claimOnlyInstance(app))
        return false;
    app.windows.screenWidth = p.getSystemMetrics(win::SmCxScreen);
    app.windows.screenHeight = p.getSystemMetrics(win::SmCyScreen);
    app.windows.displayDpi = p.primaryDisplayDpi();
    logEvent(app, std::string("Padly ") + PADLY_VERSION + " starts: screen " + std::to_string(app.windows.screenWidth) +
                      " x " + std::to_string(app.windows.screenHeight));

    if (!p.registerWindowClass(
            [&app](WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
                try {
                    return padWindowProc(app, window, message, wParam, lParam);
                } catch (...) {
                    logCaughtException(app, "window procedure");
                    throw;
                }
            })) {
        logEvent(app, "cannot start: the window class was refused");
        return false;
    }
    if (!createWindows(app)) {
        logEvent(app, "cannot start: a window could not be made");
        return false;
    }
    WindowState& w = app.windows;
    const std::vector<WindowHandle> windows = w.panelWindows();
    for (WindowHandle window : windows)
        p.registerTouchWindow(window, win::TwfWantPalm);
    for (WindowHandle window : windows)
        p.setPenServiceProperty(window, win::PenServiceFlags);
    if (!p.hasLayeredWindows()) {
        logEvent(app, "cannot start: the system has no layered windows");
        return false;
    }
    registerSystemEvents(app);
    // The pads come up without taking the focus, whatever the show command asks: the program being played
    // keeps the keyboard.
    (void)showCommand;
    for (const PanelWindows& panel : w.panels)
        p.showWindow(panel.pad, win::SwShowNoActivate);
    for (const PanelWindows& panel : w.panels)
        p.updateWindow(panel.pad);
    for (const PanelWindows& panel : w.panels)
        p.acquireWindowDc(panel.pad);
    // The skins come first: reading the options checks skinIndex against their number.
    listSkins(app.platform, app.render);
    readOptions(app);
    // The program in front when Padly starts may have a profile of its own.
    followProgramInFront(app);
    watchSavedFiles(app);
    launchShortcuts(p, app.launch);
    // The menu's font is made when the menu opens, at the height of the menu's scale now.
    app.menu.menuFontHeight = menuFontHeightFor(app.settings().menuScale);
    p.startImaging();
    return true;
}

int endProgram(App& app)
{
    Platform& p = app.platform;
    unwatchSavedFiles(app);
    unregisterSystemEvents(app);
    stopWatchingInput(app);
    for (const PanelWindows& panel : app.windows.panels)
        p.releaseWindowDc(panel.pad);
    p.stopImaging();
    if (app.menu.menuFont) {
        p.deleteFont(app.menu.menuFont);
        app.menu.menuFont = 0;
    }
    if (app.system.trayIconAdded)
        p.removeTrayIcon();
    logEvent(app, "Padly ends");
    return 0;
}

int runProgram(App& app, int showCommand)
{
    if (!startProgram(app, showCommand))
        return app.system.startExitCode;
    try {
        runMainLoop(app);
    } catch (...) {
        logCaughtException(app, "main loop");
        throw;
    }
    return endProgram(app);
}

} // namespace padly
