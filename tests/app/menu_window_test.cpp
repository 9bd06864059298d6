// The settings menu's window: made when the menu opens, destroyed when its session ends, and absent in between,
// so that the system keeps no surface for a closed menu.
#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/main_loop.h"
#include "app/menu_session.h"
#include "app/startup.h"
#include "layout/layout.h"
#include "menu/menu_view.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"
#include "support/loop_driver.h"
#include "support/shipped_program.h"
#include "support/sim_program.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace padly {
namespace {

// Runs the whole program on the simulated platform and checks that the menu's window, drawing
// surface and font live just as long as a menu session. Each test builds its own Running, acts
// through taps, posted messages or a direct destroy, and then compares two views: the handles the
// program holds, where 0 means none, and the simulator's record of windows, fonts and calls. Where
// a count must cover one step alone, the transcript in sim.actions is cleared just before that
// step. The cases are two normal sessions, a refused window, changes while the menu is closed, and
// the run ending with it open.
constexpr const char* GameProfile = "sys/profiles/game.exe.txt";
// The line of the options text that holds the menu size, numbered as test::withLine numbers lines.
// It must follow the options layout, or the profile would change some other setting.
constexpr int MenuSizeLine = 61;

// The whole program with the shipped options (grid top-left: a), started and looping, the editor in front;
// game.exe has a profile with a larger menu.
struct Running : test::ShippedProgram {
    Running()
    {
        // The profile is the default options with one line replaced, so a switch to it changes the
        // menu size alone. It is written before start(), so it exists whenever the program first
        // looks for it.
        dir.write(GameProfile, test::withLine(defaults, MenuSizeLine, "900"));
        start();
    }
    long count(const std::string& prefix) const
    {
        // rfind with position 0 can match only at the start of a line, which makes this a prefix
        // test: callers may leave out trailing arguments.
        return std::count_if(sim.actions.begin(), sim.actions.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    // Lines of the transcript that name the menu window, or a window the program does not have.
    long menuWindowLines() const
    {
        // All three spellings are searched, because a call on an absent window does not carry the
        // name MenuWindow and would be missed by that name alone.
        return std::count_if(sim.actions.begin(), sim.actions.end(), [](const std::string& l) {
            return l.find("MenuWindow") != std::string::npos || l.find("window=none") != std::string::npos ||
                   l.find("window=#") != std::string::npos;
        });
    }
    long livingWindows() const
    {
        // Destroyed windows keep their entry and are only flagged, so the size of the map would
        // count too many. The kept entries also let the tests inspect a window after its end.
        return std::count_if(sim.windows.begin(), sim.windows.end(),
                             [](const auto& w) { return !w.second.external && !w.second.destroyed; });
    }
    std::string log() const { return dir.read(LogPath); }
};

TEST(MenuWindowLifetime, ExistsExactlyWhileTheMenuIsOpenOverTwoSessions)
{
    Running r;
    EXPECT_EQ(r.app.windows.menuWindow, 0u) << "no window while the menu is closed";
    EXPECT_EQ(r.livingWindows(), 4);
    WindowHandle previous = 0;
    // The second round shows that closing leaves a state from which the menu can open again.
    for (int session = 1; session <= 2; ++session) {
        r.sim.actions.clear();
        r.tapMenuButton();
        ASSERT_TRUE(r.app.controls.menuOpen) << session;
        // A copy is needed: the program's own handle is 0 after closing, and the destroyed window
        // is still looked up below.
        const WindowHandle menu = r.app.windows.menuWindow;
        ASSERT_NE(menu, 0u) << session;
        EXPECT_NE(menu, previous) << "each session makes its own window";
        previous = menu;
        const SimWindow& w = r.sim.windows.at(menu);
        EXPECT_EQ(r.livingWindows(), 5) << session;
        EXPECT_EQ(w.spec.exStyle, win::WsExLayered | win::WsExToolWindow | win::WsExTopmost);
        EXPECT_EQ(w.spec.style, win::WsPopup) << "made hidden; shown by the menu's step";
        EXPECT_EQ(std::string(w.spec.title), "Padly2");
        const int size = r.app.settings().menuSize;
        EXPECT_EQ(w.rect, (Rect{r.app.windows.menuX, r.app.windows.menuY, r.app.windows.menuX + size,
                                r.app.windows.menuY + size}));
        EXPECT_TRUE(w.visible);
        EXPECT_TRUE(w.touchRegistered);
        EXPECT_EQ(w.penServiceProperty, win::PenServiceFlags);
        // White, the same value that the transcript below prints as key=16777215 (255 * 65536 +
        // 255 * 256 + 255).
        EXPECT_EQ(w.layeredKey, rgb(255, 255, 255));
        EXPECT_EQ(w.layeredAlpha, 240);
        EXPECT_GT(w.presentCount, 0) << "the menu is drawn into it";
        // Keyed and placed before it shows, and shown without taking the focus from the program in front.
        const std::vector<std::string> opening{
            "CreateWindow window=MenuWindow x=" + std::to_string(r.app.windows.menuX) + " y=" +
                std::to_string(r.app.windows.menuY) + " w=" + std::to_string(size) + " h=" + std::to_string(size),
            "RegisterTouchWindow window=MenuWindow flags=2",
            "SetProp window=MenuWindow value=" + std::to_string(win::PenServiceFlags),
            "SetLayeredWindowAttributes window=MenuWindow key=16777215 alpha=240 flags=3",
            "SetWindowPos window=MenuWindow after=TOPMOST x=" + std::to_string(r.app.windows.menuX) +
                " y=" + std::to_string(r.app.windows.menuY) + " w=" + std::to_string(size) +
                " h=" + std::to_string(size) + " flags=24",
            "ShowWindow window=MenuWindow cmd=4",
        };
        // Collects the first six lines that name the menu window and compares them in order, so an
        // extra call among them fails the test while later calls are ignored.
        std::vector<std::string> seen;
        for (const std::string& l : r.sim.actions)
            if (l.find("window=MenuWindow") != std::string::npos && seen.size() < opening.size())
                seen.push_back(l);
        EXPECT_EQ(seen, opening) << session;
        EXPECT_EQ(r.count("CreateFont height=" + std::to_string(menuFontHeightFor(r.app.settings().menuScale)) +
                          " face=Georgia Bold"),
                  1)
            << "the menu's font is made for the session";
        // Equality alone would also hold if the menu had taken both foreground and focus, hence
        // the second check.
        EXPECT_EQ(r.sim.foregroundWindow, r.sim.focusWindow);
        EXPECT_NE(r.sim.foregroundWindow, menu);

        r.tapCloseCell();
        ASSERT_FALSE(r.app.controls.menuOpen) << session;
        EXPECT_EQ(r.app.windows.menuWindow, 0u) << session;
        EXPECT_TRUE(r.sim.windows.at(menu).destroyed) << session;
        EXPECT_FALSE(r.sim.windows.at(menu).touchRegistered) << session;
        EXPECT_EQ(r.livingWindows(), 4) << session;
        EXPECT_EQ(r.count("CreateWindow window=MenuWindow"), 1) << session;
        EXPECT_EQ(r.count("DestroyWindow window=MenuWindow"), 1) << session;
        EXPECT_EQ(r.count("PostQuitMessage"), 0) << "destroying the menu window does not end the program";
        EXPECT_EQ(r.app.render.menuSurface, 0u);
        // The simulator's whole font list is empty, so between sessions the program holds no font
        // at all.
        EXPECT_TRUE(r.sim.fontHeights.empty()) << "and freed with it";
        EXPECT_FALSE(r.sim.anyKeyDown());
    }
    // The program goes on: the grid's top-left button sends its key.
    r.sim.actions.clear();
    r.expectGridTopLeftPlays();
    EXPECT_EQ(r.menuWindowLines(), 0);
}

TEST(MenuWindowLifetime, AWindowTheSystemRefusesLeavesTheMenuClosedAndIsLogged)
{
    Running r;
    r.sim.failCreateWindowAt = 5; // the first window after the four of start-up
    r.tapMenuButton();
    EXPECT_FALSE(r.app.controls.menuOpen);
    EXPECT_EQ(r.app.windows.menuWindow, 0u);
    EXPECT_EQ(r.app.render.menuSurface, 0u) << "nothing of the menu was made";
    EXPECT_EQ(r.livingWindows(), 4);
    EXPECT_NE(r.log().find("the settings menu did not open: its window could not be made"), std::string::npos)
        << r.log();
    // The transcript is not cleared in this test, so this count and the next reach back to
    // start-up.
    EXPECT_EQ(r.count("ShowWindow window=none"), 0);
    EXPECT_EQ(r.count("PostQuitMessage"), 0);
    EXPECT_FALSE(r.sim.anyKeyDown());
    // The pads play on at once.
    r.expectGridTopLeftPlays(12);
    // Once the system makes windows again, the menu opens.
    r.sim.failCreateWindowAt = 0;
    // Opening now works only if the refused attempt left no half-open session behind.
    r.tapMenuButton();
    EXPECT_TRUE(r.app.controls.menuOpen);
    ASSERT_NE(r.app.windows.menuWindow, 0u);
    EXPECT_TRUE(r.sim.windows.at(r.app.windows.menuWindow).visible);
}

TEST(MenuWindowLifetime, WithTheMenuClosedADisplayChangeOrAProfileSwitchTouchesNoMenuWindow)
{
    Running r;
    // One session is opened and closed first, so that a handle left over from it would show up in
    // the steps below.
    r.tapMenuButton();
    r.tapCloseCell();
    ASSERT_EQ(r.app.windows.menuWindow, 0u);
    r.sim.actions.clear();
    // The simulated screen changes before the message is posted, so the program finds the new size
    // when it handles it.
    r.sim.screenWidth = 1280;
    r.sim.screenHeight = 800;
    r.sim.postMessage(r.app.windows.padWindow(Panel::Left), win::MsgDisplayChange, 0, 0);
    r.sim.displayDpi = 144;
    // The message carries the horizontal DPI in the low word and the vertical in the high word:
    // 144 + 144 * 65536 = 9437328.
    r.sim.postMessage(r.app.windows.padWindow(Panel::Left), win::MsgDpiChanged, 144 | (144 << 16), 0);
    r.takeMessages();
    r.frames(3);
    // Proves that the change was really handled; otherwise the absence of menu lines below would
    // mean nothing.
    ASSERT_EQ(r.app.windows.screenWidth, 1280);
    // The path is in upper case while the profile's name is in lower case, so the match must
    // ignore case.
    r.sim.bringProgramToFront("Game", Rect{300, 100, 900, 500}, 100, "D:\\Games\\GAME.EXE");
    r.takeMessages();
    r.frames(3);
    ASSERT_EQ(r.app.profiles.activePath, GameProfile);
    EXPECT_EQ(r.menuWindowLines(), 0) << "no call reaches a menu window that does not exist";
    EXPECT_GT(r.count("SetWindowPos window=LeftPadWindow"), 0) << "the pads were placed anew";
    EXPECT_EQ(r.livingWindows(), 4);
    // The next opening makes the window where the new screen and the profile put it, at their size.
    r.tapMenuButton();
    ASSERT_NE(r.app.windows.menuWindow, 0u);
    const WindowState& w = r.app.windows;
    const int size = r.app.settings().menuSize;
    EXPECT_EQ(r.sim.windows.at(w.menuWindow).rect, (Rect{w.menuX, w.menuY, w.menuX + size, w.menuY + size}));
    // Checks the position against the new screen, not just against the program's own fields: with
    // a size of 900 it is 640 - 450 = 190.
    EXPECT_EQ(w.menuX, 1280 / 2 - size / 2);
    EXPECT_EQ(r.sim.surfaces.at(r.app.render.menuSurface).width, size);
}

TEST(MenuWindowLifetime, TheEndOfTheRunWithTheMenuOpenDestroysItsWindowOnce)
{
    struct Case {
        const char* how;
        bool destroyedFromOutside; // the system closed the window itself (a task kill closes every window)
    };
    for (const Case c : {Case{"the program quits", false}, Case{"the system destroys the menu window", true}}) {
        // Each case ends its program for good, so each needs a new one.
        Running r;
        r.tapMenuButton();
        const WindowHandle menu = r.app.windows.menuWindow;
        ASSERT_NE(menu, 0u) << c.how;
        const std::string options = r.dir.read("sys/options.txt");
        r.sim.actions.clear();
        if (c.destroyedFromOutside)
            r.sim.destroyWindow(menu);
        else
            r.sim.postQuitMessage(0);
        int passes = 0;
        // The limit turns a run that never ends into a failure instead of a hang. A real end
        // leaves passes at MaxPasses - 1 at most, because the last call returns false before the
        // increment.
        while (loopPass(r.app) && ++passes < test::MaxPasses) {
        }
        ASSERT_LT(passes, test::MaxPasses) << c.how << ": the run ends";
        loopShutdown(r.app);
        endProgram(r.app);
        // The transcript was cleared before the end began, so this single line covers the trigger,
        // the loop and both closing calls together.
        EXPECT_EQ(r.count("DestroyWindow window=MenuWindow"), 1) << c.how;
        EXPECT_TRUE(r.sim.windows.at(menu).destroyed) << c.how;
        EXPECT_FALSE(r.sim.windows.at(menu).touchRegistered) << c.how;
        EXPECT_EQ(r.app.windows.menuWindow, 0u) << c.how;
        EXPECT_EQ(r.app.menu.menuFont, 0u) << c.how;
        EXPECT_TRUE(r.sim.fontHeights.empty()) << c.how << ": every font made is freed by the end";
        EXPECT_EQ(r.app.render.menuSurface, 0u) << c.how;
        EXPECT_FALSE(r.sim.anyKeyDown()) << c.how;
        EXPECT_EQ(r.dir.read("sys/options.txt"), options) << c.how << ": ending writes nothing";
    }
}

} // namespace
} // namespace padly
