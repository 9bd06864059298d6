// A whole menu session against a real options file: open, edit, close (or quit), and what is on disk.
#include "app/menu_session.h"
#include "app/options.h"
#include "menu/menu_actions.h"
#include "menu/menu_view.h"

#include "support/pad_program.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace padly {
namespace {

using test::PadProgram;

// 64 lines: free text on even lines (one of them not ASCII, one with trailing text after a value line's
// label), values on odd lines.
std::string optionsFileText()
{
    const char* values[] = {
        "5",    "10 ms between frames",
        "3",    "0",
        "200",  "5",
        "40",   "20",
        "20",   "0",
        "0",    "0",
        "0",    "150",
        "UP",   "DOWN",
        "LEFT", "RIGHT",
        "z",    "b SHIFT",
        "a",    "c",
        "d",    "e",
        "f",    "g",
        "h",    "1",
        "0",    "0",
        "712",  "0",
    };
    std::string text;
    for (int i = 0; i < 32; ++i) {
        text += i == 7 ? "# K\xF6rper: free text in any encoding\r\n" : "# label " + std::to_string(2 * i) + "\r\n";
        text += std::string(values[i]) + "\r\n";
    }
    return text;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct Session : PadProgram {
    test::TempDir folder;

    Session()
    {
        sim.root = folder.path();
        folder.write("sys/options.txt", optionsFileText());
        readOptions(app);
        app.render.menuSurface = sim.createSurface(app.windows.menuWindow, 712, 712);
    }
    void openMenu()
    {
        app.controls.menuOpen = true;
        formatMenuTexts(menuContext(app));
        menuStep(app);
    }
};

TEST(MenuSession, ClosingWritesTheEditsAndKeepsEveryFreeTextLine)
{
    Session s;
    ASSERT_EQ(s.app.settings().padSize, 200);
    ASSERT_EQ(s.app.config.keyRows[6].key, (KeySlots{16, 66, 0})); // "b SHIFT"
    const std::vector<std::string> before = linesOf(s.folder.read("sys/options.txt"));

    s.openMenu();
    menuTap(menuContext(s.app), 3, 3); // padSize + 4
    menuTap(menuContext(s.app), 3, 3);
    menuTap(menuContext(s.app), 8, 4); // key row 6, second key: next code
    menuStep(s.app);
    menuTap(menuContext(s.app), 11, 0); // close
    menuStep(s.app);

    const std::vector<std::string> after = linesOf(s.folder.read("sys/options.txt"));
    // A file of 64 lines gains the later settings' label and value lines.
    ASSERT_EQ(after.size(), before.size() + 14);
    EXPECT_EQ(after[64], "Key labels on the buttons (1 on, 0 off)\r");
    EXPECT_EQ(after[65], "1\r");
    EXPECT_EQ(after[67], "0\r"); // screen pixels, as the file had them
    EXPECT_EQ(after[75], "0\r"); // pads that do not step aside by themselves, as the file had them
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (i == 9)
            EXPECT_EQ(after[i], "208\r");
        else if (i == 39)
            EXPECT_EQ(after[i], "SHIFT c  \r") << "b moved on to c";
        else if (i == 37 || i == 41 || (i >= 43 && i <= 53 && i % 2 == 1))
            continue; // other key rows are regenerated in their own spelling
        else
            EXPECT_EQ(after[i], before[i]) << "line " << i;
    }
    // Reading back applied the new size and the guard windows' alpha 1.
    EXPECT_EQ(s.app.settings().padSize, 208);
    EXPECT_EQ(layoutOf(s.app).sizes.padWindowHeight, 260);
    EXPECT_EQ(s.sim.windows.at(s.app.windows.guardWindow(Panel::Left)).layeredAlpha, 1);
    EXPECT_EQ(s.app.windows.menuWindow, 0u) << "the menu window went with the session";
}

TEST(MenuSession, ClosingWhenTheFileCannotBeWrittenBringsBackTheStoredValues)
{
    Session s;
    s.openMenu();
    menuTap(menuContext(s.app), 3, 3);
    menuTap(menuContext(s.app), 7, 1); // guardMargin + 1
    s.sim.failFileWrites = true;
    menuTap(menuContext(s.app), 11, 0);
    menuStep(s.app);
    EXPECT_EQ(s.app.settings().padSize, 200);
    EXPECT_EQ(s.app.settings().guardMargin, 20);
    EXPECT_EQ(s.folder.read("sys/options.txt"), optionsFileText());
}

TEST(MenuSession, QuittingFromTheMenuLeavesTheFileAsItWas)
{
    Session s;
    s.openMenu();
    menuTap(menuContext(s.app), 3, 3);
    menuTap(menuContext(s.app), 4, 4);
    menuTap(menuContext(s.app), 12, 0); // quit: the main loop ends before the next composition
    EXPECT_TRUE(s.sim.quitPosted);
    EXPECT_EQ(s.folder.read("sys/options.txt"), optionsFileText());
}

TEST(MenuSession, AnAlphaOfOneSetInTheMenuComesBackOpaque)
{
    Session s;
    s.openMenu();
    for (int i = 0; i < 40; ++i)
        menuTap(menuContext(s.app), 10, 1);
    ASSERT_EQ(s.app.settings().padAlpha, 1);
    menuTap(menuContext(s.app), 11, 0);
    menuStep(s.app);
    EXPECT_EQ(linesOf(s.folder.read("sys/options.txt"))[27], "1\r");
    EXPECT_EQ(s.app.settings().padAlpha, 255);
}

} // namespace
} // namespace padly
