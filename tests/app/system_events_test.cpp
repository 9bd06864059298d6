// The events of the system around the program: the shell's restart, the session locked or the machine
// going to sleep, a display change, and an elevated program in front.
#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/main_loop.h"
#include "app/options.h"
#include "app/startup.h"
#include "app/system_events.h"
#include "app/touch_intake.h"
#include "layout/layout.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"
#include "support/loop_driver.h"
#include "support/sim_program.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace padly {
namespace {

// The whole program on the simulated platform with the shipped options, started and looping.
struct Running {
    test::TempDir dir;
    SimPlatform sim;
    App app{sim};

    Running()
    {
        std::string shipped;
        sim.readFile((test::shippedSysDir() / "options.txt").string(), shipped);
        dir.write("sys/options.txt", shipped);
        sim.root = dir.path();
        test::nameProgramWindows(sim);
        EXPECT_TRUE(startProgram(app, win::SwShowNoActivate));
        loopSetup(app);
        frames(12); // the idle rule arms the function buttons
    }

    // The menu window while it exists.
    std::vector<WindowHandle> windows() const
    {
        const WindowState& w = app.windows;
        std::vector<WindowHandle> all{w.padWindow(Panel::Left), w.padWindow(Panel::Right), w.guardWindow(Panel::Left),
                                      w.guardWindow(Panel::Right)};
        if (w.menuWindow != 0)
            all.push_back(w.menuWindow);
        return all;
    }
    // Posts the message to every top-level window of the program, as the system broadcasts it.
    void broadcast(std::uint32_t message, std::uintptr_t wParam)
    {
        for (WindowHandle w : windows())
            sim.postMessage(w, message, wParam, 0);
    }
    // Takes every waiting message without running a frame.
    void takeMessages() { test::takeMessages(app, sim); }
    // The passes of n frame intervals (the comment of runFrameIntervals says why not n frames).
    void frames(int n) { test::runFrameIntervals(app, n); }
    Point at(WindowHandle window, Point client) const
    {
        const Rect& r = sim.windows.at(window).rect;
        return Point{r.left + client.x, r.top + client.y};
    }
    Point middleOf(WindowHandle window, const Area& a) const
    {
        return at(window, Point{(a.x0 + a.x1) / 2, (a.y0 + a.y1) / 2});
    }
    void touch(std::uint32_t id, Point p, std::uint32_t flags)
    {
        sim.postTouch(app.windows.padWindow(Panel::Left), {TouchInput{p.x * 100, p.y * 100, id, flags}});
    }
    std::vector<std::string> logLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(dir.read(LogPath));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.substr(std::min<std::size_t>(24, line.size())));
        return lines;
    }
    long logCount(const std::string& start) const
    {
        const std::vector<std::string> lines = logLines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
};

constexpr int VkA = 0x41;
constexpr int VkUp = 0x26;

TEST(SystemEvents, TheTrayIconComesBackOnceWhenTheTaskbarIsCreatedAgain)
{
    Running r;
    const std::uint32_t taskbarCreated = r.sim.registeredMessages.at("TaskbarCreated");
    ASSERT_NE(taskbarCreated, 0u);
    EXPECT_NE(std::find(r.sim.actions.begin(), r.sim.actions.end(),
                        "ChangeWindowMessageFilterEx window=LeftPadWindow message=" + std::to_string(taskbarCreated)),
              r.sim.actions.end())
        << "an elevated Padly must still hear the shell's broadcast";
    r.sim.actions.clear();
    // The shell restarts: its icons are gone, and it tells every top-level window.
    r.sim.trayIconShown = false;
    r.broadcast(taskbarCreated, 0);
    r.takeMessages();
    EXPECT_TRUE(r.sim.trayIconShown);
    const long adds = std::count(r.sim.actions.begin(), r.sim.actions.end(),
                                 "Shell_NotifyIcon add owner=LeftPadWindow message=1024 tip=Padly");
    EXPECT_EQ(adds, 1) << "five windows hear the broadcast; one icon comes back";
    EXPECT_EQ(r.logCount("the taskbar was created again"), 1);

    // Another registered message is not the shell's.
    r.sim.actions.clear();
    r.broadcast(r.sim.registerWindowMessage("SomethingElse"), 0);
    r.takeMessages();
    EXPECT_EQ(std::count_if(r.sim.actions.begin(), r.sim.actions.end(),
                            [](const std::string& l) { return l.rfind("Shell_NotifyIcon add", 0) == 0; }),
              0);
}

struct AwayCase {
    const char* what;
    std::uint32_t message;
    std::uintptr_t wParam;
    bool letsGo;
};
const AwayCase AwayCases[] = {
    {"session locked", win::MsgWtsSessionChange, win::WtsSessionLock, true},
    {"console disconnected (user switch)", win::MsgWtsSessionChange, win::WtsConsoleDisconnect, true},
    {"remote session disconnected", win::MsgWtsSessionChange, win::WtsRemoteDisconnect, true},
    {"going to sleep", win::MsgPowerBroadcast, win::PbtApmSuspend, true},
    {"session unlocked", win::MsgWtsSessionChange, win::WtsSessionUnlock, false},
    {"remote session connected", win::MsgWtsSessionChange, 0x3, false},
    {"resumed from sleep", win::MsgPowerBroadcast, 0x12, false},
};

TEST(SystemEvents, LockAndSleepLetGoOfEveryKeyAndAPointStillDownDoesNotPressAgain)
{
    // The points held: two fingers (the grid's top-left button and the direction pad's top), or the mouse
    // button alone on the direction pad's top (a mouse press counts only while no finger is down).
    for (const bool byMouse : {false, true})
        for (const AwayCase& c : AwayCases) {
            const std::string what = std::string(c.what) + (byMouse ? ", mouse" : ", fingers");
            Running r;
            const Settings& s = r.app.settings();
            const PadGeometry& d = layoutOf(r.app).sizes;
            const Point grid = r.middleOf(r.app.windows.padWindow(Panel::Right), keyButtonBox(classicLayout(d), 6));
            const Point up =
                r.at(r.app.windows.padWindow(Panel::Left), Point{s.padSize / 2, d.leftStripHeight + s.padSize / 10});
            const int held = byMouse ? VkUp : VkA;
            if (byMouse) {
                r.sim.cursor = up;
                r.sim.postMessage(r.app.windows.padWindow(Panel::Left), win::MsgLButtonDown, 0, 0);
            } else {
                r.touch(7, grid, win::TouchEventDown);
                r.touch(9, up, win::TouchEventDown);
            }
            r.frames(3);
            ASSERT_TRUE(r.sim.keyDown[held]) << what;
            ASSERT_TRUE(r.sim.keyDown[VkUp]) << what;

            // The session notification comes to the registered window; power broadcasts to every window.
            if (c.message == win::MsgPowerBroadcast) {
                r.broadcast(c.message, c.wParam);
            } else {
                ASSERT_EQ(r.sim.sessionNotificationWindows.count(r.app.windows.padWindow(Panel::Left)), 1u);
                r.sim.postMessage(r.app.windows.padWindow(Panel::Left), c.message, c.wParam, 0);
            }
            r.takeMessages();
            EXPECT_EQ(r.sim.keyDown[held], !c.letsGo) << what << ": at once, before any frame";
            EXPECT_EQ(r.sim.keyDown[VkUp], !c.letsGo) << what;

            // The points are still there (a finger even slides a little); their lifts are lost.
            r.frames(3);
            if (!byMouse)
                r.touch(7, Point{grid.x + 2, grid.y + 1}, win::TouchEventMove);
            r.frames(3);
            EXPECT_EQ(r.sim.keyDown[held], !c.letsGo) << what << ": a point down since then must not press again";
            EXPECT_EQ(r.sim.keyDown[VkUp], !c.letsGo) << what;
            EXPECT_EQ(r.logCount("the system is going to sleep") + r.logCount("session locked") +
                          r.logCount("session disconnected") + r.logCount("remote session disconnected"),
                      c.letsGo ? 1 : 0)
                << what;

            // A new touch presses as ever.
            r.touch(7, grid, win::TouchEventUp);
            r.touch(9, up, win::TouchEventUp);
            r.sim.postMessage(r.app.windows.padWindow(Panel::Left), win::MsgLButtonUp, 0, 0);
            r.frames(3);
            EXPECT_FALSE(r.sim.anyKeyDown()) << what;
            r.touch(8, grid, win::TouchEventDown);
            r.frames(2);
            EXPECT_TRUE(r.sim.keyDown[VkA]) << what << ": a new touch presses";
        }
}

TEST(SystemEvents, AnEndingSessionLetsGoOfEveryKeyBeforeItsAnswerAndTheProgramEnds)
{
    Running r;
    const PadGeometry& d = layoutOf(r.app).sizes;
    r.touch(7, r.middleOf(r.app.windows.padWindow(Panel::Right), keyButtonBox(classicLayout(d), 6)),
            win::TouchEventDown);
    r.touch(8, r.middleOf(r.app.windows.padWindow(Panel::Right), keyButtonBox(classicLayout(d), 7)),
            win::TouchEventDown);
    r.frames(3);
    ASSERT_TRUE(r.sim.keyDown[VkA]);
    const int rows = static_cast<int>(std::count(r.sim.keyDown.begin(), r.sim.keyDown.end(), true));
    ASSERT_GE(rows, 2);

    // The system sends both messages to every top-level window in turn; once the last answer is given it may
    // end the process before the loop takes another message.
    for (WindowHandle w : r.windows())
        EXPECT_EQ(padWindowProc(r.app, w, win::MsgQueryEndSession, 0, 0), 1) << "the session may end";
    EXPECT_TRUE(r.sim.anyKeyDown()) << "asking is not ending: a shut-down another program refuses goes on";
    for (WindowHandle w : r.windows())
        padWindowProc(r.app, w, win::MsgEndSession, 1, 0);
    EXPECT_FALSE(r.sim.anyKeyDown()) << "let go before the answer";
    EXPECT_FALSE(r.sim.keyboardWatched());
    EXPECT_EQ(r.logCount("the session ends: every key and the mouse button let go; Padly ends"), 1);

    // Where the process is not ended at once, the loop ends at its next message and the keys stay up.
    int passes = 0;
    while (passes < 50 && loopPass(r.app))
        ++passes;
    EXPECT_LT(passes, 50) << "the quit message ends the loop";
    loopShutdown(r.app);
    EXPECT_FALSE(r.sim.anyKeyDown());
}

TEST(SystemEvents, AskedToCloseTheProgramEndsAtOnceWithEveryKeyUpAndNoWindowDestroyedOnTheWay)
{
    Running r;
    r.touch(7, r.middleOf(r.app.windows.padWindow(Panel::Right), keyButtonBox(layoutOf(r.app), 6)),
            win::TouchEventDown);
    r.frames(3);
    ASSERT_TRUE(r.sim.keyDown[VkA]);
    r.sim.actions.clear();
    // taskkill without /f posts WM_CLOSE to every top-level window of the program.
    r.broadcast(win::MsgClose, 0);
    const std::uint32_t start = r.sim.now;
    int passes = 0;
    while (passes < 50 && loopPass(r.app))
        ++passes;
    EXPECT_LT(passes, 50) << "the loop ends";
    EXPECT_LE(r.sim.now - start, 20u);
    loopShutdown(r.app);
    EXPECT_EQ(endProgram(r.app), 0);
    EXPECT_FALSE(r.sim.anyKeyDown());
    EXPECT_EQ(std::count_if(r.sim.actions.begin(), r.sim.actions.end(),
                            [](const std::string& a) { return a.rfind("DestroyWindow", 0) == 0; }),
              0);
    EXPECT_FALSE(r.sim.trayIconShown);
}

TEST(SystemEvents, LockAndSleepEndAMouseModeDragAndItsHeldButton)
{
    for (const AwayCase& c : AwayCases) {
        Running r;
        const PadGeometry& d = layoutOf(r.app).sizes;
        r.sim.setFocusTarget("Game", Rect{500, 100, 1300, 700});
        r.frames(2);
        const Point button =
            r.middleOf(r.app.windows.padWindow(Panel::Left), functionBox(classicLayout(d), PadFunction::MouseMode));
        r.touch(1, button, win::TouchEventDown);
        r.frames(2);
        r.touch(1, button, win::TouchEventUp);
        r.frames(12);
        ASSERT_TRUE(r.app.controls.mouseMode) << c.what;
        r.sim.cursor = Point{900, 400};
        r.sim.physicalLeftButton(true);
        r.frames(3);
        ASSERT_TRUE(r.sim.leftButtonDown) << c.what << ": the drag holds the button";

        r.broadcast(c.message, c.wParam);
        r.takeMessages();
        EXPECT_EQ(r.sim.leftButtonDown, !c.letsGo) << c.what << ": at once";
        EXPECT_EQ(r.app.controls.mouseMode, c.letsGo ? 0 : 1) << c.what;
        EXPECT_EQ(r.sim.hookInstalled(), !c.letsGo) << c.what;
        // The user's button is still down as far as the program last heard: no drag starts again.
        r.frames(5);
        EXPECT_EQ(r.sim.leftButtonDown, !c.letsGo) << c.what << ": nothing presses again";
        const std::vector<std::string> lines = r.logLines();
        const bool logged = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find(": every key and the mouse button let go, mouse mode off") != std::string::npos;
        });
        EXPECT_EQ(logged, c.letsGo) << c.what;
    }
}

TEST(SystemEvents, ADisplayChangeChecksTheScreenAtOnce)
{
    Running r;
    r.sim.screenWidth = 1280;
    r.sim.screenHeight = 800;
    r.broadcast(win::MsgDisplayChange, 0);
    const std::uint64_t frames = r.app.loop.frameCount;
    r.takeMessages();
    EXPECT_EQ(r.app.loop.frameCount, frames) << "no frame (and so no upkeep) ran";
    EXPECT_EQ(r.app.windows.screenWidth, 1280);
    EXPECT_EQ(r.app.windows.screenHeight, 800);
    for (WindowHandle pad : {r.app.windows.padWindow(Panel::Left), r.app.windows.padWindow(Panel::Right)}) {
        const Rect& rect = r.sim.windows.at(pad).rect;
        EXPECT_LE(rect.bottom, 800) << r.sim.windowName(pad) << " is placed on the new screen";
        EXPECT_LE(rect.right, 1280) << r.sim.windowName(pad);
    }
    EXPECT_EQ(r.logCount("screen changed to 1280 x 800"), 1) << "every window hears it; one line";
    // The same screen again is no change.
    r.broadcast(win::MsgDisplayChange, 0);
    r.takeMessages();
    EXPECT_EQ(r.logCount("screen changed"), 1);
}

TEST(SystemEvents, ANewDisplayScaleSizesThePadsAnewAndLeavesTheFileAsItWas)
{
    Running r;
    std::string before;
    ASSERT_TRUE(r.sim.readFile("sys/options.txt", before));
    const WindowHandle left = r.app.windows.padWindow(Panel::Left);
    ASSERT_EQ(r.sim.windows.at(left).rect.right - r.sim.windows.at(left).rect.left, 300);
    r.sim.displayDpi = 192;
    r.broadcast(win::MsgDpiChanged, 192 | (192 << 16));
    r.takeMessages();
    const Rect& rect = r.sim.windows.at(left).rect;
    EXPECT_EQ(rect.right - rect.left, 600);
    EXPECT_EQ(rect.bottom - rect.top, 750);
    EXPECT_EQ(rect.left, 40);          // 20 units from the edge
    EXPECT_EQ(rect.bottom, 1080 - 40); // and 20 above it
    EXPECT_EQ(r.app.settings().menuSize, 1080);
    EXPECT_EQ(r.logCount("display scale changed to 192 DPI"), 1) << "every window hears it; one line";
    // The pads are drawn at their new size in the next frame.
    r.frames(2);
    EXPECT_EQ(r.sim.surfaces.at(r.app.render.leftBackgroundSurface).width, 600);
    EXPECT_EQ(r.sim.surfaces.at(r.app.render.composeSurface).width, 720) << "as wide as the wider pad";
    EXPECT_EQ(r.app.render.menuSurface, 0u) << "the closed menu has no surface: it is made at its size when it opens";
    // A display change that brings 96 DPI back brings the pads' first size back, the menu's too, which the
    // screen held at 200 %; the file has not changed.
    r.sim.displayDpi = 96;
    r.broadcast(win::MsgDisplayChange, 0);
    r.takeMessages();
    EXPECT_EQ(r.sim.windows.at(left).rect.right - r.sim.windows.at(left).rect.left, 300);
    EXPECT_EQ(r.app.settings().menuSize, 720);
    writeOptions(r.app);
    std::string after;
    ASSERT_TRUE(r.sim.readFile("sys/options.txt", after));
    EXPECT_EQ(after, before);
}

TEST(SystemEvents, AnElevatedProgramInFrontIsToldOncePerProgram)
{
    // Told when the system reports the change of the program in front, or found by the upkeep where the
    // system refused to report it.
    for (bool watched : {true, false}) {
        Running r;
        if (!watched)
            r.app.profiles.foregroundWatched = false;
        struct Step {
            const char* window;
            std::uint32_t processId;
            const char* path;
            bool elevated;
            bool accessDenied;
            const char* told; // the program named in a new notification, "" for none
        };
        const Step steps[] = {
            {"Game", 100, "C:\\Games\\Old Game\\game.exe", true, false, "game.exe"},
            {"Editor", 200, "C:\\Windows\\notepad.exe", false, false, ""},
            {"Game", 100, "C:\\Games\\Old Game\\game.exe", true, false, ""},          // back again: told already
            {"Game launcher", 101, "C:\\Games\\Old Game\\game.exe", true, false, ""}, // same program, new window
            {"Tool", 300, "D:\\Tools\\tool.exe", true, false, "tool.exe"},
            {"Task manager", 400, "", false, true, "The program in front"}, // its token may not be read
        };
        for (const Step& step : steps) {
            const WindowHandle w =
                r.sim.setFocusProgram(step.window, Rect{300, 100, 900, 500}, step.processId, step.path, step.elevated);
            r.sim.windowProcesses[w].accessDenied = step.accessDenied;
            const std::size_t before = r.sim.trayNotifications.size();
            if (watched) {
                ASSERT_NE(r.sim.foregroundWatchWindow, 0u);
                r.sim.postMessage(r.sim.foregroundWatchWindow, r.sim.foregroundWatchMessage, 0, 0);
                r.frames(1);
            } else {
                r.frames(102); // one upkeep
            }
            const std::size_t told = *step.told ? 1 : 0;
            ASSERT_EQ(r.sim.trayNotifications.size(), before + told) << step.window;
            if (told) {
                const std::string& note = r.sim.trayNotifications.back();
                EXPECT_EQ(note.rfind(std::string("Padly|") + step.told + " runs as administrator", 0), 0u) << note;
                EXPECT_NE(note.find("Run as administrator"), std::string::npos) << note;
            }
        }
        EXPECT_EQ(r.logCount("elevated program in front: C:\\Games\\Old Game\\game.exe"), 1);
        EXPECT_EQ(r.logCount("elevated program in front: D:\\Tools\\tool.exe"), 1);
        EXPECT_EQ(r.logCount("elevated program in front: process 400"), 1);
        if (watched) {
            // Once the system sends its events the upkeep no longer looks for itself: a program in front without
            // an event is not seen.
            r.sim.setFocusProgram("Unseen", Rect{300, 100, 900, 500}, 500, "C:\\unseen.exe", true);
            const std::size_t before = r.sim.trayNotifications.size();
            r.frames(102);
            EXPECT_EQ(r.sim.trayNotifications.size(), before);
        }
    }

    // Padly itself elevated reaches every program: nothing to tell.
    Running elevated;
    elevated.sim.selfElevated = true;
    elevated.sim.setFocusProgram("Game", Rect{300, 100, 900, 500}, 100, "C:\\Games\\game.exe", true);
    elevated.frames(102);
    EXPECT_TRUE(elevated.sim.trayNotifications.empty());
}

TEST(SystemEvents, ExecutableNamesAreTheLastPartOfThePath)
{
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {{"C:\\Games\\game.exe", "game.exe"},
                          {"\\\\?\\D:\\x y\\Spiel.EXE", "Spiel.EXE"},
                          {"game.exe", "game.exe"},
                          {"C:/mixed\\dir/last.exe", "last.exe"},
                          {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(executableName(c.path), c.name) << c.path;
}

} // namespace
} // namespace padly
