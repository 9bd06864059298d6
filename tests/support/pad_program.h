// A program with its five windows on a simulated 1920 x 1080 screen and the pad settings most examples
// use: padSize 200, guardMargin 20, every position 0, menu 712.
#pragma once

#include "support/sim_program.h"

#include <string>
#include <vector>

namespace padly::test {

// The settings of these examples, pad size 200 with the geometry derived from them.
inline ProgramOptions padProgramOptions()
{
    ProgramOptions o;
    Settings& s = o.settings;
    s.guardMargin = 20;
    s.padAlpha = 200;
    s.menuSize = 712;
    s.menuScale = 712 / 650.0;
    s.padSize = 200;
    return o;
}

struct PadProgram : SimProgram<> {
    PadProgram() : SimProgram(padProgramOptions()) {}

    // The pad size with the geometry derived from it, as reading the options leaves them.
    void setPadSize(int padSize)
    {
        app.settings().padSize = padSize;
        derive();
    }

    void setLifts(int leftPadY, int rightPadY)
    {
        Settings& s = app.settings();
        s.leftPadY = leftPadY;
        s.rightPadY = rightPadY;
        derive();
    }

    // The geometry of the settings as they stand.
    void derive() { deriveGeometry(app); }

    // The transcript lines that start with the given call name, from the given index on.
    std::vector<std::string> calls(const std::string& name, std::size_t from = 0) const
    {
        std::vector<std::string> out;
        for (std::size_t i = from; i < sim.actions.size(); ++i)
            if (sim.actions[i].rfind(name + " ", 0) == 0)
                out.push_back(sim.actions[i]);
        return out;
    }

    Rect rectOf(WindowHandle window) const { return sim.windows.at(window).rect; }
};

// "SetWindowPos window=W after=TOPMOST x=.. y=.. w=.. h=.. flags=F" for the shown placement of a pad or guard.
inline std::string shownAt(const std::string& window, int x, int y, int w, int h)
{
    return "SetWindowPos window=" + window + " after=TOPMOST x=" + std::to_string(x) + " y=" + std::to_string(y) +
           " w=" + std::to_string(w) + " h=" + std::to_string(h) + " flags=80";
}

} // namespace padly::test
