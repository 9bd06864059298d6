// The tray dialog and the low-level mouse hook.
#include "app/main_loop.h"
#include "app/profiles.h"
#include "app/touch_intake.h"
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
    p.sim.postMessage(p.app.windows.leftPadWindow, win::TrayCallbackMessage, 0, win::MsgLButtonDown);
    ASSERT_TRUE(messageStep(p.app));
}

TEST(TrayDialog, EachButtonDoesItsJobAndClosesTheDialog)
{
    struct Case {
        const char* what;
        std::deque<int> presses; // button ids, 0 = the close box
        const char* ending;
        const char* opened; // what the shell was asked to open, "" for nothing
        std::int32_t stillOpen;
        bool programEnds;
    };
    const Case cases[] = {
        {"options file", {5}, "EndDialog result=5", "sys\\options.txt", 0, false},
        {"web page", {6}, "EndDialog result=5", ProjectWebPage, 0, false},
        {"exit", {7}, "EndDialog result=7", "", 1, true},
        {"close box", {0}, "EndDialog result=6", "", 0, false},
        {"an unknown button does nothing", {9, 0}, "EndDialog result=6", "", 0, false},
    };
    for (const Case& c : cases) {
        Program p;
        p.sim.dialogScript = c.presses;
        tapTrayIcon(p);
        std::vector<std::string> lines = p.take({"DialogBox", "EndDialog", "ShellExecute", "DestroyWindow"});
        std::vector<std::string> expected{"DialogBox name=ADIALOG owner=LeftPadWindow"};
        if (*c.opened)
            expected.push_back(std::string("ShellExecute open ") + c.opened);
        expected.push_back(c.ending);
        EXPECT_EQ(lines, expected) << c.what;
        EXPECT_EQ(p.app.touch.trayDialogOpen, c.stillOpen) << c.what;
        EXPECT_EQ(p.sim.quitPosted, c.programEnds) << c.what;
    }
}

TEST(TrayDialog, TheSettingsButtonOpensTheFileInUseAsTheTrayMenuDoes)
{
    for (const char* active : {"sys/options.txt", "sys/profiles/game.exe.txt"}) {
        Program p;
        p.app.profiles.activePath = active;
        p.sim.dialogScript = {win::TrayButtonOptions};
        tapTrayIcon(p);
        p.sim.popupMenuScript = {TrayMenuOpenFile};
        openTrayMenu(p.app, p.app.windows.leftPadWindow);
        std::string expected = active;
        std::replace(expected.begin(), expected.end(), '/', '\\');
        EXPECT_EQ(p.sim.shellOpened, (std::vector<std::string>{expected, expected})) << active;
    }
}

TEST(TrayDialog, ASecondDialogNeverOpens)
{
    Program p;
    p.app.touch.trayDialogOpen = true;
    tapTrayIcon(p);
    EXPECT_TRUE(p.take({"DialogBox"}).empty());
    p.app.touch.trayDialogOpen = false;
    tapTrayIcon(p);
    EXPECT_EQ(p.take({"DialogBox"}).size(), 1u);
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
    pressRow(keyOutput(p.app), 6);
    pressRow(keyOutput(p.app), 1);
    ASSERT_TRUE(p.sim.anyKeyDown());
    p.sim.actions.clear();
    tapTrayIcon(p);
    EXPECT_FALSE(p.sim.anyKeyDown()) << "no key may stay down while the dialog stops the frames";
    std::vector<std::string> lines = p.take({"SendInput", "SetWindowLong", "EndDialog"});
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].rfind("SetWindowLong", 0), 0u);
    EXPECT_NE(lines[0].find(" exStyle=8"), std::string::npos) << "the dialog stays above the pads";
    EXPECT_EQ(lines[1], "SendInput vk=38 scan=0 flags=3 extra=0");
    EXPECT_EQ(lines[4], "EndDialog result=6");
}

TEST(TrayDialog, OpensCentredOnTheTapAndKeepsClearOfTheScreenEdges)
{
    struct Case {
        int screenWidth, screenHeight;
        int cursorY;
        int dialogWidth, dialogHeight;
        int left, top;
    };
    const Case cases[] = {
        {1366, 768, 760, 192, 60, 587, 668}, // 768 - 60 - 40
        {1366, 768, 20, 192, 60, 587, 30},   {1366, 768, 400, 192, 60, 587, 370},
        {1366, 768, 698, 192, 60, 587, 668}, // exactly at the lower bound
        {1365, 768, 101, 191, 61, 587, 71},  // odd sizes: every half truncates
        {1920, 80, 40, 192, 60, 864, 30},    // too low for both bounds: the upper one wins
    };
    for (const Case& c : cases) {
        Program p;
        p.app.windows.screenWidth = c.screenWidth;
        p.app.windows.screenHeight = c.screenHeight;
        p.sim.cursor = Point{333, c.cursorY};
        p.sim.dialogRect = Rect{10, 10, 10 + c.dialogWidth, 10 + c.dialogHeight};
        tapTrayIcon(p);
        std::vector<std::string> moves = p.take({"MoveWindow"});
        ASSERT_EQ(moves.size(), 1u);
        std::string expected = "x=" + std::to_string(c.left) + " y=" + std::to_string(c.top) +
                               " w=" + std::to_string(c.dialogWidth) + " h=" + std::to_string(c.dialogHeight) +
                               " repaint=0";
        EXPECT_NE(moves[0].find(expected), std::string::npos) << moves[0] << " for cursor y " << c.cursorY;
        EXPECT_EQ(p.app.loop.cursorX, 333);
        EXPECT_EQ(p.app.loop.cursorY, c.cursorY);
    }
}

TEST(MouseHook, InstallsOnceAndIsNotRetriedAfterARefusal)
{
    Program p;
    EXPECT_EQ(installMouseHook(p.app), 0);
    EXPECT_EQ(installMouseHook(p.app), 0);
    EXPECT_EQ(p.take({"SetWindowsHookEx"}).size(), 1u);
    EXPECT_EQ(removeMouseHook(p.app), 0);
    EXPECT_FALSE(p.sim.hookInstalled());

    p.sim.refuseHook = true;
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
        p.app.touch.hookButtonDown = true;
        EXPECT_EQ(removeMouseHook(p.app), c.result) << c.what;
        EXPECT_FALSE(p.app.touch.hookButtonDown) << c.what;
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
    const Case cases[] = {
        {0, win::MsgLButtonDown, true, false, 1},        {0, win::MsgLButtonUp, false, true, 0},
        {0, win::MsgRButtonDown, false, false, AsItWas}, {0, win::MsgRButtonUp, false, false, AsItWas},
        {0, win::MsgMouseMove, false, false, AsItWas},   {-1, win::MsgLButtonDown, false, false, AsItWas},
        {-1, win::MsgLButtonUp, false, false, AsItWas},
    };
    for (const Case& c : cases) {
        for (bool before : {false, true}) {
            Program p;
            installMouseHook(p.app);
            p.app.touch.hookButtonDown = before;
            mouseHookProc(p.app, c.code, c.message, 0);
            EXPECT_EQ(p.app.touch.hookDownLatch, c.downLatch) << c.code << " " << c.message;
            EXPECT_EQ(p.app.touch.hookUpLatch, c.upLatch) << c.code << " " << c.message;
            EXPECT_EQ(p.app.touch.hookButtonDown, c.buttonDown == AsItWas ? before : c.buttonDown == 1)
                << c.code << " " << c.message << " with the button " << (before ? "down" : "up") << " before";
            EXPECT_EQ(p.sim.nextHookCalls, 1u);
        }
    }
}

TEST(MouseHook, SeesThePhysicalButtonWhileTheLoopTakesMessages)
{
    Program p;
    installMouseHook(p.app);
    p.sim.physicalLeftButton(true);
    p.sim.physicalLeftButton(false);
    EXPECT_TRUE(messageStep(p.app));
    EXPECT_TRUE(p.app.touch.hookDownLatch);
    EXPECT_TRUE(p.app.touch.hookUpLatch);
    EXPECT_FALSE(p.app.touch.hookButtonDown);
}

} // namespace
} // namespace padly
