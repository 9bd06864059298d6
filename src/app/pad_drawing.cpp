#include "app/pad_drawing.h"

#include "app/app.h"
#include "app/menu_session.h"
#include "menu/menu_view.h"
#include "render/composition.h"
#include "render/file_controls.h"

#include <vector>

namespace padly {

namespace {

PadPicture currentPicture(const App& app)
{
    const ControlState& c = app.controls;
    PadPicture picture;
    picture.mouseMode = c.mouseMode;
    picture.menuOpen = c.menuOpen;
    picture.padsHidden = c.padsHidden;
    // A slow redraw schedule shows no pressed images, so its marks change nothing on the pads.
    picture.pressedImagesShown = app.settings().redrawDivisor < 20;
    for (int mark = PressMarks::first; picture.pressedImagesShown && mark <= PressMarks::last; ++mark) {
        picture.leftMarks[mark] = c.leftPressMarks[mark];
        picture.rightMarks[mark] = c.rightPressMarks[mark];
    }
    return picture;
}

// The layout file's controls, each in its window, pressed while a mark of its own was raised since the last
// composition; their marks are then gone.
void drawFilePanels(App& app)
{
    std::vector<ControlState::FilePanel>& states = app.controls.filePanels;
    const std::vector<PanelWindows>& windows = app.windows.panels;
    if (windows.size() <= FirstFilePanel && states.empty())
        return;
    std::vector<WindowHandle> pads;
    for (std::size_t i = FirstFilePanel; i < windows.size(); ++i)
        pads.push_back(windows[i].pad);
    std::vector<std::uint8_t> pressed;
    for (ControlState::FilePanel& state : states) {
        pressed.push_back(state.marks[1] ? 1 : 0);
        state.marks.fill(false);
    }
    drawFileControls(app.platform, app.render.fileControls, layoutOf(app), pads, pressed,
                     app.render.images[ImageWL].image);
}

} // namespace

void composePads(App& app)
{
    ControlState& c = app.controls;
    // A menu just opened has its window before the picture shows it open.
    menuWindowStep(app);
    // What the menu draws over the pads changes with its opening and closing, the guide it shows and, while one
    // shows, a value (the guides follow the zones and the overlap); while it stays the same, the pads are drawn
    // only where their own picture changed: a pad dragged with the menu open is moved, not drawn.
    const MenuState& m = app.menu;
    const bool menuChanged =
        (c.menuOpen || m.menuWasOpen) && (c.menuOpen != m.menuWasOpen || m.editGuide != m.guideDrawn ||
                                          (m.editGuide != GuideNone && m.menuCellTexts != m.menuDrawnTexts));
    const PadPicture picture = currentPicture(app);
    const bool changed = choosePadsToDraw(renderView(app), picture, menuChanged);
    const bool menuDrawn = menuStep(app);
    // The pads are drawn after the menu's step, one after the other on the one compose surface, each with the
    // guide of the value the menu edits.
    if (changed) {
        presentPadPicture(renderView(app), picture, [&](Panel panel, SurfaceHandle surface) {
            if (menuDrawn)
                drawEditGuide(menuContext(app), panel, surface);
        });
        app.menu.guideDrawn = menuDrawn ? app.menu.editGuide : GuideNone;
    }
    if (menuDrawn)
        presentMenuIfPending(renderView(app));
    drawFilePanels(app);
    // Every mark raised since the last composition has now been shown once.
    c.rightPressMarks.fill(false);
    c.leftPressMarks.fill(false);
}

} // namespace padly
