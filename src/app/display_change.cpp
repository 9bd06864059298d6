#include "app/display_change.h"

#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/placement.h"
#include "config/options_file.h"
#include "menu/menu_view.h"
#include "render/composition.h"

#include <string>

namespace padly {

namespace {

// The menu's surface and font are made for its size; its text boxes are made again at the next formatting.
void remakeMenu(App& app)
{
    Platform& p = app.platform;
    const Settings& s = app.settings();
    if (app.render.menuSurface != 0) {
        p.deleteSurface(app.render.menuSurface);
        app.render.menuSurface = p.createSurface(app.windows.menuWindow, s.menuSize, s.menuSize);
    }
    app.menu.menuFontHeight = menuFontHeightFor(s.menuScale);
    if (app.menu.menuFont != 0) {
        p.deleteFont(app.menu.menuFont);
        app.menu.menuFont = p.createFont(app.menu.menuFontHeight, MenuFontFace);
    }
    app.menu.menuTextsReady = false;
    // Drawn whole on the new surface, over a background made anew at the new size.
    app.menu.menuDrawnTexts.clear();
    if (app.render.menuBackground != 0) {
        p.deleteSurface(app.render.menuBackground);
        app.render.menuBackground = 0;
    }
    if (app.controls.menuOpen)
        formatMenuTexts(menuContext(app));
}

} // namespace

bool checkDisplayScale(App& app)
{
    WindowState& w = app.windows;
    const int dpi = app.platform.primaryDisplayDpi();
    if (dpi <= 0 || dpi == w.displayDpi)
        return false;
    w.displayDpi = dpi;
    const PadGeometry was = layoutOf(app).sizes;
    const std::int32_t menuSizeWas = app.settings().menuSize;
    rescaleLengths(app.config, OptionsLimits{w.screenWidth, w.screenHeight, app.render.skinCount, dpi});
    applyWindowLayout(app);
    const PadGeometry& is = layoutOf(app).sizes;
    // The surfaces exist once the loop has started; before, they are made at the sizes just derived.
    if (app.render.composeSurface != 0 &&
        (is.leftPadWidth != was.leftPadWidth || is.rightPadWidth != was.rightPadWidth ||
         is.padWindowHeight != was.padWindowHeight))
        remakePadSurfaces(renderView(app));
    if (app.settings().menuSize != menuSizeWas)
        remakeMenu(app);
    app.loop.fullRedraw = true;
    logEvent(app, "display scale changed to " + std::to_string(dpi) + " DPI: pad size " +
                      std::to_string(app.settings().padSize) + " pixels");
    return true;
}

} // namespace padly
