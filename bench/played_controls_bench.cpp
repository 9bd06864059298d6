// A control frame (and the ring window's step after it) with 20 layout file controls and no finger on them,
// side by side in one run: 20 plain buttons, 20 sequence buttons, 20 rings. A sequence or ring that is not
// playing or shown should cost what a button costs. A fourth case holds one ring open (its finger still, the
// window drawn already), the frame a shown ring adds.
#include "app/app.h"
#include "app/placement.h"
#include "app/ring_window.h"
#include "config/layout_file.h"
#include "controls/control_frame.h"
#include "platform/sim/sim_platform.h"
#include "support/sim_program.h"

#include <benchmark/benchmark.h>

#include <string>

namespace padly {
namespace {

class QuietPlatform : public SimPlatform {
public:
    std::uint32_t sendInput(const KeyRecord&) override { return 1; }
    void setCapture(WindowHandle window) override { capture = window; }
    void releaseCapture() override { capture = 0; }
};

enum Kind { Buttons, Sequences, Rings, RingShown };

std::string layoutText(Kind kind)
{
    std::string text;
    for (int i = 0; i < 20; ++i) {
        text += "[[control]]\nanchor = \"top-left\"\nwidth = 60\nx = " + std::to_string(300 + (i % 10) * 100) +
                "\ny = " + std::to_string(100 + (i / 10) * 200) + "\n";
        if (kind == Buttons)
            text += "keys = \"F5\"\n";
        else if (kind == Sequences)
            text += "sequence = [\"CTRL c\", 40, \"CTRL v\"]\n";
        else
            text += "kind = \"ring\"\nkeys = [\"N1\", \"N2\", \"N3\", \"N4\"]\ntap = \"r\"\n";
    }
    return text;
}

void BM_ControlFramePlayedControlsAtRest(benchmark::State& state)
{
    const auto kind = static_cast<Kind>(state.range(0));
    QuietPlatform sim;
    sim.keepActions = false;
    App app(sim);
    test::ProgramOptions o;
    o.settings.padSize = 200;
    o.rowKeys = true;
    test::buildProgram(sim, app, o);
    app.config.layout = readLayoutText(layoutText(kind));
    if (!app.config.layout.warnings.empty()) {
        state.SkipWithError(app.config.layout.warnings.front().text.c_str());
        return;
    }
    applyWindowLayout(app);
    if (kind == RingShown) {
        app.touch.touchSlots[0] = TouchSlot{1, 330, 130, 1};
        for (int i = 0; i < 40; ++i) {
            controlFrame(controlView(app));
            ringWindowStep(app);
            sim.advance(10);
        }
        if (!app.windows.ring.shown) {
            state.SkipWithError("the ring never showed");
            return;
        }
    }
    for (auto _ : state) {
        controlFrame(controlView(app));
        ringWindowStep(app);
        benchmark::DoNotOptimize(app.controls.filePanels);
    }
}
BENCHMARK(BM_ControlFramePlayedControlsAtRest)
    ->ArgName("kind")
    ->Arg(Buttons)
    ->Arg(Sequences)
    ->Arg(Rings)
    ->Arg(RingShown);

} // namespace
} // namespace padly
