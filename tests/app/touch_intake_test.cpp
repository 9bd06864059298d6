// Touch intake and the shared window procedure: what each message leaves in the touch table and flags.
#include "app/app.h"
#include "app/main_loop.h"
#include "app/touch_intake.h"
#include "controls/control_frame.h"
#include "program_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace padly {
namespace {

using test::Program;

// Drives touch reports and window messages into a simulated program and checks the slot table, the
// mouse flags, the capture and the hook that result. Some tests call recordTouch directly; others
// post a message and let messageStep dispatch it, so that decoding the records is covered too. The
// capture test also runs control frames on the simulated clock. The fixture gives every test its
// own program, yet within one test the reports build on each other: which slot a finger gets
// depends on the ids and down flags left by the earlier ones.
struct TouchIntake : ::testing::Test, Program {
    const TouchSlot& slot(int i) const { return app.touch.touchSlots[static_cast<std::size_t>(i)]; }
};

TEST_F(TouchIntake, ReportsKeepTheirSlotsAndNewTouchesTakeTheLowestFreeSlot)
{
    // One report and the slot it must leave behind. Reports come in hundredths of a pixel while
    // the expected slot holds whole pixels, so 10550 is expected as 105.
    struct Step {
        const char* what;
        std::int32_t id;
        TouchPhase phase;
        std::int32_t x, y; // hundredths of a pixel
        int slot;          // where the report must land
        TouchSlot expected;
    };
    // The order matters, because the steps run against one table. For example, id 21 lands in slot
    // 2 only because id 8 is down again in slot 1 and id 20 in slot 0 by then. Its y of -250 gives
    // -2, where rounding down would give -3.
    const Step steps[] = {
        {"first touch", 7, TouchPhase::Down, 10000, 20000, 0, {7, 100, 200, true}},
        {"second touch at once", 8, TouchPhase::Down, 30000, 40000, 1, {8, 300, 400, true}},
        {"move keeps the slot", 7, TouchPhase::Move, 10550, 20099, 0, {7, 105, 200, true}},
        {"lift keeps the last position", 7, TouchPhase::Up, 11000, 21000, 0, {7, 110, 210, false}},
        {"new id takes the freed slot", 9, TouchPhase::Down, 500, 600, 0, {9, 5, 6, true}},
        {"lift of 8", 8, TouchPhase::Up, 30000, 40000, 1, {8, 300, 400, false}},
        {"lift of 9", 9, TouchPhase::Up, 500, 600, 0, {9, 5, 6, false}},
        {"a known id returns to its slot though a lower one is free",
         8,
         TouchPhase::Down,
         100,
         100,
         1,
         {8, 1, 1, true}},
        {"a move of an unknown id takes a free slot and stays up",
         20,
         TouchPhase::Move,
         4200,
         4300,
         0,
         {20, 42, 43, false}},
        {"its later down report marks it down there", 20, TouchPhase::Down, 4400, 4500, 0, {20, 44, 45, true}},
        {"hundredths truncate toward zero", 21, TouchPhase::Down, 987, -250, 2, {21, 9, -2, true}},
    };
    for (const Step& s : steps) {
        recordTouch(app, s.id, s.phase, s.x, s.y);
        const TouchSlot& got = slot(s.slot);
        EXPECT_EQ(got.id, s.expected.id) << s.what;
        EXPECT_EQ(got.x, s.expected.x) << s.what;
        EXPECT_EQ(got.y, s.expected.y) << s.what;
        EXPECT_EQ(got.down, s.expected.down) << s.what;
    }
}

// Slots that were never used carry id 0 as well, so a search by id alone cannot tell a finger with
// id 0 from an empty slot.
TEST_F(TouchIntake, AFirstTouchWithIdZeroLandsInAnEvaluatedSlot)
{
    recordTouch(app, 0, TouchPhase::Down, 5000, 6000);
    EXPECT_TRUE(slot(0).down);
    EXPECT_EQ(slot(0).x, 50);
    // An untouched slot far up the table also matches id 0, and the finger must not end up there.
    EXPECT_FALSE(slot(9).down);
    // Slot 0 has to count as taken although its id is 0, which pushes id 4 to slot 1.
    recordTouch(app, 4, TouchPhase::Down, 100, 100);
    EXPECT_EQ(slot(1).id, 4);
    recordTouch(app, 0, TouchPhase::Up, 5100, 6100);
    EXPECT_FALSE(slot(0).down) << "the lift finds the same slot";
    EXPECT_EQ(slot(0).x, 51);
}

TEST_F(TouchIntake, AFingerWithIdZeroLandsInAnEvaluatedSlotAfterOthersHaveUsedThemAll)
{
    // Five fingers with their own ids come and go: slots 0 to 4 carry them; the slot of the mouse and those the
    // frame does not evaluate still carry 0.
    for (int i = 0; i < MouseSlot; ++i)
        recordTouch(app, 1 + i, TouchPhase::Down, 100, 100);
    // The lifts free the slots but leave ids 1 to 5 in them, so the first slot that still carries
    // 0 is the mouse's. A plain match on the id would put the next finger there.
    for (int i = 0; i < MouseSlot; ++i)
        recordTouch(app, 1 + i, TouchPhase::Up, 100, 100);
    recordTouch(app, 0, TouchPhase::Down, 5000, 6000);
    EXPECT_EQ(slot(0).id, 0);
    EXPECT_TRUE(slot(0).down) << "the finger lands where the frame looks";
    for (int i = MouseSlot; i < TouchSlotCount; ++i)
        EXPECT_FALSE(slot(i).down) << "slot " << i;
    recordTouch(app, 0, TouchPhase::Move, 5500, 6000);
    EXPECT_EQ(slot(0).x, 55) << "its moves follow it there";
    recordTouch(app, 0, TouchPhase::Up, 5500, 6000);
    EXPECT_FALSE(slot(0).down);
    // A known id still returns to its own evaluated slot though a lower one is free.
    recordTouch(app, 3, TouchPhase::Down, 100, 100);
    // Id 3 was the third finger, so slot 2 still carries it; slots 0 and 1 are free at this point
    // and must be passed over.
    EXPECT_TRUE(slot(2).down);
}

TEST_F(TouchIntake, AnEleventhTouchIsDroppedUntilOneOfTheTenLifts)
{
    // Ids 100 to 109 fill slots 0 to 9 in order, so the id minus 100 is the slot.
    for (int i = 0; i < 10; ++i)
        recordTouch(app, 100 + i, TouchPhase::Down, i * 100, 0);
    const auto before = app.touch.touchSlots;
    // With all ten slots down there is no place for id 200, and no finger already held may be
    // pushed out for it.
    recordTouch(app, 200, TouchPhase::Down, 77700, 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(app.touch.touchSlots[i].id, before[i].id) << "slot " << i;
    // Lifting id 104 frees slot 4 alone, so the repeated report of id 200 can land only there.
    recordTouch(app, 104, TouchPhase::Up, 400, 0);
    recordTouch(app, 200, TouchPhase::Down, 77700, 0);
    EXPECT_EQ(slot(4).id, 200);
    EXPECT_TRUE(slot(4).down);
    EXPECT_EQ(slot(4).x, 777);
}

TEST_F(TouchIntake, TouchMessagesStoreEachRecordByItsStrongestFlag)
{
    app.touch.mouseOnPad = true;
    recordTouch(app, 3, TouchPhase::Down, 0, 0); // id 3 down in slot 0
    // The records are taken in order: id 3 still holds slot 0 when ids 1 and 2 arrive, which sends
    // them to slots 1 and 2. Its lift then frees slot 0, where id 4 would show up if its record
    // were not skipped.
    sim.postTouch(app.windows.guardWindow(Panel::Left),
                  {
                      {1000, 1000, 1, win::TouchEventDown | win::TouchEventMove}, // a down report
                      {2000, 2000, 2, win::TouchEventMove},                       // unknown id: stays up
                      {3000, 3000, 3, win::TouchEventUp | 0x10},                  // lift
                      {4000, 4000, 4, 0x10},                                      // none of the three: skipped
                  });
    ASSERT_TRUE(messageStep(app));
    EXPECT_FALSE(app.touch.mouseOnPad) << "a touch wipes a mouse press";
    EXPECT_EQ(slot(0).id, 3);
    EXPECT_FALSE(slot(0).down);
    EXPECT_EQ(slot(0).x, 30);
    EXPECT_EQ(slot(1).id, 1);
    EXPECT_TRUE(slot(1).down);
    EXPECT_EQ(slot(2).id, 2);
    EXPECT_FALSE(slot(2).down);
    for (const TouchSlot& s : app.touch.touchSlots)
        EXPECT_NE(s.id, 4);
}

TEST_F(TouchIntake, TheTouchHandleIsClosedAlsoWhenItsPointsCannotBeRead)
{
    sim.touchInfoFails = true;
    std::intptr_t handle = sim.postTouch(app.windows.padWindow(Panel::Left), {{1000, 1000, 5, win::TouchEventDown}});
    ASSERT_TRUE(messageStep(app));
    EXPECT_FALSE(slot(0).down);
    // Reading has to work again before the check below; otherwise the call would fail for the
    // simulated error and prove nothing about the handle.
    sim.touchInfoFails = false;
    TouchInput buffer[1];
    EXPECT_FALSE(sim.getTouchInputInfo(handle, 1, buffer)) << "the handle is still open";
}

TEST_F(TouchIntake, TheTouchCountIsTheLowWordOfWParam)
{
    sim.postTouch(app.windows.padWindow(Panel::Left), {{1000, 2000, 5, win::TouchEventDown}});
    // Fills the high word of the message while it is still queued. The low word keeps the count of
    // 1, and using the whole value as the count would ask for far more records than were posted.
    sim.queue.back().wParam |= 0xABCD0000u;
    ASSERT_TRUE(messageStep(app));
    EXPECT_EQ(slot(0).id, 5);
    EXPECT_TRUE(slot(0).down);
}

TEST_F(TouchIntake, ACaptureLostToAnotherWindowIsTakenAgainByTheNextFrameThatNeedsIt)
{
    const WindowHandle other = sim.addExternalWindow("Game", Rect{0, 0, 800, 600});
    const Point onPad = sim.clientToScreen(app.windows.padWindow(Panel::Right), Point{40, 100});
    ControlState& c = app.controls;
    // Each round empties the message queue before the control frame, so a touch posted beforehand
    // is already in the table when the first frame looks, and then moves the clock on by 10 ms.
    auto frame = [&](int count) {
        for (int i = 0; i < count; ++i) {
            Message m;
            while (sim.peekMessage(m))
                sim.dispatchMessage(m);
            controlFrame(controlView(app));
            sim.advance(10);
        }
    };
    // Counts the recorded actions that begin with SetCapture. The count runs on until the actions
    // are cleared, so the later check sees the sum of both takings.
    auto captures = [&] {
        return std::count_if(sim.actions.begin(), sim.actions.end(),
                             [](const std::string& a) { return a.rfind("SetCapture", 0) == 0; });
    };
    auto touch = [&](std::uint32_t flags) {
        sim.postTouch(app.windows.padWindow(Panel::Right), {{onPad.x * 100, onPad.y * 100, 1, flags}});
    };
    // Taking it (the left pad first, then the right) is no loss; another window taking it, or its end, is.
    for (WindowHandle taker : {other, WindowHandle{0}}) {
        // Both takers share one program, so the count must restart here for the 2 and the 4 to
        // hold in the second round.
        sim.actions.clear();
        touch(win::TouchEventDown);
        frame(4);
        ASSERT_TRUE(c.captureHeld);
        ASSERT_EQ(sim.capture, app.windows.padWindow(Panel::Right));
        EXPECT_EQ(captures(), 2) << "taken once";
        // The flag must drop during this call, before any frame runs, since the next frame relies
        // on it to know that the capture has to be taken again.
        sim.changeCapture(taker);
        EXPECT_FALSE(c.captureHeld) << "lost to " << taker;
        frame(1);
        // The first taking made two calls, left pad then right, and the second adds two more.
        EXPECT_EQ(captures(), 4) << "taken again after losing it to " << taker;
        EXPECT_EQ(sim.capture, app.windows.padWindow(Panel::Right));
        touch(win::TouchEventUp);
        // Twelve frames are 120 ms on the simulated clock, by the end of which the lift must have
        // released the capture. This also leaves the program at rest for the next taker.
        frame(12);
        EXPECT_FALSE(c.captureHeld);
        EXPECT_EQ(sim.capture, 0u);
    }
}

TEST_F(TouchIntake, WindowProcedureMessageTable)
{
    struct Case {
        const char* what;
        std::uint32_t message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
        std::intptr_t result;
        std::int32_t mouseOnPad; // after, starting from 1 (or 0 for the button-down)
        bool quits;
        bool opensDialog;
    };
    // For the tray callback lParam carries the mouse message, and only the press of the left
    // button opens the dialog.
    const Case cases[] = {
        {"left button down", win::MsgLButtonDown, 0, 0, 0, 1, false, false},
        {"left button up", win::MsgLButtonUp, 0, 0, 0, 0, false, false},
        {"mouse activation is refused", win::MsgMouseActivate, 0, 0, win::MaNoActivate, 1, false, false},
        {"destroy ends the program", win::MsgDestroy, 0, 0, 0, 1, true, false},
        {"end of session ends the program", win::MsgEndSession, 0, 0, 0, 1, true, false},
        {"end of session whatever wParam (the one that ends lets go of the points)", win::MsgEndSession, 1, 0, 0, 0,
         true, false},
        {"the session may end", win::MsgQueryEndSession, 1, 0, 1, 1, false, false},
        // The dialog takes the keyboard: the button held on a pad counts as let go.
        {"tray icon pressed", win::TrayCallbackMessage, 0, 0x0201, 0, 0, false, true},
        {"tray icon released", win::TrayCallbackMessage, 0, 0x0202, 0, 1, false, false},
        {"tray icon right button", win::TrayCallbackMessage, 0, 0x0204, 0, 1, false, false},
        {"right button", win::MsgRButtonDown, 0, 0, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        // A fresh program for every case, because a quit, a removed hook or an open dialog would
        // otherwise carry over into the next one.
        Program p;
        p.app.touch.mouseOnPad = c.message == win::MsgLButtonDown ? 0 : 1;
        // The hook is installed up front so that its absence afterwards can only mean that the
        // message removed it.
        installMouseHook(p.app);
        // Called directly instead of through the queue, because the return value is part of what
        // the table checks.
        std::intptr_t result =
            padWindowProc(p.app, p.app.windows.padWindow(Panel::Left), c.message, c.wParam, c.lParam);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(p.app.touch.mouseOnPad, c.mouseOnPad) << c.what;
        EXPECT_EQ(p.sim.quitPosted, c.quits) << c.what;
        EXPECT_EQ(p.sim.hookInstalled(), !c.quits) << c.what << ": the end of the program removes the hook";
        EXPECT_EQ(p.take({"CreateDialog"}).size(), c.opensDialog ? 1u : 0u) << c.what;
    }
}

} // namespace
} // namespace padly
