// Building the bundled problem set from its SGF sources, and checking the built document with
// and without the GNU Go oracle.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "tools/problems/commands.h"

namespace {

namespace fs = std::filesystem;

// The process id in the name gives two bench processes running at once separate files. Within one
// process the path stays the same, so check() can build to it and then read it back.
fs::path output() { return fs::temp_directory_path() / ("pellando-bench-" + std::to_string(getpid()) + ".json"); }

void BM_Build(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream log;
        if (problems::buildCommand({PROBLEM_SOURCES, output(), false}, log) != 0)
            state.SkipWithError(log.str().c_str());
    }
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);

// The document is built once before the loop, so the figure holds the check alone. Both check
// benchmarks come through here and differ only in the oracle flag.
void check(benchmark::State& state, bool oracle) {
    std::ostringstream log;
    problems::buildCommand({PROBLEM_SOURCES, output(), false}, log);
    for (auto _ : state) {
        std::ostringstream out;
        if (problems::checkCommand({output(), oracle, ""}, out) != 0) state.SkipWithError(out.str().c_str());
    }
}

void BM_Check(benchmark::State& state) { check(state, false); }
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);

void BM_CheckWithOracle(benchmark::State& state) { check(state, true); }
// The count is fixed at three, so the library does not pick one itself.
BENCHMARK(BM_CheckWithOracle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
