// A profile switch from the foreground change to the new pads shown: the message taken, every held row let
// go, the profile's file read, the pads laid out anew and the next frame's redraw and composition. The goal is
// under 5 ms. Two profiles of the same pad size (only keys differ) and of different sizes (the surfaces are
// made anew).
#include "app/app.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace padly {
namespace {

// The shipped options with line n replaced.
std::string withLine(const std::string& text, int n, const std::string& value)
{
    std::istringstream in(text);
    std::string out;
    int i = 0;
    for (std::string line; std::getline(in, line); ++i)
        out += (i == n ? value + "\r" : line) + "\n";
    return out;
}

void BM_ProfileSwitch(benchmark::State& state)
{
    const bool resize = state.range(0) != 0;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("padly_profile_bench_" + std::to_string(state.range(0)));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "sys" / "profiles");
    std::ifstream shipped(std::filesystem::path(PADLY_SOURCE_DIR) / "sys" / "options.txt", std::ios::binary);
    std::stringstream text;
    text << shipped.rdbuf();
    std::ofstream(dir / "sys" / "options.txt", std::ios::binary) << text.str();
    // Line 39: the grid's top-left button; line 9: the pad size.
    std::ofstream(dir / "sys" / "profiles" / "alpha.exe.txt", std::ios::binary)
        << withLine(withLine(text.str(), 39, "q    "), 9, resize ? "240" : "300");
    std::ofstream(dir / "sys" / "profiles" / "beta.exe.txt", std::ios::binary)
        << withLine(withLine(text.str(), 39, "w    "), 9, resize ? "360" : "300");
    {
        SimPlatform sim;
        App app{sim};
        sim.root = dir;
        sim.keepActions = false;
        startProgram(app, win::SwShowNoActivate);
        loopSetup(app);
        loopPass(app);
        bool alpha = false;
        std::uint64_t switches = 0;
        for (auto _ : state) {
            alpha = !alpha;
            sim.bringProgramToFront(alpha ? "Alpha" : "Beta", Rect{400, 50, 1500, 650}, alpha ? 100 : 200,
                                    alpha ? "C:\\Games\\alpha.exe" : "C:\\Games\\beta.exe");
            while (!sim.queue.empty())
                messageStep(app);
            // The switch asks for a frame at once; it redraws and composes the new pads.
            runControlFrame(app);
            ++switches;
        }
        if (app.profiles.switches != switches)
            state.SkipWithError("a switch was not made");
        state.counters["switches"] = static_cast<double>(switches);
        endProgram(app);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ProfileSwitch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace padly
