#include "menu/menu_layout.h"

#include "app/app.h"
#include "app/placement.h"
#include "platform/win_constants.h"
#include "render/composition.h"

namespace padly {

void relayoutPads(App& app, int guardAlpha)
{
    Settings& s = app.settings();
    deriveSizes(s);

    setWindowAlphas(app, guardAlpha);
    placePads(app, 0);
    // The menu is open while it is edited, so placing it shown is right here.
    const WindowState& w = app.windows;
    app.platform.setWindowPos(w.menuWindow, win::HwndTopmost, w.menuX, w.menuY, s.menuSize, s.menuSize,
                              win::SwpShowWindow | win::SwpNoActivate);

    remakePadSurfaces(renderView(app));
    app.loop.fullRedraw = 1;
}

} // namespace padly
