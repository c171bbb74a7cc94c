// The board's hot paths: the legality check and capture of one stone on a crowded board
// (200 stones of both colours), the same move by an independent flood fill, the end of a full
// snapshot store, and recording plus redrawing a position.
#include "engine/events.h"
#include "engine/scene_runner.h"
#include "tests/board/fixture.h"
#include "tests/board/reference_rules.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

using board_reference::Point;
using board_reference::Reference;

struct Crowded {
    Reference position;
    Point move;
    int mover;
};

// Legal positions of 200 stones (100 of each colour, no group without liberty), each with a
// legal move for the colour to play that captures where the position offers a capture.
std::vector<Crowded> crowded_positions(int count) {
    std::mt19937 rng(7);
    std::vector<Crowded> positions;
    while (static_cast<int>(positions.size()) < count) {
        Reference ref;
        int stones[3] = {0, 0, 0};
        for (int colour = 1; stones[1] + stones[2] < 200;) {
            const int r = std::uniform_int_distribution<int>(0, 18)(rng),
                      c = std::uniform_int_distribution<int>(0, 18)(rng);
            std::set<Point> captured;
            if (ref.colour(r, c) != 0) continue;
            Reference next = ref;
            if (!next.play(r, c, colour, colour == 1 ? 'X' : 'O', 0, captured) || !captured.empty()) continue;
            ref = next;
            ++stones[colour];
            if (stones[3 - colour] < 100) colour = 3 - colour;
        }
        Crowded crowded{ref, {-1, -1}, 1};
        for (int r = 0; r < 19; ++r)
            for (int c = 0; c < 19; ++c) {
                std::set<Point> captured;
                Reference next = ref;
                if (ref.colour(r, c) == 0 && next.play(r, c, 1, 'X', 0, captured) &&
                    (crowded.move.first < 0 || !captured.empty()))
                    crowded.move = {r, c};
            }
        if (crowded.move.first >= 0) positions.push_back(crowded);
    }
    return positions;
}

const std::vector<Crowded>& positions() {
    static const std::vector<Crowded> all = crowded_positions(16);
    return all;
}

// Shows `position` on the board of `s` (stones of other points hidden).
void show(Solve& s, const Reference& position) {
    for (int r = 0; r < 19; ++r)
        for (int c = 0; c < 19; ++c) {
            s.black_stone_grid[r][c]->setVisible(position.colour(r, c) == 1);
            s.white_stone_grid[r][c]->setVisible(position.colour(r, c) == 2);
        }
}

void BM_SceneLegalityAndCapture(benchmark::State& state) {
    auto s = board_test::open({});
    engine::events().setRecording(false);
    std::size_t i = 0;
    for (auto _ : state) {
        const Crowded& c = positions()[i++ % positions().size()];
        show(*s, c.position);
        const auto [r, col] = c.move;
        s->black_stone_grid[r][col]->setVisible(true);
        s->touched_row = r;
        s->touched_col = col;
        s->color_to_play = 1;
        const auto start = std::chrono::steady_clock::now();
        const char* refusal = s->check_legality(r, col);
        if (!refusal) benchmark::DoNotOptimize(s->clear_white_mass());
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (refusal) state.SkipWithError("a legal move was refused");
    }
}
BENCHMARK(BM_SceneLegalityAndCapture)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_FloodFillLegalityAndCapture(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const Crowded& c = positions()[i++ % positions().size()];
        Reference board = c.position;
        std::set<Point> captured;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(board.play(c.move.first, c.move.second, 1, 'X', 1, captured));
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_FloodFillLegalityAndCapture)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_LastArrayIndexOfAFullStore(benchmark::State& state) {
    auto s = board_test::open({});
    for (int i = 0; i < SnapshotStore::kCount; ++i) s->snapshots.setCell(i, 0, 0, CellKind::Black, i);
    for (auto _ : state) benchmark::DoNotOptimize(s->get_last_array_index());
    if (s->get_last_array_index() != SnapshotStore::kCount) state.SkipWithError("the store is not full");
}
BENCHMARK(BM_LastArrayIndexOfAFullStore)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A problem in the bottom-right corner with 30 setup stones and 60 numbered stones.
void BM_TakeAndSetPicture(benchmark::State& state) {
    board_test::Problem p;
    p.location = "RB";
    auto s = board_test::open(p);
    engine::events().setRecording(false);
    std::mt19937 rng(3);
    s->free_play = 1;
    for (int placed = 0; placed < 90;) {
        const int r = std::uniform_int_distribution<int>(6, 18)(rng),
                  c = std::uniform_int_distribution<int>(6, 18)(rng);
        if (placed < 30) {
            if (s->black_stone_grid[r][c]->isVisible() || s->white_stone_grid[r][c]->isVisible()) continue;
            (placed % 2 ? s->white_stone_grid : s->black_stone_grid)[r][c]->setVisible(true);
            ++placed;
        } else if (s->touch(r, c, s->color_to_play) == 0 && s->move_number == placed - 29) {
            ++placed;
        }
    }
    int frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        s->take_picture();
        s->set_picture(s->move_number);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Replaced number labels are freed between frames.
        if (++frames % 64 == 0) engine::SceneRunner::instance().frame(1.0f / 60);
    }
}
BENCHMARK(BM_TakeAndSetPicture)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
