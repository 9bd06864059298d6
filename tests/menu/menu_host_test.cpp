// The menu against a small fake of the program above it: which cells ask the program for what. The menu's
// own state, settings and key rows are plain records here, and the platform's roles a simulated platform's.
#include "menu/menu_actions.h"

#include "config/options_file.h"
#include "config/options_table.h"
#include "menu/menu_context.h"
#include "platform/sim/sim_platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace padly {
namespace {

// What the program was asked, in order.
class FakeMenuHost final : public MenuHost {
public:
    std::vector<int> layouts; // the guards' alpha of each relayout
    int quits = 0;
    int redraws = 0;

    void relayoutPads(int guardAlpha) override { layouts.push_back(guardAlpha); }
    void quitProgram() override { ++quits; }
    void redrawAll() override { ++redraws; }
};

// A menu with its own records and nothing of a program: settings as shipped on a 1920 x 1080 screen.
struct LoneMenu {
    SimPlatform sim;
    RenderState render;
    Settings settings;
    PadGeometry geometry;
    Layout layout;
    KeyRows keyRows{};
    MenuState menu;
    bool menuOpen = true;
    FakeMenuHost host;
    LineTimes edits;
    LengthsRead lengths;

    LoneMenu()
    {
        for (const OptionEntry& e : optionsTable())
            if (e.field != nullptr)
                settings.*e.field = readNumber(e.shipped);
        settings.padSize = 200;
        settings.menuScale = 1.0;
        geometry = deriveSizes(settings, 1080);
        render.skinCount = 2;
    }
    MenuContext context()
    {
        relayout(layout, geometry);
        return {RenderView{sim, render, settings, layout, keyRows, 0, 0, 0},
                sim,
                sim,
                settings,
                geometry,
                keyRows,
                menu,
                menuOpen,
                1920,
                1080,
                host,
                edits,
                sim,
                lengths};
    }
    void tap(int column, int row) { menuTap(context(), column, row); }
};

TEST(MenuHostCalls, StepCellsAskForALayoutWithTheGuardsShownOnlyForTheirMargin)
{
    for (const OptionEntry* e : menuEntries()) {
        const MenuEdit& m = e->menu;
        if (m.step == 0)
            continue;
        for (int column : {m.textColumn - 1, m.textColumn + 1}) {
            LoneMenu lone;
            lone.tap(column, m.row);
            const int guards = e->field == &Settings::guardMargin ? GuardAlphaShown : GuardAlphaUnseen;
            EXPECT_EQ(lone.host.layouts, std::vector<int>{guards}) << e->name << " cell " << column;
            EXPECT_EQ(lone.host.redraws, 0) << e->name;
            EXPECT_EQ(lone.host.quits, 0) << e->name;
        }
    }
}

TEST(MenuHostCalls, OtherCellsAskForNoLayout)
{
    struct Case {
        const char* what;
        int column, row;
        int redraws, quits;
        bool stillOpen;
    };
    const Case cases[] = {
        {"the skin", 4, 0, 1, 0, true},
        {"the input method", 7, 0, 0, 0, true},
        {"the input mode", 2, 1, 0, 0, true},
        {"a key of the grid", 4, 4, 0, 0, true},
        {"a cell between steps", 6, 1, 0, 0, true},
        {"the close cell", 11, 0, 0, 0, false},
        {"the quit cell", 12, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        LoneMenu lone;
        lone.tap(c.column, c.row);
        EXPECT_TRUE(lone.host.layouts.empty()) << c.what;
        EXPECT_EQ(lone.host.redraws, c.redraws) << c.what;
        EXPECT_EQ(lone.host.quits, c.quits) << c.what;
        EXPECT_EQ(lone.menuOpen, c.stillOpen) << c.what;
    }
}

} // namespace
} // namespace padly
