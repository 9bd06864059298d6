// Where the windows stand. All values are screen pixels; the pads' horizontal settings are distances from
// the screen edges, their vertical settings lifts above the bottom edge.
#include "app/placement.h"

#include "app/app.h"
#include "platform/win_constants.h"
#include "render/composition.h"

#include <cstdint>
#include <vector>

namespace padly {

namespace {

struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

void place(App& app, WindowHandle window, const Placement& p)
{
    // Placing a pad never takes the keyboard focus from the program being played: without SWP_NOACTIVATE
    // the call would activate the window.
    app.platform.setWindowPos(window, win::HwndTopmost, p.x, p.y, p.width, p.height,
                              win::SwpShowWindow | win::SwpNoActivate);
}

} // namespace

void relayout(App& app)
{
    app.config.geometry = deriveSizes(app.settings(), app.windows.screenHeight);
    layoutOf(app);
}

void setMenuWindowAlpha(App& app)
{
    // White is the menu's transparent colour. The window exists only while the menu is open.
    if (app.windows.menuWindow != 0)
        app.platform.setLayeredWindowAttributes(app.windows.menuWindow, rgb(255, 255, 255), 240,
                                                win::LwaColorKey | win::LwaAlpha);
}

void setWindowAlphas(App& app, int guardAlpha)
{
    const Settings& s = app.settings();
    const WindowState& w = app.windows;
    Platform& p = app.platform;
    const std::uint32_t keyed = win::LwaColorKey | win::LwaAlpha;
    const auto padAlpha = static_cast<std::uint8_t>(s.padAlpha & 0xFF);
    const auto guard = static_cast<std::uint8_t>(guardAlpha & 0xFF);
    // Black is the pads' transparent colour; the guards have no colour key, so alpha 1
    // leaves them invisible while they still take touches around the pads.
    p.setLayeredWindowAttributes(w.leftPadWindow, rgb(0, 0, 0), padAlpha, keyed);
    p.setLayeredWindowAttributes(w.rightPadWindow, rgb(0, 0, 0), padAlpha, keyed);
    setMenuWindowAlpha(app);
    p.setLayeredWindowAttributes(w.leftGuardWindow, 0, guard, win::LwaAlpha);
    p.setLayeredWindowAttributes(w.rightGuardWindow, 0, guard, win::LwaAlpha);
}

namespace {

// The four windows' places in a placement mode: the left guard, the right guard, the left pad, the right pad.
// False for a mode that places nothing.
bool padPlacements(App& app, int mode, Placement (&out)[4])
{
    const Settings& s = app.settings();
    const PadGeometry& d = app.config.geometry;
    const Layout& layout = layoutOf(app);
    const PanelShape& left = panelShape(layout, Panel::Left);
    const PanelShape& right = panelShape(layout, Panel::Right);
    const WindowState& w = app.windows;
    const int g = s.guardMargin;
    const int guardWidthLeft = left.width + 2 * g;
    const int guardWidthRight = right.width + 2 * g;
    const int guardHeightLeft = left.height + 2 * g;
    const int guardHeightRight = right.height + 2 * g;

    Placement leftGuard, rightGuard, leftPad, rightPad;
    if (mode == 0) {
        const int rightPadLeft = w.screenWidth - right.width - s.rightPadX;
        leftGuard = {s.leftPadX - g, d.leftPadTop - g, guardWidthLeft, guardHeightLeft};
        rightGuard = {rightPadLeft - g, d.rightPadTop - g, guardWidthRight, guardHeightRight};
        leftPad = {s.leftPadX, d.leftPadTop, left.width, left.height};
        rightPad = {rightPadLeft, d.rightPadTop, right.width, right.height};
    } else if (mode == 1) {
        // Only the HideButton's corner of the right pad stays on the screen, as high and as wide as the button;
        // the right guard stands two button heights further left, and the left pad and its guard lie wholly
        // beyond the left edge.
        const Area corner = functionBox(layout, PadFunction::Hide);
        const int top = w.screenHeight - corner.y1;
        leftGuard = {-guardWidthLeft, top, guardWidthLeft, guardHeightLeft};
        rightGuard = {w.screenWidth - corner.x1 - 2 * corner.y1, top, guardWidthRight, guardHeightRight};
        leftPad = {-left.width, top, left.width, left.height};
        rightPad = {w.screenWidth - corner.x1, top, right.width, right.height};
    } else {
        return false;
    }
    out[0] = leftGuard;
    out[1] = rightGuard;
    out[2] = leftPad;
    out[3] = rightPad;
    return true;
}

} // namespace

void placePads(App& app, int mode)
{
    Placement p[4];
    if (!padPlacements(app, mode, p))
        return;
    const WindowState& w = app.windows;
    place(app, w.leftGuardWindow, p[0]);
    place(app, w.rightGuardWindow, p[1]);
    place(app, w.leftPadWindow, p[2]);
    place(app, w.rightPadWindow, p[3]);
}

void movePadWindows(App& app, bool leftPad, bool rightPad)
{
    Placement p[4];
    padPlacements(app, 0, p);
    const WindowState& w = app.windows;
    const WindowHandle windows[4] = {w.leftGuardWindow, w.rightGuardWindow, w.leftPadWindow, w.rightPadWindow};
    std::vector<WindowMove> moves;
    for (int i = 0; i < 4; ++i) {
        if (!(i % 2 == 0 ? leftPad : rightPad))
            continue;
        // Where they stand among the other windows was settled when the arranging began.
        moves.push_back(
            WindowMove{windows[i], 0, p[i].x, p[i].y, p[i].width, p[i].height, win::SwpNoZOrder | win::SwpNoActivate});
    }
    if (!moves.empty())
        app.platform.moveWindows(moves);
}

void placeMenuWindow(App& app)
{
    WindowState& w = app.windows;
    const int size = app.settings().menuSize;
    w.menuX = w.screenWidth / 2 - size / 2;
    w.menuY = w.screenHeight / 2 - size / 2;
    if (w.menuX > w.screenWidth - size)
        w.menuX = w.screenWidth - size;
    if (w.menuY < 0)
        w.menuY = 0;
    // Showing and hiding the menu window is the menu's own step; placing it must do neither. While the menu is
    // closed there is no window: its place waits for the next opening.
    if (w.menuWindow != 0)
        app.platform.setWindowPos(w.menuWindow, win::HwndTopmost, w.menuX, w.menuY, size, size,
                                  win::SwpNoRedraw | win::SwpNoActivate);
}

int statePlacement(const App& app)
{
    return app.controls.padsHidden;
}

void applyWindowLayout(App& app)
{
    setWindowAlphas(app, GuardAlphaUnseen);
    // Options read while the pads are away (a menu close composed after the HideButton acted, a profile
    // switch) leave them away: the state would go on taking them for hidden, and the corner that brings them
    // back would not be where it is looked for.
    placePads(app, statePlacement(app));
    placeMenuWindow(app);
}

void checkScreenSize(App& app)
{
    WindowState& w = app.windows;
    Settings& s = app.settings();
    // A change is recognised by the width alone, so the height is asked for only then (each query is a look at
    // the display configuration). A failed query (0) is no new screen: taking it would clamp the pads' lifts to
    // a screen of no height, and the menu would later write those lifts to the file.
    const int width = app.platform.getSystemMetrics(win::SmCxScreen);
    if (width == w.screenWidth || width <= 0)
        return;
    const int height = app.platform.getSystemMetrics(win::SmCyScreen);
    if (height <= 0)
        return;
    w.screenWidth = width;
    w.screenHeight = height;

    // The lifts are held to the new screen, and the windows' tops follow.
    applyLiftLimits(s, w.screenHeight);
    relayout(app);

    // Pads hidden by the HideButton stay hidden on the new screen: placed back at their normal places while
    // the state still says hidden, they would show without answering, and the corner that brings them back
    // would not be where it is looked for.
    placePads(app, statePlacement(app));
    placeMenuWindow(app);
}

void relayoutPads(App& app, int guardAlpha)
{
    const Settings& s = app.settings();
    relayout(app);

    setWindowAlphas(app, guardAlpha);
    placePads(app, 0);
    // The menu is open while it is edited, so placing it shown is right here.
    const WindowState& w = app.windows;
    if (w.menuWindow != 0)
        app.platform.setWindowPos(w.menuWindow, win::HwndTopmost, w.menuX, w.menuY, s.menuSize, s.menuSize,
                                  win::SwpShowWindow | win::SwpNoActivate);

    remakePadSurfaces(renderView(app));
    app.loop.fullRedraw = true;
}

} // namespace padly
