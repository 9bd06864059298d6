// Watching the other input devices on the real platform: the low-level keyboard hook sees injected keys
// flagged as such, the mouse watch sees mouse events with their extra information, both stop when removed;
// XInput answers without a controller; a setting change's name is read from its lParam.
#include "win32_fixture.h"

namespace padly::test {
namespace {

class WatchTest : public Win32Test {};

TEST_F(WatchTest, KeyboardWatchSeesInjectedKeysFlaggedAndStopsWhenRemoved)
{
    std::vector<InputEvent> seen;
    HookHandle watch = platform->watchKeyboard([&](const InputEvent& e) { seen.push_back(e); });
    ASSERT_NE(watch, 0u);
    KeyRecord down;
    down.type = win::InputKeyboard;
    down.wVk = VK_F13; // a key no program here acts on
    KeyRecord up = down;
    up.dwFlags = win::KeyEventKeyUp;
    ASSERT_EQ(platform->sendInput(down), 1u);
    ASSERT_EQ(platform->sendInput(up), 1u);
    pump(200);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, win::MsgKeyDown);
    EXPECT_EQ(seen[1].message, win::MsgKeyUp);
    for (const InputEvent& e : seen) {
        EXPECT_EQ(e.virtualKey, static_cast<std::uint32_t>(VK_F13));
        EXPECT_NE(e.flags & win::LlkhfInjected, 0u) << "the program's own keys must be told from a keyboard's";
    }
    ASSERT_TRUE(platform->unwatch(watch));
    seen.clear();
    platform->sendInput(down);
    platform->sendInput(up);
    pump(200);
    EXPECT_TRUE(seen.empty());
}

TEST_F(WatchTest, MouseWatchSeesTheExtraInformationOfEachEvent)
{
    std::vector<InputEvent> seen;
    HookHandle watch = platform->watchMouse([&](const InputEvent& e) { seen.push_back(e); });
    ASSERT_NE(watch, 0u);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = 2;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    // What the system puts on the mouse events it makes from a touch.
    move.mi.dwExtraInfo = win::PenOrTouchSignature | win::TouchInputBit | 1;
    ASSERT_EQ(SendInput(1, &move, sizeof(INPUT)), 1u);
    pump(200);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().message, win::MsgMouseMove);
    EXPECT_EQ(seen.front().extraInfo, win::PenOrTouchSignature | win::TouchInputBit | 1);
    ASSERT_TRUE(platform->unwatch(watch));
    seen.clear();
    move.mi.dx = -2;
    SendInput(1, &move, sizeof(INPUT));
    pump(200);
    EXPECT_TRUE(seen.empty());
}

TEST_F(WatchTest, ControllersAndSettingChangesAnswerWithoutADevice)
{
    // No controller is connected here (and a system without XInput answers the same).
    ControllerState state;
    for (std::uint32_t index = 0; index < win::XUserMaxCount; ++index)
        EXPECT_FALSE(platform->getControllerState(index, state)) << index;
    EXPECT_FALSE(platform->getControllerState(7, state));
    const wchar_t* name = L"ConvertibleSlateMode";
    EXPECT_EQ(platform->settingChangeName(reinterpret_cast<std::intptr_t>(name)), "ConvertibleSlateMode");
    EXPECT_EQ(platform->settingChangeName(0), "");
}

} // namespace
} // namespace padly::test
