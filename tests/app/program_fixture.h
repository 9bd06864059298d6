// A program on the simulated platform with its five windows made and named, for tests that run the window
// procedure and the main loop without the whole start-up.
#pragma once

#include "app/app.h"
#include "app/touch_intake.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"

#include <map>
#include <string>
#include <vector>

namespace padly::test {

struct Program {
    SimPlatform sim;
    App app{sim};

    Program()
    {
        sim.nextWindowNames = {"LeftPadWindow", "RightPadWindow", "MenuWindow", "LeftGuardWindow", "RightGuardWindow"};
        sim.registerWindowClass([this](WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
            return padWindowProc(app, w, m, wp, lp);
        });
        WindowState& w = app.windows;
        for (WindowHandle* slot :
             {&w.leftPadWindow, &w.rightPadWindow, &w.menuWindow, &w.leftGuardWindow, &w.rightGuardWindow})
            *slot = sim.createWindow(WindowSpec{0, win::WsPopup, "Padly2", 0, 0, 250, 250});
        w.screenWidth = sim.screenWidth;
        w.screenHeight = sim.screenHeight;
        Settings& s = app.settings();
        s.frameIntervalMs = 10;
        s.loopSleepDivisor = 1;
        s.redrawDivisor = 0;
    }

    // The transcript lines that start with one of the prefixes, in order; the transcript is then cleared.
    std::vector<std::string> take(std::initializer_list<const char*> prefixes)
    {
        std::vector<std::string> out;
        for (const std::string& line : sim.actions)
            for (const char* p : prefixes)
                if (line.rfind(p, 0) == 0) {
                    out.push_back(line);
                    break;
                }
        sim.actions.clear();
        return out;
    }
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
