// The simulated platform's files are real files: a rewrite must never write through what an earlier run or
// another program left beside the file, never replace a file marked read-only, and a folder is no file.
#include "platform/file_limits.h"
#include "platform/sim/sim_platform.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace padly {
namespace {

namespace fs = std::filesystem;

// Runs replaceFile, readFile and isReadOnlyFile of SimPlatform against real files and checks the
// results on disk. Each test, or each case of a table, fills a fresh temporary folder first and
// then points sim.root at it, so that a name such as sys/options.txt resolves inside. The rewrite
// tests turn on sys/options.txt.new, the name beside the target that a rewrite uses for its new
// bytes and that may already be taken or locked. The read tests start from a string with known
// text, so a refused read that changes it is noticed.
TEST(SimFiles, ReplacingNeverWritesThroughWhatStandsAtTheTemporaryName)
{
    struct Case {
        const char* what;
        // Runs after options.txt and victim.txt are written, so it may link to them and may count
        // on the folder sys being there.
        std::function<void(const test::TempDir&)> plant;
    };
    const Case cases[] = {
        {"a link to another file",
         [](const test::TempDir& d) { fs::create_symlink(d.path() / "victim.txt", d.path() / "sys/options.txt.new"); }},
        {"a link to a file that does not exist yet",
         [](const test::TempDir& d) {
             // The link's target is missing on purpose: opening the link for writing with creation
             // would make created.txt, and the check for that name would then fail.
             fs::create_symlink(d.path() / "created.txt", d.path() / "sys/options.txt.new");
         }},
        {"a plain file left by a rewrite that never ended",
         [](const test::TempDir& d) { d.write("sys/options.txt.new", "half a file"); }},
        {"a folder", [](const test::TempDir& d) { fs::create_directory(d.path() / "sys/options.txt.new"); }},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        dir.write("sys/options.txt", "old\r\n");
        dir.write("victim.txt", "someone else's file\r\n");
        c.plant(dir);
        SimPlatform sim;
        sim.root = dir.path();
        EXPECT_TRUE(sim.replaceFile("sys/options.txt", "new\r\n")) << c.what;
        EXPECT_EQ(dir.read("sys/options.txt"), "new\r\n") << c.what;
        // Reading follows links, so the content check above would also pass if a planted link had
        // been moved into the file's place.
        EXPECT_FALSE(fs::is_symlink(dir.path() / "sys/options.txt")) << c.what << ": the file itself, not a link";
        EXPECT_EQ(dir.read("victim.txt"), "someone else's file\r\n") << c.what;
        EXPECT_FALSE(dir.exists("created.txt")) << c.what;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir.path() / "sys")) {
            // symlink_status looks at the entry itself, so planted links and the planted folder
            // are passed over here and may stay. In the case of the half-written plain file, that
            // file has to be gone.
            if (fs::is_regular_file(fs::symlink_status(entry.path(), ec))) {
                EXPECT_EQ(entry.path().filename(), "options.txt") << c.what << ": no temporary file stays";
            }
        }
    }
}

TEST(SimFiles, AReadOnlyFileIsRefusedAndLeftAsItIs)
{
    test::TempDir dir;
    dir.write("sys/options.txt", "kept\r\n");
    dir.write("sys/other.txt", "writable\r\n");
    const fs::path target = dir.path() / "sys/options.txt";
    // Clears the write permission for owner, group and others alike; the owner's bit is the one
    // checked again after the refused rewrite.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    SimPlatform sim;
    sim.root = dir.path();
    EXPECT_TRUE(sim.isReadOnlyFile("sys/options.txt"));
    EXPECT_FALSE(sim.isReadOnlyFile("sys/other.txt"));
    // A missing file counts as not read-only.
    EXPECT_FALSE(sim.isReadOnlyFile("sys/missing.txt"));

    EXPECT_FALSE(sim.replaceFile("sys/options.txt", "new\r\n"));
    EXPECT_EQ(dir.read("sys/options.txt"), "kept\r\n");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::owner_write, fs::perms::none) << "still read-only";
    EXPECT_FALSE(dir.exists("sys/options.txt.new"));
    // Same folder, other file: the refusal belongs to the file's own permission and not to the
    // folder.
    EXPECT_TRUE(sim.replaceFile("sys/other.txt", "new\r\n"));
    fs::permissions(target, fs::perms::owner_all);
}

TEST(SimFiles, AFolderIsNotAFileToRead)
{
    test::TempDir dir;
    // Writing a file below this name makes sys/options.txt itself a folder.
    dir.write("sys/options.txt/inside.txt", "a folder stands where the file should be");
    SimPlatform sim;
    sim.root = dir.path();
    std::string bytes = "untouched";
    EXPECT_FALSE(sim.readFile("sys/options.txt", bytes));
    EXPECT_FALSE(sim.readFile("sys", bytes));
    EXPECT_EQ(bytes, "untouched");
    // A successful read replaces what the string held: had the bytes been appended, "untouched"
    // would still stand in front of them.
    EXPECT_TRUE(sim.readFile("sys/options.txt/inside.txt", bytes));
    EXPECT_EQ(bytes, "a folder stands where the file should be");
}

TEST(SimFiles, OnlyAPlainFileWithinTheReadLimitIsRead)
{
    struct Case {
        const char* what;
        std::function<void(const test::TempDir&)> plant;
        bool reads;
        // Compared only when reads is true; the refused cases just carry 0.
        std::int64_t size;
    };
    // Returns a plant function that creates an empty file and stretches it to the given size, so
    // no large text is built in the test. The size is captured by value because the returned
    // function runs long after this call has ended.
    const auto sized = [](std::int64_t size) {
        return [size](const test::TempDir& d) {
            d.write("sys/options.txt", "");
            fs::resize_file(d.path() / "sys/options.txt", static_cast<std::uintmax_t>(size));
        };
    };
    // The device and the pipe are the cases that could hang: /dev/zero has no end to reach, and a
    // plain open of a pipe for reading waits until a writer comes.
    const Case cases[] = {
        {"a link to a device that never ends",
         [](const test::TempDir& d) { fs::create_symlink("/dev/zero", d.path() / "sys/options.txt"); }, false, 0},
        {"a pipe that no program writes to",
         [](const test::TempDir& d) { ASSERT_EQ(::mkfifo((d.path() / "sys/options.txt").c_str(), 0600), 0); }, false,
         0},
        {"a file one byte past the limit", sized(ReadLimitBytes + 1), false, 0},
        {"a file at the limit", sized(ReadLimitBytes), true, ReadLimitBytes},
        {"a link to a plain file",
         [](const test::TempDir& d) {
             // Four bytes, counting the line end; the expected size is that of the target and not
             // of the link.
             d.write("elsewhere.txt", "48\r\n");
             fs::create_symlink(d.path() / "elsewhere.txt", d.path() / "sys/options.txt");
         },
         true, 4},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        // Making a link or a pipe does not create the parent folder, so sys has to exist before
        // plant runs.
        fs::create_directories(dir.path() / "sys");
        c.plant(dir);
        SimPlatform sim;
        sim.root = dir.path();
        std::string bytes = "untouched";
        EXPECT_EQ(sim.readFile("sys/options.txt", bytes), c.reads) << c.what;
        if (c.reads) {
            EXPECT_EQ(static_cast<std::int64_t>(bytes.size()), c.size) << c.what;
        } else {
            EXPECT_EQ(bytes, "untouched") << c.what;
        }
    }
}

TEST(SimFiles, ARewriteNeverTakesTheNewFileOfAWriterStillAtWork)
{
    test::TempDir dir;
    dir.write("sys/options.txt", "old\r\n");
    dir.write("sys/options.txt.new", "the first half of another writer's file");
    const fs::path other = dir.path() / "sys/options.txt.new";
    // The other writer holds its new file as every writer does while it writes.
    const int held = ::open(other.c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the open file description, so it also conflicts with a separate open
    // in this same process. That lets one test play both writers.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    SimPlatform sim;
    sim.root = dir.path();
    // The lock is released only after this call, so a rewrite that waited for it would hang here;
    // it has to finish under another name.
    EXPECT_TRUE(sim.replaceFile("sys/options.txt", "new\r\n"));
    EXPECT_EQ(dir.read("sys/options.txt"), "new\r\n");
    EXPECT_EQ(dir.read("sys/options.txt.new"), "the first half of another writer's file")
        << "the other writer's file is still there for it to finish";
    ::close(held);

    // Once no writer holds it, it is a file left by a run that ended mid-write, and the next rewrite takes it.
    EXPECT_TRUE(sim.replaceFile("sys/options.txt", "newer\r\n"));
    EXPECT_EQ(dir.read("sys/options.txt"), "newer\r\n");
    EXPECT_FALSE(dir.exists("sys/options.txt.new"));
    EXPECT_FALSE(dir.exists("sys/options.txt.new1"));
}

TEST(SimFiles, OverlappingRewritesLeaveOneWholeFileEveryTime)
{
    test::TempDir dir;
    // 1 << 20 is 1048576 bytes of a single letter, so a mixed or shortened file equals neither
    // string.
    const std::string first(1 << 20, 'a'), second(1 << 20, 'b');
    dir.write("sys/options.txt", first);
    // Both threads may set it, hence atomic; it is read after both have been joined.
    std::atomic<bool> failed{false};
    const auto writer = [&](const std::string& bytes) {
        // Each thread has a simulator of its own, so the two share only the folder and must keep
        // apart through the files.
        SimPlatform sim;
        sim.root = dir.path();
        sim.keepActions = false;
        for (int i = 0; i < 40; ++i)
            if (!sim.replaceFile("sys/options.txt", bytes))
                failed = true;
    };
    std::thread a(writer, first), b(writer, second);
    a.join();
    b.join();
    EXPECT_FALSE(failed) << "every rewrite took place";
    const std::string now = dir.read("sys/options.txt");
    // Which writer finishes last is open, so either content is right as long as it is whole.
    EXPECT_TRUE(now == first || now == second) << "a file of " << now.size() << " bytes";
    for (const auto& entry : fs::directory_iterator(dir.path() / "sys"))
        EXPECT_EQ(entry.path().filename(), "options.txt") << "no new file stays behind";
}

} // namespace
} // namespace padly
