// Where the windows stand. All values are screen pixels; the pads' horizontal settings are distances from
// the screen edges, their vertical settings lifts above the bottom edge.
#include "app/placement.h"

#include "app/app.h"
#include "app/file_panels.h"
#include "config/display_scale.h"
#include "config/options_file.h"
#include "menu/menu_view.h"
#include "platform/win_constants.h"
#include "render/composition.h"

#include <algorithm>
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
    p.setLayeredWindowAttributes(w.padWindow(Panel::Left), rgb(0, 0, 0), padAlpha, keyed);
    p.setLayeredWindowAttributes(w.padWindow(Panel::Right), rgb(0, 0, 0), padAlpha, keyed);
    setMenuWindowAlpha(app);
    p.setLayeredWindowAttributes(w.guardWindow(Panel::Left), 0, guard, win::LwaAlpha);
    p.setLayeredWindowAttributes(w.guardWindow(Panel::Right), 0, guard, win::LwaAlpha);
    setFilePanelAlphas(app, guardAlpha);
}

namespace {

// The four windows' places in a placement mode: the left guard, the right guard, the left pad, the right pad.
// False for a mode that places nothing.
bool padPlacements(App& app, int mode, Placement (&out)[4])
{
    const Settings& s = app.settings();
    const PadGeometry& d = layoutOf(app).sizes;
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
    place(app, w.guardWindow(Panel::Left), p[0]);
    place(app, w.guardWindow(Panel::Right), p[1]);
    place(app, w.padWindow(Panel::Left), p[2]);
    place(app, w.padWindow(Panel::Right), p[3]);
    placeFilePanels(app, mode);
}

void movePadWindows(App& app, bool leftPad, bool rightPad)
{
    Placement p[4];
    padPlacements(app, 0, p);
    const WindowState& w = app.windows;
    const WindowHandle windows[4] = {w.guardWindow(Panel::Left), w.guardWindow(Panel::Right), w.padWindow(Panel::Left),
                                     w.padWindow(Panel::Right)};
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

std::vector<Rect> functionButtonsOnScreen(App& app)
{
    const Settings& s = app.settings();
    const Layout& layout = layoutOf(app);
    const PadGeometry& d = layout.sizes;
    const WindowState& w = app.windows;
    const Point left{s.leftPadX, d.leftPadTop};
    const Point right{w.screenWidth - panelShape(layout, Panel::Right).width - s.rightPadX, d.rightPadTop};
    std::vector<Rect> out;
    for (const Control& c : layout.controls) {
        if (asFunction(c) == nullptr)
            continue;
        const Point o = c.panel == Panel::Right ? right : left;
        out.push_back(Rect{o.x + c.box.x0, o.y + c.box.y0, o.x + c.box.x1, o.y + c.box.y1});
    }
    return out;
}

namespace {

bool overlaps(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool coversAny(const Rect& menu, const std::vector<Rect>& buttons)
{
    return std::any_of(buttons.begin(), buttons.end(), [&](const Rect& b) { return overlaps(menu, b); });
}

// The place nearest the screen's centre where a menu of this side covers no button, if there is one: the
// nearest free place lies at the centre or against a button's edge or the screen's, in each direction.
bool freePlace(std::int32_t width, std::int32_t height, std::int32_t size, const std::vector<Rect>& buttons, Point& at)
{
    const std::int32_t cx = width / 2 - size / 2;
    const std::int32_t cy = height / 2 - size / 2;
    std::vector<std::int32_t> xs{cx, 0, width - size};
    std::vector<std::int32_t> ys{cy, 0, height - size};
    for (const Rect& b : buttons) {
        xs.push_back(b.right);
        xs.push_back(b.left - size);
        ys.push_back(b.bottom);
        ys.push_back(b.top - size);
    }
    bool found = false;
    std::int64_t best = 0;
    for (std::int32_t x : xs) {
        if (x < 0 || x > width - size)
            continue;
        for (std::int32_t y : ys) {
            if (y < 0 || y > height - size || coversAny(Rect{x, y, x + size, y + size}, buttons))
                continue;
            const std::int64_t dx = x - cx;
            const std::int64_t dy = y - cy;
            const std::int64_t distance = dx * dx + dy * dy;
            if (!found || distance < best) {
                found = true;
                best = distance;
                at = Point{x, y};
            }
        }
    }
    return found;
}

// Centred, its top and its right edge kept on the screen: where a menu goes that finds no free place.
Point centredMenu(const WindowState& w, std::int32_t size)
{
    Point at{w.screenWidth / 2 - size / 2, w.screenHeight / 2 - size / 2};
    if (at.x > w.screenWidth - size)
        at.x = w.screenWidth - size;
    if (at.y < 0)
        at.y = 0;
    return at;
}

// The menu's size and place for the pads as they stand: the size the rules give, centred, where that covers
// none of the pads' function buttons; else placed beside them, and made smaller where it must, down to the
// least size whose captions are still legible (LegibleMenuUnits at the display's scale); where even that
// finds no room, the rules' size, centred.
void fitMenu(App& app)
{
    WindowState& w = app.windows;
    Settings& s = app.settings();
    const std::int32_t full = menuSizeByRules(app.config, w.screenWidth, w.screenHeight);
    const std::int32_t least =
        std::min(full, std::max<std::int32_t>(300, lengthToPixels(LegibleMenuUnits, w.displayDpi)));
    const std::vector<Rect> buttons = functionButtonsOnScreen(app);
    std::int32_t size = full;
    Point at = centredMenu(w, full);
    const std::int32_t step = std::max<std::int32_t>(1, full / 100);
    for (std::int32_t tried = full;; tried = std::max(least, tried - step)) {
        Point free{};
        if (freePlace(w.screenWidth, w.screenHeight, tried, buttons, free)) {
            size = tried;
            at = free;
            break;
        }
        if (tried == least)
            break;
    }
    w.menuX = at.x;
    w.menuY = at.y;
    if (size != s.menuSize) {
        // A size the screen holds, as the reader's rules do: no change of the file's value, which a new
        // display scale starts from again.
        for (LengthsRead::Value& read : app.config.lengths.values)
            if (read.field == &Settings::menuSize && read.pixels == s.menuSize)
                read.pixels = size;
        s.menuSize = size;
        s.menuScale = size / 650.0;
        app.menu.menuFontHeight = menuFontHeightFor(s.menuScale);
        app.menu.menuTextsReady = false;
    }
}

} // namespace

void placeMenuWindow(App& app)
{
    WindowState& w = app.windows;
    const int size = app.settings().menuSize;
    if (w.menuWindow == 0) {
        // Closed, the menu is fitted to the pads for its next opening, size and place.
        fitMenu(app);
        return;
    }
    // An open menu keeps its size (its surface and font are made for it): the free place nearest the centre.
    Point at{};
    if (!freePlace(w.screenWidth, w.screenHeight, size, functionButtonsOnScreen(app), at))
        at = centredMenu(w, size);
    w.menuX = at.x;
    w.menuY = at.y;
    // Showing and hiding the menu window is the menu's own step; placing it must do neither.
    app.platform.setWindowPos(w.menuWindow, win::HwndTopmost, w.menuX, w.menuY, size, size,
                              win::SwpNoRedraw | win::SwpNoActivate);
}

bool placeBesideMenu(App& app, Panel pad, std::int32_t& x, std::int32_t& lift)
{
    const WindowState& w = app.windows;
    const Settings& s = app.settings();
    if (w.menuWindow == 0)
        return false;
    const Rect menu{w.menuX, w.menuY, w.menuX + s.menuSize, w.menuY + s.menuSize};
    const bool right = pad == Panel::Right;
    const Layout& layout = layoutOf(app);
    const std::int32_t width = panelShape(layout, pad).width;
    // The pad's buttons on the screen with the pad at an offset and lift, held as a drag holds them.
    auto buttonsAt = [&](std::int32_t atX, std::int32_t atLift) {
        Settings t = s;
        (right ? t.rightPadX : t.leftPadX) = std::clamp(atX, 0, w.screenWidth);
        (right ? t.rightPadY : t.leftPadY) = atLift;
        applyLiftLimits(t, w.screenHeight);
        const PadGeometry d = deriveSizes(t, w.screenHeight);
        const Point o{right ? w.screenWidth - width - t.rightPadX : t.leftPadX, right ? d.rightPadTop : d.leftPadTop};
        std::vector<Rect> out;
        for (const Control& c : layout.controls)
            if (asFunction(c) != nullptr && c.panel == pad)
                out.push_back(Rect{o.x + c.box.x0, o.y + c.box.y0, o.x + c.box.x1, o.y + c.box.y1});
        return out;
    };
    const std::int32_t x0 = right ? s.rightPadX : s.leftPadX;
    const std::int32_t lift0 = right ? s.rightPadY : s.leftPadY;
    const std::vector<Rect> now = buttonsAt(x0, lift0);
    if (now.empty() || !coversAny(menu, now))
        return false;
    std::int32_t left = now[0].left, top = now[0].top, rightEdge = now[0].right, bottom = now[0].bottom;
    for (const Rect& r : now) {
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        rightEdge = std::max(rightEdge, r.right);
        bottom = std::max(bottom, r.bottom);
    }
    // Across (the right pad's offset counts from the right edge) or up and down (a lift counts upwards).
    const std::int32_t toLeft = menu.left - rightEdge;
    const std::int32_t toRight = menu.right - left;
    struct Way {
        std::int32_t x, lift;
    };
    const Way ways[] = {
        {right ? x0 - toLeft : x0 + toLeft, lift0},
        {right ? x0 - toRight : x0 + toRight, lift0},
        {x0, lift0 - (menu.bottom - top)},
        {x0, lift0 + (bottom - menu.top)},
    };
    bool found = false;
    std::int64_t best = 0;
    for (const Way& way : ways) {
        const std::vector<Rect> there = buttonsAt(way.x, way.lift);
        if (coversAny(menu, there))
            continue;
        const std::int64_t dx = there[0].left - now[0].left;
        const std::int64_t dy = there[0].top - now[0].top;
        if (!found || dx * dx + dy * dy < best) {
            found = true;
            best = dx * dx + dy * dy;
            x = way.x;
            lift = way.lift;
        }
    }
    return found;
}

int statePlacement(const App& app)
{
    return app.controls.padsHidden;
}

void applyWindowLayout(App& app)
{
    // A layout file read with the options may bring controls, or take them away.
    matchFilePanelWindows(app);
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
