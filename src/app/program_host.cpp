// What the program does for the controls and the menu: it owns the windows, the hook and the options file
// they reach for.
#include "app/app.h"
#include "app/arrange_pads.h"
#include "app/options.h"
#include "app/placement.h"
#include "app/touch_intake.h"
#include "config/options_table.h"
#include "menu/menu_actions.h"
#include "menu/menu_view.h"

namespace padly {

namespace {

constexpr int NormalPlacement = 0;
constexpr int HiddenPlacement = 1;

} // namespace

void ProgramHost::placePads(bool hidden)
{
    padly::placePads(app_, hidden ? HiddenPlacement : NormalPlacement);
}

void ProgramHost::installMouseHook()
{
    padly::installMouseHook(app_);
}

void ProgramHost::removeMouseHook()
{
    padly::removeMouseHook(app_);
}

void ProgramHost::menuToggled()
{
    formatMenuTexts(menuContext(app_));
}

void ProgramHost::menuTap(int cellX, int cellY)
{
    padly::menuTap(menuContext(app_), cellX, cellY);
}

bool ProgramHost::menuCellRepeats(int cellX, int cellY)
{
    return padly::menuCellRepeats(cellX, cellY);
}

// The pads dragged and pinched in the menu are the player's changes, as the menu's cells are: only those count
// as the menu's at its close.
void ProgramHost::movePad(Panel pad, std::int32_t x, std::int32_t lift)
{
    const bool right = pad == Panel::Right;
    const Settings before = app_.settings();
    padly::movePad(app_, pad, x, lift);
    notePlayerEdits(app_, before, app_.config.keyRows,
                    {optionEntry(right ? &Settings::rightPadX : &Settings::leftPadX)->line,
                     optionEntry(right ? &Settings::rightPadY : &Settings::leftPadY)->line});
    // Once noted, the new offset and lift show as the menu's close writes them.
    formatMenuTexts(menuContext(app_));
}

void ProgramHost::padDropped(Panel pad)
{
    std::int32_t x = 0;
    std::int32_t lift = 0;
    if (padly::placeBesideMenu(app_, pad, x, lift))
        movePad(pad, x, lift);
}

void ProgramHost::moveControl(Panel panel, const Rect& box)
{
    padly::moveControl(app_, panel, box);
}

void ProgramHost::resizePads(std::int32_t padSize)
{
    const Settings before = app_.settings();
    padly::resizePads(app_, padSize);
    notePlayerEdits(app_, before, app_.config.keyRows, {optionEntry(&Settings::padSize)->line});
    formatMenuTexts(menuContext(app_));
}

void ProgramHost::relayoutPads(int guardAlpha)
{
    padly::relayoutPads(app_, guardAlpha);
}

void ProgramHost::quitProgram()
{
    // Quitting writes nothing: the main loop ends before the menu's closing step.
    padly::removeMouseHook(app_);
    app_.platform.postQuitMessage(0);
}

void ProgramHost::redrawAll()
{
    app_.loop.fullRedraw = true;
}

} // namespace padly
