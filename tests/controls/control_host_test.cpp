// The controls against a small fake of the program above them: what a touch on each function button asks the
// program for. The controls' state, the touch table and the key rows are plain records here, and the
// platform's roles a simulated platform's.
#include "config/options_file.h"
#include "config/options_table.h"
#include "controls/control_frame.h"
#include "controls/control_view.h"
#include "layout/layout.h"
#include "platform/sim/sim_platform.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace padly {
namespace {

// What the program was asked, in order.
class FakeControlHost final : public ControlHost {
public:
    std::vector<bool> placements; // hidden or not, for each placePads
    int hooksInstalled = 0;
    int hooksRemoved = 0;
    int toggles = 0;
    std::vector<std::pair<int, int>> taps;

    void placePads(bool hidden) override { placements.push_back(hidden); }
    void installMouseHook() override { ++hooksInstalled; }
    void removeMouseHook() override { ++hooksRemoved; }
    void menuToggled() override { ++toggles; }
    void menuTap(int cellX, int cellY) override { taps.emplace_back(cellX, cellY); }
    bool menuCellRepeats(int, int) override { return false; }
    void movePad(Panel, std::int32_t, std::int32_t) override {}
    void resizePads(std::int32_t) override {}
    void padDropped(Panel) override {}
    void moveControl(Panel, const Rect&) override {}
};

// Pads of 200 at the bottom corners of a 1920 x 1080 screen, the menu window at 604, 184, and nothing of a
// program.
struct LoneControls {
    SimPlatform sim;
    ControlState controls;
    TouchState touch;
    KeyInjectionState keys;
    Settings settings;
    PadGeometry geometry;
    Layout layout;
    WindowHandle left = 0;
    WindowHandle right = 0;
    FakeControlHost host;

    LoneControls()
    {
        for (const OptionEntry& e : optionsTable())
            if (e.field != nullptr && e.row == 0)
                settings.*e.field = readNumber(e.shipped);
        settings.padSize = 200;
        settings.menuSize = 712;
        settings.menuScale = 712 / 650.0;
        geometry = deriveSizes(settings, 1080);
        layout = classicLayout(geometry);
        sim.registerWindowClass(
            [](WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) -> std::intptr_t { return 0; });
        left = sim.createWindow(WindowSpec{0, 0, "", 0, 830, 200, 250});
        right = sim.createWindow(WindowSpec{0, 0, "", 1680, 830, 240, 250});
    }
    ControlView view()
    {
        return {sim,      sim,    sim,  controls, touch,           KeyOutput{sim, sim, keys, 1, 2},
                settings, layout, left, right,    Point{604, 184}, Point{0, 0},
                host};
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            controlFrame(view());
            controls.leftPressMarks.fill(false);
            controls.rightPressMarks.fill(false);
            sim.advance(16);
        }
    }
    void touchAt(Point p) { touch.touchSlots[0] = {1, p.x, p.y, true}; }
    void lift() { touch.touchSlots[0].down = false; }
    // The middle of an area of a pad, on the screen.
    Point middle(WindowHandle pad, const Area& a) const
    {
        const Rect& r = sim.windows.at(pad).rect;
        return Point{r.left + (a.x0 + a.x1) / 2, r.top + (a.y0 + a.y1) / 2};
    }
};

TEST(ControlHostCalls, TheMenuButtonOpensTheMenuAndItsCellsArePassedOnAsTaps)
{
    LoneControls c;
    c.frames(10); // the idle rule arms the function buttons
    c.touchAt(c.middle(c.left, functionBox(classicLayout(c.geometry), PadFunction::Menu)));
    c.frames(1);
    EXPECT_TRUE(c.controls.menuOpen);
    EXPECT_EQ(c.host.toggles, 1) << "the menu's texts are made for it";
    c.lift();
    c.frames(10);
    // The close cell, column 11 of row 0: the program decides what a cell does.
    c.touchAt(Point{604 + 630, 184 + 25});
    c.frames(1);
    EXPECT_EQ(c.host.taps, (std::vector<std::pair<int, int>>{{11, 0}}));
    EXPECT_TRUE(c.host.placements.empty());
    EXPECT_EQ(c.host.hooksInstalled, 0);
}

TEST(ControlHostCalls, TheHideButtonAsksForThePadsToGoAway)
{
    LoneControls c;
    c.frames(10);
    c.touchAt(c.middle(c.right, functionBox(classicLayout(c.geometry), PadFunction::Hide)));
    c.frames(1);
    EXPECT_EQ(c.host.placements, std::vector<bool>{true});
    EXPECT_EQ(c.host.toggles, 0);
    EXPECT_TRUE(c.host.taps.empty());
}

} // namespace
} // namespace padly
