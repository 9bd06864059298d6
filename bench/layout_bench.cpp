// Reading a layout file of 20 controls, commented as players write them, from its bytes; and a new box put
// into one of its controls (a drag written back). Budget: a read under 2 ms.
#include "config/layout_file.h"
#include "twenty_controls.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using padly::bench::twentyControls;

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
