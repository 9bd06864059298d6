// The tray dialog and the low-level mouse hook.
#include "app/main_loop.h"
#include "app/profiles.h"
#include "app/touch_intake.h"
#include "app/tray_dialog.h"
#include "input/key_chords.h"
#include "input/key_events.h"
#include "program_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace padly {
namespace {

using test::Program;

void tapTrayIcon(Program& p)
{
    p.sim.postMessage(p.app.windows.padWindow(Panel::Left), win::TrayCallbackMessage, 0, win::MsgLButtonDown);
    ASSERT_TRUE(messageStep(p.app));
}

// A message to the open dialog, taken by the loop as the system would bring it.
void toDialog(Program& p, std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0)
{
    ASSERT_NE(p.sim.openDialog, 0u) << "the dialog is open";
    p.sim.postMessage(p.sim.openDialog, message, wParam, lParam);
    ASSERT_TRUE(messageStep(p.app));
}

// The game in front, as another program's window.
WindowHandle gameInFront(Program& p)
{
    return p.sim.setFocusProgram("Game", Rect{300, 100, 900, 500}, 300, "C:\\Games\\game.exe", false);
}

TEST(TrayDialog, EachButtonEscapeAndTheCloseBoxDoTheirJobAndGiveTheKeyboardBack)
{
    struct Case {
        const char* what;
        std::uint32_t message;
        std::uintptr_t wParam;
        const char* opened; // what the shell was asked to open, "" for nothing
        bool closes;
        bool programEnds;
    };
    const Case cases[] = {
        {"settings button", win::MsgCommand, win::TrayButtonOptions, "sys\\options.txt", true, false},
        {"web button: the player's guide", win::MsgCommand, win::TrayButtonWeb, "C:\\Padly\\x64\\Guide.html", true,
         false},
        {"exit button", win::MsgCommand, win::TrayButtonExit, "", true, true},
        {"close box", win::MsgClose, 0, "", true, false},
        {"Escape", win::MsgCommand, static_cast<std::uintptr_t>(win::DialogCancel), "", true, false},
        {"an unknown button does nothing", win::MsgCommand, 9, "", false, false},
    };
    for (const Case& c : cases) {
        Program p;
        p.app.menu.guidePath = "C:\\Padly\\x64\\Guide.html"; // as the start finds it beside padly.exe
        const WindowHandle game = gameInFront(p);
        tapTrayIcon(p);
        EXPECT_EQ(p.take({"CreateDialog", "SetForegroundWindow"}),
                  (std::vector<std::string>{"CreateDialog name=ADIALOG owner=LeftPadWindow",
                                            "SetForegroundWindow window=TrayDialog"}))
            << c.what << ": it opens modeless and takes the keyboard, so that Escape reaches it";
        const WindowHandle dialog = p.sim.openDialog;
        toDialog(p, c.message, c.wParam);
        std::vector<std::string> expected;
        if (c.closes) {
            expected = {"SetForegroundWindow window=Game", "DestroyWindow window=TrayDialog"};
            if (*c.opened)
                expected.push_back(std::string("ShellExecute open ") + c.opened);
        }
        EXPECT_EQ(p.take({"SetForegroundWindow", "DestroyWindow", "ShellExecute"}), expected) << c.what;
        EXPECT_EQ(p.sim.openDialog, c.closes ? 0u : dialog) << c.what;
        EXPECT_EQ(p.sim.foregroundWindow, c.closes ? game : dialog) << c.what;
        EXPECT_EQ(p.app.touch.trayDialogOpen, !c.closes || c.programEnds)
            << c.what << ": while the program ends no second dialog opens";
        EXPECT_EQ(p.sim.quitPosted, c.programEnds) << c.what;
    }
}

TEST(TrayDialog, TheSettingsButtonOpensTheFileInUseAsTheTrayMenuDoes)
{
    for (const char* active : {"sys/options.txt", "sys/profiles/game.exe.txt"}) {
        Program p;
        p.app.profiles.activePath = active;
        tapTrayIcon(p);
        toDialog(p, win::MsgCommand, win::TrayButtonOptions);
        p.sim.popupMenuScript = {TrayMenuOpenFile};
        openTrayMenu(p.app, p.app.windows.padWindow(Panel::Left));
        std::string expected = active;
        std::replace(expected.begin(), expected.end(), '/', '\\');
        EXPECT_EQ(p.sim.shellOpened, (std::vector<std::string>{expected, expected})) << active;
    }
}

TEST(TrayDialog, ATapOnTheIconOpensItAndTheNextTapClosesIt)
{
    Program p;
    const WindowHandle game = gameInFront(p);
    tapTrayIcon(p);
    ASSERT_NE(p.sim.openDialog, 0u);
    tapTrayIcon(p);
    EXPECT_EQ(p.sim.openDialog, 0u);
    EXPECT_FALSE(p.app.touch.trayDialogOpen);
    EXPECT_EQ(p.sim.foregroundWindow, game);
    tapTrayIcon(p);
    EXPECT_NE(p.sim.openDialog, 0u) << "and the one after opens it again";
    EXPECT_EQ(p.take({"CreateDialog"}).size(), 2u);

    // While the tray menu runs its own loop, or the program ends, a tap opens nothing.
    Program q;
    q.app.touch.trayDialogOpen = true;
    tapTrayIcon(q);
    EXPECT_TRUE(q.take({"CreateDialog"}).empty());
}

TEST(TrayDialog, GivesTheKeyboardBackToTheProgramInFrontBeforeTheShellTookIt)
{
    // A press on the icon takes the keyboard to the taskbar: the program before it gets it back.
    Program p;
    const WindowHandle game = gameInFront(p);
    p.app.profiles.lastProgramWindow = game;
    const WindowHandle taskbar =
        p.sim.setFocusProgram("Taskbar", Rect{0, 1040, 1920, 1080}, 400, "C:\\Windows\\explorer.exe", false);
    p.sim.windowClasses[taskbar] = "Shell_TrayWnd";
    tapTrayIcon(p);
    toDialog(p, win::MsgCommand, static_cast<std::uintptr_t>(win::DialogCancel));
    EXPECT_EQ(p.sim.foregroundWindow, game);
}

TEST(TrayDialog, AnotherWindowTakingTheKeyboardClosesItAndKeepsTheKeyboardThere)
{
    Program p;
    const WindowHandle game = gameInFront(p);
    p.app.profiles.lastProgramWindow = game;
    const WindowHandle other = p.sim.addExternalWindow("Other", Rect{0, 0, 100, 100});
    tapTrayIcon(p);
    p.sim.actions.clear();
    p.sim.foregroundWindow = other;
    toDialog(p, win::MsgActivate, win::WaInactive, static_cast<std::intptr_t>(other));
    EXPECT_EQ(p.take({"SetForegroundWindow", "DestroyWindow"}),
              (std::vector<std::string>{"DestroyWindow window=TrayDialog"}));
    EXPECT_EQ(p.sim.foregroundWindow, other);
    EXPECT_FALSE(p.app.touch.trayDialogOpen);

    // The shell's window takes the keyboard as its icon is pressed, before it tells of the press: that press
    // closed the dialog, does not open it again and gives the keyboard back. A later one opens it.
    tapTrayIcon(p);
    EXPECT_EQ(p.sim.openDialog, 0u);
    EXPECT_EQ(p.sim.foregroundWindow, game);
    p.sim.advance(500);
    tapTrayIcon(p);
    ASSERT_NE(p.sim.openDialog, 0u);

    // A window of Padly's that took it gives it back (where the system lets a pad take it).
    p.sim.actions.clear();
    toDialog(p, win::MsgActivate, win::WaInactive, static_cast<std::intptr_t>(p.app.windows.padWindow(Panel::Right)));
    EXPECT_EQ(p.sim.openDialog, 0u);
    EXPECT_EQ(p.take({"SetForegroundWindow window=Game"}).size(), 1u);
    tapTrayIcon(p);
    EXPECT_NE(p.sim.openDialog, 0u) << "a close that gave the keyboard back lets the next tap open it";
}

TEST(TrayDialog, OpeningReleasesEveryHeldRowAndRaisesTheDialog)
{
    Program p;
    p.app.config.keyRows[6].key = {16, 65, 0};
    p.app.config.keyRows[1].key = {38, 0, 0};
    for (int slot = 1; slot <= 3; ++slot) {
        buildKeyEvents(keyOutput(p.app), 6, slot, p.app.config.keyRows[6].key[slot]);
        buildKeyEvents(keyOutput(p.app), 1, slot, p.app.config.keyRows[1].key[slot]);
    }
    pressBinding(keyOutput(p.app), 6, bindingRepeat(layoutOf(p.app), 6));
    pressBinding(keyOutput(p.app), 1, bindingRepeat(layoutOf(p.app), 1));
    ASSERT_TRUE(p.sim.anyKeyDown());
    p.sim.actions.clear();
    tapTrayIcon(p);
    EXPECT_FALSE(p.sim.anyKeyDown()) << "the dialog takes the keyboard: no key may stay down in the game";
    std::vector<std::string> lines = p.take({"SendInput", "SetWindowPos window=TrayDialog", "CreateDialog"});
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "SendInput vk=38 scan=0 flags=3 extra=0");
    EXPECT_EQ(lines[3], "CreateDialog name=ADIALOG owner=LeftPadWindow");
    EXPECT_EQ(lines[4].rfind("SetWindowPos window=TrayDialog after=TOPMOST", 0), 0u) << "above the pads";
}

TEST(TrayDialog, OpensBesideTheTrayIconInsideTheWorkArea)
{
    struct Case {
        const char* what;
        Rect icon, work;
        int width, height;
        Point expected;
    };
    const Case cases[] = {
        // The taskbar at the bottom, the icon near the right end: above it, right edges in line.
        {"bottom right", {1800, 1050, 1824, 1074}, {0, 0, 1920, 1040}, 200, 60, {1624, 980}},
        // Wine's notification area at the top left: below it, left edges in line.
        {"top left", {4, 22, 20, 38}, {0, 0, 1920, 1080}, 200, 60, {4, 46}},
        // The taskbar on the left: kept out of it, beside the icon's height.
        {"left taskbar", {10, 1000, 34, 1024}, {48, 0, 1920, 1080}, 200, 60, {48, 932}},
        // The taskbar on the right, an icon at the very bottom: inside the work area's right edge.
        {"right taskbar", {1880, 1050, 1904, 1074}, {0, 0, 1872, 1080}, 200, 60, {1672, 982}},
        // At the top, an icon at the right end: below it.
        {"top right", {1890, 2, 1914, 26}, {0, 40, 1920, 1080}, 200, 60, {1714, 40}},
        // A dialog larger than the work area: its top-left corner in the work area.
        {"too large", {1800, 1050, 1824, 1074}, {0, 0, 150, 50}, 200, 60, {0, 0}},
    };
    for (const Case& c : cases) {
        const Point at = trayDialogPosition(c.icon, c.work, c.width, c.height, 8);
        EXPECT_EQ(at.x, c.expected.x) << c.what;
        EXPECT_EQ(at.y, c.expected.y) << c.what;
    }

    // Where the shell tells where the icon is, beside it; where it does not, beside the press.
    Program p;
    p.sim.workArea = Rect{0, 0, 1366, 728};
    p.sim.dialogRect = Rect{10, 10, 202, 72};
    p.sim.cursor = Point{1300, 750};
    p.sim.trayIconShown = true;
    p.sim.trayIconRect = Rect{1320, 740, 1344, 764};
    tapTrayIcon(p);
    EXPECT_EQ(p.take({"MoveWindow"}), (std::vector<std::string>{"MoveWindow window=TrayDialog x=1152 y=666 w=192 "
                                                                "h=62 repaint=0"}));
    tapTrayIcon(p);
    p.sim.trayIconRect = Rect{};
    tapTrayIcon(p);
    EXPECT_EQ(p.take({"MoveWindow"}), (std::vector<std::string>{"MoveWindow window=TrayDialog x=1109 y=666 w=192 "
                                                                "h=62 repaint=0"}));
    EXPECT_EQ(p.app.loop.cursorX, 1300);
}

TEST(MouseHook, InstallsOnceAndIsNotRetriedAfterARefusal)
{
    Program p;
    EXPECT_EQ(installMouseHook(p.app), 0);
    EXPECT_EQ(installMouseHook(p.app), 0);
    // take() removes the lines it returns, so the count further down starts afresh and covers only
    // the refused attempt.
    EXPECT_EQ(p.take({"SetWindowsHookEx"}).size(), 1u);
    EXPECT_EQ(removeMouseHook(p.app), 0);
    EXPECT_FALSE(p.sim.hookInstalled());

    p.sim.refuseHook = true;
    // The refusal is reported once, as -1. The installed flag is set all the same, so the next
    // call returns 0 without asking the system again.
    EXPECT_EQ(installMouseHook(p.app), -1);
    EXPECT_EQ(installMouseHook(p.app), 0) << "a refused hook counts as installed";
    EXPECT_EQ(p.take({"SetWindowsHookEx"}).size(), 1u);
    EXPECT_TRUE(p.app.touch.mouseHookInstalled);
}

TEST(MouseHook, RemovalClearsTheButtonAndReportsARefusal)
{
    struct Case {
        const char* what;
        bool install;
        bool refuseUnhook;
        int result;
        std::size_t unhookCalls;
    };
    // Without a hook no system call is made and the result is 0; a refused removal gives -1 after
    // its single attempt.
    const Case cases[] = {
        {"no hook", false, false, 0, 0},
        {"installed", true, false, 0, 1},
        {"removal refused", true, true, -1, 1},
    };
    for (const Case& c : cases) {
        Program p;
        if (c.install)
            installMouseHook(p.app);
        p.sim.refuseUnhook = c.refuseUnhook;
        // Set by hand, so that each row shows the button being cleared, even where nothing was
        // installed or the removal fails.
        p.app.touch.hookButtonDown = true;
        EXPECT_EQ(removeMouseHook(p.app), c.result) << c.what;
        EXPECT_FALSE(p.app.touch.hookButtonDown) << c.what;
        // The flag drops after a refusal too, which leaves the return value as the only sign of
        // the failure.
        EXPECT_FALSE(p.app.touch.mouseHookInstalled) << c.what;
        EXPECT_EQ(p.take({"UnhookWindowsHookEx"}).size(), c.unhookCalls) << c.what;
    }
}

TEST(MouseHook, WatchesOnlyTheLeftButtonAndAlwaysPassesTheEventOn)
{
    constexpr int AsItWas = -1;
    struct Case {
        int code;
        std::uintptr_t message;
        bool downLatch, upLatch;
        int buttonDown; // 0, 1, or AsItWas: the event leaves it alone
    };
    // A hook procedure must pass on an event with a negative code without acting on it, so the
    // rows with -1 change nothing even for the left button.
    const Case cases[] = {
        {0, win::MsgLButtonDown, true, false, 1},        {0, win::MsgLButtonUp, false, true, 0},
        {0, win::MsgRButtonDown, false, false, AsItWas}, {0, win::MsgRButtonUp, false, false, AsItWas},
        {0, win::MsgMouseMove, false, false, AsItWas},   {-1, win::MsgLButtonDown, false, false, AsItWas},
        {-1, win::MsgLButtonUp, false, false, AsItWas},
    };
    for (const Case& c : cases) {
        // Both starting states are needed to tell an event that leaves the button alone from one
        // that sets it: a right press must keep true as true and false as false.
        for (bool before : {false, true}) {
            Program p;
            installMouseHook(p.app);
            p.app.touch.hookButtonDown = before;
            mouseHookProc(p.app, c.code, c.message, 0);
            EXPECT_EQ(p.app.touch.hookDownLatch, c.downLatch) << c.code << " " << c.message;
            EXPECT_EQ(p.app.touch.hookUpLatch, c.upLatch) << c.code << " " << c.message;
            EXPECT_EQ(p.app.touch.hookButtonDown, c.buttonDown == AsItWas ? before : c.buttonDown == 1)
                << c.code << " " << c.message << " with the button " << (before ? "down" : "up") << " before";
            // The next hook is called exactly once per event, whether or not the event was of
            // interest, so other programs' hooks still see it.
            EXPECT_EQ(p.sim.nextHookCalls, 1u);
        }
    }
}

TEST(MouseHook, SeesThePhysicalButtonWhileTheLoopTakesMessages)
{
    Program p;
    installMouseHook(p.app);
    // Press and release both happen before the loop takes a message. A low-level hook runs on the
    // installing thread while it handles messages, so a single step has to deliver both.
    p.sim.physicalLeftButton(true);
    p.sim.physicalLeftButton(false);
    EXPECT_TRUE(messageStep(p.app));
    // Both latches stay set although the button ends up released, so a click shorter than one pass
    // of the loop is not lost.
    EXPECT_TRUE(p.app.touch.hookDownLatch);
    EXPECT_TRUE(p.app.touch.hookUpLatch);
    EXPECT_FALSE(p.app.touch.hookButtonDown);
}

} // namespace
} // namespace padly
