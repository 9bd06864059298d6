// The control frame with five fingers on the pads: direction diagonal and LbtButton on the left, a grid
// crossing, both strip buttons and grid button 2-3 on the right. Budget: under 1 us per frame.
//
// The platform's own cost is left out: key records, capture and cursor calls go to a platform that only
// keeps the state the frame reads back, so the figure is the evaluation itself.
#include "app/app.h"
#include "config/layout_file.h"
#include "controls/control_frame.h"
#include "platform/sim/sim_platform.h"
#include "support/sim_program.h"
#include "twenty_controls.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace padly {
namespace {

class QuietPlatform : public SimPlatform {
public:
    std::uint64_t sends = 0;
    std::uint32_t sendInput(const KeyRecord&) override
    {
        ++sends;
        return 1;
    }
    void setCapture(WindowHandle window) override { capture = window; }
    void releaseCapture() override { capture = 0; }
    bool setCursorPos(int x, int y) override
    {
        cursor = Point{x, y};
        return true;
    }
    void mouseEvent(std::uint32_t) override {}
};

// With fileControls, the layout file of bench/twenty_controls.h besides the pads (ten of its controls on
// layer 1, which is on, and ten on layer 2), none of them touched.
void setUp(QuietPlatform& sim, App& app, bool fileControls = false)
{
    sim.keepActions = false;
    test::ProgramOptions o;
    Settings& s = o.settings;
    s.padSize = 200;
    s.deadZone = 10;
    s.centerZone = 20;
    s.buttonOverlap = 20;
    s.repeatFrames = 3;
    s.menuScale = 1.0;
    o.rowKeys = true;
    test::buildProgram(sim, app, o);
    if (fileControls) {
        app.config.layout = readLayoutText(bench::twentyControls());
        layoutOf(app);
    }
    sim.setWindowPos(app.windows.padWindow(Panel::Left), 0, 0, 830, 200, 250, 0);
    sim.setWindowPos(app.windows.padWindow(Panel::Right), 0, 1680, 830, 240, 250, 0);

    auto put = [&](int slot, int x, int y) { app.touch.touchSlots[slot] = TouchSlot{slot + 1, x, y, 1}; };
    put(0, 0 + 160, 830 + 50 + 160); // down-right diagonal
    put(1, 0 + 40, 830 + 20);        // LbtButton
    put(2, 1680 + 75, 830 + 155);    // grid 1-1, 1-2, 2-1, 2-2
    put(3, 1680 + 85, 830 + 10);     // SbtButton and RbtButton
    put(4, 1680 + 200, 830 + 200);   // grid 2-3
    app.loop.cursorX = 900;
    app.loop.cursorY = 500;
}

void BM_ControlFrameFiveFingers(benchmark::State& state)
{
    QuietPlatform sim;
    App app(sim);
    setUp(sim, app);
    controlFrame(controlView(app));
    // A frame that pressed nothing would measure a stand-in, not the control frame.
    if (!app.keys.bindings[2].held || !app.controls.rightPressMarks[8]) {
        state.SkipWithError("controlFrame pressed nothing: the touch controls are not linked in");
        return;
    }
    for (auto _ : state) {
        controlFrame(controlView(app));
        benchmark::DoNotOptimize(app.controls.leftPressMarks);
        benchmark::DoNotOptimize(app.controls.rightPressMarks);
    }
    state.counters["keyRecordsPerFrame"] =
        benchmark::Counter(static_cast<double>(sim.sends) / static_cast<double>(state.iterations() + 1));
}
BENCHMARK(BM_ControlFrameFiveFingers);

void BM_ControlFrameIdle(benchmark::State& state)
{
    QuietPlatform sim;
    App app(sim);
    setUp(sim, app);
    for (auto& t : app.touch.touchSlots)
        t.down = false;
    for (auto _ : state) {
        controlFrame(controlView(app));
        benchmark::DoNotOptimize(app.controls.buttonsArmed);
    }
}
BENCHMARK(BM_ControlFrameIdle);

// The two frames above side by side, without a layout file (/0) and with 20 controls in it (/20): what the
// file's controls add to a frame, the layout's upkeep (layoutOf) included.
void BM_ControlFrameFileControls(benchmark::State& state)
{
    QuietPlatform sim;
    App app(sim);
    const bool withFile = state.range(0) != 0;
    setUp(sim, app, withFile);
    const std::size_t controls = layoutOf(app).controls.size();
    if (withFile && controls < 20) {
        state.SkipWithError("the layout file's controls are not in the layout");
        return;
    }
    if (state.range(1) == 0)
        for (auto& t : app.touch.touchSlots)
            t.down = false;
    for (auto _ : state) {
        controlFrame(controlView(app));
        benchmark::DoNotOptimize(app.controls.buttonsArmed);
        benchmark::DoNotOptimize(app.controls.leftPressMarks);
    }
    state.counters["controls"] = benchmark::Counter(static_cast<double>(controls));
}
BENCHMARK(BM_ControlFrameFileControls)->ArgNames({"fileControls", "fingers"})->ArgsProduct({{0, 20}, {0, 5}});

} // namespace
} // namespace padly
