// Files, folder listings, shortcuts and starting programs on the real platform.
#include "win32_fixture.h"

#include "platform/file_limits.h"
#include "platform/win32/win32_text.h"

#include <objbase.h>
#include <shlguid.h>
#include <shobjidl.h>

#include <algorithm>

namespace padly::test {
namespace {

using FilesTest = Win32Test;

// The text is built with its length because the literal holds a NUL, where a plain conversion
// would stop: 10 + 9 + 1 + 11 + 1 + 12 = 44 bytes.
TEST_F(FilesTest, FilesAreReadByteForByte)
{
    WorkingFolder folder;
    // Line ends, a NUL and the old end-of-file byte must all survive: the options file is read as bytes.
    const std::string bytes = std::string("line one\r\nline two\n\x00 after nul \x1a after eof\r\n", 44);
    folder.write("sys/options.txt", bytes);
    std::string read = "untouched";
    ASSERT_TRUE(platform->readFile("sys/options.txt", read));
    EXPECT_EQ(read, bytes);

    // The string is set again before the failing read, so that the last check shows a failure
    // leaves the caller's string alone and does not empty it.
    read = "untouched";
    EXPECT_FALSE(platform->readFile("sys/missing.txt", read));
    EXPECT_EQ(read, "untouched");
}

TEST_F(FilesTest, ReplacingAFileLeavesTheNewContentWholeAndNoTemporaryFile)
{
    WorkingFolder folder;
    // The old text is the longer one, so a rewrite in place that forgot to cut the file would
    // leave a tail of it behind and fail the comparison.
    folder.write("sys/options.txt", "old content that is longer than the new one\r\n");
    const std::string fresh = "new\r\n\x1a\x00tail";
    ASSERT_TRUE(platform->replaceFile("sys/options.txt", std::string(fresh.data(), 10)));
    std::string read;
    ASSERT_TRUE(platform->readFile("sys/options.txt", read));
    EXPECT_EQ(read, std::string(fresh.data(), 10));
    // INVALID_FILE_ATTRIBUTES is the answer for a name that does not exist, so this shows that
    // nothing is left at the temporary name.
    EXPECT_EQ(GetFileAttributesW(folder.full("sys/options.txt.new").c_str()), INVALID_FILE_ATTRIBUTES);

    // A target that is not there yet is no failure: replacing creates it.
    ASSERT_TRUE(platform->replaceFile("sys/created.txt", "first"));
    ASSERT_TRUE(platform->readFile("sys/created.txt", read));
    EXPECT_EQ(read, "first");
}

TEST_F(FilesTest, AFailedReplaceReportsFailureAndLeavesNothingBehind)
{
    WorkingFolder folder;
    // Writing a file below sys/options.txt makes options.txt itself a folder, which a file cannot
    // replace.
    folder.write("sys/options.txt/inside", "a folder stands where the file should be");
    EXPECT_FALSE(platform->replaceFile("sys/options.txt", "content"));
    EXPECT_EQ(GetFileAttributesW(folder.full("sys/options.txt.new").c_str()), INVALID_FILE_ATTRIBUTES);
    // Here the folder of the target is missing, so there is no place for the new file at all.
    EXPECT_FALSE(platform->replaceFile("nofolder/options.txt", "content"));
}

// Reads through the C runtime and not through the platform, so that what replaceFile wrote is not
// checked by the code under test. A file that cannot be opened gives "(missing)", which differs
// from an empty file's "".
std::string readAll(const std::wstring& path)
{
    std::string bytes;
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f)
        return "(missing)";
    char buffer[256];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.append(buffer, got);
    std::fclose(f);
    return bytes;
}

// Each case puts something else at sys/options.txt.new before the replace. The replace must
// succeed all the same, and victim.txt must keep its bytes: writing through the planted link would
// change them.
TEST_F(FilesTest, ReplacingNeverWritesThroughWhatStandsAtTheTemporaryName)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; they get
        // the folder as their argument.
        void (*plant)(const WorkingFolder&);
    };
    const Case cases[] = {
        {"a plain file left by a rewrite that never ended",
         [](const WorkingFolder& f) { f.write("sys/options.txt.new", "half a file"); }},
        {"a read-only file",
         [](const WorkingFolder& f) {
             // The file is written before it is marked, since a read-only file could not be opened
             // for writing.
             f.write("sys/options.txt.new", "half a file");
             SetFileAttributesW(f.full("sys/options.txt.new").c_str(), FILE_ATTRIBUTE_READONLY);
         }},
        {"a folder", [](const WorkingFolder& f) { CreateDirectoryW(f.full("sys/options.txt.new").c_str(), nullptr); }},
        {"a link to another file",
         [](const WorkingFolder& f) {
             // Where the system cannot make links, the name holds the other file's bytes instead.
             if (!CreateSymbolicLinkW(f.full("sys/options.txt.new").c_str(), f.full("victim.txt").c_str(), 0))
                 f.write("sys/options.txt.new", "someone else's file\r\n");
         }},
    };
    // A new folder for each case keeps what one case plants from reaching the next.
    for (const Case& c : cases) {
        WorkingFolder folder;
        folder.write("sys/options.txt", "old\r\n");
        folder.write("victim.txt", "someone else's file\r\n");
        c.plant(folder);
        EXPECT_TRUE(platform->replaceFile("sys/options.txt", "new\r\n")) << c.what;
        EXPECT_EQ(readAll(folder.full("sys/options.txt")), "new\r\n") << c.what;
        EXPECT_EQ(readAll(folder.full("victim.txt")), "someone else's file\r\n") << c.what;
        // The content check alone would pass if the planted link had been moved into place,
        // because opening a link reads the file it points to. The attributes are those of the link
        // itself and give it away.
        const DWORD attributes = GetFileAttributesW(folder.full("sys/options.txt").c_str());
        EXPECT_FALSE(attributes & FILE_ATTRIBUTE_REPARSE_POINT) << c.what << ": the file itself, not a link";
        // Windows refuses to delete a read-only file, so the mark is taken off anything still
        // standing there. The result is not checked, as there may be nothing.
        SetFileAttributesW(folder.full("sys/options.txt.new").c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(FilesTest, AReadOnlyFileIsRefusedAndLeftAsItIs)
{
    WorkingFolder folder;
    folder.write("sys/options.txt", "kept\r\n");
    folder.write("sys/other.txt", "writable\r\n");
    const std::wstring target = folder.full("sys/options.txt");
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(platform->isReadOnlyFile("sys/options.txt"));
    EXPECT_FALSE(platform->isReadOnlyFile("sys/other.txt"));
    // INVALID_FILE_ATTRIBUTES has all its bits set, the read-only bit too, so a bare test of that
    // bit would call a missing file read-only.
    EXPECT_FALSE(platform->isReadOnlyFile("sys/missing.txt"));

    EXPECT_FALSE(platform->replaceFile("sys/options.txt", "new\r\n"));
    EXPECT_EQ(readAll(target), "kept\r\n");
    EXPECT_TRUE(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY) << "the mark stays";
    EXPECT_EQ(GetFileAttributesW(folder.full("sys/options.txt.new").c_str()), INVALID_FILE_ATTRIBUTES);
    // The unmarked file in the same folder can be replaced, so the refusal above comes from the
    // mark and not from the folder.
    EXPECT_TRUE(platform->replaceFile("sys/other.txt", "new\r\n"));
    // The mark is removed at the end so that the file can be deleted.
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FilesTest, AFolderIsNotAFileToRead)
{
    WorkingFolder folder;
    folder.write("sys/options.txt/inside.txt", "a folder stands where the file should be");
    std::string bytes = "untouched";
    EXPECT_FALSE(platform->readFile("sys/options.txt", bytes));
    EXPECT_FALSE(platform->readFile("sys", bytes));
    EXPECT_EQ(bytes, "untouched");
}

// Sets the file's length without writing its bytes.
bool setLength(const std::wstring& path, std::int64_t length)
{
    // OPEN_ALWAYS keeps a file that is there and makes one that is not, but it makes no folders.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER at{};
    at.QuadPart = length;
    // SetEndOfFile cuts or extends the file at the current position, so the pointer has to be
    // moved first.
    const bool ok = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return ok;
}

TEST_F(FilesTest, OnlyAFileWithinTheReadLimitIsRead)
{
    WorkingFolder folder;
    std::string bytes = "untouched";
    // Windows opens NUL like a file and reads nothing from it, so without a check of its own a
    // read would succeed with an empty string.
    EXPECT_FALSE(platform->readFile("NUL", bytes)) << "a device";
    EXPECT_FALSE(platform->readFile("sys/NUL", bytes)) << "a device, by its name in any folder";
    EXPECT_EQ(bytes, "untouched");

    // The empty write makes the sys folder, which setLength needs. The two lengths then stand on
    // either side of the limit: one byte over is refused, the limit itself is read whole.
    folder.write("sys/options.txt", "");
    ASSERT_TRUE(setLength(folder.full("sys/options.txt"), ReadLimitBytes + 1));
    EXPECT_FALSE(platform->readFile("sys/options.txt", bytes)) << "one byte past the limit";
    EXPECT_EQ(bytes, "untouched");
    ASSERT_TRUE(setLength(folder.full("sys/options.txt"), ReadLimitBytes));
    EXPECT_TRUE(platform->readFile("sys/options.txt", bytes)) << "at the limit";
    EXPECT_EQ(static_cast<std::int64_t>(bytes.size()), ReadLimitBytes);
}

TEST_F(FilesTest, FolderListingGivesTheNamesMatchingThePattern)
{
    WorkingFolder folder;
    folder.write("sys/skin/b.bmp", "BM");
    folder.write("sys/skin/a.bmp", "BM");
    folder.write("sys/skin/notes.txt", "x");
    std::vector<std::string> names = platform->findFiles("sys/skin/*.bmp");
    // The order of a listing depends on the file system, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.bmp", "b.bmp"}));
    // This folder does not exist, while the one in the next line does but holds no match. Both
    // give an empty list.
    EXPECT_TRUE(platform->findFiles("sys/shortcut/*.lnk").empty());
    EXPECT_TRUE(platform->findFiles("sys/skin/*.png").empty());
}

// A failed ASSERT returns from this helper alone, and the calling test goes on. The COM objects
// are released before CoUninitialize, which balances the CoInitialize.
void saveShortcut(const std::wstring& linkPath, const std::wstring& target)
{
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    IShellLinkW* link = nullptr;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                           reinterpret_cast<void**>(&link))));
    link->SetPath(target.c_str());
    // The arguments are there to show that resolving gives the target's path without them.
    link->SetArguments(L"--ignored");
    IPersistFile* file = nullptr;
    ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))));
    EXPECT_TRUE(SUCCEEDED(file->Save(linkPath.c_str(), TRUE)));
    file->Release();
    link->Release();
    CoUninitialize();
}

TEST_F(FilesTest, ShortcutsResolveToTheirTargetAndUnreadableOnesToNothing)
{
    WorkingFolder folder;
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring target = std::wstring(system) + L"\\cmd.exe";
    // This write is there for its folder, which must exist before the link is saved into it.
    folder.write("sys/shortcut/placeholder", "");
    saveShortcut(folder.full("sys/shortcut/cmd.lnk"), target);
    folder.write("sys/shortcut/broken.lnk", "not a shell link");

    std::string resolved = platform->resolveShortcut("sys/shortcut/cmd.lnk");
    // Compared without regard to case, since the shell may spell the system folder's letters
    // differently. The two -1 lengths mean that the strings end at their NUL.
    EXPECT_EQ(CompareStringOrdinal(win32::widen(resolved).c_str(), -1, target.c_str(), -1, TRUE), CSTR_EQUAL)
        << resolved;
    EXPECT_EQ(platform->resolveShortcut("sys/shortcut/broken.lnk"), "");
    EXPECT_EQ(platform->resolveShortcut("sys/shortcut/missing.lnk"), "");
}

TEST_F(FilesTest, AShortcutMadeToAProgramResolvesToItsExactPathWhateverLettersItHolds)
{
    WorkingFolder folder;
    folder.write("startup/desktop.ini", "");
    // A folder name outside the ANSI code page (Japanese, Greek) beside one inside it.
    for (const char* name : {"ゲーム/パッド", "Παιχνίδια", "Jeux été"}) {
        const std::string place = std::string("games/") + name;
        folder.write(place + "/padly.exe", "MZ");
        // The exact comparison below needs the separators Windows uses, so the slashes of the
        // relative path become backslashes before the path is narrowed.
        auto windowsPath = [&](const std::string& relative) {
            std::wstring path = folder.full(relative);
            std::replace(path.begin(), path.end(), L'/', L'\\');
            return win32::narrow(path);
        };
        const std::string target = windowsPath(place + "/padly.exe");
        const std::string working = windowsPath(place);
        // The link has the same name in all three passes, so from the second pass on
        // createShortcut writes over an existing link and must leave nothing of the old target in
        // it.
        ASSERT_TRUE(platform->createShortcut("startup/Padly.lnk", target, working)) << name;
        EXPECT_EQ(platform->resolveShortcut("startup/Padly.lnk"), target) << name;
        // Still the path it was made with once the program has moved away.
        ASSERT_TRUE(DeleteFileW(win32::widen(target).c_str())) << name;
        EXPECT_EQ(platform->resolveShortcut("startup/Padly.lnk"), target) << name << ", moved away";
        // Shows that the target is really gone, so the path above came out of the link and not
        // from a file found on the disk.
        EXPECT_FALSE(platform->nameTaken(target)) << name;
    }
}

TEST_F(FilesTest, ProgramsStartWithTheApplicationNameAndFailWhenMissing)
{
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    const std::string cmd = win32::narrow(std::wstring(system) + L"\\cmd.exe");
    // The command line repeats the quoted program as its first word, as Windows programs expect,
    // and /c exit 0 makes cmd end at once.
    EXPECT_TRUE(platform->createProcess(cmd, "\"" + cmd + "\" /c exit 0"));
    EXPECT_FALSE(platform->createProcess("C:\\no such folder\\none.exe", "\"C:\\no such folder\\none.exe\""));
}

TEST_F(FilesTest, OpeningAFileOfATypeNoProgramOpensSaysSoAndShowsNoBoxOfItsOwn)
{
    // No box: one would hold this test up until someone closed it.
    WorkingFolder folder;
    folder.write("sys/unknown.padlytype", "x");
    EXPECT_EQ(platform->openFile("sys/unknown.padlytype"), win::ErrorNoAssociation);
    const std::uint32_t missing = platform->openFile("sys/missing.padlytype");
    // Any error will do here; the test does not fix which one a missing file gives.
    EXPECT_NE(missing, 0u);
}

} // namespace
} // namespace padly::test
