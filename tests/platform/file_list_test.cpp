// The file lister: which files of a folder are listed, in what order, and which paths are too long.
#include "platform/file_list.h"
#include "platform/sim/sim_platform.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace padly {
namespace {

TEST(FileList, JoinsFolderAndNameAndKeepsWithinTheMaximum)
{
    // A name that makes the joined path 260 characters long does not fit an entry of 260 with its terminator.
    const std::string folder = "sys/skin";
    const std::string tooLong = std::string(260 - folder.size() - 1 - 4, 'x') + ".bmp";
    const std::string longest = std::string(259 - folder.size() - 1 - 4, 'y') + ".bmp";
    ASSERT_EQ((folder + "/" + tooLong).size(), 260u);
    ASSERT_EQ((folder + "/" + longest).size(), 259u);

    struct Case {
        std::vector<std::string> files;
        int maximum;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"b.bmp", "a.bmp", "c.png"}, 100, {"sys/skin/a.bmp", "sys/skin/b.bmp"}},
        {{"a.bmp", "b.bmp", "c.bmp"}, 2, {"sys/skin/a.bmp", "sys/skin/b.bmp"}},
        {{"a.bmp"}, 0, {}},
        {{"notes.txt"}, 100, {}},
        // The path that does not fit is left out without using up a place.
        {{"a.bmp", tooLong, longest}, 2, {"sys/skin/a.bmp", "sys/skin/" + longest}},
    };
    for (const Case& c : cases) {
        test::TempDir caseDir;
        SimPlatform caseSim;
        caseSim.root = caseDir.path();
        for (const std::string& f : c.files)
            caseDir.write(folder + "/" + f, "BM");
        std::vector<std::string> table{"stale entry"};
        int count = listFiles(caseSim, folder, table, c.maximum, "bmp");
        EXPECT_EQ(table, c.expected) << "maximum " << c.maximum << ", first file " << c.files.front();
        EXPECT_EQ(count, static_cast<int>(c.expected.size()));
    }
}

TEST(FileList, MeasuresAJoinedPathInUtf16UnitsAsTheSystemDoes)
{
    // "ア" is three bytes of UTF-8 and one UTF-16 unit; "𠀋" four bytes and two units (a surrogate pair).
    auto repeat = [](const char* s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    const std::string a = "ア";
    // 165 units; no folder name is above 255 bytes, the most the file system takes.
    const std::string deep = "sys/" + repeat("ア", 80) + "/" + repeat("ア", 80);
    struct Case {
        const char* what;
        std::string folder;
        std::string name;
        bool listed;
    };
    const Case cases[] = {
        {"250 units in 493 bytes", deep, repeat("ア", 80) + ".bmp", true},
        {"259 units, the most that fits", deep + "/" + repeat("ア", 8), repeat("ア", 80) + ".bmp", true},
        {"260 units", deep + "/" + repeat("ア", 9), repeat("ア", 80) + ".bmp", false},
        {"259 units with surrogate pairs", deep + "/" + repeat("ア", 8), repeat("𠀋", 40) + ".bmp", true},
        {"260 units with surrogate pairs", deep + "/" + repeat("ア", 8), repeat("𠀋", 40) + a + ".bmp", false},
    };
    for (const Case& c : cases) {
        test::TempDir caseDir;
        SimPlatform caseSim;
        caseSim.root = caseDir.path();
        caseDir.write(c.folder + "/" + c.name, "BM");
        std::vector<std::string> table;
        listFiles(caseSim, c.folder, table, 10, "bmp");
        const std::vector<std::string> expected =
            c.listed ? std::vector<std::string>{c.folder + "/" + c.name} : std::vector<std::string>{};
        EXPECT_EQ(table, expected) << c.what;
    }
}

} // namespace
} // namespace padly
