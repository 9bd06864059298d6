#include "menu/menu_layout.h"

#include "app/app.h"
#include "app/placement.h"
#include "platform/win_constants.h"
#include "render/composition.h"

namespace padly {

void relayoutPads(App& app, int guardAlpha)
{
    Settings& s = app.settings();
    s.halfPad = s.padSize / 2;
    s.centerHalf = s.centerZone / 2;
    s.quarterPad = s.padSize / 4;
    s.leftStripHeight = s.quarterPad;
    s.rightStripHeight = s.quarterPad;
    s.overlapHalf = s.buttonOverlap / 2;
    s.padWindowHeight = s.padSize + s.quarterPad;
    s.rightPadWidth = s.padSize * 6 / 5;
    s.leftPadWidth = s.padSize;
    s.liveZone = 20 - s.deadZone;

    setWindowAlphas(app, guardAlpha);
    placePads(app, 0);
    // The menu is open while it is edited, so placing it shown is right here.
    const WindowState& w = app.windows;
    app.platform.setWindowPos(w.menuWindow, win::HwndTopmost, w.menuX, w.menuY, s.menuSize, s.menuSize,
                              win::SwpShowWindow | win::SwpNoActivate);

    remakePadSurfaces(app);
    app.loop.fullRedraw = 1;
}

} // namespace padly
