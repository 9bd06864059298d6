// The values of win_constants.h that a constant expression cannot hold against the system's own names.
#include "win32_fixture.h"

namespace padly::test {
namespace {

TEST(WinConstantsTest, TopmostPlacementHandleIsTheSystems)
{
    // A wrong value would leave the pads behind the game: under Wine, with no window manager, not even visibly.
    EXPECT_EQ(reinterpret_cast<HWND>(win::HwndTopmost), HWND_TOPMOST);
}

} // namespace
} // namespace padly::test
