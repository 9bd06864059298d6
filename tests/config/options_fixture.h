// A fresh program on the simulated platform with its own working folder, and ways to make options files.
#pragma once

#include "app/app.h"
#include "app/options.h"
#include "config/options_file.h"
#include "platform/sim/sim_platform.h"
#include "support/sim_program.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace padly::test {

// The shipped file as lines (without line ends).
std::vector<std::string> shippedLines();
// The lines joined with CR LF, a CR LF after the last one too.
std::string joinCrLf(const std::vector<std::string>& lines);
// The shipped file with some lines replaced.
std::string shippedWith(const std::map<int, std::string>& lines);

class OptionsTest : public ::testing::Test {
protected:
    OptionsTest();

    void writeFile(const std::string& bytes) { dir.write(OptionsPath, bytes); }
    std::string fileBytes() const { return dir.read(OptionsPath); }
    // Writes the file, reads it into the program and gives the settings.
    const Settings& load(const std::string& bytes);
    // What closing the settings menu does: write, then read back.
    void closeMenu();
    // What a change in the menu does: the value set, and noted as the player's change of this moment.
    void edit(std::int32_t Settings::*field, std::int32_t value);
    void editKeys(int row, const KeySlots& keys);

    TempDir dir;
    SimPlatform sim;
    App app{sim};
    Settings& settings = app.config.settings;
    // The pad sizes the program derives from the settings as they stand.
    const PadGeometry& geometry() { return layoutOf(app).sizes; }
};

} // namespace padly::test
