// A touchpad zone's work per touch move, from the report to the relative move handed to the platform (which here
// counts the moves and does nothing else): the logic's own cost, to be set against the SendInput each move makes
// (tests/e2e/touchpad.sh measures the two together under Wine, beside the smallest program's SendInput). The
// layout holds 20 buttons besides the zone, as a player's layout might.
#include "app/app.h"
#include "app/touch_intake.h"
#include "config/layout_file.h"
#include "platform/sim/sim_platform.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace padly;

struct CountingPlatform : SimPlatform {
    long long moves = 0;
    std::uint32_t mouseMove(int dx, int dy) override
    {
        moves += (dx != 0 || dy != 0) ? 1 : 0;
        return 1;
    }
};

std::string zoneAndButtons()
{
    std::string text = "[[control]]\nkind = \"touchpad\"\nanchor = \"top-left\"\nx = 600\ny = 100\nwidth = 800\n"
                       "height = 400\nsensitivity = 0.7\n";
    for (int i = 0; i < 20; ++i)
        text += "\n[[control]]\nanchor = \"bottom\"\nx = " + std::to_string(-900 + 90 * i) +
                "\ny = 300\nwidth = 80\nkeys = \"F" + std::to_string(1 + i % 12) + "\"\n";
    return text;
}

void BM_ZoneTouchMove(benchmark::State& state)
{
    CountingPlatform sim;
    App app(sim);
    app.windows.screenWidth = 1920;
    app.windows.screenHeight = 1080;
    app.windows.displayDpi = 96;
    app.config.layout = readLayoutText(zoneAndButtons());
    layoutOf(app);
    recordTouch(app, 1, TouchPhase::Down, 70000, 20000);
    int i = 0;
    for (auto _ : state) {
        const int x = 700 + ((i++ / 50) % 2 == 0 ? i % 50 : 50 - i % 50) * 2;
        recordTouch(app, 1, TouchPhase::Move, x * 100, 20000);
    }
    recordTouch(app, 1, TouchPhase::Up, 70000, 20000);
    if (sim.moves == 0)
        state.SkipWithError("the zone sent no move");
}
BENCHMARK(BM_ZoneTouchMove);

} // namespace
