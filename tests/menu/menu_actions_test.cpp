// What a tap on each settings menu cell does to the settings, the key rows and the windows.
#include "menu/menu_actions.h"

#include "app/placement.h"
#include "app/touch_intake.h"
#include "platform/win_constants.h"
#include "support/menu_texts.h"
#include "support/pad_program.h"

#include <gtest/gtest.h>

#include "config/options_table.h"

#include <algorithm>
#include <array>
#include <set>

namespace padly {
namespace {

using test::PadProgram;
using test::shownAt;
using Field = std::int32_t Settings::*;

// Taps cells of the settings menu by column and row and checks what changes: settings, derived pad
// geometry, key rows, window calls and menu texts. The fixture opens the menu, places its window
// and then empties the action log, so that what the log holds afterwards comes from the taps. Taps
// go straight to menuTap, without a touch or a frame in between. The numbers assume a 1920 x 1080
// screen and, unless a test changes it, a pad size of 200.
struct MenuProgram : PadProgram {
    MenuProgram()
    {
        app.controls.menuOpen = true;
        placeMenuWindow(app);
        sim.actions.clear();
    }
    // Makes a new menu context for every tap, so a test may change the program's settings directly
    // between two taps.
    void tap(int column, int row) { menuTap(menuContext(app), column, row); }
};

// Each case is one tap from a start value. Zone and margin steps stop at half the pad size, here
// 100. The largest pad is 864, because a pad window is a quarter taller than the pad: 864 + 216 =
// 1080. A lift ends at 830, where the 250 pixel high window touches the top of the screen.
TEST(MenuSteps, EachStepCellChangesItsValueWithinTheBoundOfItsDirection)
{
    struct Case {
        int column, row;
        // A pointer to member, so one table can name whichever setting a case starts from and
        // checks.
        Field field;
        int start, want;
    };
    // padSize 200 (halfPad 100) on a 1920 x 1080 screen.
    const Case cases[] = {
        {5, 1, &Settings::guardMargin, 3, 2},
        {5, 1, &Settings::guardMargin, 0, 0},
        {7, 1, &Settings::guardMargin, 99, 100},
        {7, 1, &Settings::guardMargin, 100, 100},
        {10, 1, &Settings::padAlpha, 255, 250},
        {10, 1, &Settings::padAlpha, 5, 1},
        {10, 1, &Settings::padAlpha, 3, 1},
        {10, 1, &Settings::padAlpha, 1, 1},
        {12, 1, &Settings::padAlpha, 1, 5},
        {12, 1, &Settings::padAlpha, 2, 7},
        {12, 1, &Settings::padAlpha, 253, 255},
        {12, 1, &Settings::padAlpha, 255, 255},
        {1, 2, &Settings::leftPadX, 10, 5},
        {1, 2, &Settings::leftPadX, 3, 0},
        {3, 2, &Settings::leftPadX, 1918, 1920},
        {3, 2, &Settings::leftPadX, 1920, 1920},
        {7, 2, &Settings::rightPadX, 2, 0},
        {9, 2, &Settings::rightPadX, 1917, 1920},
        {4, 2, &Settings::leftPadY, 0, -5},
        {6, 2, &Settings::leftPadY, 0, 5},
        {10, 2, &Settings::rightPadY, 0, -5},
        {12, 2, &Settings::rightPadY, 0, 5},
        {1, 3, &Settings::padSize, 200, 196},
        {1, 3, &Settings::padSize, 22, 20},
        {3, 3, &Settings::padSize, 200, 204},
        {3, 3, &Settings::padSize, 862, 864}, // the largest pad that fits 1920 x 1080
        {4, 3, &Settings::deadZone, 5, 4},
        {4, 3, &Settings::deadZone, 0, 0},
        {6, 3, &Settings::deadZone, 19, 20},
        {6, 3, &Settings::deadZone, 20, 20},
        {7, 3, &Settings::centerZone, 1, 0},
        {9, 3, &Settings::centerZone, 99, 100},
        {9, 3, &Settings::centerZone, 100, 100},
        {10, 3, &Settings::buttonOverlap, 1, 0},
        // A negative overlap read from the file is bounded by the downward step too.
        {10, 3, &Settings::buttonOverlap, -7, 0},
        {12, 3, &Settings::buttonOverlap, 99, 100},
        {12, 3, &Settings::buttonOverlap, 100, 100},
        // At the ends of the 32-bit range a step stops there instead of coming round from the other end.
        {10, 3, &Settings::buttonOverlap, Int32Min, 0},
        {10, 3, &Settings::buttonOverlap, Int32Min + 1, 0},
        {1, 2, &Settings::leftPadX, Int32Min, 0},
        {4, 2, &Settings::leftPadY, Int32Min, -200},
        {6, 2, &Settings::leftPadY, Int32Max, 830},
        {10, 2, &Settings::rightPadY, Int32Min, -250},
        {12, 2, &Settings::rightPadY, Int32Max - 2, 830},
    };
    for (const Case& c : cases) {
        MenuProgram p;
        // Written straight into the settings, past the bounds a tap would keep, which is how
        // values from outside the menu's range get in.
        p.app.settings().*c.field = c.start;
        p.tap(c.column, c.row);
        EXPECT_EQ(p.app.settings().*c.field, c.want) << "cell " << c.column << "," << c.row << " from " << c.start;
    }
}

// Every value the options table puts in the menu: each of its cells changes that value alone, its text shows
// the new value, and no two values share a cell.
TEST(MenuSteps, EveryMenuValueOfTheOptionsTableIsEditedByItsOwnCellsAlone)
{
    // Collects the cells claimed so far across the values; insert reports false in second when a
    // cell is claimed twice.
    std::set<std::pair<int, int>> taken;
    const std::vector<const OptionEntry*>& values = menuEntries();
    // Without this an empty table would let the loop below pass with nothing checked.
    ASSERT_FALSE(values.empty());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const OptionEntry& e = *values[i];
        const MenuEdit& m = e.menu;
        struct Cell {
            int column;
            int change; // what one tap adds from the start value
        };
        // Steps: "-" left of the text, "+" right of it; a cycle: the text's cell and the one left of it.
        const std::array<Cell, 2> cells =
            m.step != 0 ? std::array<Cell, 2>{{{m.textColumn - 1, -m.step}, {m.textColumn + 1, m.step}}}
                        : std::array<Cell, 2>{{{m.textColumn - 1, 1}, {m.textColumn, 1}}};
        for (const Cell& cell : cells) {
            EXPECT_TRUE(taken.insert({cell.column, m.row}).second)
                << e.name << ": cell " << cell.column << "," << m.row << " belongs to another value";
            EXPECT_TRUE(cell.column >= 0 && cell.column <= 12 && m.row >= 0 && m.row < 4)
                << e.name << ": cell " << cell.column << "," << m.row << " is not among the value rows";
            MenuProgram p;
            // With no skin files the skin cycle would stay at 0, and the expected step from 0 to 1
            // could not happen.
            p.app.render.skinCount = 3;
            // A start two steps above the lower bound: one step in either direction stays clear of the bounds.
            const std::int32_t start =
                m.step == 0 ? 0 : (m.lower.kind == MenuBound::Value ? m.lower.value : 10) + 2 * m.step;
            p.app.settings().*e.field = start;
            // Brings the derived geometry in line with the start value before the snapshot, so
            // that later differences come from the tap and not from stale sizes. With a lower
            // bound of 20 and a step of 4 the start is 28, and the two taps must give 24 and 32.
            p.derive();
            const Settings before = p.app.settings();
            p.tap(cell.column, m.row);
            // Goes through all settings, not just the edited one, which is how a tap that also
            // changes a neighbour is caught.
            for (const SettingsField& f : settingsFields()) {
                const std::int32_t want = f.field == e.field ? start + cell.change : before.*f.field;
                EXPECT_EQ(p.app.settings().*f.field, want)
                    << f.name << " after a tap on cell " << cell.column << "," << m.row << " of " << e.name;
            }
            const std::int32_t now = p.app.settings().*e.field;
            // A value may show a word for 0 or 1. Where the table has no word the pointer is null
            // and the plain number is expected.
            const char* word = now == 0 ? m.zeroText : now == 1 ? m.oneText : nullptr;
            // The texts run parallel to menuEntries, so the index of the entry is also the index
            // of its text.
            EXPECT_EQ(p.app.menu.menuCellTexts[i], word ? std::string(word) : std::to_string(now)) << e.name;
        }
    }
}

TEST(MenuSteps, UpperBoundsOfZonesFollowTheCurrentPadSize)
{
    // After the pad was made smaller the zone bounds follow it at the next step up.
    MenuProgram p;
    p.app.settings().centerZone = 100;
    p.app.settings().buttonOverlap = 100;
    p.app.settings().guardMargin = 100;
    // Ten steps of 4 take the pad from 200 to 160, and half of that is 80. The three values still
    // stand at 100 then, and one step up pulls each down to 80 instead of raising it to 101.
    for (int i = 0; i < 10; ++i)
        p.tap(1, 3);
    ASSERT_EQ(p.app.settings().padSize, 160);
    p.tap(9, 3);
    p.tap(12, 3);
    p.tap(7, 1);
    EXPECT_EQ(p.app.settings().centerZone, 80);
    EXPECT_EQ(p.app.settings().buttonOverlap, 80);
    EXPECT_EQ(p.app.settings().guardMargin, 80);
}

// From 255 it takes one tap to 250 and 49 more to 5; the remaining four of the 54 taps give 1 and
// stay there. Going up, 1 leads to 5 and not to 6, which puts the value back on multiples of five.
TEST(MenuSteps, PadAlphaStepsDownToOneAndUpAgainOnTheGridOfFive)
{
    MenuProgram p;
    p.app.settings().padAlpha = 255;
    std::vector<int> seen;
    for (int i = 0; i < 54; ++i) {
        p.tap(10, 1);
        seen.push_back(p.app.settings().padAlpha);
    }
    std::vector<int> want;
    for (int v = 250; v >= 5; v -= 5)
        want.push_back(v);
    want.insert(want.end(), {1, 1, 1, 1});
    EXPECT_EQ(seen, want);
    p.tap(12, 1);
    EXPECT_EQ(p.app.settings().padAlpha, 5);
    p.tap(12, 1);
    EXPECT_EQ(p.app.settings().padAlpha, 10);
}

TEST(MenuOptions, OptionCellsCycleTheirValues)
{
    struct Case {
        int column, row;
        Field field;
        int start;
        // The values after successive taps, so the list's length also sets the number of taps.
        // Inputs cycle through 0, 1 and 2, and the longer lists go on past the wrap to 0.
        std::vector<int> want;
    };
    const Case cases[] = {
        {2, 1, &Settings::inputMode, 0, {1, 2, 0, 1}},
        {3, 1, &Settings::inputMode, 3, {0, 1}}, // mode 3 comes only from the file
        {7, 0, &Settings::imeAutoOff, 0, {1, 0, 1}},
        {8, 0, &Settings::imeAutoOff, 1, {0, 1}},
    };
    for (const Case& c : cases) {
        MenuProgram p;
        p.app.settings().*c.field = c.start;
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            p.tap(c.column, c.row);
            seen.push_back(p.app.settings().*c.field);
        }
        EXPECT_EQ(seen, c.want) << "cell " << c.column << "," << c.row;
        // Neither option moves a window; a new input mode takes effect when the menu closes.
        EXPECT_TRUE(p.calls("SetWindowPos").empty());
        // A redraw request here would mean that an option without influence on the picture
        // repaints the pads.
        EXPECT_FALSE(p.app.loop.fullRedraw);
    }
}

// Index 0 is the built-in skin and 1 to skinCount are the files, so three files make a cycle of
// four. With no files a tap leaves the index at 0. Columns 4 and 5 act alike.
TEST(MenuOptions, SkinCellCyclesThroughTheSkinFilesAndTheBuiltInSkin)
{
    struct Case {
        int skinCount, column;
        std::vector<int> want;
    };
    const Case cases[] = {
        {3, 4, {1, 2, 3, 0, 1}},
        {3, 5, {1, 2, 3, 0, 1}},
        {0, 4, {0, 0}},
    };
    for (const Case& c : cases) {
        MenuProgram p;
        p.app.render.skinCount = c.skinCount;
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            // Cleared before each tap, so that a request left from the tap before cannot satisfy
            // the check.
            p.app.loop.fullRedraw = false;
            p.tap(c.column, 0);
            seen.push_back(p.app.settings().skinIndex);
            EXPECT_TRUE(p.app.loop.fullRedraw) << "a new skin needs new pad backgrounds";
            EXPECT_EQ(p.app.menu.menuCellTexts[test::valueText(&Settings::skinIndex)],
                      std::to_string(p.app.settings().skinIndex));
        }
        EXPECT_EQ(seen, c.want) << c.skinCount << " skins";
    }
}

// In the key part of the menu, columns 1 and 4 step slot 1 down and up, 5 and 8 slot 2, 9 and 12
// slot 3. Menu rows do not match key rows by one offset: rows 4 to 9 edit key rows 6 to 11, row 10
// edits key row 5, and rows 11 and 12 edit key rows 12 and 13.
TEST(MenuKeys, KeyCellsStepOneKeyOfTheirButtonRow)
{
    struct Case {
        int column, row;
        int keyRow, slot; // slot 1 to 3
        int start, want;
    };
    const Case cases[] = {
        {4, 4, 6, 1, 65, 66},   {1, 4, 6, 1, 65, 57},   {8, 5, 7, 2, 0, 8},      {5, 9, 11, 2, 0, 222},
        {12, 10, 5, 3, 34, 36}, {9, 11, 12, 3, 36, 34}, {1, 12, 13, 1, 8, 0},    {4, 12, 13, 1, 222, 0},
        {8, 6, 8, 2, 57, 65},   {12, 7, 9, 3, 92, 96},  {5, 8, 10, 2, 109, 107},
    };
    for (const Case& c : cases) {
        MenuProgram p;
        KeyRows& rows = p.app.config.keyRows;
        // Gives the three slots of a row different values that also differ from the neighbouring
        // rows, so that a write to the wrong row or slot stands out.
        for (int r = FirstRow; r <= LastRow; ++r)
            rows[r].key = {r, r + 100, r + 150};
        rows[c.keyRow].key[c.slot] = c.start;
        // A full copy with just the one slot changed, so the loop below also proves that the other
        // rows kept their keys.
        KeyRows want = rows;
        want[c.keyRow].key[c.slot] = c.want;
        p.tap(c.column, c.row);
        for (int r = FirstRow; r <= LastRow; ++r)
            EXPECT_EQ(rows[r].key, want[r].key) << "cell " << c.column << "," << c.row << " row " << r;
        // A key change does not affect the layout, so no window may be placed again.
        EXPECT_TRUE(p.calls("SetWindowPos").empty());
    }
}

// The keys form a ring with 0, the empty slot, between 222 and 8. Gaps are jumped in both
// directions: 57 leads to 65, and 65 back to 57. A code that is no stop itself moves to the
// nearest one that way, as 35 does to 36 or 34. From beyond the ends, 250 and -3 both go to 0
// forward and to 222 backward.
TEST(MenuKeys, NextAssignableKeySkipsCodesAPadButtonCannotUse)
{
    struct Case {
        int code;
        bool forward;
        int want;
    };
    const Case cases[] = {
        {222, true, 0},
        {0, false, 222},
        {8, false, 0},
        {0, true, 8},
        {34, true, 36},
        {35, true, 36},
        {35, false, 34},
        {57, true, 65},
        {65, false, 57},
        {92, true, 96},
        {107, true, 109},
        {109, false, 107},
        {135, true, 186},
        {188, true, 192},
        {192, true, 219},
        {219, false, 192},
        {18, true, 27},
        {13, true, 16},
        // Codes read from the file that no cell could give.
        {250, true, 0},
        {250, false, 222},
        {223, false, 222},
        {-3, false, 222},
        {-3, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextAssignableKey(c.code, c.forward), c.want) << c.code << (c.forward ? " forward" : " backward");
}

TEST(MenuKeys, StepsWalkEveryAssignableKeyOnceInEitherDirection)
{
    std::vector<int> forward{0};
    // The walk ends when it comes back to 0. The limit of 300 stops a ring that never returns
    // there, which then fails the size check instead of hanging the test.
    for (int code = nextAssignableKey(0, true); code != 0 && forward.size() < 300; code = nextAssignableKey(code, true))
        forward.push_back(code);
    std::vector<int> backward{0};
    for (int code = nextAssignableKey(0, false); code != 0 && backward.size() < 300;
         code = nextAssignableKey(code, false))
        backward.push_back(code);
    // The 104 stops include the empty slot. A repeated code would send the walk round in circles
    // up to the limit, so reaching this size also means that no key came twice.
    ASSERT_EQ(forward.size(), 104u);
    EXPECT_TRUE(std::is_sorted(forward.begin(), forward.end()));
    // The backward walk is 0, 222 and so on down to 8. Turning round everything after the leading
    // 0 makes it comparable with the forward list.
    std::reverse(backward.begin() + 1, backward.end());
    EXPECT_EQ(backward, forward);
    for (int skipped : {1, 2, 7, 19, 20, 35, 44, 47, 93, 95, 108, 136, 185, 189, 191, 218})
        EXPECT_EQ(std::count(forward.begin(), forward.end(), skipped), 0) << skipped;
}

TEST(MenuCells, CellsBetweenStepCellsAndOutsideTheTableDoNothing)
{
    const std::pair<int, int> cells[] = {
        {0, 0},  {1, 0}, {3, 0}, {6, 0}, {0, 1}, {1, 1},  {4, 1},   {6, 1},  {8, 1},  {9, 1},
        {11, 1}, {0, 2}, {2, 2}, {5, 2}, {8, 2}, {11, 2}, {0, 3},   {2, 3},  {5, 3},  {8, 3},
        {11, 3}, {0, 4}, {2, 4}, {3, 4}, {6, 7}, {7, 8},  {10, 12}, {11, 9}, {0, 12},
    };
    for (auto [column, row] : cells) {
        if (test::valueCell(column, row))
            continue; // a cell the options table gave a value since
        MenuProgram p;
        Settings& s = p.app.settings();
        s.deadZone = 5;
        s.centerZone = 30;
        s.padAlpha = 100;
        s.inputMode = 1;
        s.skinIndex = 1;
        p.derive();
        p.app.render.skinCount = 2;
        for (int r = FirstRow; r <= LastRow; ++r)
            p.app.config.keyRows[r].key = {65, 66, 67};
        const Settings before = s;
        const PadGeometry geometryBefore = layoutOf(p.app).sizes;
        const KeyRows rowsBefore = p.app.config.keyRows;
        p.app.menu.editGuide = GuideOverlap;
        p.tap(column, row);
        for (const SettingsField& f : settingsFields())
            EXPECT_EQ(s.*f.field, before.*f.field) << f.name << ", cell " << column << "," << row;
        for (const GeometryField& g : geometryFields())
            EXPECT_EQ(layoutOf(p.app).sizes.*g.field, geometryBefore.*g.field)
                << g.name << ", cell " << column << "," << row;
        for (int r = FirstRow; r <= LastRow; ++r)
            EXPECT_EQ(p.app.config.keyRows[r].key, rowsBefore[r].key) << "cell " << column << "," << row;
        EXPECT_TRUE(p.sim.actions.empty()) << "cell " << column << "," << row;
        EXPECT_FALSE(p.app.loop.fullRedraw);
        EXPECT_TRUE(p.app.controls.menuOpen);
        EXPECT_EQ(p.app.menu.editGuide, GuideNone) << "every tap ends the guide of the last zone step";
    }
}

TEST(MenuCells, LiftsAreBoundOnEveryTapWhateverTheCell)
{
    struct Case {
        const char* name;
        int column, row;
        int padSize, leftY, rightY;
        int wantLeftY, wantRightY, wantLeftTop, wantRightTop;
    };
    const Case cases[] = {
        {"dead cell, lifts beyond both ends", 0, 0, 200, 2000, -2000, 830, -250, 0, 1080},
        {"dead cell, left pad too low", 2, 2, 200, -201, 0, -200, 0, 1030, 830},
        {"left lift stepped past the top", 6, 2, 200, 829, 0, 830, 0, 0, 830},
        {"right lift stepped below the bottom", 10, 2, 200, 0, -248, 0, -250, 830, 1080},
        {"a bigger pad lowers a pad at the top", 3, 3, 200, 830, 830, 825, 825, 0, 0},
        {"an option cell", 2, 1, 200, 900, 900, 830, 830, 0, 0},
    };
    for (const Case& c : cases) {
        MenuProgram p;
        p.setPadSize(c.padSize);
        p.setLifts(c.leftY, c.rightY);
        p.tap(c.column, c.row);
        const Settings& s = p.app.settings();
        const PadGeometry& d = layoutOf(p.app).sizes;
        EXPECT_EQ(s.leftPadY, c.wantLeftY) << c.name;
        EXPECT_EQ(s.rightPadY, c.wantRightY) << c.name;
        EXPECT_EQ(d.leftPadTop, c.wantLeftTop) << c.name;
        EXPECT_EQ(d.rightPadTop, c.wantRightTop) << c.name;
    }
}

TEST(MenuLayout, LayoutEditRederivesSizesAndPlacesAllFiveWindows)
{
    MenuProgram p;
    p.tap(3, 3); // padSize 200 -> 204
    const PadGeometry& d = layoutOf(p.app).sizes;
    EXPECT_EQ(d.halfPad, 102);
    EXPECT_EQ(d.quarterPad, 51);
    EXPECT_EQ(d.leftStripHeight, 51);
    EXPECT_EQ(d.rightStripHeight, 51);
    EXPECT_EQ(d.padWindowHeight, 255);
    EXPECT_EQ(d.rightPadWidth, 244);
    EXPECT_EQ(d.leftPadWidth, 204);
    EXPECT_EQ(d.leftPadTop, 825);
    EXPECT_EQ(p.calls("SetLayeredWindowAttributes").size(), 5u);
    EXPECT_EQ(p.calls("SetWindowPos"), (std::vector<std::string>{
                                           shownAt("LeftGuard", -20, 805, 244, 295),
                                           shownAt("RightGuard", 1656, 805, 284, 295),
                                           shownAt("LeftPad", 0, 825, 204, 255),
                                           shownAt("RightPad", 1676, 825, 244, 255),
                                           shownAt("Menu", 604, 184, 712, 712),
                                       }));
    EXPECT_TRUE(p.app.loop.fullRedraw);
    EXPECT_EQ(p.app.menu.menuCellTexts[test::valueText(&Settings::padSize)], "204");
    // The pad surfaces are made anew at the new window sizes.
    for (auto [surface, width] : {std::pair{p.app.render.composeSurface, 244},
                                  {p.app.render.leftBackgroundSurface, 204},
                                  {p.app.render.rightBackgroundSurface, 244}}) {
        ASSERT_EQ(p.sim.surfaces.count(surface), 1u);
        EXPECT_EQ(p.sim.surfaces.at(surface).width, width);
        EXPECT_EQ(p.sim.surfaces.at(surface).height, 255);
    }
}

TEST(MenuLayout, ZoneDerivedValuesFollowTheirStep)
{
    MenuProgram p;
    p.app.settings().deadZone = 5;
    p.app.settings().centerZone = 20;
    p.app.settings().buttonOverlap = 8;
    p.tap(6, 3);
    p.tap(9, 3);
    p.tap(10, 3);
    EXPECT_EQ(layoutOf(p.app).sizes.liveZone, 14);
    EXPECT_EQ(layoutOf(p.app).sizes.centerHalf, 11);
    EXPECT_EQ(layoutOf(p.app).sizes.overlapHalf, 3);
}

TEST(MenuLayout, GuardsShowOnlyWhileTheirMarginIsEditedAndZoneStepsPickTheirGuide)
{
    struct Case {
        int column, row;
        int guardAlpha;
        EditGuide guide;
    };
    const Case cases[] = {
        {5, 1, 125, GuideNone},     {7, 1, 125, GuideNone},   {12, 1, 1, GuideNone},    {3, 2, 1, GuideNone},
        {3, 3, 1, GuideNone},       {4, 3, 1, GuideDeadZone}, {6, 3, 1, GuideDeadZone}, {7, 3, 1, GuideCenterZone},
        {9, 3, 1, GuideCenterZone}, {10, 3, 1, GuideOverlap}, {12, 3, 1, GuideOverlap},
    };
    for (const Case& c : cases) {
        MenuProgram p;
        p.app.settings().guardMargin = 10;
        p.tap(c.column, c.row);
        for (WindowHandle guard : {p.app.windows.guardWindow(Panel::Left), p.app.windows.guardWindow(Panel::Right)})
            EXPECT_EQ(p.sim.windows.at(guard).layeredAlpha, c.guardAlpha) << "cell " << c.column << "," << c.row;
        EXPECT_EQ(p.sim.windows.at(p.app.windows.padWindow(Panel::Left)).layeredAlpha, p.app.settings().padAlpha);
        EXPECT_EQ(p.app.menu.editGuide, c.guide) << "cell " << c.column << "," << c.row;
        p.tap(7, 2); // rightPadX - 5: another layout step ends both
        EXPECT_EQ(p.sim.windows.at(p.app.windows.guardWindow(Panel::Left)).layeredAlpha, 1);
        EXPECT_EQ(p.app.menu.editGuide, GuideNone);
    }
}

TEST(MenuCommands, WebPageOpensOncePerTouchAndAgainAfterAnotherCell)
{
    MenuProgram p;
    p.app.menu.guidePath = "C:\\Padly\\x64\\Guide.html"; // as the start finds it beside padly.exe
    p.tap(9, 0);
    p.tap(9, 0); // the finger stays on the cell: the tap repeats
    p.tap(10, 0);
    EXPECT_EQ(p.sim.shellOpened, (std::vector<std::string>{"C:\\Padly\\x64\\Guide.html"}));
    p.tap(9, 5); // another cell, even in the WEB cell's columns, arms it again
    p.tap(10, 0);
    EXPECT_EQ(p.sim.shellOpened.size(), 2u);
    p.tap(11, 0); // closing the menu arms it too
    p.tap(9, 0);
    EXPECT_EQ(p.sim.shellOpened.size(), 3u);
}

// Closing here just clears the open flag. Saving the file and hiding the window are left to later
// steps, so neither call may be in the log yet.
TEST(MenuCommands, CloseCellClosesTheMenuWithoutWritingYet)
{
    MenuProgram p;
    p.tap(11, 0);
    EXPECT_FALSE(p.app.controls.menuOpen);
    EXPECT_TRUE(p.calls("ReplaceFile").empty());
    EXPECT_TRUE(p.calls("ShowWindow").empty()) << "the next composition hides the menu";
}

TEST(MenuCommands, QuitRemovesTheMouseHookThenPostsQuitAndWritesNothing)
{
    MenuProgram p;
    // The fixture has no hook of its own to rely on; installing one first gives the quit cell
    // something to remove.
    installMouseHook(p.app);
    ASSERT_TRUE(p.sim.hookInstalled());
    p.tap(12, 0);
    EXPECT_FALSE(p.sim.hookInstalled());
    EXPECT_TRUE(p.sim.quitPosted);
    EXPECT_EQ(p.sim.quitCode, 0);
    // find returns the end of the log when the text is missing. That position is not before the
    // quit entry, so a missing unhook call fails the order check below, and just the quit entry
    // needs its own assertion.
    auto unhook = std::find(p.sim.actions.begin(), p.sim.actions.end(), "UnhookWindowsHookEx");
    auto quit = std::find(p.sim.actions.begin(), p.sim.actions.end(), "PostQuitMessage code=0");
    ASSERT_NE(quit, p.sim.actions.end());
    EXPECT_LT(unhook, quit);
    // Quitting drops the edits of the open menu: a replaced file would mean that the options had
    // been written.
    EXPECT_TRUE(p.calls("ReplaceFile").empty());
}

} // namespace
} // namespace padly
