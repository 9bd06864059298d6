// The upkeep's topmost refresh leaves windows alone that already stand at the top in the order it would
// give them, and raises them all as before otherwise.
#include "app/main_loop.h"
#include "program_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace padly {
namespace {

// The simulated platform with an answer of its own to the z-order question, and a record of each question.
struct ZOrderSim : SimPlatform {
    bool onTop = false;
    std::vector<std::vector<std::string>> asked;
    bool onTopInOrder(const std::vector<WindowHandle>& topFirst) override
    {
        std::vector<std::string> names;
        for (WindowHandle w : topFirst)
            names.push_back(windows.count(w) ? windows[w].name : "?");
        asked.push_back(names);
        return onTop;
    }
};

// The program's windows as program_fixture.h builds them, with keepOnTop on.
test::ProgramOptions keptOnTop()
{
    test::ProgramOptions o = test::programOptions();
    o.settings.keepOnTop = 1;
    return o;
}

struct Windows : test::SimProgram<ZOrderSim> {
    Windows() : SimProgram(keptOnTop()) {}

    std::vector<std::string> raisesOfAnUpkeep()
    {
        sim.actions.clear();
        app.loop.upkeepCounter = 100;
        runControlFrame(app);
        std::vector<std::string> raised;
        for (const std::string& line : sim.actions)
            if (line.rfind("SetWindowPos", 0) == 0 && line.find(" after=TOPMOST ") != std::string::npos)
                raised.push_back(line);
        return raised;
    }
};

TEST(KeepOnTop, WindowsAlreadyOnTopInTheRaisedOrderAreNotRaisedAgain)
{
    const std::string raise = " after=TOPMOST x=0 y=0 w=0 h=0 flags=19";
    struct Case {
        std::int32_t menuOpen;
        bool onTop;
        std::vector<std::string> asked; // the top first
        std::vector<std::string> raised;
    };
    const Case cases[] = {
        {0,
         false,
         {"RightPadWindow", "LeftPadWindow", "RightGuardWindow", "LeftGuardWindow"},
         {"LeftGuardWindow", "RightGuardWindow", "LeftPadWindow", "RightPadWindow"}},
        {0, true, {"RightPadWindow", "LeftPadWindow", "RightGuardWindow", "LeftGuardWindow"}, {}},
        {1,
         false,
         {"MenuWindow", "RightPadWindow", "LeftPadWindow"},
         {"LeftPadWindow", "RightPadWindow", "MenuWindow"}},
        {1, true, {"MenuWindow", "RightPadWindow", "LeftPadWindow"}, {}},
    };
    for (const Case& c : cases) {
        Windows p;
        p.sim.onTop = c.onTop;
        p.app.controls.menuOpen = c.menuOpen;
        std::vector<std::string> expected;
        for (const std::string& w : c.raised)
            expected.push_back("SetWindowPos window=" + w + raise);
        const std::string label = "menu " + std::to_string(c.menuOpen) + (c.onTop ? " on top" : " covered");
        EXPECT_EQ(p.raisesOfAnUpkeep(), expected) << label;
        EXPECT_EQ(p.sim.asked, (std::vector<std::vector<std::string>>{c.asked})) << label;
    }
}

TEST(KeepOnTop, WithKeepOnTopOffTheZOrderIsNotAskedFor)
{
    Windows p;
    p.app.settings().keepOnTop = 0;
    p.sim.onTop = false;
    EXPECT_TRUE(p.raisesOfAnUpkeep().empty());
    EXPECT_TRUE(p.sim.asked.empty());
}

} // namespace
} // namespace padly
