#include "app/arrange_pads.h"

#include "app/app.h"
#include "app/file_panels.h"
#include "app/placement.h"
#include "menu/menu_context.h"
#include "menu/menu_view.h"
#include "platform/win_constants.h"
#include "render/composition.h"

#include <algorithm>
#include <vector>

namespace padly {

namespace {

// At the first move of a drag or a pinch the windows are raised, once, in the order that leaves the pads above
// their guards and the menu above the pads; the moves after it leave the order alone.
void raiseOnce(App& app, PadGesture* gesture)
{
    if (gesture != nullptr && gesture->windowsRaised)
        return;
    if (gesture != nullptr)
        gesture->windowsRaised = true;
    const WindowState& w = app.windows;
    std::vector<WindowHandle> order{w.guardWindow(Panel::Left), w.guardWindow(Panel::Right), w.padWindow(Panel::Left),
                                    w.padWindow(Panel::Right)};
    // The layout file's controls stay above the pads, as they are placed.
    for (std::size_t i = FirstFilePanel; i < w.panels.size(); ++i) {
        order.push_back(w.panels[i].guard);
        order.push_back(w.panels[i].pad);
    }
    order.push_back(w.menuWindow);
    for (WindowHandle window : order) {
        if (window != 0)
            app.platform.setWindowPos(window, win::HwndTopmost, 0, 0, 0, 0,
                                      win::SwpNoSize | win::SwpNoMove | win::SwpNoActivate);
    }
}

// The gesture that moves the pads now: the drag of the pad, or a pinch on either; none when the program was
// asked directly.
PadGesture* dragOf(App& app, Panel pad)
{
    PadGesture& g = app.controls.gestures[static_cast<std::size_t>(pad)];
    return g.first >= 0 && g.second < 0 ? &g : nullptr;
}

PadGesture* pinchOf(App& app)
{
    for (PadGesture& g : app.controls.gestures)
        if (g.second >= 0)
            return &g;
    return nullptr;
}

// A value held to [low, high]; low wins where they cross.
std::int32_t hold(std::int32_t value, std::int32_t low, std::int32_t high)
{
    return std::max(low, std::min(value, high));
}

// The offset and lift of a pad held so that its function buttons (Menu, Mouse, Hide) lie wholly on the screen,
// wherever the pad was grabbed: a pad whose Menu button left the screen could no longer open the menu by touch.
void holdFunctionButtons(App& app, Panel pad, std::int32_t& x, std::int32_t& lift)
{
    const Layout& layout = layoutOf(app);
    const PanelShape& shape = panelShape(layout, pad);
    bool any = false;
    Area u;
    for (const Control& c : layout.controls) {
        if (c.panel != pad || asFunction(c) == nullptr)
            continue;
        u = any ? Area{std::min(u.x0, c.box.x0), std::max(u.x1, c.box.x1), std::min(u.y0, c.box.y0),
                       std::max(u.y1, c.box.y1)}
                : c.box;
        any = true;
    }
    if (!any)
        return;
    const WindowState& w = app.windows;
    // The pad's left edge is the offset (the left pad) or the screen's width less the pad and the offset (the
    // right pad); its top is the screen's height less the lift and the pad's height.
    if (pad == Panel::Right)
        x = hold(x, u.x1 - shape.width, w.screenWidth - shape.width + u.x0);
    else
        x = hold(x, -u.x0, w.screenWidth - u.x1);
    lift = hold(lift, u.y1 - shape.height, w.screenHeight - shape.height + u.y0);
}

} // namespace

LayoutScreen layoutScreen(const App& app)
{
    // A layout file's lengths are the options file's: 1/96 inch with the display scale on, else pixels.
    return LayoutScreen{app.windows.screenWidth, app.windows.screenHeight,
                        app.settings().displayScale != 0 ? app.windows.displayDpi : 96};
}

void movePad(App& app, Panel pad, std::int32_t x, std::int32_t lift)
{
    const bool right = pad == Panel::Right;
    Settings& s = app.settings();
    const WindowState& w = app.windows;
    holdFunctionButtons(app, pad, x, lift);
    (right ? s.rightPadX : s.leftPadX) = std::clamp(x, 0, w.screenWidth);
    (right ? s.rightPadY : s.leftPadY) = lift;
    applyLiftLimits(s, w.screenHeight);
    relayout(app);
    raiseOnce(app, dragOf(app, pad));
    // Only the dragged pad and its guard move.
    movePadWindows(app, !right, right);
    formatMenuTexts(menuContext(app));
}

void resizePads(App& app, std::int32_t padSize)
{
    Settings& s = app.settings();
    const WindowState& w = app.windows;
    // The top of a pad window stays on the screen at its lift: size + size / 4 fits above the higher lift.
    const std::int32_t highest = std::max({s.leftPadY, s.rightPadY, 0});
    // Each pad grows from its bottom corner and keeps its function buttons on the screen: the left pad's right
    // edge (its Mouse button's) and the right pad's left edge (its Hide button's) stay within it, the right pad's
    // width being size * 6 / 5 truncated.
    const std::int64_t leftRoom = std::int64_t{w.screenWidth} - s.leftPadX;
    const std::int64_t rightRoom = (5 * (std::int64_t{w.screenWidth} - s.rightPadX) + 4) / 6;
    const auto byOffsets = static_cast<std::int32_t>(std::max<std::int64_t>(20, std::min(leftRoom, rightRoom)));
    const std::int32_t largest = std::min({largestPadSize(w.screenWidth, w.screenHeight),
                                           largestPadSize(w.screenWidth, w.screenHeight - highest), byOffsets});
    // A pad sunk below the bottom edge keeps its lift: the left pad's strip stays above it (size at least
    // -lift), and the right pad is not wholly below it (size + size / 4 at least -lift).
    std::int32_t least = std::max({20, -s.leftPadY, (-s.rightPadY) * 4 / 5 - 1});
    while (least + least / 4 < -s.rightPadY)
        ++least;
    s.padSize = std::max(std::min(padSize, largest), std::min(least, largest));
    // As after a size edit in the menu, but the four windows move in one batch and are raised only at the
    // pinch's first step; the menu stays where it is.
    relayout(app);
    setWindowAlphas(app, GuardAlphaUnseen);
    raiseOnce(app, pinchOf(app));
    movePadWindows(app, true, true);
    remakePadSurfaces(renderView(app));
    app.loop.fullRedraw = true;
    formatMenuTexts(menuContext(app));
}

} // namespace padly

namespace padly {

namespace {

LayoutBoxValues valuesOf(const LayoutControl& c)
{
    return LayoutBoxValues{c.x.value, c.y.value, c.width.value, c.height.value};
}

// The least and the largest length of a control in pixels: the file's limits in its units, and the screen.
std::int32_t pixels(std::int32_t units, const LayoutScreen& screen, bool up)
{
    const std::int64_t scaled = std::int64_t{units} * screen.dpi;
    return static_cast<std::int32_t>(up ? (scaled + 95) / 96 : scaled / 96);
}

} // namespace

void moveControl(App& app, Panel panel, const Rect& asked)
{
    const std::size_t index = panelIndex(panel);
    const Layout& layout = layoutOf(app);
    if (index < FirstFilePanel || index >= layout.panels.size())
        return;
    const int table = layout.panels[index].fileTable;
    std::vector<LayoutControl>& controls = app.config.layout.controls;
    auto control =
        std::find_if(controls.begin(), controls.end(), [&](const LayoutControl& c) { return c.table == table; });
    if (control == controls.end())
        return;
    // Wholly on the screen, and no smaller or larger than the file allows; a box pinched smaller or larger keeps
    // its centre.
    const LayoutScreen screen = layoutScreen(app);
    auto length = [&](std::int32_t wanted, std::int32_t room) {
        const std::int32_t least = std::min(pixels(MinControlSize, screen, true), room);
        return hold(wanted, least, std::min(pixels(MaxControlSize, screen, false), room));
    };
    const std::int32_t width = length(asked.right - asked.left, screen.width);
    const std::int32_t height = length(asked.bottom - asked.top, screen.height);
    const std::int32_t left = hold(asked.left + (asked.right - asked.left - width) / 2, 0, screen.width - width);
    const std::int32_t top = hold(asked.top + (asked.bottom - asked.top - height) / 2, 0, screen.height - height);
    const Rect box{left, top, left + width, top + height};

    std::vector<ControlBoxEdit>& edits = app.menu.controlEdits;
    auto edit = std::find_if(edits.begin(), edits.end(), [&](const ControlBoxEdit& e) { return e.table == table; });
    if (edit == edits.end())
        edit = edits.insert(edits.end(), ControlBoxEdit{table, box, control->anchor.value, valuesOf(*control)});
    edit->box = box;
    // The control is placed from the values the file will hold: what the menu's close writes is what shows.
    LayoutBoxValues values = boxValues(control->anchor.value, box, screen);
    values.width = std::clamp(values.width, MinControlSize, MaxControlSize);
    values.height = std::clamp(values.height, MinControlSize, MaxControlSize);
    control->x.value = values.x;
    control->y.value = values.y;
    control->width.value = values.width;
    control->height.value = values.height;
    noteLayoutChanged(app.config.layout);
    layoutOf(app);
    // Raised once, at the gesture's first move, above the other windows and under the menu; then moved alone.
    std::vector<PadGesture>& gestures = app.controls.controlGestures;
    PadGesture* gesture = index - FirstFilePanel < gestures.size() ? &gestures[index - FirstFilePanel] : nullptr;
    if (gesture == nullptr || !gesture->windowsRaised) {
        if (gesture != nullptr)
            gesture->windowsRaised = true;
        raiseFilePanel(app, index);
    }
    moveFilePanelWindows(app, index);
}

} // namespace padly
