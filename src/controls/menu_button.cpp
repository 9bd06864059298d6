// The MenuButton, and the settings menu's hit test with its 100 ms tap timer while the menu is open.
#include "controls/control_frame.h"
#include "controls/control_steps.h"
#include "controls/control_view.h"
#include "input/key_chords.h"
#include "platform/platform.h"

namespace padly {

namespace {

// The menu is 650 x 650 design units in 13 x 13 cells of 50 units.
constexpr double MenuUnits = 650.0;
constexpr double CellUnits = 50.0;
constexpr int LastCell = 12;
constexpr std::int32_t TapIntervalMs = 100;
// A "+" or "-" cell steps again only once the finger has stayed on it this long: an ordinary tap is one step.
constexpr std::int32_t HoldBeforeRepeatMs = 400;

int cellOf(std::int32_t touch, double menuScale)
{
    return static_cast<int>(touch / (menuScale * CellUnits));
}

} // namespace

void menuButtonStep(const ControlView& v, const Control& control)
{
    ControlState& c = v.controls;
    // Only a lone point opens the menu, so a player's extra finger can never open it mid-game.
    const int n = pointsDown(v) == 1 ? countPoints(v, panelOrigin(v, control.panel), control.box) : 0;
    if (n >= 1 && c.buttonsArmed) {
        releaseAllBindings(v.keys);
        if (!c.menuButtonLatch) {
            c.menuButtonLatch = true;
            c.menuOpen = !c.menuOpen;
            v.host.menuToggled();
        }
    } else {
        c.menuButtonLatch = false;
    }
}

void menuStep(const ControlView& v)
{
    ControlState& c = v.controls;
    const auto& slots = v.touch.touchSlots;
    const double scale = v.settings.menuScale;
    const double side = scale * MenuUnits;
    auto onMenu = [&](int i) {
        const TouchSlot& s = slots[static_cast<std::size_t>(i)];
        const std::int32_t x = s.x - v.menuOrigin.x;
        const std::int32_t y = s.y - v.menuOrigin.y;
        return s.down && x >= 0 && x < side && y >= 0 && y < side;
    };
    // Any point down on the menu taps it, whatever the others do (a finger may drag a pad meanwhile; the points
    // that arrange are up here). A point taps once; one that leaves the menu may tap again when it comes back.
    int fresh = -1;
    for (int i = 0; i < EvaluatedPoints; ++i) {
        PointLanding& l = c.landings[static_cast<std::size_t>(i)];
        if (!onMenu(i))
            l.menuActed = false;
        else if (!l.menuActed && fresh < 0)
            fresh = i;
    }
    const int held = c.menuPressPoint;
    const bool holding = held >= 0 && onMenu(held) && c.landings[static_cast<std::size_t>(held)].menuActed;
    const int point = fresh >= 0 ? fresh : holding ? held : -1;
    // Where the menu is touched: at the tapping point, else at the first point down, else at the cursor.
    int shown = point;
    for (int i = 0; i < EvaluatedPoints && shown < 0; ++i)
        shown = slots[static_cast<std::size_t>(i)].down ? i : -1;
    const Point touched =
        shown >= 0 ? Point{slots[static_cast<std::size_t>(shown)].x, slots[static_cast<std::size_t>(shown)].y}
                   : v.cursor;
    c.menuTouchX = touched.x - v.menuOrigin.x;
    c.menuTouchY = touched.y - v.menuOrigin.y;
    if (!holding) {
        c.menuPressed = false;
        c.menuPressPoint = -1;
    }
    if (point >= 0 && c.menuTapReady) {
        const int cellX = cellOf(c.menuTouchX, scale);
        const int cellY = cellOf(c.menuTouchY, scale);
        // The scaled square can round to a hair more than the window, whose next pixel would then be a
        // 14th cell: such a touch lies outside the menu.
        if (cellX <= LastCell && cellY <= LastCell) {
            // A touch acts once; only a "+" or "-" cell held long enough acts again, every tap interval.
            const std::uint32_t now = v.clock.timeGetTime();
            bool act = point == fresh;
            if (!act && cellX == c.menuPressCellX && cellY == c.menuPressCellY &&
                static_cast<std::int32_t>(now - c.menuPressStart) >= HoldBeforeRepeatMs)
                act = v.host.menuCellRepeats(cellX, cellY);
            if (act) {
                if (point == fresh) {
                    c.landings[static_cast<std::size_t>(point)].menuActed = true;
                    c.menuPressed = true;
                    c.menuPressPoint = point;
                    c.menuPressCellX = cellX;
                    c.menuPressCellY = cellY;
                    c.menuPressStart = now;
                }
                c.menuCellX = cellX;
                c.menuCellY = cellY;
                v.host.menuTap(c.menuCellX, c.menuCellY);
                c.menuTapReady = false;
            }
        }
    }
    tapTimerTick(v);
}

void tapTimerTick(const ControlView& v)
{
    ControlState& c = v.controls;
    if (!c.tapTimerRunning) {
        if (c.menuTapReady)
            return;
        c.tapTimerStart = v.clock.timeGetTime();
        c.tapTimerRunning = true;
    } else if (!c.tapTimerRunning) {
        return;
    }
    // A signed difference keeps the pacing right across the clock's wrap at 2^32 ms.
    const auto elapsed = static_cast<std::int32_t>(v.clock.timeGetTime() - c.tapTimerStart);
    if (elapsed > TapIntervalMs) {
        c.menuTapReady = true;
        c.tapTimerRunning = false;
    }
}

} // namespace padly
