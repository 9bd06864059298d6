// The whole program with the shipped options in a folder of its own, the editor in front, started and looping:
// what the tests of profiles and of the menu's window share, with touches and taps on its pads and menu. A test
// writes its own files, then calls start().
#pragma once

#include "app/app.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "layout/layout.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"
#include "support/loop_driver.h"
#include "support/sim_program.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <string>

namespace padly::test {

struct ShippedProgram {
    TempDir dir;
    SimPlatform sim;
    App app{sim};
    const std::string defaults = shippedOptions();

    ShippedProgram()
    {
        dir.write("sys/options.txt", defaults);
        sim.root = dir.path();
        nameProgramWindows(sim);
        sim.setFocusProgram("Editor", Rect{300, 100, 900, 500}, 200, "C:\\Windows\\notepad.exe", false);
    }
    void start()
    {
        EXPECT_TRUE(startProgram(app, win::SwShowNoActivate));
        loopSetup(app);
        frames(12); // the idle rule arms the function buttons
    }
    void takeMessages() { test::takeMessages(app, sim); }
    // The passes of n frame intervals (a loop at rest runs no frames and only lets the time pass).
    void frames(int n) { runFrameIntervals(app, n); }
    Point at(WindowHandle window, Point client) const
    {
        const Rect& r = sim.windows.at(window).rect;
        return Point{r.left + client.x, r.top + client.y};
    }
    Point middleOf(WindowHandle window, const Area& a) const
    {
        return at(window, Point{(a.x0 + a.x1) / 2, (a.y0 + a.y1) / 2});
    }
    Point gridTopLeft() { return middleOf(app.windows.padWindow(Panel::Right), keyButtonBox(layoutOf(app), 6)); }
    void touch(std::uint32_t id, Point p, std::uint32_t flags)
    {
        sim.postTouch(app.windows.padWindow(Panel::Left), {TouchInput{p.x * 100, p.y * 100, id, flags}});
    }
    // A touch on the point and its lift, a few frames each.
    void tap(Point p)
    {
        touch(30, p, win::TouchEventDown);
        frames(2);
        touch(30, p, win::TouchEventUp);
        frames(12);
    }
    // The grid's top-left button held and let go: its key (A in the shipped options) goes down, and every key is
    // up once it is lifted and the frames after the lift have run.
    void expectGridTopLeftPlays(int framesAfterLift = 3)
    {
        touch(31, gridTopLeft(), win::TouchEventDown);
        frames(3);
        EXPECT_TRUE(sim.keyDown[0x41]) << "the grid's top-left button sends its key";
        touch(31, gridTopLeft(), win::TouchEventUp);
        frames(framesAfterLift);
        EXPECT_FALSE(sim.anyKeyDown());
    }
    void tapMenuButton()
    {
        tap(middleOf(app.windows.padWindow(Panel::Left), functionBox(layoutOf(app), PadFunction::Menu)));
    }
    // The menu's close cell: row 0, column 11.
    void tapCloseCell()
    {
        const int cell = static_cast<int>(app.settings().menuScale * 50.0);
        tap(Point{app.windows.menuX + 11 * cell + cell / 2, app.windows.menuY + cell / 2});
    }
};

} // namespace padly::test
