// What each cell of the 13 x 13 settings menu does. Changes take effect in memory at once; layout edits
// re-place the windows at once; the options file is written only when the menu closes.
#include "menu/menu_actions.h"

#include "config/options_table.h"
#include "menu/menu_context.h"
#include "menu/menu_view.h"
#include "platform/platform.h"
#include "render/skins.h"

#include <algorithm>
#include <cstdint>

namespace padly {

namespace {

constexpr int LastKeyCode = 222;

bool isAssignable(int code)
{
    struct Range {
        int first, last;
    };
    // The keys a game pad button may send; codes the key name table names but that make no sense on a
    // pad (mouse buttons, END, APPS, SEPARATOR, the IME keys, ...) are skipped.
    static constexpr Range ranges[] = {
        {0, 0},   {8, 9},   {12, 13}, {16, 18},  {27, 27},   {32, 34},   {36, 40},   {45, 46},
        {48, 57}, {65, 90}, {91, 92}, {96, 107}, {109, 135}, {186, 188}, {192, 192}, {219, 222},
    };
    for (const Range& r : ranges)
        if (code >= r.first && code <= r.last)
            return true;
    return false;
}

using Field = std::int32_t Settings::*;
using Limit = int (*)(const MenuContext&);

// A numeric step cell. A decrement is bounded below, an increment above; limit 0 means the value is
// bounded elsewhere (the lifts, on every tap).
struct StepCell {
    int row;
    int column;
    Field field;
    int step;
    Limit limit;
    EditGuide guide;
};

int zero(const MenuContext&)
{
    return 0;
}
int one(const MenuContext&)
{
    return 1;
}
int twenty(const MenuContext&)
{
    return 20;
}
int opaque(const MenuContext&)
{
    return 255;
}
int halfPad(const MenuContext& ctx)
{
    return ctx.geometry.halfPad;
}
int halfOfPadSize(const MenuContext& ctx)
{
    return ctx.settings.padSize / 2;
}
int screenWidth(const MenuContext& ctx)
{
    return ctx.screenWidth;
}
// The largest pad whose windows fit the screen: what reading the options would cap a larger one to.
int largestPad(const MenuContext& ctx)
{
    return largestPadSize(ctx.screenWidth, ctx.screenHeight);
}

constexpr StepCell stepCells[] = {
    {1, 5, &Settings::guardMargin, -1, zero, GuideNone},
    {1, 7, &Settings::guardMargin, +1, halfPad, GuideNone},
    {1, 10, &Settings::padAlpha, -5, one, GuideNone},
    {1, 12, &Settings::padAlpha, +5, opaque, GuideNone},
    {2, 1, &Settings::leftPadX, -5, zero, GuideNone},
    {2, 3, &Settings::leftPadX, +5, screenWidth, GuideNone},
    {2, 4, &Settings::leftPadY, -5, nullptr, GuideNone},
    {2, 6, &Settings::leftPadY, +5, nullptr, GuideNone},
    {2, 7, &Settings::rightPadX, -5, zero, GuideNone},
    {2, 9, &Settings::rightPadX, +5, screenWidth, GuideNone},
    {2, 10, &Settings::rightPadY, -5, nullptr, GuideNone},
    {2, 12, &Settings::rightPadY, +5, nullptr, GuideNone},
    {3, 1, &Settings::padSize, -4, twenty, GuideNone},
    {3, 3, &Settings::padSize, +4, largestPad, GuideNone},
    {3, 4, &Settings::deadZone, -1, zero, GuideDeadZone},
    {3, 6, &Settings::deadZone, +1, twenty, GuideDeadZone},
    {3, 7, &Settings::centerZone, -2, zero, GuideCenterZone},
    {3, 9, &Settings::centerZone, +2, halfOfPadSize, GuideCenterZone},
    {3, 10, &Settings::buttonOverlap, -2, zero, GuideOverlap},
    {3, 12, &Settings::buttonOverlap, +2, halfOfPadSize, GuideOverlap},
};

const StepCell* findStepCell(int column, int row)
{
    for (const StepCell& c : stepCells)
        if (c.row == row && c.column == column)
            return &c;
    return nullptr;
}

// A "+" or "-" step that stops at the ends of the 32-bit range instead of passing them: a value read from
// the file may stand at either end (buttonOverlap has no lower bound).
std::int32_t steppedValue(std::int32_t value, std::int32_t step)
{
    const std::int64_t stepped = static_cast<std::int64_t>(value) + step;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(stepped, Int32Min, Int32Max));
}

void applyStep(const MenuContext& ctx, const StepCell& cell)
{
    Settings& s = ctx.settings;
    std::int32_t& value = s.*cell.field;
    // An alpha of 1 is the bottom of the downward steps; stepping up from it lands on the 5-grid again.
    if (cell.field == &Settings::padAlpha && cell.step > 0 && value == 1)
        value = 0;
    value = steppedValue(value, cell.step);
    if (cell.limit) {
        const int limit = cell.limit(ctx);
        if (cell.step < 0 && value < limit)
            value = limit;
        if (cell.step > 0 && value > limit)
            value = limit;
    }
}

// Menu rows 4 to 12 edit the button rows in the order the grid is laid out, then Lbt, Sbt, Rbt.
constexpr const auto& keyRowOfMenuRow = ButtonRowsInMenuOrder;

bool stepKey(const MenuContext& ctx, int column, int row)
{
    if (row < 4 || row > 12)
        return false;
    int slot = -1;
    bool forward = false;
    switch (column) {
    case 1:
        slot = 1;
        forward = false;
        break;
    case 4:
        slot = 1;
        forward = true;
        break;
    case 5:
        slot = 2;
        forward = false;
        break;
    case 8:
        slot = 2;
        forward = true;
        break;
    case 9:
        slot = 3;
        forward = false;
        break;
    case 12:
        slot = 3;
        forward = true;
        break;
    default:
        return false;
    }
    std::int32_t& code = ctx.keyRows[keyRowOfMenuRow[row - 4]].key[slot];
    code = nextAssignableKey(code, forward);
    return true;
}

// The commands of row 0 and the latch that opens the web page once per touch.
void commandCell(const MenuContext& ctx, int column, int row)
{
    const bool webCell = row == 0 && (column == 9 || column == 10);
    if (row == 0 && column == 12) {
        // Quitting writes nothing: the main loop ends before the menu's closing step.
        ctx.host.quitProgram();
    } else if (row == 0 && column == 11) {
        ctx.menuOpen = false;
    } else if (webCell) {
        if (ctx.menu.webPageArmed) {
            ctx.shell.shellOpen(ProjectWebPage);
            ctx.menu.webPageArmed = false;
        }
    }
    if (!webCell)
        ctx.menu.webPageArmed = true;
}

bool optionCell(const MenuContext& ctx, int column, int row)
{
    Settings& s = ctx.settings;
    if (row == 0 && (column == 4 || column == 5)) {
        if (++s.skinIndex > ctx.view.render.skinCount)
            s.skinIndex = 0;
        loadSkin(ctx.view);
        formatMenuTexts(ctx);
        ctx.host.redrawAll();
        return true;
    }
    if (row == 0 && (column == 7 || column == 8)) {
        if (++s.imeAutoOff > 1)
            s.imeAutoOff = 0;
        formatMenuTexts(ctx);
        return true;
    }
    if (row == 1 && (column == 2 || column == 3)) {
        // The menu cycles through the first three; InputModeSet2Scan is set in the file alone.
        if (++s.inputMode > InputModeScanCode)
            s.inputMode = InputModeVirtualKey;
        formatMenuTexts(ctx);
        return true;
    }
    return false;
}

} // namespace

int nextAssignableKey(int code, bool forward)
{
    do {
        if (forward)
            code = code >= LastKeyCode ? 0 : (code < 0 ? 0 : code + 1);
        else
            code = code <= 0 ? LastKeyCode : (code > LastKeyCode + 1 ? LastKeyCode + 1 : code) - 1;
    } while (!isAssignable(code));
    return code;
}

bool menuCellRepeats(int menuCellX, int menuCellY)
{
    if (findStepCell(menuCellX, menuCellY) != nullptr)
        return true;
    const int c = menuCellX;
    return menuCellY >= 4 && menuCellY <= 12 && (c == 1 || c == 4 || c == 5 || c == 8 || c == 9 || c == 12);
}

void menuTap(const MenuContext& ctx, int menuCellX, int menuCellY)
{
    ctx.menu.editGuide = GuideNone;
    bool layout = false;

    commandCell(ctx, menuCellX, menuCellY);
    if (!optionCell(ctx, menuCellX, menuCellY)) {
        if (const StepCell* cell = findStepCell(menuCellX, menuCellY)) {
            applyStep(ctx, *cell);
            formatMenuTexts(ctx);
            layout = true;
        } else if (stepKey(ctx, menuCellX, menuCellY)) {
            formatMenuTexts(ctx);
        }
    }

    // The lifts keep each pad's top edge on the screen; the left pad keeps its button strip (with the
    // MenuButton) above the bottom edge, the right pad may sink wholly below it.
    applyLiftLimits(ctx.settings, ctx.screenHeight);
    ctx.geometry = deriveSizes(ctx.settings, ctx.screenHeight);

    if (layout) {
        const StepCell* cell = findStepCell(menuCellX, menuCellY);
        ctx.menu.editGuide = cell->guide;
        // The guard windows show while their margin is edited.
        const bool guardStep = cell->field == &Settings::guardMargin;
        ctx.host.relayoutPads(guardStep ? GuardAlphaShown : GuardAlphaUnseen);
    }
}

} // namespace padly
