// Relative moves, the other buttons and the wheel as they reach a low-level mouse hook on the real platform.
#include "win32_fixture.h"

#include "platform/win32/win32_handles.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace padly::test {
namespace {

struct Seen {
    WPARAM message;
    POINT pt;
    DWORD mouseData;
    DWORD flags;
    ULONG_PTR extra;
};

std::vector<Seen> seen;

LRESULT CALLBACK recordingHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0) {
        const MSLLHOOKSTRUCT* info = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        seen.push_back(Seen{wParam, info->pt, info->mouseData, info->flags, info->dwExtraInfo});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct RawMove {
    LONG dx, dy;
    USHORT flags;
};
std::vector<RawMove> rawMoves;

LRESULT CALLBACK rawInputProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INPUT) {
        RAWINPUT raw{};
        UINT size = sizeof(raw);
        if (GetRawInputData(reinterpret_cast<HRAWINPUT>(lParam), RID_INPUT, &raw, &size, sizeof(RAWINPUTHEADER)) !=
                static_cast<UINT>(-1) &&
            raw.header.dwType == RIM_TYPEMOUSE)
            rawMoves.push_back(RawMove{raw.data.mouse.lLastX, raw.data.mouse.lLastY, raw.data.mouse.usFlags});
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A hook of its own, as a receiving program would have: it sees the program's own input, which the platform's
// hook procedure does not.
class MouseMoveTest : public Win32Test {
protected:
    void SetUp() override
    {
        Win32Test::SetUp();
        hook_ = SetWindowsHookExW(WH_MOUSE_LL, recordingHook, GetModuleHandleW(nullptr), 0);
        ASSERT_NE(hook_, nullptr);
        start_ = platform->getCursorPos();
        ASSERT_TRUE(platform->setCursorPos(400, 300));
        pump(100);
        seen.clear();
    }
    void TearDown() override
    {
        if (hook_)
            UnhookWindowsHookEx(hook_);
        platform->setCursorPos(start_.x, start_.y);
        seen.clear();
        Win32Test::TearDown();
    }
    std::vector<Seen> seenOf(WPARAM message) const
    {
        std::vector<Seen> out;
        for (const Seen& s : seen)
            if (s.message == message)
                out.push_back(s);
        return out;
    }

private:
    HHOOK hook_ = nullptr;
    Point start_{};
};

// The system's classic pointer acceleration (SPI_GETMOUSE: two thresholds and a speed), which it applies to
// relative moves, real or injected, on each axis: past the first threshold twice, past the second (speed 2)
// four times. Wine's prefix has 6, 10, 1.
int accelerated(int d, const int mouse[3])
{
    const int size = std::abs(d);
    int factor = 1;
    if (mouse[2] >= 1 && size > mouse[0])
        factor *= 2;
    if (mouse[2] >= 2 && size > mouse[1])
        factor *= 2;
    return d * factor;
}

TEST_F(MouseMoveTest, ARelativeMoveArrivesWithItsDeltasFlaggedInjectedAndTagged)
{
    struct Case {
        int dx, dy;
    };
    // Small and large, every direction.
    const Case cases[] = {{1, 0}, {0, -1}, {5, 3}, {6, -6}, {-7, 2}, {30, -20}, {-45, 60}, {120, 0}, {-120, -90}};
    int system[3] = {};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETMOUSE, 0, system, 0));
    std::printf("the system's mouse thresholds and speed: %d %d %d\n", system[0], system[1], system[2]);
    struct Restore {
        int* mouse;
        ~Restore() { SystemParametersInfoW(SPI_SETMOUSE, 0, mouse, 0); }
    } restore{system};
    int none[3] = {0, 0, 0};
    // Without acceleration the counts arrive as sent; with the system's own, as its rule makes them.
    for (int* mouse : {none, system}) {
        ASSERT_TRUE(SystemParametersInfoW(SPI_SETMOUSE, 0, mouse, 0));
        int check[3] = {};
        SystemParametersInfoW(SPI_GETMOUSE, 0, check, 0);
        ASSERT_EQ(check[2], mouse[2]);
        ASSERT_TRUE(platform->setCursorPos(400, 300));
        pump(60);
        POINT at{400, 300};
        for (const Case& c : cases) {
            seen.clear();
            EXPECT_EQ(platform->mouseMove(c.dx, c.dy), 1u) << c.dx << "," << c.dy;
            pump(60);
            std::vector<Seen> moves = seenOf(WM_MOUSEMOVE);
            ASSERT_EQ(moves.size(), 1u) << c.dx << "," << c.dy;
            const Seen& m = moves[0];
            std::printf("acceleration %s: relative move sent %d,%d, the hook saw %ld,%ld\n",
                        mouse == none ? "off" : "of the system", c.dx, c.dy, m.pt.x - at.x, m.pt.y - at.y);
            EXPECT_EQ(m.pt.x - at.x, accelerated(c.dx, mouse)) << c.dx << "," << c.dy;
            EXPECT_EQ(m.pt.y - at.y, accelerated(c.dy, mouse)) << c.dx << "," << c.dy;
            EXPECT_TRUE(m.flags & LLMHF_INJECTED) << c.dx << "," << c.dy;
            EXPECT_EQ(m.extra, win32::OwnInputTag) << c.dx << "," << c.dy;
            POINT cursor{};
            GetCursorPos(&cursor);
            EXPECT_EQ(cursor.x, m.pt.x);
            EXPECT_EQ(cursor.y, m.pt.y);
            at = m.pt;
        }
    }
}

// What a game that reads the mouse's raw input gets. Under Wine it is the counts after the pointer's
// acceleration, the same as the cursor moved: a relative move of more than the first threshold arrives
// doubled unless the player turns the acceleration off (measured; a real Windows was not measured here).
TEST_F(MouseMoveTest, RawInputGetsTheCountsAsThePointerMovedThem)
{
    WNDCLASSW cls{};
    cls.lpfnWndProc = rawInputProcedure;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"PadlyRawInputProbe";
    RegisterClassW(&cls);
    // In front, as a game would be: under Wine the raw input arrived only while a window of the receiving
    // program was in the foreground, whatever RIDEV_INPUTSINK says.
    HWND window = CreateWindowExW(0, cls.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                  cls.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    SetForegroundWindow(window);
    pump(100);
    RAWINPUTDEVICE device{0x01, 0x02, RIDEV_INPUTSINK, window}; // generic desktop, mouse
    ASSERT_TRUE(RegisterRawInputDevices(&device, 1, sizeof(device)));
    int mouse[3] = {};
    SystemParametersInfoW(SPI_GETMOUSE, 0, mouse, 0);
    rawMoves.clear();
    const int sent[][2] = {{3, -2}, {30, -20}, {-120, 90}};
    for (const auto& d : sent) {
        platform->mouseMove(d[0], d[1]);
        pump(60);
    }
    for (std::size_t i = 0; i < rawMoves.size(); ++i)
        std::printf("raw input (thresholds %d %d, speed %d): %ld,%ld flags %u\n", mouse[0], mouse[1], mouse[2],
                    rawMoves[i].dx, rawMoves[i].dy, rawMoves[i].flags);
    EXPECT_EQ(rawMoves.size(), 3u);
    for (std::size_t i = 0; i < rawMoves.size() && i < 3; ++i) {
        EXPECT_EQ(rawMoves[i].flags & MOUSE_MOVE_ABSOLUTE, 0);
        EXPECT_EQ(rawMoves[i].dx, accelerated(sent[i][0], mouse));
        EXPECT_EQ(rawMoves[i].dy, accelerated(sent[i][1], mouse));
    }
    device.dwFlags = RIDEV_REMOVE;
    device.hwndTarget = nullptr;
    RegisterRawInputDevices(&device, 1, sizeof(device));
    DestroyWindow(window);
    UnregisterClassW(cls.lpszClassName, cls.hInstance);
}

TEST_F(MouseMoveTest, ThePlatformsOwnHookProcedureNeverSeesItsRelativeMoves)
{
    int reported = 0;
    HookHandle hook = 0;
    hook = platform->setMouseHook([&](int code, std::uintptr_t wParam, std::intptr_t lParam) -> std::intptr_t {
        if (code >= 0)
            ++reported;
        return platform->callNextHook(hook, code, wParam, lParam);
    });
    ASSERT_NE(hook, 0u);
    platform->mouseMove(10, 10);
    platform->mouseMove(-10, -10);
    pump(100);
    EXPECT_EQ(seenOf(WM_MOUSEMOVE).size(), 2u);
    EXPECT_EQ(reported, 0);
    ASSERT_TRUE(platform->unhookMouseHook(hook));
}

TEST_F(MouseMoveTest, ButtonsAndTheWheelArriveAsTheirMessages)
{
    struct Case {
        const char* name;
        void (*send)(Win32Platform&);
        WPARAM message;
        int wheel; // the high word of mouseData for the wheel
    };
    const Case cases[] = {
        {"right down", [](Win32Platform& p) { p.mouseEvent(win::MouseEventRightDown); }, WM_RBUTTONDOWN, 0},
        {"right up", [](Win32Platform& p) { p.mouseEvent(win::MouseEventRightUp); }, WM_RBUTTONUP, 0},
        {"middle down", [](Win32Platform& p) { p.mouseEvent(win::MouseEventMiddleDown); }, WM_MBUTTONDOWN, 0},
        {"middle up", [](Win32Platform& p) { p.mouseEvent(win::MouseEventMiddleUp); }, WM_MBUTTONUP, 0},
        {"wheel away", [](Win32Platform& p) { p.mouseWheel(win::WheelDelta); }, WM_MOUSEWHEEL, 120},
        {"wheel towards", [](Win32Platform& p) { p.mouseWheel(-win::WheelDelta); }, WM_MOUSEWHEEL, -120},
    };
    for (const Case& c : cases) {
        seen.clear();
        c.send(*platform);
        pump(60);
        std::vector<Seen> got = seenOf(c.message);
        ASSERT_EQ(got.size(), 1u) << c.name;
        EXPECT_TRUE(got[0].flags & LLMHF_INJECTED) << c.name;
        EXPECT_EQ(got[0].extra, win32::OwnInputTag) << c.name;
        if (c.message == WM_MOUSEWHEEL) {
            EXPECT_EQ(static_cast<short>(HIWORD(got[0].mouseData)), c.wheel) << c.name;
        }
    }
    EXPECT_FALSE(GetAsyncKeyState(VK_RBUTTON) & 0x8000);
    EXPECT_FALSE(GetAsyncKeyState(VK_MBUTTON) & 0x8000);
}

} // namespace
} // namespace padly::test
