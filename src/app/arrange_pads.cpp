#include "app/arrange_pads.h"

#include "app/app.h"
#include "app/placement.h"
#include "menu/menu_view.h"

#include <algorithm>

namespace padly {

void movePad(App& app, Panel pad, std::int32_t x, std::int32_t lift)
{
    const bool right = pad == Panel::Right;
    Settings& s = app.settings();
    const WindowState& w = app.windows;
    (right ? s.rightPadX : s.leftPadX) = std::clamp(x, 0, w.screenWidth);
    (right ? s.rightPadY : s.leftPadY) = lift;
    applyLiftLimits(s, w.screenHeight);
    relayout(app);
    placePads(app, 0);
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
    relayoutPads(app, 1);
    formatMenuTexts(menuContext(app));
}

} // namespace padly
