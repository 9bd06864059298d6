// Reading a layout file of 20 controls, commented as players write them, from its bytes; and a new box put
// into one of its controls (a drag written back). Budget: a read under 2 ms.
#include "config/layout_file.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string twentyControls()
{
    static const char* const anchors[] = {"bottom-left", "bottom-right", "top-left", "top-right", "bottom",
                                          "top",         "left",         "right",    "center"};
    std::string text = "# A quick bar of ten keys, and ten more on the second layer.\n\n";
    for (int i = 0; i < 20; ++i) {
        const std::string n = std::to_string(i);
        text += "# key " + n + "\n[[control]]\nkind = \"button\"\nanchor = \"" + anchors[i % 9] +
                "\"\nx = " + std::to_string(100 + 90 * (i % 10)) + "\ny = " + std::to_string(20 + 90 * (i / 10)) +
                "   # from the edge\nwidth = 80\nheight = 72\nkeys = \"CTRL F" + std::to_string(1 + i % 12) +
                "\"\nlabel = \"Bar " + n + "\"\nshape = \"" + (i % 2 ? "round" : "square") +
                "\"\ntoggle = false\nturbo = " + (i % 5 == 0 ? "true" : "false") +
                "\nlayer = " + std::to_string(i < 10 ? 0 : 2) + "\nopacity = 180\n\n";
    }
    return text;
}

void BM_ReadLayout20(benchmark::State& state)
{
    const std::string text = twentyControls();
    for (auto _ : state) {
        padly::LayoutFile file = padly::readLayoutText(text);
        if (file.controls.size() != 20 || !file.warnings.empty())
            state.SkipWithError("the layout did not read as 20 controls without a warning");
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLayout20)->Unit(benchmark::kMicrosecond);

void BM_SpliceLayoutBox(benchmark::State& state)
{
    const std::string text = twentyControls();
    std::string out;
    for (auto _ : state) {
        if (!padly::spliceControlBox(text, 12, {300, 40, 96, 96}, out))
            state.SkipWithError("no splice");
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_SpliceLayoutBox)->Unit(benchmark::kMicrosecond);

} // namespace
