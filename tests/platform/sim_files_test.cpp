// The simulated platform's files are real files: a rewrite must never write through what an earlier run or
// another program left beside the file, never replace a file marked read-only, and a folder is no file.
#include "platform/sim/sim_platform.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace padly {
namespace {

namespace fs = std::filesystem;

TEST(SimFiles, ReplacingNeverWritesThroughWhatStandsAtTheTemporaryName)
{
    struct Case {
        const char* what;
        std::function<void(const test::TempDir&)> plant;
    };
    const Case cases[] = {
        {"a link to another file",
         [](const test::TempDir& d) { fs::create_symlink(d.path() / "victim.txt", d.path() / "sys/options.txt.new"); }},
        {"a link to a file that does not exist yet",
         [](const test::TempDir& d) {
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
        EXPECT_FALSE(fs::is_symlink(dir.path() / "sys/options.txt")) << c.what << ": the file itself, not a link";
        EXPECT_EQ(dir.read("victim.txt"), "someone else's file\r\n") << c.what;
        EXPECT_FALSE(dir.exists("created.txt")) << c.what;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir.path() / "sys")) {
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
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    SimPlatform sim;
    sim.root = dir.path();
    EXPECT_TRUE(sim.isReadOnlyFile("sys/options.txt"));
    EXPECT_FALSE(sim.isReadOnlyFile("sys/other.txt"));
    EXPECT_FALSE(sim.isReadOnlyFile("sys/missing.txt"));

    EXPECT_FALSE(sim.replaceFile("sys/options.txt", "new\r\n"));
    EXPECT_EQ(dir.read("sys/options.txt"), "kept\r\n");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::owner_write, fs::perms::none) << "still read-only";
    EXPECT_FALSE(dir.exists("sys/options.txt.new"));
    EXPECT_TRUE(sim.replaceFile("sys/other.txt", "new\r\n"));
    fs::permissions(target, fs::perms::owner_all);
}

TEST(SimFiles, AFolderIsNotAFileToRead)
{
    test::TempDir dir;
    dir.write("sys/options.txt/inside.txt", "a folder stands where the file should be");
    SimPlatform sim;
    sim.root = dir.path();
    std::string bytes = "untouched";
    EXPECT_FALSE(sim.readFile("sys/options.txt", bytes));
    EXPECT_FALSE(sim.readFile("sys", bytes));
    EXPECT_EQ(bytes, "untouched");
    EXPECT_TRUE(sim.readFile("sys/options.txt/inside.txt", bytes));
    EXPECT_EQ(bytes, "a folder stands where the file should be");
}

} // namespace
} // namespace padly
