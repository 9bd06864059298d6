#include "app/menu_session.h"

#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/layout_editing.h"
#include "app/options.h"
#include "app/placement.h"
#include "menu/menu_view.h"
#include "platform/win_constants.h"

namespace padly {

namespace {

bool openMenuWindow(App& app)
{
    Platform& p = app.platform;
    WindowState& w = app.windows;
    // Fitted to the pads as they stand now, before the window is made at that size.
    placeMenuWindow(app);
    const int size = app.settings().menuSize;
    w.menuWindow =
        p.createWindow(WindowSpec{MenuWindowExStyle, win::WsPopup, PadlyWindowTitle, w.menuX, w.menuY, size, size});
    if (w.menuWindow == 0)
        return false;
    p.registerTouchWindow(w.menuWindow, win::TwfWantPalm);
    p.setPenServiceProperty(w.menuWindow, win::PenServiceFlags);
    // A layered window shows only once its attributes are set.
    setMenuWindowAlpha(app);
    placeMenuWindow(app);
    return true;
}

} // namespace

void menuWindowStep(App& app)
{
    if (!app.controls.menuOpen || app.menu.menuWasOpen || app.windows.menuWindow != 0)
        return;
    if (openMenuWindow(app))
        return;
    // As at start-up, a window the system refuses is logged; here the program goes on with the menu closed.
    app.controls.menuOpen = false;
    logEvent(app, "the settings menu did not open: its window could not be made");
}

bool menuStep(App& app)
{
    layoutEditorStep(app);
    const MenuStep step = updateMenu(menuContext(app));
    if (step != MenuStep::Ended)
        return step == MenuStep::Drawn;
    closeMenuWindow(app);
    writeLayoutEditing(app);
    writeOptions(app);
    readOptions(app);
    endMenu(menuContext(app));
    return false;
}

void closeMenuWindow(App& app)
{
    const WindowHandle window = app.windows.menuWindow;
    if (window == 0)
        return;
    // Forgotten first: the window procedure ends the program when one of its windows is destroyed, and this one
    // is no longer among them.
    app.windows.menuWindow = 0;
    app.platform.unregisterTouchWindow(window);
    app.platform.destroyWindow(window);
}

} // namespace padly
