// What following the options file on disk and starting with Windows take from the real platform: folder
// watches that end the wait and post their message, file stamps, deleting, shortcuts saved with their working
// folder, the Startup folder and the program's path.
#include "win32_fixture.h"

#include "platform/win32/win32_text.h"

#include <objbase.h>
#include <shlguid.h>
#include <shobjidl.h>

#include <cstdio>

namespace padly::test {
namespace {

using FolderWatchTest = Win32Test;

// Tests the folder watch from change to message, and the file and shortcut calls used beside it. A
// watch is tied to a window: a change in the folder ends waitForMessage, and the message reaches
// that window with the watch handle as wParam and lands in the fixture's log. Since the log only
// grows during a test, new messages are recognised by comparing counts before and after a change.
// pump lets late notifications arrive before such a count is taken. Shortcuts are made by the
// platform and read back through the shell.
constexpr std::uint32_t PadExStyle = win::WsExNoActivate | win::WsExLayered | win::WsExToolWindow | win::WsExTopmost;
constexpr std::uint32_t PadStyle = win::WsPopup | win::WsVisible;

// Waits through the platform, as the loop does, until the message came or about a second has passed.
bool waitAndTake(Win32Platform& platform, const std::vector<Message>& log, std::size_t before)
{
    // Subtracting unsigned tick counts gives the right elapsed time even if the counter wraps
    // round to 0 in between.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 2000) {
        // Short waits of 200 ms let the loop look at the clock again when no message comes.
        platform.waitForMessage(200);
        Message m;
        // Dispatching is what brings a message to the window and so into the log, so the queue is
        // emptied before counting.
        while (platform.peekMessage(m))
            platform.dispatchMessage(m);
        std::size_t count = 0;
        // Counts over the whole log, which also holds messages from earlier changes; only a count
        // above before proves a new one.
        for (const Message& seen : log)
            count += seen.message == win::FolderChangedMessage ? 1 : 0;
        if (count > before)
            return true;
    }
    return false;
}

// Opens for appending, so the file is edited in place and not exchanged, and closes it at once so
// that the bytes are written out.
void appendTo(const std::wstring& path, const char* text)
{
    FILE* f = _wfopen(path.c_str(), L"ab");
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    std::fclose(f);
}

TEST_F(FolderWatchTest, AChangeInTheWatchedFolderEndsTheWaitAndPostsTheMessageOncePerChange)
{
    WorkingFolder folder;
    folder.write("sys/options.txt", "first\r\n");
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 0, 0, 50, 50);
    ASSERT_NE(pad, 0u);
    // The handle is kept for two uses: it comes back as wParam of the posted message, and it ends
    // the watch.
    const WatchHandle watch = platform->watchFolder("sys", pad, win::FolderChangedMessage);
    ASSERT_NE(watch, 0u);
    EXPECT_EQ(platform->watchFolder("missing", pad, win::FolderChangedMessage), 0u) << "no such folder";

    // Nothing changed: the wait runs out.
    const DWORD start = GetTickCount();
    platform->waitForMessage(300);
    pump(20);
    // 250 rather than 300 leaves room for the coarse steps of GetTickCount, which can make a full
    // wait look slightly short.
    EXPECT_GE(GetTickCount() - start, 250u);
    EXPECT_TRUE(received(win::FolderChangedMessage).empty());

    appendTo(folder.full("sys/options.txt"), "second\r\n");
    ASSERT_TRUE(waitAndTake(*platform, log, 0)) << "an edit in place";
    const std::vector<Message> got = received(win::FolderChangedMessage);
    EXPECT_EQ(got[0].window, pad);
    EXPECT_EQ(got[0].wParam, watch);

    // Re-armed: a replace (a new file moved over the old one) is seen again.
    pump(300);
    const std::size_t seen = received(win::FolderChangedMessage).size();
    ASSERT_TRUE(platform->replaceFile("sys/options.txt", "third\r\n"));
    EXPECT_TRUE(waitAndTake(*platform, log, seen)) << "a replace by rename";

    platform->unwatchFolder(watch);
    pump(300);
    // Taken after the unwatch and another pump, so a notification already on its way is not
    // mistaken for one from the edit below.
    const std::size_t after = received(win::FolderChangedMessage).size();
    appendTo(folder.full("sys/options.txt"), "fourth\r\n");
    platform->waitForMessage(300);
    pump(50);
    EXPECT_EQ(received(win::FolderChangedMessage).size(), after) << "undone";
}

TEST_F(FolderWatchTest, AStampChangesWithTheFileAndAFileIsDeleted)
{
    WorkingFolder folder;
    folder.write("sys/options.txt", "12345");
    FileStamp before;
    ASSERT_TRUE(platform->fileStamp("sys/options.txt", before));
    // The five characters "12345" make size 5, and the append below makes it 6.
    EXPECT_EQ(before.size, 5);
    EXPECT_NE(before.writeTime, 0u);
    // Lets the clock move on between the two writes.
    Sleep(20);
    appendTo(folder.full("sys/options.txt"), "6");
    FileStamp after;
    ASSERT_TRUE(platform->fileStamp("sys/options.txt", after));
    EXPECT_EQ(after.size, 6);
    FileStamp none;
    EXPECT_FALSE(platform->fileStamp("sys", none)) << "a folder is no file";
    EXPECT_FALSE(platform->fileStamp("sys/missing.txt", none));

    EXPECT_TRUE(platform->deleteFile("sys/options.txt"));
    // Once the file is gone its stamp cannot be taken, and deleting it a second time reports
    // failure.
    EXPECT_FALSE(platform->fileStamp("sys/options.txt", none));
    EXPECT_FALSE(platform->deleteFile("sys/options.txt"));
}

// The working folder a shell link names, read through the shell.
std::wstring linkWorkingFolder(const std::wstring& link)
{
    // Stays empty if any step below fails, so a caller comparing it with a real folder sees a
    // mismatch.
    std::wstring folder;
    CoInitialize(nullptr);
    IShellLinkW* shellLink = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&shellLink)))) {
        IPersistFile* file = nullptr;
        // One shell link object offers both interfaces: loading through IPersistFile fills in what
        // IShellLinkW then returns.
        if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            wchar_t path[MAX_PATH] = {};
            if (SUCCEEDED(file->Load(link.c_str(), STGM_READ)) &&
                SUCCEEDED(shellLink->GetWorkingDirectory(path, MAX_PATH)))
                folder = path;
            file->Release();
        }
        shellLink->Release();
    }
    CoUninitialize();
    return folder;
}

TEST_F(FolderWatchTest, AShortcutIsSavedWithItsTargetAndWorkingFolder)
{
    WorkingFolder folder;
    // Written only so that the startup folder exists; the createShortcut call into nofolder shows
    // that a missing one is not created.
    folder.write("startup/readme.txt", "");
    // The target exists as a file but is never started, so two bytes are enough.
    folder.write("game/padly.exe", "MZ");
    const std::string target = win32::narrow(folder.full("game\\padly.exe"));
    const std::string working = win32::narrow(folder.full("game"));
    ASSERT_TRUE(platform->createShortcut("startup/Padly.lnk", target, working));
    // The target is read back through the platform, the working folder through the shell, as they
    // are stored separately in the link.
    EXPECT_EQ(platform->resolveShortcut("startup/Padly.lnk"), target);
    EXPECT_EQ(win32::narrow(linkWorkingFolder(folder.full("startup/Padly.lnk"))), working);
    EXPECT_FALSE(platform->createShortcut("nofolder/Padly.lnk", target, working));
    EXPECT_TRUE(platform->deleteFile("startup/Padly.lnk"));
}

TEST_F(FolderWatchTest, TheStartupFolderAndTheProgramAreKnown)
{
    const std::string startup = platform->startupFolder();
    ASSERT_FALSE(startup.empty());
    const DWORD attributes = GetFileAttributesW(win32::widen(startup).c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << startup;
    const std::string program = platform->programPath();
    // The running program is the test executable itself, so its name has to appear in the path.
    EXPECT_NE(program.find("padly_tests_win32.exe"), std::string::npos) << program;
    FileStamp stamp;
    // Shows that the path can be handed straight back to the platform's own file calls.
    EXPECT_TRUE(platform->fileStamp(program, stamp));
}

} // namespace
} // namespace padly::test
