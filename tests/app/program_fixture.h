// A program on the simulated platform with its five windows made and named, for tests that run the window
// procedure and the main loop without the whole start-up.
#pragma once

#include "app/touch_intake.h"
#include "platform/win_constants.h"
#include "support/sim_program.h"

#include <map>
#include <string>
#include <vector>

namespace padly::test {

// The windows named as the tests of the started program name them, their messages taken by the program's own
// window procedure; a frame every 10 ms, a pause at every pass of the loop and a composition at every frame.
inline ProgramOptions programOptions()
{
    ProgramOptions o;
    o.names = WindowNames::Long;
    o.windowSize = 250;
    o.windowProc = true;
    o.settings.frameIntervalMs = 10;
    o.settings.loopSleepDivisor = 1;
    o.settings.redrawDivisor = 0;
    return o;
}

struct Program : SimProgram<> {
    Program() : SimProgram(programOptions()) {}

    // The transcript lines that start with one of the prefixes, in order; the transcript is then cleared.
    std::vector<std::string> take(std::initializer_list<const char*> prefixes) { return takeActions(sim, prefixes); }
};

// An options file of the shipped layout: value lines from the map (line number to text), every other value
// line "0", labels on the even lines.
inline std::string optionsText(const std::map<int, std::string>& values)
{
    std::string text;
    for (int line = 0; line < 64; ++line) {
        auto it = values.find(line);
        if (line % 2 == 0)
            text += "label " + std::to_string(line);
        else
            text += it != values.end() ? it->second : "0";
        text += "\r\n";
    }
    return text;
}

} // namespace padly::test
