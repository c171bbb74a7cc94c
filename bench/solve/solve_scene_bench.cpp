// Creating a solve scene headless: the board with its 19 x 19 grids of every sprite kind, the
// panels, buttons and labels, as the list opens a problem. Also what the scene allocates.
#include "tests/solve/fixture.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_allocated{0};
}

// Kept out of line: once inlined into a caller, GCC pairs the caller's `new` with the `free`
// below and warns of a mismatch that is not there.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocated += size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

std::vector<solve_test::Problem> selection() {
    solve_test::Problem p;
    p.diagram = {"..OX", ".OOX", "OOXX", "XXX."};
    p.answers = "0_1_white,1_0_black,0_0_white;0_0_white,0_1_black";
    p.results = "1;0";
    p.show = "Y;N";
    p.content = "White to play and live.;Two eyes in the corner.";
    p.ord = "white";
    return {p};
}

void BM_CreateSolveScene(benchmark::State& state) {
    solve_test::reset_engine();
    const auto problems = selection();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::size_t before = g_allocated.load();
        const auto start = std::chrono::steady_clock::now();
        auto scene = solve_test::open(problems);
        const auto end = std::chrono::steady_clock::now();
        bytes = g_allocated.load() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        benchmark::DoNotOptimize(scene.get());
        scene.reset();
        solve_test::advance(1.0f / 60);  // the runner drops the previous scene between frames
    }
    state.counters["allocated_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_CreateSolveScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
