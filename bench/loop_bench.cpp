// The main loop's hot path: a pass that finds no frame due, and the delay from a touch to its key on the
// simulated clock (which must never exceed frameIntervalMs).
#include "app/app.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace padly {
namespace {

struct Rig {
    std::filesystem::path dir;
    SimPlatform sim;
    App app{sim};

    explicit Rig(int frameIntervalMs)
    {
        dir = std::filesystem::temp_directory_path() / ("padly_loop_bench_" + std::to_string(frameIntervalMs));
        std::filesystem::create_directories(dir / "sys");
        std::ifstream shipped(std::filesystem::path(PADLY_SOURCE_DIR) / "sys" / "options.txt", std::ios::binary);
        std::stringstream text;
        text << shipped.rdbuf();
        std::string lines = text.str();
        // Line 3 holds frameIntervalMs.
        std::size_t second = lines.find('\n', lines.find('\n', lines.find('\n') + 1) + 1);
        std::size_t third = lines.find('\n', second + 1);
        lines.replace(second + 1, third - second - 1, std::to_string(frameIntervalMs) + "\r");
        std::ofstream(dir / "sys" / "options.txt", std::ios::binary) << lines;
        sim.root = dir;
        sim.keepActions = false;
        startProgram(app, win::SwShowNoActivate);
        loopSetup(app);
    }
    ~Rig()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_LoopPassWithoutAFrame(benchmark::State& state)
{
    Rig rig(1000);
    loopPass(rig.app); // the first pass runs the first frame
    std::uint64_t frames = rig.app.loop.frameCount;
    for (auto _ : state) {
        // Hold the clock so no frame falls due; the pass still takes messages and sleeps.
        rig.sim.now = rig.app.loop.lastFrameTime;
        benchmark::DoNotOptimize(loopPass(rig.app));
    }
    if (rig.app.loop.frameCount != frames)
        state.SkipWithError("a frame ran");
}
BENCHMARK(BM_LoopPassWithoutAFrame);

// Simulated milliseconds from the pass that takes a touch report to the first key-down, over many touches
// landing at random moments of the frame cycle: counters "mean_ms" and "max_ms" against the interval.
void BM_TouchToKeyDelay(benchmark::State& state)
{
    const int interval = static_cast<int>(state.range(0));
    Rig rig(interval);
    std::mt19937 random(7);
    std::uint64_t touches = 0, total = 0, worst = 0;
    Point origin = rig.sim.clientToScreen(rig.app.windows.padWindow(Panel::Left), Point{0, 0});
    int strip = layoutOf(rig.app).sizes.leftStripHeight;
    int half = layoutOf(rig.app).sizes.halfPad;
    for (auto _ : state) {
        // The touch arrives at a random moment of the frame cycle; the loop's pauses end when it does.
        const std::uint32_t arrival = std::uniform_int_distribution<std::uint32_t>(0, 3 * interval)(random);
        const std::uint32_t start = rig.sim.now;
        while (rig.sim.now - start < arrival) {
            rig.sim.maxWaitMs = arrival - (rig.sim.now - start);
            loopPass(rig.app);
        }
        rig.sim.maxWaitMs = UINT32_MAX;
        rig.sim.postTouch(rig.app.windows.padWindow(Panel::Left),
                          {{(origin.x + half) * 100, (origin.y + strip + 5) * 100, 1, win::TouchEventDown}});
        bool taken = false;
        std::uint32_t since = 0;
        while (!rig.sim.keyDown[38]) {
            messageStep(rig.app);
            if (!taken && rig.app.touch.touchSlots[0].down) {
                taken = true;
                since = rig.sim.now;
            }
            if (frameDue(rig.app))
                runControlFrame(rig.app);
            if (!rig.sim.keyDown[38])
                sleepStep(rig.app);
        }
        std::uint64_t delay = rig.sim.now - since;
        total += delay;
        worst = std::max(worst, delay);
        ++touches;
        rig.sim.postTouch(rig.app.windows.padWindow(Panel::Left),
                          {{(origin.x + half) * 100, (origin.y + strip + 5) * 100, 1, win::TouchEventUp}});
        while (rig.sim.keyDown[38])
            loopPass(rig.app);
    }
    state.counters["mean_ms"] = touches ? static_cast<double>(total) / static_cast<double>(touches) : 0.0;
    state.counters["max_ms"] = static_cast<double>(worst);
    state.counters["interval_ms"] = interval;
    if (worst > static_cast<std::uint64_t>(interval))
        state.SkipWithError("a touch waited longer than one frame interval");
}
BENCHMARK(BM_TouchToKeyDelay)->Arg(10)->Arg(16);

} // namespace
} // namespace padly
