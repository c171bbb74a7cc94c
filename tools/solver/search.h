// The proof search: a two-outcome game on the region, solved exactly by depth-first search
// with a transposition table.
//
// The attacker wins by capturing the target. The defender wins by making it unconditionally
// alive, and also, when the goal is only to survive, when both sides pass in a row. Ko: one side
// (the "bound" side) may not play a move that repeats an earlier position of the line; the
// other side is free, as if it had ko threats without end. Solving once with each side bound
// tells a clean result from one that hangs on a ko.
//
// Results reached through the line's history must not be reused where the history differs.
// A result the free side wins holds wherever the bound side has no moves the first search did
// not have: it is stored only when no refusal in it looked at a position above its node. A
// result the bound side wins holds wherever none of the bound side's moves in its proof would
// repeat a position of the new line: each entry keeps the stones common to and spanned by the
// positions those moves made, and an entry is not used where an earlier position of the line
// could be one of them.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "tools/solver/local_board.h"

namespace solver {

enum class Goal { Capture, LiveFully };

struct SearchLimits {
    std::uint64_t maxNodes = 0;  // 0: no limit
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

// Thrown when a limit is reached; the search has no result then.
struct SearchAborted {};

class TranspositionTable;

class ProofSearch {
public:
    // `tableBits`: the table holds 2^tableBits entries; 0 searches without one.
    ProofSearch(const Rules& rules, int defender, std::size_t tableBits = 20);
    ~ProofSearch();

    // Whether the attacker wins `goal` (Capture: the target can be taken; LiveFully: the target
    // cannot be made unconditionally alive) from the last position of `line`, with `toMove` to
    // play and `bound` the side that may not repeat a position. `line` holds the positions from
    // the start, the last one current; `koCell` is where the previous move's ko forbids the
    // immediate retake (-1 for none). Throws SearchAborted at a limit.
    bool attackerWins(Goal goal, int bound, const std::vector<LocalBoard>& line, int toMove, int koCell,
                      const SearchLimits& limits);

    std::uint64_t nodes() const { return nodes_; }

private:
    struct Proof;
    Proof visit(int depth, int toMove, bool lastPass, int koCell);
    int staticWinner(const LocalBoard& b) const;
    int orderMoves(const LocalBoard& b, int toMove, int best, std::array<int, kMaxCells>& out) const;
    int repeats(const LocalBoard& b, int depth) const;
    std::uint64_t hash(const LocalBoard& b, std::uint32_t meta) const;

    const Rules& rules_;
    int defender_;
    int attacker_;
    Cells targetBit_;
    std::unique_ptr<TranspositionTable> table_;
    std::uint64_t zobrist_[2][kMaxCells];
    // Per search
    Goal goal_ = Goal::Capture;
    int bound_ = 0;
    SearchLimits limits_;
    std::vector<LocalBoard> path_;
    std::uint64_t nodes_ = 0;
};

}  // namespace solver
