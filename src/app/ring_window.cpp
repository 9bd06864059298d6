#include "app/ring_window.h"

#include "app/app.h"
#include "platform/win_constants.h"
#include "render/ring.h"

#include <algorithm>
#include <variant>

namespace padly {

namespace {

// The ring to show: the first of the layout's rings held open, while the pads show and the menu is closed.
const Control* shownRing(const App& app, const Layout& layout)
{
    const ControlState& c = app.controls;
    if (c.padState != PadState::Normal || c.padsHidden || c.menuOpen)
        return nullptr;
    for (std::size_t i = 0; i < c.filePanels.size(); ++i) {
        const RingTouch& ring = c.filePanels[i].ring;
        if (!ring.shown || ring.letGoes != app.keys.letGoes)
            continue;
        for (const Control& control : layout.controls)
            if (panelIndex(control.panel) == FirstFilePanel + i && std::holds_alternative<KeyRing>(control.kind))
                return &control;
    }
    return nullptr;
}

void putAway(App& app)
{
    RingWindowState& w = app.windows.ring;
    const int width = w.box.right - w.box.left;
    // Wholly beyond the screen's left edge, where the file controls' windows go while their layer is off.
    app.platform.setWindowPos(w.window, win::HwndTopmost, -std::max(1, width), w.box.top, width,
                              w.box.bottom - w.box.top, win::SwpShowWindow | win::SwpNoActivate);
    w.shown = false;
}

} // namespace

std::uint32_t ringWindowExStyle()
{
    return win::WsExNoActivate | win::WsExLayered | win::WsExToolWindow | win::WsExTopmost | win::WsExTransparent;
}

void ringWindowStep(App& app)
{
    RingWindowState& w = app.windows.ring;
    // Not shown and nothing held open: nothing to do (the common case, every frame).
    const bool anyShown = [&] {
        for (const ControlState::FilePanel& panel : app.controls.filePanels)
            if (panel.ring.shown && panel.ring.letGoes == app.keys.letGoes)
                return true;
        return false;
    }();
    if (!anyShown && !w.shown)
        return;
    const Layout& layout = layoutOf(app);
    const Control* control = shownRing(app, layout);
    if (!control) {
        if (w.shown)
            putAway(app);
        return;
    }
    const std::size_t panel = panelIndex(control->panel) - FirstFilePanel;
    const RingTouch& ring = app.controls.filePanels[panel].ring;
    const Point labelSize = ringLabelSize(*control);
    const Rect box = ringBox(ring.placement.labels, labelSize);
    // Drawn already as it stands: nothing to do while the finger holds it there.
    if (w.shown && w.panel == panel && w.box == box && w.selected == ring.selected && !w.contentLost)
        return;
    RingPicture picture;
    picture.labelSize = labelSize;
    picture.centres = ring.placement.labels;
    picture.texts = std::get<KeyRing>(control->kind).labels;
    picture.selected = ring.selected;
    picture.box = box;
    Platform& p = app.platform;
    if (w.window == 0) {
        WindowSpec spec{ringWindowExStyle(), win::WsPopup, PadlyWindowTitle, 0, 0, 1, 1};
        w.window = p.createWindow(spec);
        if (w.window == 0)
            return;
    }
    const int width = std::max(1, picture.box.right - picture.box.left);
    const int height = std::max(1, picture.box.bottom - picture.box.top);
    // Shown first: a window that is not on the screen keeps nothing drawn into it.
    if (!w.shown || !(w.box == picture.box)) {
        // Black is the transparent colour, as on the pads, at the pads' opacity.
        p.setLayeredWindowAttributes(w.window, rgb(0, 0, 0),
                                     static_cast<std::uint8_t>(std::clamp(app.settings().padAlpha, 0, 255)),
                                     win::LwaColorKey | win::LwaAlpha);
        p.setWindowPos(w.window, win::HwndTopmost, picture.box.left, picture.box.top, width, height,
                       win::SwpShowWindow | win::SwpNoActivate);
    }
    if (const SurfaceHandle surface = p.createSurface(w.window, width, height)) {
        drawRing(p, surface, picture);
        p.present(w.window, surface, width, height);
        p.deleteSurface(surface);
    }
    w.contentLost = false;
    w.shown = true;
    w.panel = panel;
    w.box = picture.box;
    w.selected = picture.selected;
}

} // namespace padly
