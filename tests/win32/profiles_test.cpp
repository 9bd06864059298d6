// What profiles take from the real platform: window class names, the process behind a window being this
// one, posted messages, the foreground watch, the UI language and folders.
#include "win32_fixture.h"

namespace padly::test {
namespace {

using ProfilesTest = Win32Test;

constexpr std::uint32_t PadExStyle = win::WsExNoActivate | win::WsExLayered | win::WsExToolWindow | win::WsExTopmost;
constexpr std::uint32_t PadStyle = win::WsPopup | win::WsVisible;

TEST_F(ProfilesTest, AWindowsClassAndItsProcessAreKnown)
{
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 0, 0, 50, 50);
    ASSERT_NE(pad, 0u);
    EXPECT_EQ(platform->getWindowClassName(pad), "PADLY");
    // A null handle gives an empty name, not a failure the caller has to handle.
    EXPECT_EQ(platform->getWindowClassName(0), "");
    Platform::ProcessInfo info;
    ASSERT_TRUE(platform->getWindowProcess(pad, info));
    EXPECT_TRUE(info.ownProcess) << "a window of this program";
    // The desktop window belongs to another process.
    Platform::ProcessInfo desktop;
    // The system may refuse to tell about the desktop's process; the check applies only when the
    // call answers.
    if (platform->getWindowProcess(reinterpret_cast<WindowHandle>(GetDesktopWindow()), desktop)) {
        EXPECT_FALSE(desktop.ownProcess);
    }
}

TEST_F(ProfilesTest, APostedMessageReachesTheWindowThroughTheLoop)
{
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 0, 0, 50, 50);
    ASSERT_NE(pad, 0u);
    // Posting only queues the message. The fixture's procedure records it once pump() has taken
    // and dispatched it, with both parameters unchanged.
    platform->postMessage(pad, win::ForegroundChangedMessage, 3, 4);
    pump(100);
    const std::vector<Message> got = received(win::ForegroundChangedMessage);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].window, pad);
    EXPECT_EQ(got[0].wParam, 3u);
    EXPECT_EQ(got[0].lParam, 4);
}

TEST_F(ProfilesTest, TheForegroundWatchIsSetAndUndone)
{
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 0, 0, 50, 50);
    ASSERT_NE(pad, 0u);
    EXPECT_TRUE(platform->watchForeground(pad, win::ForegroundChangedMessage));
    // Setting it again replaces it; undoing it twice is harmless.
    EXPECT_TRUE(platform->watchForeground(pad, win::ForegroundChangedMessage));
    platform->unwatchForeground();
    platform->unwatchForeground();
}

TEST_F(ProfilesTest, TheUiLanguageIsALanguageId)
{
    const std::uint16_t language = platform->userInterfaceLanguage();
    // The low ten bits of a language id hold the primary language and the rest the sublanguage:
    // 0x0409 & 0x3FF is 9, English. Zero would mean a neutral id.
    EXPECT_NE(language & 0x3FF, 0) << "a primary language";
}

TEST_F(ProfilesTest, FoldersAreMadeOnceAndNeedTheirParent)
{
    // The relative paths below resolve inside this temporary folder, so it must be made first and
    // outlive every call that uses them.
    WorkingFolder folder;
    EXPECT_TRUE(platform->createFolder("sys"));
    // Folders are made one level at a time: this succeeds only because "sys" was made just before,
    // as the "missing" case below shows.
    EXPECT_TRUE(platform->createFolder("sys/profiles"));
    EXPECT_TRUE(platform->createFolder("sys/profiles")) << "a folder that is there already";
    EXPECT_FALSE(platform->createFolder("missing/profiles")) << "no parent";
    // A plain file takes the name, to tell "already there as a folder", which succeeds, from
    // "already there as something else", which fails.
    folder.write("sys/file.txt", "x");
    EXPECT_FALSE(platform->createFolder("sys/file.txt")) << "a file is no folder";
    // The folder made above can really hold a file.
    ASSERT_TRUE(platform->replaceFile("sys/profiles/game.exe.txt", "x"));
}

} // namespace
} // namespace padly::test
