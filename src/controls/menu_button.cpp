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
    bool tap = true;
    if (slots[0].down) {
        c.menuTouchX = slots[0].x - v.menuOrigin.x;
        c.menuTouchY = slots[0].y - v.menuOrigin.y;
    } else {
        c.menuTouchX = v.cursor.x - v.menuOrigin.x;
        c.menuTouchY = v.cursor.y - v.menuOrigin.y;
        tap = slots[MouseSlot].down;
    }
    for (int i = 1; i < MouseSlot && tap; ++i)
        tap = !slots[i].down;

    const double scale = v.settings.menuScale;
    const double side = scale * MenuUnits;
    if (tap && (c.menuTouchX < 0 || c.menuTouchX >= side || c.menuTouchY < 0 || c.menuTouchY >= side))
        tap = false;
    if (!tap)
        c.menuPressed = false;
    if (tap && c.menuTapReady) {
        const int cellX = cellOf(c.menuTouchX, scale);
        const int cellY = cellOf(c.menuTouchY, scale);
        // The scaled square can round to a hair more than the window, whose next pixel would then be a
        // 14th cell: such a touch lies outside the menu.
        if (cellX <= LastCell && cellY <= LastCell) {
            // A touch acts once; only a "+" or "-" cell held long enough acts again, every tap interval.
            const std::uint32_t now = v.clock.timeGetTime();
            bool act = !c.menuPressed;
            if (!act && cellX == c.menuPressCellX && cellY == c.menuPressCellY &&
                static_cast<std::int32_t>(now - c.menuPressStart) >= HoldBeforeRepeatMs)
                act = v.host.menuCellRepeats(cellX, cellY);
            if (act) {
                if (!c.menuPressed) {
                    c.menuPressed = true;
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
