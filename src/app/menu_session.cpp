#include "app/menu_session.h"

#include "app/app.h"
#include "app/arrange_pads.h"
#include "app/diagnostics_log.h"
#include "app/layout_editing.h"
#include "app/options.h"
#include "app/placement.h"
#include "menu/menu_view.h"
#include "platform/win_constants.h"

#include <algorithm>
#include <string>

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
    app.menu.controlEdits.clear();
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
    // The layout file the options named while the menu was open, before they are read again.
    const std::vector<ControlBoxEdit> edits = std::move(app.menu.controlEdits);
    app.menu.controlEdits.clear();
    writeLayoutAtClose(app, arrangedInFile(app, edits));
    writeLayoutEditing(app);
    writeOptions(app);
    readOptions(app);
    endMenu(menuContext(app));
    return false;
}

namespace {

bool sameControl(const LayoutControl& a, const LayoutControl& b)
{
    return a.kind.value == b.kind.value && a.keys.value == b.keys.value && a.label.value == b.label.value &&
           a.to.value == b.to.value;
}

// The control of the file on disk that the edit is about: the table it had when the menu opened, while that is
// still the same control (its kind, keys, label and layer target); else the one control of the file like it.
const LayoutControl* controlOnDisk(const LayoutFile& disk, const LayoutFile& held, int table)
{
    auto byTable = [table](const LayoutControl& c) { return c.table == table; };
    const auto mine = std::find_if(held.controls.begin(), held.controls.end(), byTable);
    const auto there = std::find_if(disk.controls.begin(), disk.controls.end(), byTable);
    if (mine == held.controls.end())
        return nullptr;
    if (there != disk.controls.end() && sameControl(*there, *mine))
        return &*there;
    const LayoutControl* found = nullptr;
    for (const LayoutControl& c : disk.controls) {
        if (!sameControl(c, *mine))
            continue;
        if (found != nullptr)
            return nullptr;
        found = &c;
    }
    return found;
}

LayoutBoxValues valuesOf(const LayoutControl& c)
{
    return LayoutBoxValues{c.x.value, c.y.value, c.width.value, c.height.value};
}

bool operator!=(const LayoutBoxValues& a, const LayoutBoxValues& b)
{
    return a.x != b.x || a.y != b.y || a.width != b.width || a.height != b.height;
}

std::string boxText(const LayoutBoxValues& v)
{
    return "x " + std::to_string(v.x) + ", y " + std::to_string(v.y) + ", width " + std::to_string(v.width) +
           ", height " + std::to_string(v.height);
}

} // namespace

void writeLayoutAtClose(App& app, const std::vector<ControlBoxEdit>& edits)
{
    const std::string& path = app.config.layoutPath;
    if (edits.empty() || path.empty())
        return;
    // The file as it is now: another program may have saved it while the menu was open. Only the boxes the
    // player changed go into it; everything else stays as saved.
    std::string bytes;
    if (!app.platform.readFile(path, bytes)) {
        logEvent(app, path + " cannot be read, so the menu's close wrote no control's new place into it: the "
                             "places apply until it is read again");
        return;
    }
    const LayoutFile disk = readLayoutText(bytes);
    const LayoutScreen screen = layoutScreen(app);
    std::string text = bytes;
    for (const ControlBoxEdit& edit : edits) {
        const LayoutControl* control = controlOnDisk(disk, app.config.layout, edit.table);
        if (control == nullptr) {
            logEvent(app, path + ": a control the menu moved (table " + std::to_string(edit.table + 1) +
                              ") is not to be found in the file as saved: its new place was not written");
            continue;
        }
        LayoutBoxValues values = boxValues(control->anchor.value, edit.box, screen);
        values.width = std::clamp(values.width, MinControlSize, MaxControlSize);
        values.height = std::clamp(values.height, MinControlSize, MaxControlSize);
        const LayoutBoxValues saved = valuesOf(*control);
        if (control->anchor.value != edit.anchor || saved != edit.read)
            logEvent(app, path + " line " + std::to_string(control->line) +
                              ": the control's place was changed both in the file (" + boxText(saved) +
                              ") and by touch in the menu: the menu's, made later, is written (" + boxText(values) +
                              ")");
        std::string out;
        if (!spliceControlBox(text, control->table, values, out)) {
            logEvent(app, path + " line " + std::to_string(control->line) +
                              ": the control's new place could not be written there (" + boxText(values) + ")");
            continue;
        }
        text = std::move(out);
    }
    if (text != bytes && !app.platform.replaceFile(path, text))
        logEvent(app, path + " could not be written: the controls' new places apply until it is read again");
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
