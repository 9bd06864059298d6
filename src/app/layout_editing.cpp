/*
 * Runs the menu's layout editor on the control frames and stores its result when the session ends.
 * layoutEditorStep turns the touch slots into calls to the editor, which changes app.config.layout
 * in place, and brings the file controls' windows after each change. At the end arrangedInFile
 * must come before writeLayoutEditing: it notes which tables the arranging's writer takes care of,
 * and writeLayoutEditing uses that list up. The file is written only when its text on disk still
 * matches editor.before, the copy from the session's start.
 */
#include "app/layout_editing.h"

#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/file_panels.h"
#include "app/startup.h"
#include "config/layout_edit.h"
#include "config/options_file.h"
#include "config/options_table.h"
#include "menu/layout_editor.h"
#include "menu/layout_editor_view.h"
#include "platform/win_constants.h"

#include <algorithm>
#include <string>

namespace padly {

namespace {

bool hasTable(const std::vector<LayoutControl>& controls, int table)
{
    return std::any_of(controls.begin(), controls.end(), [table](const LayoutControl& c) { return c.table == table; });
}

// The file on disk holds the controls the session began with, at their tables (their places aside, which the
// arranging's writer may have written already): what the session's edits are written against.
bool asTheSessionFoundIt(const LayoutFile& disk, const LayoutFile& before)
{
    if (disk.tables != before.tables || disk.controls.size() != before.controls.size())
        return false;
    // Compared pair by pair, so the same tables in another order count as another file.
    for (std::size_t i = 0; i < disk.controls.size(); ++i) {
        const LayoutControl& a = disk.controls[i];
        const LayoutControl& b = before.controls[i];
        if (a.table != b.table || a.kind.value != b.kind.value || a.keys.value != b.keys.value ||
            a.label.value != b.label.value || a.to.value != b.to.value || a.chords.value != b.chords.value ||
            a.sequence.value != b.sequence.value)
            return false;
    }
    return true;
}

// Did the session change more than the boxes the arranging's writer puts into the file?
bool changedBeyondArranging(const LayoutFile& before, const std::vector<LayoutControl>& after,
                            const std::vector<int>& arranged)
{
    // Another count means controls made or deleted. One made and one deleted leave the count
    // equal; the search by table below then finds the new one missing from the old list.
    if (before.controls.size() != after.size())
        return true;
    for (const LayoutControl& now : after) {
        const auto was = std::find_if(before.controls.begin(), before.controls.end(),
                                      [&](const LayoutControl& c) { return c.table == now.table; });
        if (was == before.controls.end())
            return true;
        for (const char* key : {"kind", "keys", "sequence", "toggle", "turbo", "shape", "layer", "opacity", "to",
                                "mode", "tap", "label", "sensitivityX", "sensitivityY"})
            if (controlValueText(*was, key) != controlValueText(now, key))
                return true;
        // A changed box matters only if nobody else writes it: table 3 moved from x 100 to 140 is
        // no change of this kind while 3 is in arranged, and is one otherwise.
        const bool moved = was->x.value != now.x.value || was->y.value != now.y.value ||
                           was->width.value != now.width.value || was->height.value != now.height.value;
        if (moved && std::find(arranged.begin(), arranged.end(), now.table) == arranged.end())
            return true;
    }
    return false;
}

int layoutFileLine()
{
    // Found by the member it sets, so the option can change its name or its line in the table
    // without a change here.
    for (const OptionEntry& e : optionsTable())
        if (e.text == &Settings::layoutFile)
            return e.line;
    return -1;
}

EditorScope editorScope(App& app)
{
    // With displayScale off the screen is described at 96 DPI, Windows' 100 %, so lengths are not
    // scaled; the editor still gets the real DPI as a separate value.
    const LayoutScreen screen{app.windows.screenWidth, app.windows.screenHeight,
                              app.settings().displayScale != 0 ? app.windows.displayDpi : 96};
    const WindowState& w = app.windows;
    // The windows as the system has them (the menu is fitted to the screen and the pads at its open).
    std::vector<Rect> avoid;
    // A window that does not exist, or whose rectangle cannot be had, is simply not avoided.
    for (WindowHandle window : {w.menuWindow, w.padWindow(Panel::Left), w.padWindow(Panel::Right)}) {
        Rect r;
        if (window != 0 && app.platform.getWindowRect(window, r))
            avoid.push_back(r);
    }
    return EditorScope{app.config.layout, screen, app.windows.displayDpi, app.settings().padAlpha, avoid};
}

bool inWindow(App& app, WindowHandle window, Point at)
{
    Rect r;
    // Right and bottom are exclusive, as in Windows' rectangles: a window from 100 to 200 holds
    // 199 but not 200. A handle of 0 holds no point.
    return window != 0 && app.platform.getWindowRect(window, r) && at.x >= r.left && at.x < r.right && at.y >= r.top &&
           at.y < r.bottom;
}

// On no pad, no file control and not the menu.
bool freeSpace(App& app, Point at)
{
    // The guards are not asked, so a touch on the margin around a control counts as free space.
    // Controls of a layer that is off stand beyond the screen's edge and block nothing.
    const WindowState& w = app.windows;
    for (const PanelWindows& panel : w.panels)
        if (inWindow(app, panel.pad, at))
            return false;
    return !inWindow(app, w.menuWindow, at);
}

void closeEditorWindow(App& app)
{
    WindowHandle& window = app.menu.layoutEditorWindow;
    if (window == 0)
        return;
    const WindowHandle gone = window;
    // The handle is cleared before the window goes, so code run by its destruction finds no editor
    // window, and a second call does nothing.
    window = 0;
    app.platform.unregisterTouchWindow(gone);
    app.platform.destroyWindow(gone);
}

void showEditorWindow(App& app)
{
    LayoutEditor& editor = app.menu.layoutEditor;
    if (editor.open == EditorWindow::None) {
        closeEditorWindow(app);
        return;
    }
    Platform& p = app.platform;
    WindowHandle& window = app.menu.layoutEditorWindow;
    if (window == 0) {
        // As a pad's window: made hidden, touched, never activated.
        window = p.createWindow(panelWindowSpec());
        // The handle is still 0, so the next frame with the editor open tries again.
        if (window == 0)
            return;
        p.registerTouchWindow(window, win::TwfWantPalm);
        p.setPenServiceProperty(window, win::PenServiceFlags);
        p.setLayeredWindowAttributes(window, 0, 255, win::LwaAlpha);
        // Any number but the present one makes the test below fail, so a new window is placed and
        // drawn at once: at version 7 this stores 6.
        app.menu.layoutEditorDrawn = editor.version - 1;
    }
    // Placing and drawing happen only for a new version; a frame in which the editor stood still
    // costs nothing more.
    if (app.menu.layoutEditorDrawn == editor.version)
        return;
    const Rect& r = editor.window;
    p.setWindowPos(window, win::HwndTopmost, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   win::SwpShowWindow | win::SwpNoActivate);
    drawLayoutEditor(p, window, editor, app.config.layout, editorMetrics(app.windows.displayDpi));
    app.menu.layoutEditorDrawn = editor.version;
}

} // namespace

// Called with the menu closed, it takes away only the window and the outline. The session and its
// edits stay until writeLayoutEditing ends them.
void layoutEditorStep(App& app)
{
    LayoutEditor& editor = app.menu.layoutEditor;
    if (!app.controls.menuOpen) {
        closeEditorWindow(app);
        app.render.fileControls.outlined = -1;
        return;
    }
    const EditorScope scope = editorScope(app);
    // From the menu's first composition on, before anything is dragged or made.
    beginEditing(editor, scope);
    const std::uint32_t now = app.platform.timeGetTime();
    // Kept to be compared after the touches, the long press and followSelected, so a change by any
    // of them is noticed below.
    const std::uint32_t changes = editor.changes;
    for (int i = 0; i < TouchSlotCount; ++i) {
        const TouchSlot& slot = app.touch.touchSlots[static_cast<std::size_t>(i)];
        // slotsDown holds a bit for each slot that was down at the last frame, and the difference
        // tells a press from a move. Slot 2 has bit 4: on its first frame down the bit is clear
        // and editorTouchDown runs, then the bit is set and the following frames are moves, until
        // the lift runs editorTouchUp and clears it.
        const std::uint32_t bit = 1u << i;
        const bool was = (editor.slotsDown & bit) != 0;
        const Point at{slot.x, slot.y};
        if (slot.down && !was)
            editorTouchDown(editor, scope, slot.id, at, now, freeSpace(app, at));
        else if (slot.down)
            editorTouchMove(editor, scope, slot.id, at);
        else if (was)
            editorTouchUp(editor, scope, slot.id);
        editor.slotsDown = slot.down ? editor.slotsDown | bit : editor.slotsDown & ~bit;
    }
    // Asked on every frame, since a finger held still brings no new position and only the time
    // tells that it is a long press.
    editorLongPress(editor, scope, now);
    followSelected(editor, scope);
    // Changed in place, the file's controls are laid out again.
    if (editor.changes != changes)
        noteLayoutChanged(app.config.layout);
    // The selected control drawn outlined: the file panel of its table.
    int outlined = -1;
    // Taken after noteLayoutChanged, because an edit can change which panel holds the selected
    // table. The outline counts from the first file panel, so FirstFilePanel becomes 0, and -1
    // outlines none.
    const Layout& layout = layoutOf(app);
    for (std::size_t i = FirstFilePanel; i < layout.panels.size(); ++i)
        if (editor.selected >= 0 && layout.panels[i].fileTable == editor.selected)
            outlined = static_cast<int>(i - FirstFilePanel);
    app.render.fileControls.outlined = outlined;
    if (editor.changes != changes) {
        // The file's controls as they stand now: their windows made, let go and placed again.
        matchFilePanelWindows(app);
        // The alphas are set between making and placing: placing is what shows a new window, which
        // by then has its opacity.
        setFilePanelAlphas(app, GuardAlphaUnseen);
        placeFilePanels(app, 0);
        app.render.fileControls.valid = false;
    }
    showEditorWindow(app);
}

// Outside a session the edits pass through untouched. Within one, only tables that were in the
// file at its start and are still there now are kept: of edits to 2, 5 and 7, with 5 made and 7
// deleted in this session, only 2 remains. The others are left to writeLayoutEditing.
std::vector<ControlBoxEdit> arrangedInFile(App& app, const std::vector<ControlBoxEdit>& edits)
{
    const LayoutEditor& editor = app.menu.layoutEditor;
    if (!editor.begun)
        return edits;
    std::vector<ControlBoxEdit> kept;
    for (const ControlBoxEdit& e : edits)
        if (hasTable(editor.before.controls, e.table) && hasTable(app.config.layout.controls, e.table))
            kept.push_back(e);
    // Replaced as a whole, so the list describes the latest call alone.
    app.menu.layoutEditorArranged.clear();
    for (const ControlBoxEdit& e : kept)
        app.menu.layoutEditorArranged.push_back(e.table);
    return kept;
}

// Ends the session first and writes afterwards, so each early return below leaves the editor
// closed and its window gone. Where the file cannot be written, the edits stay out of it and the
// log says so.
void writeLayoutEditing(App& app)
{
    LayoutEditor& editor = app.menu.layoutEditor;
    if (!editor.begun) {
        closeEditorWindow(app);
        endEditing(editor);
        return;
    }
    closeEditorWindow(app);
    ConfigState& config = app.config;
    // Copied, since the comparisons below need the starting state after endEditing has been given
    // the editor that holds it.
    const LayoutFile before = editor.before;
    const std::vector<int> arranged = std::move(app.menu.layoutEditorArranged);
    // A vector that was moved from has no promised content, so it is emptied explicitly.
    app.menu.layoutEditorArranged.clear();
    endEditing(editor);
    Platform& p = app.platform;
    const bool named = !config.layoutPath.empty();
    std::string bytes;
    if (named && !p.readFile(config.layoutPath, bytes)) {
        // A failed read has two meanings: a name that is taken belongs to a file that must not be
        // overwritten unread, while a free name is a file still to be made.
        if (p.nameTaken(config.layoutPath)) {
            logEvent(app, config.layoutPath + " cannot be read, so the controls made and changed in the menu were "
                                              "not written to it");
            return;
        }
        // Named but not there (yet): made with the controls made.
        bytes.clear();
    }
    if (named && !asTheSessionFoundIt(readLayoutText(bytes), before)) {
        // Saved by another program while the menu was open: its tables may no longer be those the session changed.
        if (!changedBeyondArranging(before, config.layout.controls, arranged))
            return;
        logEvent(app, config.layoutPath + " was changed on disk while the menu was open, so the controls made, "
                                          "changed and deleted in the menu were not written to it (it stays as "
                                          "saved)");
        return;
    }
    std::string out;
    if (!writeLayoutEdits(bytes, before, config.layout.controls, out)) {
        logEvent(app, config.layoutPath + ": the controls made and changed in the menu cannot be written in it as "
                                          "it is written (inline tables, or a value written as a table of its "
                                          "own): it stays as it was");
        return;
    }
    // No difference, no write; this also keeps a session without edits from making a new layout
    // file.
    if (out == bytes)
        return;
    if (named) {
        if (!p.replaceFile(config.layoutPath, out))
            logEvent(app, config.layoutPath + " could not be written: the controls made in the menu are lost");
        return;
    }
    // A layout without a file gets one now. The name is asked for with a test that refuses those
    // already taken, and an empty answer means there is none to use.
    const std::string name = newLayoutName(app.profiles.activePath,
                                           [&p](const std::string& file) { return p.nameTaken(layoutFilePath(file)); });
    if (name.empty() || !p.replaceFile(layoutFilePath(name), out)) {
        logEvent(app, "the controls made in the menu could not be written to a new file in sys/layouts" +
                          (name.empty() ? std::string() : " (" + layoutFilePath(name) + ")"));
        return;
    }
    logEvent(app, "the controls made in the menu are in " + layoutFilePath(name));
    // The option is pointed at the new file only after the write succeeded, so a failed one leaves
    // the settings as they were. The copy gives notePlayerChanges the state before; the key rows
    // are passed twice because they did not change.
    const Settings settingsBefore = config.settings;
    config.settings.layoutFile = name;
    notePlayerChanges(config.edits, p.timeGetTime(), settingsBefore, config.keyRows, config.settings, config.keyRows,
                      {layoutFileLine()});
}

} // namespace padly
