// What each cell of the 13 x 13 settings menu does. Changes take effect in memory at once; layout edits
// re-place the windows at once; the options file is written only when the menu closes.
#include "menu/menu_actions.h"

#include "config/display_scale.h"
#include "config/options_file.h"
#include "config/options_table.h"
#include "menu/menu_context.h"
#include "menu/menu_view.h"
#include "platform/platform.h"
#include "render/skins.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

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

// A "-" or "+" cell of a value the options table puts in the menu.
struct StepCell {
    int row;
    int column;
    const OptionEntry* entry;
    std::int32_t step; // negative for the "-" cell
};

const std::vector<StepCell>& stepCells()
{
    static const std::vector<StepCell> cells = [] {
        std::vector<StepCell> out;
        for (const OptionEntry* e : menuEntries()) {
            const MenuEdit& m = e->menu;
            if (m.step == 0)
                continue;
            out.push_back({m.row, m.textColumn - 1, e, -m.step});
            out.push_back({m.row, m.textColumn + 1, e, m.step});
        }
        return out;
    }();
    return cells;
}

const StepCell* findStepCell(int column, int row)
{
    for (const StepCell& c : stepCells())
        if (c.row == row && c.column == column)
            return &c;
    return nullptr;
}

// The number a bound stands for now; none for a bound that is not there.
std::optional<std::int32_t> boundValue(const MenuContext& ctx, const MenuBound& b)
{
    switch (b.kind) {
    case MenuBound::Value:
        return b.value;
    case MenuBound::HalfPad:
        return ctx.geometry.halfPad;
    case MenuBound::HalfOfPadSize:
        return halfPadOf(ctx.settings.padSize);
    case MenuBound::ScreenWidth:
        return ctx.screenWidth;
    case MenuBound::LargestPad:
        // What reading the options would cap a larger pad to.
        return largestPadSize(ctx.screenWidth, ctx.screenHeight);
    case MenuBound::SkinCount:
        return ctx.view.render.skinCount;
    case MenuBound::None:
        break;
    }
    return std::nullopt;
}

// A "+" or "-" step that stops at the ends of the 32-bit range instead of passing them: a value read from the
// file may stand at either end (buttonOverlap has no lower bound).
std::int32_t steppedValue(std::int32_t value, std::int32_t step)
{
    const std::int64_t stepped = static_cast<std::int64_t>(value) + step;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(stepped, Int32Min, Int32Max));
}

// A decrement is bounded below, an increment above; a value without a bound there is held elsewhere (the
// lifts, on every tap).
void applyStep(const MenuContext& ctx, const StepCell& cell)
{
    const MenuEdit& m = cell.entry->menu;
    std::int32_t& value = ctx.settings.*cell.entry->field;
    const std::optional<std::int32_t> lower = boundValue(ctx, m.lower);
    if (ctx.settings.displayScale == 1 && isDisplayLength(*cell.entry)) {
        // A step of the file's unit from the value the menu shows, in pixels again; the bounds are pixels.
        const Settings shown = settingsInFileUnits(ctx.settings, ctx.lengths, ctx.edits);
        value = lengthToPixels(steppedValue(shown.*cell.entry->field, cell.step), ctx.lengths.dpi);
    } else {
        // A lower bound off the grid of the steps (an alpha of 1) is the bottom of the downward steps; stepping
        // up from it lands on the grid again.
        if (cell.step > 0 && lower && value == *lower)
            value -= *lower % cell.step;
        value = steppedValue(value, cell.step);
    }
    if (cell.step < 0 && lower && value < *lower)
        value = *lower;
    const std::optional<std::int32_t> upper = boundValue(ctx, m.upper);
    if (cell.step > 0 && upper && value > *upper)
        value = *upper;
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

// The commands of row 0 and the latch that opens the player's guide once per touch.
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
            ctx.shell.shellOpen(ctx.menu.guidePath);
            ctx.menu.webPageArmed = false;
        }
    }
    if (!webCell)
        ctx.menu.webPageArmed = true;
}

// The cycle cells of a value the options table puts in the menu: the value's own cell and the one left of it.
const OptionEntry* cycleCell(const MenuContext& ctx, int column, int row)
{
    for (const OptionEntry* e : menuEntries()) {
        const MenuEdit& m = e->menu;
        if (m.step != 0 || m.row != row || (column != m.textColumn - 1 && column != m.textColumn))
            continue;
        std::int32_t& value = ctx.settings.*e->field;
        const std::optional<std::int32_t> upper = boundValue(ctx, m.upper);
        if (++value > upper.value_or(Int32Max))
            value = boundValue(ctx, m.lower).value_or(0);
        if (m.effect == MenuEffect::NewSkin)
            loadSkin(ctx.view);
        formatMenuTexts(ctx);
        if (m.effect == MenuEffect::NewSkin)
            ctx.host.redrawAll();
        return e;
    }
    return nullptr;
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
    const Settings before = ctx.settings;
    const KeyRows rowsBefore = ctx.keyRows;
    ctx.menu.editGuide = GuideNone;
    bool layout = false;
    int edited = 0;

    commandCell(ctx, menuCellX, menuCellY);
    if (const OptionEntry* cycled = cycleCell(ctx, menuCellX, menuCellY)) {
        edited = cycled->line;
    } else if (const StepCell* cell = findStepCell(menuCellX, menuCellY)) {
        applyStep(ctx, *cell);
        formatMenuTexts(ctx);
        layout = true;
        edited = cell->entry->line;
    } else if (stepKey(ctx, menuCellX, menuCellY)) {
        formatMenuTexts(ctx);
        // Key row r stands on line 27 + 2r.
        edited = 27 + 2 * keyRowOfMenuRow[static_cast<std::size_t>(menuCellY - 4)];
    }

    // The lifts keep each pad's top edge on the screen; the left pad keeps its button strip (with the
    // MenuButton) above the bottom edge, the right pad may sink wholly below it.
    applyLiftLimits(ctx.settings, ctx.screenHeight);

    if (layout) {
        const MenuEdit& edit = findStepCell(menuCellX, menuCellY)->entry->menu;
        ctx.menu.editGuide = edit.guide;
        ctx.host.relayoutPads(edit.effect == MenuEffect::ShowGuards ? GuardAlphaShown : GuardAlphaUnseen);
    }
    // Only the value the cell edits: the lifts held to the screen above are no change of the player's.
    notePlayerChanges(ctx.edits, ctx.clock.timeGetTime(), before, rowsBefore, ctx.settings, ctx.keyRows, {edited});
    // The texts once the change is noted: a length the player changed shows as the close writes it.
    formatMenuTexts(ctx);
}

} // namespace padly
