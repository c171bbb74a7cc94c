// Exact life-and-death solving of an enclosed problem: the outcome of a position for the side
// whose task it is, and of each of its first moves.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/solver/region.h"

namespace solver {

// The task side's outcome: it succeeds whatever the opponent does (Win), only by winning a ko
// (Ko), the target lives in seki (a success for a live task, a failure for a kill), it fails
// (Lose), or the search hit its limit (Unknown).
enum class Outcome { Win, Ko, Seki, Lose, Unknown };

std::string_view outcomeName(Outcome outcome);
// Whether `a` is better for the task side than `b` (Unknown counts as worse than anything solved).
bool better(Outcome a, Outcome b, bool live);

struct Task {
    std::vector<Stone> stones;
    Colour toPlay = Colour::Black;
    bool live = true;  // the side to play must make the target live; otherwise kill it
    Point target;  // a stone of the group the task is about
    std::optional<std::vector<Point>> region;  // where play happens; nothing: decided from the stones
};

struct Move {
    Point at;
    Colour colour;
};

struct Limits {
    std::uint64_t maxNodes = 0;  // 0: no limit
    double maxSeconds = 10;  // for everything one Solver does
    int tableBits = 18;  // the transposition table holds 2^tableBits entries; 0: no table
};

struct MoveOutcome {
    Point at;
    Outcome outcome;
    std::uint64_t nodes;  // spent on this move
};

struct Analysis {
    Outcome result;  // the best of `moves`
    std::vector<MoveOutcome> moves;  // every legal first move inside the region, in board order
    std::uint64_t nodes;
    double seconds;
};

class Solver {
public:
    // Nothing, with the reason in `error`, when the task cannot be solved: no target stone, a
    // group without liberties, a region beyond the cell limit, or a target that is already
    // captured or already unconditionally alive.
    static std::unique_ptr<Solver> create(const Task& task, const Limits& limits, std::string& error);
    ~Solver();

    const Region& region() const;
    Colour toPlay() const { return task_.toPlay; }
    bool live() const { return task_.live; }

    // The task side's outcome after `line` (moves alternating from the side to play; empty: the
    // problem's position). Nothing when a move is illegal or outside the region.
    std::optional<Outcome> outcome(const std::vector<Move>& line);
    // The legal moves inside the region for the side to play after `line`.
    std::vector<Point> legalMoves(const std::vector<Move>& line) const;
    // Every legal first move with its outcome, and the best of them.
    Analysis analyse();

    std::uint64_t nodes() const;

private:
    struct Impl;
    Solver(const Task& task, const Limits& limits, std::unique_ptr<Impl> impl);

    Task task_;
    Limits limits_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace solver
