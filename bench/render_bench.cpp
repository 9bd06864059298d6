// Composition of the pads on the simulated platform with the shipped art, with nothing pressed and with
// every pressed image showing, each drawn and presented in full, and an unchanged picture, which is not
// presented again. Budget: under 1 ms a composition at pad size 200.
#include "app/app.h"
#include "app/pad_drawing.h"
#include "platform/sim/sim_platform.h"
#include "render/composition.h"
#include "support/sim_program.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace padly;

struct RenderedPads {
    SimPlatform sim;
    App app{sim};

    RenderedPads(int padSize)
    {
        sim.root = std::filesystem::path(PADLY_SOURCE_DIR);
        sim.keepActions = false;
        test::buildProgram(sim, app, test::drawingOptions(padSize));
        // The shipped keys of the nine key buttons, so that the backgrounds carry their labels.
        const std::int32_t keys[] = {27, 65, 90, 83, 88, 68, 67, 13, 16};
        for (int row = 5; row <= 13; ++row)
            app.config.keyRows[static_cast<std::size_t>(row)].key = {keys[row - 5], 0, 0};
        renderSetup(renderView(app));
        rebuildPadBackgrounds(renderView(app));
    }
};

void BM_ComposePads(benchmark::State& state)
{
    RenderedPads pads(static_cast<int>(state.range(0)));
    const bool pressed = state.range(1) != 0;
    const bool full = state.range(2) != 0;
    for (auto _ : state) {
        if (pressed) {
            pads.app.controls.leftPressMarks.fill(1);
            pads.app.controls.rightPressMarks.fill(1);
        }
        if (full)
            pads.app.render.presentedPictureValid = false;
        composePads(pads.app);
        benchmark::DoNotOptimize(pads.sim.windows.begin()->second.presented.data());
    }
}
BENCHMARK(BM_ComposePads)
    ->ArgNames({"padSize", "pressed", "full"})
    ->Args({200, 0, 1})
    ->Args({200, 1, 1})
    ->Args({400, 0, 1})
    ->Args({400, 1, 1})
    ->Args({200, 0, 0});

void BM_RebuildPadBackgrounds(benchmark::State& state)
{
    RenderedPads pads(static_cast<int>(state.range(0)));
    for (auto _ : state)
        rebuildPadBackgrounds(renderView(pads.app));
}
BENCHMARK(BM_RebuildPadBackgrounds)->ArgNames({"padSize"})->Arg(200)->Arg(400);

} // namespace
