// The simulated platform is a model the other tests rely on: its keyboard, clock, queue and hook must
// behave like the platform's.
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"

#include <gtest/gtest.h>

namespace padly {
namespace {

// Feeds input and calls into a SimPlatform and compares its state with what the Windows calls it
// models would leave behind. Each test builds its own simulator, so nothing carries over between
// them. Keys go in as records made by the helper below and show up in the key table and the action
// list, while window calls show up in the stored rectangles. Messages come out through
// peekMessage, which is also the point where the mouse hook gets to see earlier button events.
KeyRecord key(std::uint16_t vk, std::uint32_t flags)
{
    KeyRecord r;
    r.type = win::InputKeyboard;
    r.wVk = vk;
    r.dwFlags = flags;
    return r;
}

TEST(SimPlatform, KeyDownTableFollowsEveryInjectedRecord)
{
    SimPlatform sim;
    sim.sendInput(key(0x41, win::KeyEventExtendedKey));
    sim.sendInput(key(0x10, win::KeyEventExtendedKey));
    EXPECT_TRUE(sim.keyDown[0x41]);
    EXPECT_TRUE(sim.anyKeyDown());
    sim.sendInput(key(0x41, win::KeyEventExtendedKey | win::KeyEventKeyUp));
    EXPECT_FALSE(sim.keyDown[0x41]);
    EXPECT_TRUE(sim.anyKeyDown());
    // This release carries other flags than its press, scan code instead of extended key, and must
    // still clear the entry for 0x10.
    sim.sendInput(key(0x10, win::KeyEventScanCode | win::KeyEventKeyUp));
    EXPECT_FALSE(sim.anyKeyDown());
    ASSERT_EQ(sim.actions.size(), 4u);
    // The text is in decimal: key 0x41 appears as 65.
    EXPECT_EQ(sim.actions[0], "SendInput vk=65 scan=0 flags=1 extra=0");
}

TEST(SimPlatform, MouseButtonsWheelAndRelativeMovesShowInTheTranscriptAndTheButtonState)
{
    SimPlatform sim;
    sim.setCursorPos(100, 200);
    sim.actions.clear();
    struct Step {
        const char* name;
        void (*act)(SimPlatform&);
        const char* line;
        bool left, right, middle;
    };
    const Step steps[] = {
        {"left down", [](SimPlatform& s) { s.mouseEvent(win::MouseEventLeftDown); }, "mouse_event flags=2", true, false,
         false},
        {"right down", [](SimPlatform& s) { s.mouseEvent(win::MouseEventRightDown); }, "mouse_event flags=8", true,
         true, false},
        {"middle down", [](SimPlatform& s) { s.mouseEvent(win::MouseEventMiddleDown); }, "mouse_event flags=32", true,
         true, true},
        {"left up", [](SimPlatform& s) { s.mouseEvent(win::MouseEventLeftUp); }, "mouse_event flags=4", false, true,
         true},
        {"right up", [](SimPlatform& s) { s.mouseEvent(win::MouseEventRightUp); }, "mouse_event flags=16", false, false,
         true},
        {"middle up", [](SimPlatform& s) { s.mouseEvent(win::MouseEventMiddleUp); }, "mouse_event flags=64", false,
         false, false},
        {"wheel away", [](SimPlatform& s) { s.mouseWheel(win::WheelDelta); }, "mouse_event flags=2048 data=120", false,
         false, false},
        {"wheel towards", [](SimPlatform& s) { s.mouseWheel(-win::WheelDelta); }, "mouse_event flags=2048 data=-120",
         false, false, false},
        {"move", [](SimPlatform& s) { EXPECT_EQ(s.mouseMove(7, -3), 1u); }, "mouse_event flags=1 dx=7 dy=-3", false,
         false, false},
        {"move back", [](SimPlatform& s) { s.mouseMove(-12, 0); }, "mouse_event flags=1 dx=-12 dy=0", false, false,
         false},
    };
    for (const Step& step : steps) {
        sim.actions.clear();
        step.act(sim);
        ASSERT_EQ(sim.actions.size(), 1u) << step.name;
        EXPECT_EQ(sim.actions[0], step.line) << step.name;
        EXPECT_EQ(sim.leftButtonDown, step.left) << step.name;
        EXPECT_EQ(sim.rightButtonDown, step.right) << step.name;
        EXPECT_EQ(sim.middleButtonDown, step.middle) << step.name;
    }
    // The relative moves moved the cursor by their counts.
    EXPECT_EQ(sim.getCursorPos(), (Point{95, 197}));
}

TEST(SimPlatform, QuitComesAfterWaitingMessagesAndSleepAdvancesTheClock)
{
    SimPlatform sim;
    ASSERT_TRUE(sim.registerWindowClass([](WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; }));
    WindowHandle w = sim.createWindow(WindowSpec{0, win::WsPopup, "Padly2", 0, 0, 10, 10});
    sim.postMessage(w, win::MsgLButtonDown, 0, 0);
    sim.postQuitMessage(0);
    Message m;
    ASSERT_TRUE(sim.peekMessage(m));
    EXPECT_EQ(m.message, win::MsgLButtonDown);
    ASSERT_TRUE(sim.peekMessage(m));
    EXPECT_EQ(m.message, win::MsgQuit);
    // The quit message is handed out once; after it the queue is empty.
    EXPECT_FALSE(sim.peekMessage(m));
    sim.sleep(1);
    sim.sleep(1);
    // The clock starts at 0 and moves only by the two sleeps, 1 + 1 = 2.
    EXPECT_EQ(sim.timeGetTime(), 2u);
}

TEST(SimPlatform, HookSeesThePhysicalButtonWhileMessagesAreTakenAndNeverTheProgramsOwnPresses)
{
    SimPlatform sim;
    std::vector<std::uintptr_t> seen;
    HookHandle h = sim.setMouseHook([&](int, std::uintptr_t wp, std::intptr_t) {
        seen.push_back(wp);
        return 0;
    });
    ASSERT_NE(h, 0u);
    sim.physicalLeftButton(true);
    sim.mouseEvent(win::MouseEventLeftDown);
    sim.mouseEvent(win::MouseEventLeftUp);
    sim.physicalLeftButton(false);
    // Four button events have happened by now, yet the hook waits for the next peekMessage.
    EXPECT_TRUE(seen.empty());
    Message m;
    sim.peekMessage(m);
    // Of those four events only the physical press and release arrive, in their order.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], win::MsgLButtonDown);
    EXPECT_EQ(seen[1], win::MsgLButtonUp);
    sim.mouseEvent(win::MouseEventLeftDown);
    sim.peekMessage(m);
    EXPECT_EQ(seen.size(), 2u) << "the program's own press";
    EXPECT_TRUE(sim.leftButtonDown) << "it still holds the button in the program in front";
    EXPECT_TRUE(sim.unhookMouseHook(h));
    sim.physicalLeftButton(true);
    sim.peekMessage(m);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(SimPlatform, PlacementMovesAndSizesAndClientOriginFollows)
{
    SimPlatform sim;
    sim.registerWindowClass([](WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; });
    WindowHandle w = sim.createWindow(WindowSpec{0, win::WsPopup, "Padly2", 0, 0, 250, 250});
    sim.setWindowPos(w, win::HwndTopmost, 10, 830, 200, 250, win::SwpShowWindow);
    // Position plus size gives the far corner: 10 + 200 = 210 and 830 + 250 = 1080.
    EXPECT_EQ(sim.windows[w].rect, (Rect{10, 830, 210, 1080}));
    EXPECT_TRUE(sim.windows[w].visible);
    EXPECT_EQ(sim.clientToScreen(w, Point{0, 0}), (Point{10, 830}));
    // With both flags set the four zeros are ignored; taken literally they would move the window
    // to the origin and leave it without area.
    sim.setWindowPos(w, win::HwndTopmost, 0, 0, 0, 0, win::SwpNoMove | win::SwpNoSize);
    EXPECT_EQ(sim.windows[w].rect, (Rect{10, 830, 210, 1080}));
}

} // namespace
} // namespace padly
