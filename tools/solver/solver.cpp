// Outcomes from the proof search: each is one or more two-outcome searches, with each side in
// turn bound by the history, read together.
#include "tools/solver/solver.h"

#include <chrono>

#include "tools/solver/search.h"

namespace solver {
namespace {

using Clock = std::chrono::steady_clock;

int rank(Outcome o, bool live) {
    switch (o) {
    case Outcome::Win:
        return 4;
    case Outcome::Ko:
        return live ? 2 : 3;
    case Outcome::Seki:
        return live ? 3 : 2;
    case Outcome::Lose:
        return 1;
    case Outcome::Unknown:
        return 0;
    }
    return 0;
}

}  // namespace

std::string_view outcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Win:
        return "win";
    case Outcome::Ko:
        return "ko";
    case Outcome::Seki:
        return "seki";
    case Outcome::Lose:
        return "lose";
    case Outcome::Unknown:
        return "unknown";
    }
    return "unknown";
}

bool better(Outcome a, Outcome b, bool live) { return rank(a, live) > rank(b, live); }

struct Solver::Impl {
    Impl(Region r, Clock::time_point deadline, const Limits& limits)
        : region(std::move(r)),
          rules(region),
          defender((region.startStones[0] & bitOf(region.targetCell)) ? 0 : 1),
          search(rules, defender, static_cast<std::size_t>(limits.tableBits)),
          deadline(deadline),
          maxNodes(limits.maxNodes) {}

    Region region;
    Rules rules;
    int defender;
    ProofSearch search;
    Clock::time_point deadline;
    std::uint64_t maxNodes;

    LocalBoard start() const { return {{region.startStones[0], region.startStones[1]}}; }
};

Solver::Solver(const Task& task, const Limits& limits, std::unique_ptr<Impl> impl)
    : task_(task), limits_(limits), impl_(std::move(impl)) {}

Solver::~Solver() = default;

const Region& Solver::region() const { return impl_->region; }

std::uint64_t Solver::nodes() const { return impl_->search.nodes(); }

std::unique_ptr<Solver> Solver::create(const Task& task, const Limits& limits, std::string& error) {
    std::optional<Region> region = decideRegion(task.stones, task.target, task.region, error);
    if (!region) return nullptr;
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits.maxSeconds));
    auto impl = std::make_unique<Impl>(std::move(*region), deadline, limits);
    const Region& r = impl->region;
    const int defender = impl->defender;
    const LocalBoard start = impl->start();
    for (int c = 0; c < 2; ++c)
        for (Cells rest = start.stones[c]; rest;) {
            const Cells group = impl->rules.groupOf(start, std::countr_zero(rest));
            rest &= ~group;
            if (impl->rules.anchored(group, c) || impl->rules.liberties(start, group)) continue;
            error = group & bitOf(r.targetCell) ? "the target group has no liberty: it is already captured"
                                                : "a group in the region has no liberty";
            return nullptr;
        }
    const Cells target = impl->rules.groupOf(start, r.targetCell);
    if (impl->rules.anchored(target, defender) || (unconditionallyAlive(impl->rules, start, defender) & target)) {
        error = "the target group is already unconditionally alive";
        return nullptr;
    }
    return std::unique_ptr<Solver>(new Solver(task, limits, std::move(impl)));
}

std::vector<Point> Solver::legalMoves(const std::vector<Move>& line) const {
    std::vector<Point> out;
    LocalBoard board = impl_->start();
    int koCell = -1;
    for (const Move& m : line) {
        const int cell = impl_->region.cellOf(m.at);
        Played played;
        if (cell < 0 || cell == koCell || (board.occupied() & bitOf(cell)) ||
            !impl_->rules.play(board, cell, colourIndex(m.colour), played))
            return out;
        koCell = played.koCell;
    }
    const int toMove = colourIndex(line.size() % 2 ? opponent(task_.toPlay) : task_.toPlay);
    for (Cells s = impl_->rules.empty(board); s; s &= s - 1) {
        const int cell = std::countr_zero(s);
        LocalBoard next = board;
        Played played;
        if (cell != koCell && impl_->rules.play(next, cell, toMove, played)) out.push_back(impl_->region.points[cell]);
    }
    return out;
}

std::optional<Outcome> Solver::outcome(const std::vector<Move>& line) {
    std::vector<LocalBoard> boards{impl_->start()};
    int koCell = -1;
    Colour expected = task_.toPlay;
    for (const Move& m : line) {
        const int cell = impl_->region.cellOf(m.at);
        LocalBoard next = boards.back();
        Played played;
        if (m.colour != expected || cell < 0 || cell == koCell || (next.occupied() & bitOf(cell)) ||
            !impl_->rules.play(next, cell, colourIndex(m.colour), played))
            return std::nullopt;
        boards.push_back(next);
        koCell = played.koCell;
        expected = opponent(expected);
    }
    const int defender = impl_->defender, attacker = 1 - defender;
    const int toMove = colourIndex(expected);
    const SearchLimits limits{impl_->maxNodes, impl_->deadline};
    auto attackerWins = [&](Goal goal, int bound) {
        return impl_->search.attackerWins(goal, bound, boards, toMove, koCell, limits);
    };
    try {
        if (task_.live) {
            // Living without a ko: the attacker is the one free to retake.
            if (!attackerWins(Goal::Capture, defender))
                return attackerWins(Goal::LiveFully, defender) ? Outcome::Seki : Outcome::Win;
            return attackerWins(Goal::Capture, attacker) ? Outcome::Lose : Outcome::Ko;
        }
        if (attackerWins(Goal::Capture, attacker)) return Outcome::Win;
        if (attackerWins(Goal::Capture, defender)) return Outcome::Ko;
        return attackerWins(Goal::LiveFully, attacker) ? Outcome::Seki : Outcome::Lose;
    } catch (const SearchAborted&) { return Outcome::Unknown; }
}

Analysis Solver::analyse() {
    const auto begin = Clock::now();
    const std::uint64_t nodesBefore = nodes();
    Analysis analysis{Outcome::Lose, {}, 0, 0};
    bool unknown = false;
    for (Point at : legalMoves({})) {
        const std::uint64_t before = nodes();
        const Outcome o = *outcome({{at, task_.toPlay}});
        analysis.moves.push_back({at, o, nodes() - before});
        unknown = unknown || o == Outcome::Unknown;
        if (better(o, analysis.result, task_.live)) analysis.result = o;
    }
    if (unknown && analysis.result != Outcome::Win) analysis.result = Outcome::Unknown;
    analysis.nodes = nodes() - nodesBefore;
    analysis.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    return analysis;
}

}  // namespace solver
