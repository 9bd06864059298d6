// The program as a whole on the simulated platform: what it makes, in which order, and what it gives back.
#include "app/app.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"
#include "program_fixture.h"
#include "support/support.h"

#include <gtest/gtest.h>

namespace padly {
namespace {

// The windows start-up makes, in order; the menu window is made when the menu opens.
const std::vector<std::string> WindowNames{"LeftPadWindow", "RightPadWindow", "LeftGuardWindow", "RightGuardWindow"};

// Members are built in this order and destroyed in reverse: app holds a reference to sim, and sim
// works in dir's folder, so neither may be declared after its user. A test changes sim or the
// options file between construction and run(), since start-up reads both.
struct ProgramRun {
    test::TempDir dir;
    SimPlatform sim;
    App app{sim};
    // The tests expect 0, so a run that never took place cannot pass for a quiet end.
    int exitCode = -1;

    ProgramRun()
    {
        sim.root = dir.path();
        test::nameProgramWindows(sim);
        // An empty options file: every value as a missing file gives it.
        dir.write(OptionsPath, "");
    }
    void run()
    {
        // The post is itself recorded, so sim.actions begins with "PostQuitMessage code=0" and the
        // program's own first action is at index 1.
        sim.postQuitMessage(0); // the first pass of the loop ends it
        exitCode = runProgram(app, win::SwShowNoActivate);
    }
    // Keeps the recorded order, so comparing the result with a list checks order and number as
    // well as content. A line is added once for each prefix it starts with: asking for both
    // "ShowWindow" and "ShowWindow window=LeftPad" would list the left pad's line twice, so no
    // prefix in a list should begin another.
    std::vector<std::string> lines(std::initializer_list<const char*> prefixes) const
    {
        std::vector<std::string> out;
        for (const std::string& line : sim.actions)
            for (const char* p : prefixes)
                if (line.rfind(p, 0) == 0)
                    out.push_back(line);
        return out;
    }
};

TEST(Startup, MakesThePadAndGuardWindowsAsTheyMustBeAndNoMenuWindow)
{
    ProgramRun r;
    r.run();
    // The whole extended style is compared, so an extra flag fails as surely as a missing one.
    // Without the no-activate flag a tap on a pad would take the focus from the program that is to
    // receive the keys; the tool-window flag keeps the pads off the taskbar.
    const std::uint32_t pad = win::WsExNoActivate | win::WsExLayered | win::WsExToolWindow | win::WsExTopmost;
    const WindowState& w = r.app.windows;
    // The handles come from the program's own state and the names from the simulated platform, so
    // a window stored under the wrong panel shows up as a wrong name. The order must match
    // WindowNames, as both are read with the same index.
    const WindowHandle made[] = {w.padWindow(Panel::Left), w.padWindow(Panel::Right), w.guardWindow(Panel::Left),
                                 w.guardWindow(Panel::Right)};
    for (std::size_t i = 0; i < 4; ++i) {
        const SimWindow& sw = r.sim.windows.at(made[i]);
        EXPECT_EQ(sw.name, WindowNames[i]) << "created in order";
        EXPECT_EQ(sw.spec.exStyle, pad) << sw.name;
        EXPECT_EQ(sw.spec.style, win::WsPopup) << sw.name << ": made hidden, shown without activation";
        EXPECT_TRUE(sw.visible) << sw.name;
        EXPECT_FALSE(sw.activationAsked) << sw.name;
        EXPECT_EQ(std::string(sw.spec.title), "Padly2") << sw.name;
        EXPECT_EQ(sw.spec.width, 250) << sw.name;
        EXPECT_EQ(sw.spec.height, 250) << sw.name;
        EXPECT_EQ(sw.penServiceProperty, win::PenServiceFlags) << sw.name;
    }
    EXPECT_EQ(r.sim.windows.size(), 4u) << "the closed menu has no window";
    EXPECT_EQ(w.menuWindow, 0u);
    EXPECT_EQ(r.exitCode, 0);
}

TEST(Startup, RegistersTouchAndThePenPropertyInWindowOrderAndUndoesItAtTheEnd)
{
    ProgramRun r;
    r.run();
    std::vector<std::string> expected;
    // Two loops rather than one: all four windows are registered for touch before the first one
    // gets its property.
    for (const std::string& w : WindowNames)
        expected.push_back("RegisterTouchWindow window=" + w + " flags=2");
    for (const std::string& w : WindowNames)
        expected.push_back("SetProp window=" + w + " value=" + std::to_string(win::PenServiceFlags));
    expected.push_back("ShowWindow window=LeftPadWindow cmd=4");
    expected.push_back("ShowWindow window=RightPadWindow cmd=4");
    expected.push_back("UpdateWindow window=LeftPadWindow");
    expected.push_back("UpdateWindow window=RightPadWindow");
    expected.push_back("WINNLSEnableIME window=LeftPadWindow enable=0");
    expected.push_back("WINNLSEnableIME window=RightPadWindow enable=0");
    // The tray icon once the loop's first frame has shown the pads.
    expected.push_back("Shell_NotifyIcon add owner=LeftPadWindow message=1024 tip=Padly");
    // Touch is given up in the order the windows were made, not in reverse, and before the tray
    // icon goes.
    for (const std::string& w : WindowNames)
        expected.push_back("UnregisterTouchWindow window=" + w);
    expected.push_back("Shell_NotifyIcon delete");
    // The two ShowWindow prefixes name the pads only, so showing a guard window is not part of
    // this comparison. "RegisterTouchWindow" does not pick up the "UnregisterTouchWindow" lines,
    // as a prefix counts only at the start of a line; hence both are listed.
    EXPECT_EQ(r.lines({"Shell_NotifyIcon", "RegisterTouchWindow", "SetProp", "ShowWindow window=LeftPad",
                       "ShowWindow window=RightPad", "UpdateWindow", "WINNLSEnableIME", "UnregisterTouchWindow"}),
              expected);
    EXPECT_FALSE(r.sim.trayIconShown);
    EXPECT_EQ(r.app.windows.screenWidth, 1920);
    EXPECT_EQ(r.app.windows.screenHeight, 1080);
}

TEST(Startup, EndsQuietlyWithExitZeroWhenTheClassAWindowOrLayeredWindowsAreMissing)
{
    struct Case {
        const char* what;
        bool failClass;
        // Counts the windows from 1 in the order they are made, with 0 for no refusal: 3 refuses
        // LeftGuardWindow, after both pads exist, and 4 refuses RightGuardWindow.
        int failWindow;
        bool noLayered;
    };
    const Case cases[] = {
        {"no window class", true, 0, false},         {"first window refused", false, 1, false},
        {"a guard window refused", false, 3, false}, {"last window refused", false, 4, false},
        {"no layered windows", false, 0, true},
    };
    for (const Case& c : cases) {
        // A new program for each case, so that neither a failure switch nor a recorded action
        // carries over to the next.
        ProgramRun r;
        r.sim.failWindowClass = c.failClass;
        r.sim.failCreateWindowAt = c.failWindow;
        r.sim.layeredWindowsAvailable = !c.noLayered;
        r.run();
        EXPECT_EQ(r.exitCode, 0) << c.what;
        EXPECT_TRUE(r.lines({"Shell_NotifyIcon"}).empty()) << c.what << ": no tray icon";
        EXPECT_FALSE(r.sim.trayIconShown) << c.what;
        // Here "ShowWindow" stands without a window name, so showing any window at all, even one
        // made before the refusal, fails the case.
        EXPECT_TRUE(r.lines({"ShowWindow", "WINNLSEnableIME", "CreateFont"}).empty()) << c.what << ": nothing runs";
    }
}

TEST(Startup, TheMenuFontFollowsTheMenuSizeOfTheScreenAndWaitsForTheMenu)
{
    struct Case {
        int width, height;
        const char* menuSize;
        int fontHeight;
    };
    // The first and last cases differ only in the screen: the same menu size of 650 gives a height
    // of 26 on 1280 x 800 and 28 on 1920 x 1080, so the height cannot be worked out from the
    // option alone.
    const Case cases[] = {{1280, 800, "650", 26}, {1366, 768, "300", 20}, {1920, 1080, "650", 28}};
    for (const Case& c : cases) {
        ProgramRun r;
        r.sim.screenWidth = c.width;
        r.sim.screenHeight = c.height;
        // Replaces the constructor's empty file. The numbers are option lines counted from 0: 9 is
        // the pad size, 61 the menu size.
        r.dir.write("sys/options.txt", test::optionsText({{9, "200"}, {61, c.menuSize}}));
        r.run();
        EXPECT_EQ(r.app.menu.menuFontHeight, c.fontHeight) << c.width << "x" << c.height << " menuSize " << c.menuSize;
        EXPECT_TRUE(r.lines({"CreateFont"}).empty()) << "the font is made when the menu opens";
        EXPECT_TRUE(r.sim.fontHeights.empty());
    }
}

TEST(Startup, ASecondPadlyTellsTheUserAndEndsWithExitZeroTouchingNothing)
{
    ProgramRun r;
    const std::string options = test::optionsText({{9, "200"}});
    r.dir.write("sys/options.txt", options);
    // Makes the mutex report that it exists already, which is the exists=1 in the expected
    // actions.
    r.sim.otherInstanceRunning = true;
    r.run();
    EXPECT_EQ(r.exitCode, 0);
    const std::vector<std::string> expected{
        "PostQuitMessage code=0", // the test's own, posted before the run
        "CreateMutex name=Local\\Padly.SingleInstance exists=1",
        "MessageBox caption=Padly text=Padly is already running: its icon is in the notification area.",
    };
    // The list is compared whole and not through lines(), so an action of any kind added before
    // the instance check fails here.
    EXPECT_EQ(r.sim.actions, expected) << "nothing else is done";
    EXPECT_TRUE(r.sim.windows.empty()) << "no window is made";
    EXPECT_FALSE(r.sim.trayIconShown);
    EXPECT_TRUE(r.sim.sessionNotificationWindows.empty());
    EXPECT_EQ(r.dir.read("sys/options.txt"), options) << "the options file is left as it was";
    EXPECT_FALSE(r.dir.exists("sys/options.txt.new"));
    // The log is the one thing a second start does write to.
    const std::string log = r.dir.read("sys/padly.log");
    EXPECT_NE(log.find(" a second Padly was started while one runs: it shows that one runs already and ends when "
                       "its message is closed"),
              std::string::npos)
        << log;
    // The whole log is searched, the notice above included; that one says "started", which does
    // not contain "starts".
    EXPECT_EQ(log.find("starts"), std::string::npos) << "the second one never starts: " << log;
}

TEST(Startup, TheInstanceCheckComesFirstAndTheSystemEventsAreHeardUntilTheEnd)
{
    ProgramRun r;
    r.run();
    // Stops the test before index 1 is read from a list too short for it.
    ASSERT_FALSE(r.sim.actions.size() < 2);
    EXPECT_EQ(r.sim.actions[1], "CreateMutex name=Local\\Padly.SingleInstance exists=0")
        << "the first thing the program does";
    // The message filter is given the number that registering the name returned, so the
    // registration has to come first.
    EXPECT_EQ(r.lines({"RegisterWindowMessage", "ChangeWindowMessageFilterEx", "WTSRegisterSessionNotification",
                       "WTSUnRegisterSessionNotification"}),
              (std::vector<std::string>{"RegisterWindowMessage name=TaskbarCreated",
                                        "ChangeWindowMessageFilterEx window=LeftPadWindow message=49152",
                                        "WTSRegisterSessionNotification window=LeftPadWindow",
                                        "WTSUnRegisterSessionNotification window=LeftPadWindow"}));
    EXPECT_TRUE(r.sim.sessionNotificationWindows.empty());
}

TEST(Startup, TheTrayExitEndsTheProgramAndGivesUpTheSessionNotificationsOnceWhileTheWindowsStand)
{
    ProgramRun r;
    // The three stages are called one by one instead of through run(), which would post a quit
    // message and end the loop before the tray was heard.
    ASSERT_TRUE(startProgram(r.app, win::SwShowNoActivate));
    r.sim.postMessage(r.app.windows.padWindow(Panel::Left), win::TrayCallbackMessage, 0, win::MsgLButtonDown);
    // The dialog opened by the tap is pressed on its exit button.
    r.sim.onAction = [&r](const std::string& line) {
        // The dialog's handle is taken when its creation is recorded, so the press cannot be
        // queued ahead like the tray message. The hook must be set before the loop starts.
        if (line.rfind("CreateDialog", 0) == 0)
            r.sim.postMessage(r.sim.openDialog, win::MsgCommand, win::TrayButtonExit, 0);
    };
    runMainLoop(r.app);
    EXPECT_EQ(endProgram(r.app), 0);
    // The DestroyWindow prefix is asked for but not expected: a left pad window destroyed at any
    // point would add a line and fail the comparison.
    EXPECT_EQ(r.lines({"WTSUnRegisterSessionNotification", "DestroyWindow window=LeftPadWindow"}),
              (std::vector<std::string>{"WTSUnRegisterSessionNotification window=LeftPadWindow"}))
        << "once; the windows go with the process";
}

} // namespace
} // namespace padly
