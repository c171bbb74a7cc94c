// Solving every bundled problem's first moves, one benchmark per problem, with the nodes
// searched and the nodes per second as counters. The yardstick is straight three on the edge,
// the smallest shape the set holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/problems/solve_task.h"

namespace {

namespace fs = std::filesystem;

// A new solver is made in each iteration, so its creation is part of the time and no state held in
// the object carries over. An Unknown outcome is reported as an error and not passed off as a
// solving time.
void solve(benchmark::State& state, const solver::Task& task) {
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<solver::Solver> s = solver::Solver::create(task, {.maxSeconds = 60}, error);
        if (!s) {
            state.SkipWithError(error.c_str());
            return;
        }
        const solver::Analysis a = s->analyse();
        if (a.result == solver::Outcome::Unknown) state.SkipWithError("unknown");
        nodes = a.nodes;
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    // The count is that of the last iteration, taken as equal for all: 1,000 nodes over 50
    // iterations enter as 50,000, which the library divides by the elapsed time.
    state.counters["nodes_per_s"] = benchmark::Counter(
        static_cast<double>(nodes) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_StraightThree(benchmark::State& state) {
    solver::Task task;
    task.toPlay = Colour::Black;
    task.live = false;
    task.target = {0, 0};
    // Any character other than a dot or X becomes a white stone, so the small o is white too; it
    // marks the target at row 0, column 0.
    const char* rows[] = {"o...OX", "OOOOOX", "XXXXXX"};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; rows[r][c]; ++c)
            if (rows[r][c] != '.') task.stones.push_back({{r, c}, rows[r][c] == 'X' ? Colour::Black : Colour::White});
    solve(state, task);
}
BENCHMARK(BM_StraightThree);

int registerBundledSet() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(PROBLEM_SOURCES))
        if (e.path().extension() == ".sgf") files.push_back(e.path());
    // Directory iteration has no set order; sorting registers the benchmarks in the same order
    // each time.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        std::optional<solver::Task> task = problems::taskFromSgf(text.str(), error);
        if (!task) continue;
        // The lambda keeps its own copy of the task, because the benchmark runs long after this
        // loop's variable is gone.
        benchmark::RegisterBenchmark(("BM_Problem/" + file.stem().string()).c_str(), [task = *task](
                                                                                         benchmark::State& state) {
            solve(state, task);
        })->Unit(benchmark::kMillisecond);
    }
    return 0;
}
// Initialising this constant runs the registration before main, so the problems are listed by the
// time the library looks for benchmarks.
const int registered = registerBundledSet();

}  // namespace
