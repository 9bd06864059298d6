// Key injection, the key layout and the low-level mouse hook on the real platform.
#include "win32_fixture.h"

namespace padly::test {
namespace {

// Sends real keyboard and mouse input through the system and checks what comes out at the other
// end. For keys, focusedWindow makes a window that has the focus, sendInput injects records, pump
// takes the messages and the fixture's log shows what arrived. The mouse hook is observed through
// the callback it is given, which likewise needs messages to be taken. Input goes to whichever
// window is in front, so the desktop must let the test window come to the foreground.
class InputTest : public Win32Test {
protected:
    // A plain window of ours holding the keyboard focus, as the program that receives the keys would.
    WindowHandle focusedWindow()
    {
        WindowHandle w = makeWindow(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 200, 120);
        HWND h = reinterpret_cast<HWND>(w);
        SetForegroundWindow(h);
        SetFocus(h);
        pump(100);
        // Creating and activating the window leaves messages behind; clearing them lets a test see
        // only its own.
        log.clear();
        return w;
    }
};

KeyRecord keyRecord(std::uint16_t vk, std::uint16_t scan, std::uint32_t flags)
{
    KeyRecord r;
    r.type = win::InputKeyboard;
    r.wVk = vk;
    r.wScan = scan;
    r.dwFlags = flags;
    return r;
}

TEST_F(InputTest, KeyRecordsReachTheFocusedWindowInEachEncoding)
{
    WindowHandle target = focusedWindow();
    ASSERT_NE(target, 0u);
    // Stops before any key is sent if another window is in front, since the keys would go to that
    // program.
    ASSERT_EQ(GetForegroundWindow(), reinterpret_cast<HWND>(target));

    struct Case {
        const char* name;
        std::uint16_t vk;
        std::uint16_t scan;
        std::uint32_t flags;
        std::uint32_t expectedScan;
        bool expectedExtended;
    };
    // The scan code given must arrive unchanged, even when it does not fit the virtual key: 0
    // stays 0, and 0x1C stays 0x1C although the layout has 0x1E for A.
    const Case cases[] = {
        {"virtual key, extended", 0x41, 0, win::KeyEventExtendedKey, 0, true},
        {"virtual key and layout scan code", 0x5A, 0x2C, 0, 0x2C, false},
        {"virtual key and a set-2 code", 0x41, 0x1C, 0, 0x1C, false},
    };
    for (const Case& c : cases) {
        log.clear();
        EXPECT_EQ(platform->sendInput(keyRecord(c.vk, c.scan, c.flags)), 1u) << c.name;
        EXPECT_EQ(platform->sendInput(keyRecord(c.vk, c.scan, c.flags | win::KeyEventKeyUp)), 1u) << c.name;
        pump(150);
        std::vector<Message> downs = received(WM_KEYDOWN);
        std::vector<Message> ups = received(WM_KEYUP);
        // Has to be an ASSERT, because the first entry of each list is used right after.
        ASSERT_EQ(downs.size(), 1u) << c.name;
        ASSERT_EQ(ups.size(), 1u) << c.name;
        for (const Message& m : {downs[0], ups[0]}) {
            EXPECT_EQ(m.wParam, c.vk) << c.name;
            // Bits 16 to 23 of lParam hold the scan code and bit 24 the extended mark. For 0x5A
            // with scan 0x2C the key-down carries 0x002C0001, and shifting by 16 and masking gives
            // 0x2C.
            EXPECT_EQ((static_cast<std::uint32_t>(m.lParam) >> 16) & 0xFF, c.expectedScan) << c.name;
            EXPECT_EQ(((m.lParam >> 24) & 1) != 0, c.expectedExtended) << c.name;
        }
        // The key-up comes after the key-down.
        std::size_t downAt = 0, upAt = 0;
        for (std::size_t i = 0; i < log.size(); ++i) {
            if (log[i].message == WM_KEYDOWN)
                downAt = i;
            if (log[i].message == WM_KEYUP)
                upAt = i;
        }
        EXPECT_LT(downAt, upAt) << c.name;
    }
    // The high bit means the key is down now; a key left pressed would disturb whatever runs next.
    EXPECT_FALSE(GetAsyncKeyState(0x41) & 0x8000);
}

TEST_F(InputTest, ScanCodesComeFromTheKeyboardLayout)
{
    struct Case {
        std::uint32_t vk;
        std::uint16_t scan;
    };
    // Shift without a side (0x10) gives the left key's code, and the up arrow (0x26) gives 0x48
    // without an extended prefix.
    const Case cases[] = {{0x41, 0x1E}, {0x5A, 0x2C}, {0x10, 0x2A}, {0x26, 0x48}, {0x70, 0x3B}, {0x0D, 0x1C}};
    for (const Case& c : cases)
        EXPECT_EQ(platform->mapVirtualKey(c.vk), c.scan) << "vk " << c.vk;
}

TEST_F(InputTest, MouseHookSeesInjectedEventsWhileMessagesAreTakenAndStopsWhenRemoved)
{
    std::vector<std::uintptr_t> seen;
    // Declared before the callback, which captures it by reference: the handle is known only once
    // setMouseHook has returned, yet the callback has to pass it on.
    HookHandle hook = 0;
    hook = platform->setMouseHook([&](int code, std::uintptr_t wParam, std::intptr_t lParam) -> std::intptr_t {
        // By the rules for Windows hooks, a negative code must be passed on without being looked
        // at.
        if (code >= 0)
            seen.push_back(wParam);
        return platform->callNextHook(hook, code, wParam, lParam);
    });
    ASSERT_NE(hook, 0u);

    Point start = platform->getCursorPos();
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = 3;
    move.mi.dy = 0;
    // Without the absolute flag, dx and dy are relative to the present position.
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    ASSERT_EQ(SendInput(1, &move, sizeof(INPUT)), 1u);
    // Windows calls a low-level hook through the message loop of the thread that installed it, so
    // nothing is seen until messages are taken.
    pump(200);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), static_cast<std::uintptr_t>(win::MsgMouseMove));

    ASSERT_TRUE(platform->unhookMouseHook(hook));
    std::size_t before = seen.size();
    // A real move in the other direction, which must no longer reach the callback.
    move.mi.dx = -3;
    SendInput(1, &move, sizeof(INPUT));
    pump(200);
    EXPECT_EQ(seen.size(), before);

    ASSERT_TRUE(platform->setCursorPos(start.x + 10, start.y + 10));
    EXPECT_EQ(platform->getCursorPos(), (Point{start.x + 10, start.y + 10}));
    // Puts the pointer back where it was before the test.
    platform->setCursorPos(start.x, start.y);
}

TEST_F(InputTest, FocusWindowIsTheForegroundThreadsFocus)
{
    WindowHandle target = focusedWindow();
    ASSERT_NE(target, 0u);
    WindowHandle focus = 0;
    // The return value tells success and the window comes back through the argument, which starts
    // at 0 so that an old value cannot pass.
    ASSERT_TRUE(platform->getFocusWindow(focus));
    EXPECT_EQ(focus, target);
    EXPECT_EQ(platform->getForegroundWindow(), target);
}

} // namespace
} // namespace padly::test
