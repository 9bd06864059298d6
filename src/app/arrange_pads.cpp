#include "app/arrange_pads.h"

#include "app/app.h"
#include "app/placement.h"
#include "menu/menu_context.h"
#include "menu/menu_view.h"
#include "platform/win_constants.h"
#include "render/composition.h"

#include <algorithm>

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
    for (WindowHandle window : {w.guardWindow(Panel::Left), w.guardWindow(Panel::Right), w.padWindow(Panel::Left),
                                w.padWindow(Panel::Right), w.menuWindow}) {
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

} // namespace

void movePad(App& app, Panel pad, std::int32_t x, std::int32_t lift)
{
    const bool right = pad == Panel::Right;
    Settings& s = app.settings();
    const WindowState& w = app.windows;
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
    const std::int32_t largest = std::min(largestPadSize(w.screenWidth, w.screenHeight),
                                          largestPadSize(w.screenWidth, w.screenHeight - highest));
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
