/*
 * Builds the options files and the program that the options tests run on. The free functions cut
 * the shipped file into lines, swap some by index and join them again; the fixture writes the
 * result into its folder and has the program read it. Menu edits change memory only, until
 * closeMenu writes them out and reads them back.
 */
#include "options_fixture.h"

#include "config/options_table.h"

#include <fstream>
#include <sstream>

namespace padly::test {

std::vector<std::string> shippedLines()
{
    std::ifstream in(shippedSysDir() / "options.txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::string bytes = s.str();
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(at));
            break;
        }
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string joinCrLf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines)
        out += line + "\r\n";
    return out;
}

std::string shippedWith(const std::map<int, std::string>& lines)
{
    auto all = shippedLines();
    for (const auto& [n, text] : lines) {
        // A line number past the end first grows the file, with "#" in the lines between.
        if (static_cast<std::size_t>(n) >= all.size())
            all.resize(static_cast<std::size_t>(n) + 1, "#");
        all[static_cast<std::size_t>(n)] = text;
    }
    return joinCrLf(all);
}

OptionsTest::OptionsTest()
{
    sim.root = dir.path();
    buildProgram(sim, app, ProgramOptions{ProgramWindows::None});
}

const Settings& OptionsTest::load(const std::string& bytes)
{
    writeFile(bytes);
    readOptions(app);
    return settings;
}

void OptionsTest::closeMenu()
{
    writeOptions(app);
    readOptions(app);
}

} // namespace padly::test

namespace padly::test {

void OptionsTest::edit(std::int32_t Settings::*field, std::int32_t value)
{
    settings.*field = value;
    app.config.edits.note(optionEntry(field)->line, sim.now);
}

void OptionsTest::editKeys(int row, const KeySlots& keys)
{
    app.config.keyRows[row].key = keys;
    app.config.edits.note(27 + 2 * row, sim.now);
}

} // namespace padly::test
