// The stones of a region as two bit sets, with the rules of play inside it: captures, suicide
// refused, and groups that touch the fixed outside never taken.
#pragma once

#include <bit>

#include "tools/solver/region.h"

namespace solver {

inline Cells bitOf(int cell) { return Cells{1} << cell; }

struct LocalBoard {
    Cells stones[2] = {0, 0};  // black, white

    Cells occupied() const { return stones[0] | stones[1]; }
    friend bool operator==(const LocalBoard&, const LocalBoard&) = default;
};

struct Played {
    Cells captured = 0;
    int koCell = -1;  // where the opponent's recapture would restore the position before the move
};

class Rules {
public:
    explicit Rules(const Region& region);

    const Region& region() const { return region_; }
    Cells all() const { return all_; }
    Cells empty(const LocalBoard& b) const { return all_ & ~b.occupied(); }
    Cells neighbours(Cells set) const;
    Cells groupOf(const LocalBoard& b, int cell) const;
    Cells liberties(const LocalBoard& b, Cells group) const { return neighbours(group) & empty(b); }
    // A group touching an empty point outside, or a chain outside of its own colour, is never taken.
    bool anchored(Cells group, int colour) const {
        return (group & (region_.outsideLiberty | region_.safeNeighbour[colour])) != 0;
    }
    bool inAtari(const LocalBoard& b, Cells group, int colour) const;

    // Plays `colour` (0 black, 1 white) at an empty cell; false (board unchanged) when suicide.
    bool play(LocalBoard& b, int cell, int colour, Played& played) const;

private:
    const Region& region_;
    Cells all_;
};

// Benson's test: the groups of `colour` that no sequence of opponent moves can capture, even
// when their owner always passes.
Cells unconditionallyAlive(const Rules& rules, const LocalBoard& b, int colour);

}  // namespace solver
