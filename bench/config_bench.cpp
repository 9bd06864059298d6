// Reading and writing the options file through the simulated platform (real files in a temporary folder),
// and the 39 key name parses of one read. Budget: a whole read well under 1 ms.
#include "app/app.h"
#include "app/options.h"
#include "config/key_names.h"
#include "config/options_file.h"
#include "platform/sim/sim_platform.h"
#include "support/sim_program.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

// Binary mode keeps the line endings exactly as shipped, so the parser gets the file's real bytes.
// If the file cannot be opened, the result is an empty string and no error is raised.
std::string shippedOptions()
{
    std::ifstream in(std::filesystem::path(PADLY_SOURCE_DIR) / "sys" / "options.txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A working folder holding sys/options.txt, removed at the end.
struct BenchFolder {
    std::filesystem::path path;
    BenchFolder()
    {
        std::random_device rd;
        // The random suffix gives each instance its own folder, so two runs at once do not write
        // to or delete each other's files.
        path = std::filesystem::temp_directory_path() / ("padly-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(path / "sys");
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // anything reads the file.
        std::ofstream(path / "sys" / "options.txt", std::ios::binary) << shippedOptions();
    }
    ~BenchFolder()
    {
        // With an error code, remove_all reports a failed removal instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Member order matters: app keeps a reference to sim, so sim is built before it and destroyed
// after it, and the folder outlives both.
struct Program {
    BenchFolder folder;
    padly::SimPlatform sim;
    padly::App app{sim};
    Program()
    {
        // Reads and writes then go to the temporary copy, and the shipped file stays untouched.
        sim.root = folder.path;
        sim.keepActions = false;
        padly::test::buildProgram(sim, app, padly::test::ProgramOptions{padly::test::ProgramWindows::None});
    }
};

void BM_ReadOptions(benchmark::State& state)
{
    Program p;
    for (auto _ : state) {
        padly::readOptions(p.app);
        benchmark::DoNotOptimize(p.app.config.settings.padSize);
    }
}
BENCHMARK(BM_ReadOptions)->Unit(benchmark::kMicrosecond);

void BM_WriteOptions(benchmark::State& state)
{
    Program p;
    // This untimed read fills app.config.optionsFile, so the timed writes carry the lines of a
    // real file.
    padly::readOptions(p.app);
    for (auto _ : state)
        padly::writeOptions(p.app);
}
BENCHMARK(BM_WriteOptions)->Unit(benchmark::kMicrosecond);

// What closing the settings menu costs.
void BM_WriteThenReadOptions(benchmark::State& state)
{
    Program p;
    padly::readOptions(p.app);
    for (auto _ : state) {
        padly::writeOptions(p.app);
        padly::readOptions(p.app);
    }
}
BENCHMARK(BM_WriteThenReadOptions)->Unit(benchmark::kMicrosecond);

void BM_ParseAndRenderText(benchmark::State& state)
{
    const std::string bytes = shippedOptions();
    padly::OptionsFile file;
    for (auto _ : state) {
        padly::parseOptionsText(bytes, file);
        benchmark::DoNotOptimize(padly::renderOptionsText(file));
    }
}
BENCHMARK(BM_ParseAndRenderText)->Unit(benchmark::kMicrosecond);

// The 39 parses of one read, on rows as a player writes them.
void BM_ParseKeyRows(benchmark::State& state)
{
    // Thirteen rows with three parses each make the 39 parses.
    const std::string rows[13] = {
        "UP    \n",        "DOWN    \n",  "LEFT    \n",       "RIGHT    \n", "ESCAPE    \n",
        "SHIFT a  \n",     "CTRL z  \n",  "s    \n",          "x F10 F1\n",  "d NUM1 XBUTTON1\n",
        "NONCONVERT c \n", "ENTER    \n", "SHIFT CTRL ALT\n",
    };
    for (auto _ : state) {
        int sum = 0;
        for (const auto& line : rows) {
            // Each later parse is handed the codes found before it, so the three calls must run in
            // this order.
            int k1 = padly::parseKeyName(line, 0, 0);
            int k2 = padly::parseKeyName(line, k1, 0);
            int k3 = padly::parseKeyName(line, k1, k2);
            sum += k1 + k2 + k3;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ParseKeyRows)->Unit(benchmark::kMicrosecond);

} // namespace
