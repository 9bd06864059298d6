// Arranging by touch with the menu open: one move of a layout file's control (its values in its anchor, the
// layout laid out again, its window and guard in one batch) beside one move of a pad, in the same program with a
// 20-control layout file.
#include "app/app.h"
#include "app/arrange_pads.h"
#include "app/startup.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"
#include "support/support.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace padly {
namespace {

struct ArrangeRig {
    std::filesystem::path dir;
    SimPlatform sim;
    App app{sim};

    ArrangeRig()
    {
        dir = std::filesystem::temp_directory_path() / "padly_arrange_bench";
        std::filesystem::create_directories(dir / "sys" / "layouts");
        std::ifstream shipped(std::filesystem::path(PADLY_SOURCE_DIR) / "sys" / "options.txt", std::ios::binary);
        std::stringstream text;
        text << shipped.rdbuf();
        std::ofstream(dir / "sys" / "options.txt", std::ios::binary) << test::withLine(text.str(), 77, "twenty.toml");
        std::string layout = "# twenty buttons\n";
        for (int i = 0; i < 20; ++i)
            layout += "[[control]]\nanchor = \"top-left\"\nx = " + std::to_string(20 + (i % 10) * 90) +
                      "\ny = " + std::to_string(20 + (i / 10) * 90) + "\nwidth = 80\nkeys = \"F" +
                      std::to_string(i % 12 + 1) + "\"\n\n";
        std::ofstream(dir / "sys" / "layouts" / "twenty.toml", std::ios::binary) << layout;
        sim.root = dir;
        sim.keepActions = false;
        startProgram(app, win::SwShowNoActivate);
    }
    ~ArrangeRig()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_MoveFileControl(benchmark::State& state)
{
    ArrangeRig rig;
    if (rig.app.windows.panels.size() != FirstFilePanel + 20) {
        state.SkipWithError("the layout's 20 controls were not read");
        return;
    }
    const Panel panel = static_cast<Panel>(FirstFilePanel);
    int step = 0;
    for (auto _ : state) {
        const int x = 300 + (step++ % 2) * 8;
        moveControl(rig.app, panel, Rect{x, 400, x + 80, 480});
    }
}
BENCHMARK(BM_MoveFileControl)->Unit(benchmark::kMicrosecond);

void BM_MovePadWithFileControls(benchmark::State& state)
{
    ArrangeRig rig;
    int step = 0;
    for (auto _ : state) {
        const int x = 300 + (step++ % 2) * 8;
        movePad(rig.app, Panel::Left, x, 100);
    }
}
BENCHMARK(BM_MovePadWithFileControls)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace padly
