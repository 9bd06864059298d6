// Decoding the shipped pictures: every PNG of sys/img with the program's reader (its chunks and filters, and
// the inflate under them), and the bitmaps (the menu picture and the built-in skin) with the simulated
// platform's reader. One iteration decodes each file once.
#include "platform/png_decode.h"
#include "platform/sim/sim_bmp.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace padly;

std::vector<std::string> shippedFiles(const char* extension)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    const fs::path root(PADLY_SOURCE_DIR);
    for (const fs::path& folder : {root / "sys" / "img", root / "res"})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == extension) {
                std::ifstream in(entry.path(), std::ios::binary);
                std::stringstream bytes;
                bytes << in.rdbuf();
                files.push_back(bytes.str());
            }
    return files;
}

void BM_DecodeShippedPngs(benchmark::State& state)
{
    const std::vector<std::string> files = shippedFiles(".png");
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& file : files) {
            DecodedImage image;
            if (!decodePngImage(file, image))
                state.SkipWithError("a shipped picture does not decode");
            benchmark::DoNotOptimize(image.argb.data());
            bytes += file.size();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_DecodeShippedPngs)->Unit(benchmark::kMillisecond);

void BM_DecodeShippedBmps(benchmark::State& state)
{
    const std::vector<std::string> files = shippedFiles(".bmp");
    for (auto _ : state) {
        for (const std::string& file : files) {
            SimImage image;
            if (!decodeBmp(file, image))
                state.SkipWithError("a shipped bitmap does not decode");
            benchmark::DoNotOptimize(image.argb.data());
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_DecodeShippedBmps)->Unit(benchmark::kMillisecond);

} // namespace
