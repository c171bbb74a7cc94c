// What one store call costs in the file store: a write that is durable when it returns, and a
// read. Set PELLANDO_BENCH_DIR in the environment to measure another disk.
#include "engine/store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class StoreFile {
public:
    StoreFile() {
        const char* dir = std::getenv("PELLANDO_BENCH_DIR");
        folder_ = std::filesystem::path(dir && *dir ? dir : PELLANDO_BENCH_DIR) / "store-bench";
        std::filesystem::remove_all(folder_);
        store_ = engine::openStore((folder_ / "store.sqlite").string());
        // A store the size a player's grows to: a few settings and a solve count per problem.
        for (int i = 1; i <= 500; ++i) store_->setInt(std::to_string(i), i % 4);
        store_->setString("favorite_idx_list", "12;7;;40;3");
    }
    ~StoreFile() {
        store_.reset();
        std::filesystem::remove_all(folder_);
    }
    engine::Store& store() { return *store_; }

    // Made once: filling it is a few hundred durable writes.
    static StoreFile& shared() {
        static StoreFile file;
        return file;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Store> store_;
};

// Filled before the first measurement, so that no figure includes it.
StoreFile& file = StoreFile::shared();

// One write per repetition, so that the median reported is the median of single writes: a
// durable write's cost is mostly the disk's flush, whose time varies from one to the next.
void BM_StoreWriteInt(benchmark::State& state) {
    static int page = 0;
    for (auto _ : state) file.store().setInt("now_page", ++page);
}
BENCHMARK(BM_StoreWriteInt)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(300)->ReportAggregatesOnly(true);

void BM_StoreWriteText(benchmark::State& state) {
    static int solved = 0;
    for (auto _ : state) file.store().setString("favorite_idx_list", "12;7;;40;" + std::to_string(++solved));
}
BENCHMARK(BM_StoreWriteText)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(300)
    ->ReportAggregatesOnly(true);

void BM_StoreReadInt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(file.store().getInt("250"));
}
BENCHMARK(BM_StoreReadInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StoreEntries(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(file.store().entries());
}
BENCHMARK(BM_StoreEntries)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
