/*
 * Keeps one pair of windows, pad and guard, for each control of the layout file, in
 * app.windows.panels. An entry there belongs to the layout's panel of the same index, and the
 * file's controls begin at FirstFilePanel. matchFilePanelWindows makes the two lists equally long
 * and comes first after a layout change; the alphas and the placement then work on what it left.
 * The loops that place and fade stop at the shorter list, so a layout that has not been matched
 * yet is harmless to them.
 */
#include "app/file_panels.h"

#include "app/app.h"
#include "app/startup.h"
#include "platform/win_constants.h"

#include <algorithm>

namespace padly {

namespace {

// The control that lives in the panel, if any.
const Control* panelControl(const Layout& layout, std::size_t panel)
{
    for (const Control& c : layout.controls)
        if (panelIndex(c.panel) == panel)
            return &c;
    return nullptr;
}

void place(App& app, WindowHandle window, int x, int y, int width, int height)
{
    // As the pads: placing never takes the keyboard focus from the program being played.
    app.platform.setWindowPos(window, win::HwndTopmost, x, y, width, height, win::SwpShowWindow | win::SwpNoActivate);
}

} // namespace

void matchFilePanelWindows(App& app)
{
    const Layout& layout = layoutOf(app);
    std::vector<PanelWindows>& panels = app.windows.panels;
    // Never below FirstFilePanel, so the entries before it survive a layout without file controls.
    const std::size_t wanted = std::max(layout.panels.size(), FirstFilePanel);
    Platform& p = app.platform;
    // Whatever changed, each control's window is drawn again.
    if (wanted > FirstFilePanel || panels.size() > FirstFilePanel)
        app.render.fileControls.valid = false;
    // Taken from the end, whichever control went: with the third of five deleted, the fifth pair
    // is destroyed and the others serve the controls that moved up, once placed and drawn again.
    while (panels.size() > wanted) {
        const PanelWindows gone = panels.back();
        panels.pop_back();
        for (WindowHandle window : {gone.pad, gone.guard}) {
            if (window == 0)
                continue;
            p.unregisterTouchWindow(window);
            p.destroyWindow(window);
        }
    }
    while (panels.size() < wanted) {
        PanelWindows made;
        made.pad = p.createWindow(panelWindowSpec());
        made.guard = p.createWindow(panelWindowSpec());
        for (WindowHandle window : {made.pad, made.guard}) {
            // A window that could not be made stays in the list as 0, since leaving the pair out
            // would shift each later index away from its panel.
            if (window == 0)
                continue;
            p.registerTouchWindow(window, win::TwfWantPalm);
            p.setPenServiceProperty(window, win::PenServiceFlags);
        }
        panels.push_back(made);
    }
}

void placeFilePanels(App& app, int mode)
{
    // Another mode leaves the windows where they are.
    if (mode != 0 && mode != 1)
        return;
    const Layout& layout = layoutOf(app);
    const std::vector<PanelWindows>& windows = app.windows.panels;
    const int g = app.settings().guardMargin;
    for (std::size_t i = FirstFilePanel; i < layout.panels.size() && i < windows.size(); ++i) {
        const PanelShape& shape = layout.panels[i];
        const Control* control = panelControl(layout, i);
        // A panel without a control is put away too, as is one whose layer is off.
        const bool shown = mode == 0 && control != nullptr && onLayer(*control, app.controls.layer);
        const int guardWidth = shape.width + 2 * g;
        const int guardHeight = shape.height + 2 * g;
        // Away: wholly beyond the screen's left edge, where the left pad goes when the pads step aside.
        const int x = shown ? shape.at.x : -guardWidth;
        const int y = shape.at.y;
        // Guard first, pad second: each goes to the top as it is placed, so the pad ends above its
        // guard. Put away, a pad 100 wide with a margin of 8 stands at -100 and its guard, 116
        // wide, at -116, both ending at the screen's edge.
        place(app, windows[i].guard, shown ? x - g : x, y - g, guardWidth, guardHeight);
        place(app, windows[i].pad, shown ? x : -shape.width, y, shape.width, shape.height);
    }
}

void moveFilePanelWindows(App& app, std::size_t panel)
{
    const Layout& layout = layoutOf(app);
    const std::vector<PanelWindows>& windows = app.windows.panels;
    if (panel < FirstFilePanel || panel >= layout.panels.size() || panel >= windows.size())
        return;
    const PanelShape& shape = layout.panels[panel];
    const int g = app.settings().guardMargin;
    // With SwpNoZOrder the 0 given as the window to stand behind is ignored.
    const std::uint32_t flags = win::SwpNoZOrder | win::SwpNoActivate;
    std::vector<WindowMove> moves;
    if (windows[panel].guard != 0)
        moves.push_back(WindowMove{windows[panel].guard, 0, shape.at.x - g, shape.at.y - g, shape.width + 2 * g,
                                   shape.height + 2 * g, flags});
    if (windows[panel].pad != 0)
        moves.push_back(WindowMove{windows[panel].pad, 0, shape.at.x, shape.at.y, shape.width, shape.height, flags});
    if (!moves.empty())
        app.platform.moveWindows(moves);
}

void raiseFilePanel(App& app, std::size_t panel)
{
    if (panel >= app.windows.panels.size())
        return;
    const PanelWindows& w = app.windows.panels[panel];
    // Each window is raised over the one before, so the order of this list is the final order from
    // bottom to top.
    for (WindowHandle window : {w.guard, w.pad, app.windows.menuWindow}) {
        if (window != 0)
            app.platform.setWindowPos(window, win::HwndTopmost, 0, 0, 0, 0,
                                      win::SwpNoSize | win::SwpNoMove | win::SwpNoActivate);
    }
}

void setFilePanelAlphas(App& app, int guardAlpha)
{
    const Layout& layout = layoutOf(app);
    const std::vector<PanelWindows>& windows = app.windows.panels;
    for (std::size_t i = FirstFilePanel; i < layout.panels.size() && i < windows.size(); ++i) {
        const Control* control = panelControl(layout, i);
        // A control's own opacity counts before the setting, which serves a panel without a
        // control.
        const std::int32_t alpha = control ? control->look.alpha : app.settings().padAlpha;
        // Black is the transparent colour, as on the pads: an opacity of 0 still takes touches.
        app.platform.setLayeredWindowAttributes(windows[i].pad, rgb(0, 0, 0),
                                                static_cast<std::uint8_t>(std::clamp(alpha, 0, 255)),
                                                win::LwaColorKey | win::LwaAlpha);
        // No colour key here, so black in a guard is not cut out as it is in a pad.
        app.platform.setLayeredWindowAttributes(windows[i].guard, 0, static_cast<std::uint8_t>(guardAlpha & 0xFF),
                                                win::LwaAlpha);
    }
}

} // namespace padly
