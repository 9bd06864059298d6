// The single-instance mutex, registered messages, session notifications, the tray balloon, the process
// behind a window and the log file's calls on the real platform.
#include "win32_fixture.h"

#include <cstdlib>
#include <string>

namespace padly::test {
namespace {

using SystemTest = Win32Test;

constexpr std::uint32_t PadExStyle = win::WsExNoActivate | win::WsExLayered | win::WsExToolWindow | win::WsExTopmost;
constexpr std::uint32_t PadStyle = win::WsPopup | win::WsVisible;

std::string uniqueName(const char* what)
{
    return std::string("Local\\PadlyTest.") + what + "." + std::to_string(GetCurrentProcessId()) + "." +
           std::to_string(GetTickCount());
}

// Runs this test program again with one test and the environment set; returns its exit code.
DWORD runChild(const char* test, const std::string& mutexName)
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The child gets a copy of this process's environment, so the variable must be set before the
    // child starts.
    SetEnvironmentVariableA("PADLY_TEST_MUTEX", mutexName.c_str());
    // The path is quoted because it may contain spaces. The child tests carry the DISABLED_
    // prefix, so the extra flag is needed to run them, and the filter must spell the test's name
    // exactly.
    std::wstring command = L"\"" + std::wstring(self) +
                           L"\" --gtest_also_run_disabled_tests --gtest_filter=SystemTest." +
                           std::wstring(test, test + std::char_traits<char>::length(test));
    // CreateProcessW may write into its command line, so it gets a writable copy with its own
    // terminating null.
    std::vector<wchar_t> buffer(command.begin(), command.end());
    buffer.push_back(0);
    // The child's report would mix into this program's: it goes nowhere, its exit code tells.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // The handle is opened as inheritable and the process is started with handle inheritance on;
    // without both, the child could not use it as its output.
    HANDLE nul =
        CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = nul;
    startup.hStdError = nul;
    PROCESS_INFORMATION process{};
    const BOOL started =
        CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    // The child has its own inherited copy by now, so the parent's can go whether or not the start
    // succeeded.
    if (nul != INVALID_HANDLE_VALUE)
        CloseHandle(nul);
    // 1000 and 1001 mark failures of the launch itself; callers expect 0, so either one fails the
    // test.
    if (!started)
        return 1000;
    // If the child still runs after a minute, the code read below is STILL_ACTIVE (259), which is
    // not 0 and so fails the caller's check too.
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 1001;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Cleared so that no later child picks up an old name.
    SetEnvironmentVariableA("PADLY_TEST_MUTEX", nullptr);
    return code;
}

// Run only as the child of the test below: another process claims the parent's mutex.
TEST_F(SystemTest, DISABLED_ClaimOfTheMutexNamedByTheParentIsRefused)
{
    // Without the parent's variable, as when disabled tests are run by hand, the test fails here
    // instead of claiming a null name.
    const char* name = std::getenv("PADLY_TEST_MUTEX");
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(platform->claimSingleInstance(name));
}

// The counterpart, run while nobody should hold the mutex. The child's claim ends with its
// process, so the parent can claim the same name right after.
TEST_F(SystemTest, DISABLED_ClaimOfTheMutexNamedByTheParentSucceeds)
{
    const char* name = std::getenv("PADLY_TEST_MUTEX");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(platform->claimSingleInstance(name));
}

TEST_F(SystemTest, TheSingleInstanceMutexIsSeenByEveryLaterClaimUntilItsOwnerEnds)
{
    // One name serves the whole test, because each step depends on who held it before: a child
    // that has ended, this process, then nobody again.
    const std::string name = uniqueName("instance");
    EXPECT_EQ(runChild("DISABLED_ClaimOfTheMutexNamedByTheParentSucceeds", name), 0u) << "nobody holds it yet";
    ASSERT_TRUE(platform->claimSingleInstance(name));
    EXPECT_FALSE(platform->claimSingleInstance(name)) << "a second claim in this process";
    EXPECT_EQ(runChild("DISABLED_ClaimOfTheMutexNamedByTheParentIsRefused", name), 0u) << "a claim by another process";

    // The owner ends: the name is free again.
    platform.reset();
    // The old platform is destroyed before the new one is made, so its claim cannot be mistaken
    // for a later one. This platform has no window class registered, which is enough here since
    // the test makes no windows; TearDown destroys it as usual.
    platform = std::make_unique<Win32Platform>(GetModuleHandleW(nullptr));
    EXPECT_EQ(runChild("DISABLED_ClaimOfTheMutexNamedByTheParentSucceeds", name), 0u);
    EXPECT_TRUE(platform->claimSingleInstance(name));
}

TEST_F(SystemTest, RegisteredMessagesAreOneNumberPerNameAndReachTheWindowWhenBroadcast)
{
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 0, 0, 50, 50);
    ASSERT_NE(pad, 0u);
    const std::uint32_t taskbarCreated = platform->registerWindowMessage("TaskbarCreated");
    // RegisterWindowMessage gives numbers from 0xC000 to 0xFFFF; 0 would mean failure.
    EXPECT_GE(taskbarCreated, 0xC000u);
    EXPECT_EQ(platform->registerWindowMessage("TaskbarCreated"), taskbarCreated);
    // The system gives one number per string to all programs in the session, so agreement with the
    // direct call shows that the name arrived unaltered.
    EXPECT_EQ(taskbarCreated, RegisterWindowMessageW(L"TaskbarCreated"));
    EXPECT_NE(platform->registerWindowMessage(uniqueName("message")), taskbarCreated);
    EXPECT_TRUE(platform->allowWindowMessage(pad, taskbarCreated));

    pump(30);
    // Messages from the window's creation are taken first and then forgotten, so only the
    // broadcast is left to count.
    log.clear();
    // A broadcast goes to every top-level window, those of other programs included. The count
    // below is one because the pad is the only window this test made.
    PostMessageW(HWND_BROADCAST, taskbarCreated, 0, 0);
    pump(100);
    EXPECT_EQ(received(taskbarCreated).size(), 1u);
}

TEST_F(SystemTest, SessionNotificationsAreRegisteredForAWindow)
{
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 0, 0, 50, 50);
    ASSERT_NE(pad, 0u);
    EXPECT_TRUE(platform->registerSessionNotification(pad));
    platform->unregisterSessionNotification(pad);
}

TEST_F(SystemTest, TheTrayBalloonNeedsTheIcon)
{
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 0, 0, 50, 50);
    ASSERT_NE(pad, 0u);
    // The order matters: this must be asked before addTrayIcon, as a balloon belongs to an icon.
    EXPECT_FALSE(platform->showTrayNotification("Padly", "no icon yet"));
    ASSERT_TRUE(platform->addTrayIcon(pad, win::TrayCallbackMessage, "Padly"));
    EXPECT_TRUE(platform->showTrayNotification("Padly", "game.exe runs as administrator"));
    EXPECT_TRUE(platform->removeTrayIcon());
}

TEST_F(SystemTest, TheProcessBehindAWindowIsNamedByItsExecutable)
{
    WindowHandle pad = makeWindow(PadExStyle, PadStyle, 0, 0, 50, 50);
    ASSERT_NE(pad, 0u);
    Platform::ProcessInfo info;
    ASSERT_TRUE(platform->getWindowProcess(pad, info));
    EXPECT_EQ(info.processId, GetCurrentProcessId());
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::string path = info.imagePath;
    // This ties the test to the name of its own executable; renaming the build target means
    // changing it here.
    const std::string tail = "padly_tests_win32.exe";
    // Checked with ASSERT because the subtraction below is unsigned and would wrap on a shorter
    // path.
    ASSERT_GE(path.size(), tail.size()) << path;
    EXPECT_EQ(path.substr(path.size() - tail.size()), tail) << path;
    // The drive's colon tells a full path from a bare file name.
    EXPECT_NE(path.find(':'), std::string::npos) << "a full path: " << path;
    EXPECT_FALSE(info.accessDenied);
    EXPECT_EQ(info.elevated, info.selfElevated) << "the same process";

    Platform::ProcessInfo none;
    EXPECT_FALSE(platform->getWindowProcess(0, none));
}

TEST_F(SystemTest, LogFilesAreAppendedMeasuredAndMovedAside)
{
    WorkingFolder folder;
    CreateDirectoryW(L"sys", nullptr);
    // -1 keeps "no such file" apart from an empty file, whose size is 0.
    EXPECT_EQ(platform->fileSize("sys/padly.log"), -1) << "no file yet";
    EXPECT_EQ(platform->fileSize("sys"), -1) << "a folder is no file";
    ASSERT_TRUE(platform->appendFile("sys/padly.log", "first\r\n"));
    // A reader holding the file open (an editor, a second Padly) does not stop the next line.
    HANDLE reader = CreateFileW(L"sys\\padly.log", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(platform->appendFile("sys/padly.log", "second\r\n"));
    // 7 bytes for "first\r\n" and 8 for "second\r\n". A text-mode write would expand the line ends
    // and give more.
    EXPECT_EQ(platform->fileSize("sys/padly.log"), 15);
    if (reader != INVALID_HANDLE_VALUE)
        CloseHandle(reader);
    std::string bytes;
    ASSERT_TRUE(platform->readFile("sys/padly.log", bytes));
    EXPECT_EQ(bytes, "first\r\nsecond\r\n");

    // The target of the rename exists with other contents, so the read after it proves
    // replacement, not just a move.
    folder.write("sys/padly.log.1", "older");
    ASSERT_TRUE(platform->renameFile("sys/padly.log", "sys/padly.log.1")) << "an older one is replaced";
    ASSERT_TRUE(platform->readFile("sys/padly.log.1", bytes));
    EXPECT_EQ(bytes, "first\r\nsecond\r\n");
    EXPECT_EQ(platform->fileSize("sys/padly.log"), -1);
    EXPECT_FALSE(platform->renameFile("sys/padly.log", "sys/padly.log.1")) << "nothing to move";

    EXPECT_FALSE(platform->appendFile("missing/padly.log", "x")) << "the folder is not made";
    EXPECT_FALSE(platform->appendFile("sys", "x")) << "a folder cannot be appended to";

    EXPECT_TRUE(platform->nameTaken("sys/padly.log.1")) << "a file";
    EXPECT_TRUE(platform->nameTaken("sys")) << "a folder";
    // The name is free again after the move above; a missing parent folder also counts as not
    // taken.
    EXPECT_FALSE(platform->nameTaken("sys/padly.log"));
    EXPECT_FALSE(platform->nameTaken("missing/padly.log"));
}

TEST_F(SystemTest, ALogIsNeverAppendedThroughALink)
{
    WorkingFolder folder;
    // The target lies outside "sys" with known contents, so a write that followed the link would
    // show.
    folder.write("victim.txt", "someone else's file\r\n");
    CreateDirectoryW(L"sys", nullptr);
    // Wine reports success and makes nothing (and shows links made outside it as the files they name).
    if (!CreateSymbolicLinkW(folder.full("sys/padly.log").c_str(), folder.full("victim.txt").c_str(), 0) ||
        GetFileAttributesW(folder.full("sys/padly.log").c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "this system makes no symbolic links";
    EXPECT_FALSE(platform->appendFile("sys/padly.log", "a line\r\n"));
    std::string bytes;
    // A refusal alone is not enough: the file behind the link must also be unchanged.
    ASSERT_TRUE(platform->readFile("victim.txt", bytes));
    EXPECT_EQ(bytes, "someone else's file\r\n");
    EXPECT_TRUE(GetFileAttributesW(folder.full("sys/padly.log").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT)
        << "the link stays";
    // DeleteFileW on a symbolic link removes the link, not the file it names.
    DeleteFileW(folder.full("sys/padly.log").c_str());
}

} // namespace
} // namespace padly::test
