// The options file's warnings in the diagnostics log: each once, with the file they come from.
#include "app/app.h"
#include "app/diagnostics_log.h"
#include "app/options.h"
#include "app/startup.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"
#include "program_fixture.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace padly {
namespace {

// The log's texts, without their times.
std::vector<std::string> logTexts(const test::TempDir& dir)
{
    std::vector<std::string> out;
    std::istringstream in(dir.exists(LogPath) ? dir.read(LogPath) : "");
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line.size() > 24 ? line.substr(24) : line);
    }
    return out;
}

// The shipped options file with one line replaced.
std::string shippedWith(int line, const std::string& text)
{
    std::ifstream file(test::shippedSysDir() / "options.txt", std::ios::binary);
    std::istringstream in(std::string(std::istreambuf_iterator<char>(file), {}));
    std::string out;
    int n = 0;
    for (std::string l; std::getline(in, l); ++n)
        out += (n == line ? text + "\r" : l) + "\n";
    return out;
}

std::vector<std::string> optionLines(const test::TempDir& dir)
{
    std::vector<std::string> out;
    for (const std::string& text : logTexts(dir))
        if (text.find(" line ") != std::string::npos)
            out.push_back(text);
    return out;
}

TEST(OptionsWarningsLog, AKeyNameInTheWrongCaseIsLoggedAtTheStartOnceAndAProfilesWarningsWithItsName)
{
    test::TempDir dir;
    SimPlatform sim;
    sim.root = dir.path();
    App app(sim);
    dir.write(OptionsPath, shippedWith(39, "A"));
    ASSERT_TRUE(startProgram(app, win::SwShowNoActivate));
    const std::vector<std::string> atStart = optionLines(dir);
    ASSERT_EQ(atStart.size(), 1u) << "one word to warn of in the shipped file";
    EXPECT_EQ(atStart[0], "options line 40 (key row 6): \"A\" is not a key name; did you mean \"a\"?")
        << "the line as an editor counts it, from 1";

    // Read again as closing the menu reads it: nothing new to say.
    readOptions(app);
    EXPECT_EQ(optionLines(dir).size(), 1u);

    // A profile says where its warnings are; a fixed word is no longer warned of.
    dir.write("sys/profiles/game.exe.txt", shippedWith(41, "Shift z"));
    app.profiles.activePath = "sys/profiles/game.exe.txt";
    readOptions(app);
    const std::vector<std::string> after = optionLines(dir);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1], "sys/profiles/game.exe.txt line 42 (key row 7): \"Shift\" is not a key name; did you mean "
                        "\"SHIFT\"?");
    endProgram(app);
}

} // namespace
} // namespace padly
