// Play and Benson's test on region bit sets.
#include "tools/solver/local_board.h"

#include <array>

namespace solver {

Rules::Rules(const Region& region)
    : region_(region), all_(region.size == 64 ? ~Cells{0} : (Cells{1} << region.size) - 1) {}

Cells Rules::neighbours(Cells set) const {
    Cells out = 0;
    for (Cells s = set; s; s &= s - 1) out |= region_.adjacent[std::countr_zero(s)];
    return out & ~set;
}

Cells Rules::groupOf(const LocalBoard& b, int cell) const {
    const Cells own = (b.stones[0] & bitOf(cell)) ? b.stones[0] : b.stones[1];
    Cells group = bitOf(cell), frontier = group;
    while (frontier) {
        Cells next = 0;
        for (Cells s = frontier; s; s &= s - 1) next |= region_.adjacent[std::countr_zero(s)];
        frontier = next & own & ~group;
        group |= frontier;
    }
    return group;
}

bool Rules::inAtari(const LocalBoard& b, Cells group, int colour) const {
    return !anchored(group, colour) && std::popcount(liberties(b, group)) == 1;
}

bool Rules::play(LocalBoard& b, int cell, int colour, Played& played) const {
    const int other = 1 - colour;
    const Cells at = bitOf(cell);
    LocalBoard next = b;
    next.stones[colour] |= at;
    played = {};
    for (Cells n = region_.adjacent[cell] & next.stones[other]; n; n &= n - 1) {
        const int c = std::countr_zero(n);
        if (played.captured & bitOf(c)) continue;
        Cells group = groupOf(next, c);
        if (!anchored(group, other) && !liberties(next, group)) played.captured |= group;
    }
    next.stones[other] &= ~played.captured;
    const Cells own = groupOf(next, cell);
    if (!anchored(own, colour) && !liberties(next, own)) return false;
    // A lone stone that took a lone stone and has that point as its only liberty: taking back at
    // once would give the position before this move again.
    if (std::popcount(played.captured) == 1 && own == at && liberties(next, own) == played.captured &&
        !anchored(own, colour))
        played.koCell = std::countr_zero(played.captured);
    b = next;
    return true;
}

Cells unconditionallyAlive(const Rules& rules, const LocalBoard& b, int colour) {
    const Region& region = rules.region();
    const Cells own = b.stones[colour];
    // Regions: connected sets of cells without our stones; one that touches the outside (an empty
    // point or an opponent chain there) can never become an eye.
    const Cells open = region.outsideLiberty | region.safeNeighbour[1 - colour];
    std::array<Cells, kMaxCells> blocks, areas;
    int blockCount = 0, areaCount = 0;
    for (Cells rest = own; rest;) {
        Cells g = rules.groupOf(b, std::countr_zero(rest));
        blocks[blockCount++] = g;
        rest &= ~g;
    }
    for (Cells rest = rules.all() & ~own; rest;) {
        Cells area = bitOf(std::countr_zero(rest)), frontier = area;
        while (frontier) {
            frontier = rules.neighbours(area) & rules.all() & ~own & ~area;
            area |= frontier;
        }
        rest &= ~area;
        if (!(area & open)) areas[areaCount++] = area;
    }
    const Cells empty = rules.empty(b);
    std::array<bool, kMaxCells> blockIn, areaIn;
    blockIn.fill(true), areaIn.fill(true);
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < blockCount; ++i) {
            if (!blockIn[i] || rules.anchored(blocks[i], colour)) continue;
            const Cells libs = rules.liberties(b, blocks[i]);
            int vital = 0;
            for (int j = 0; j < areaCount && vital < 2; ++j)
                if (areaIn[j] && (rules.neighbours(areas[j]) & blocks[i]) && !(areas[j] & empty & ~libs)) ++vital;
            if (vital < 2) blockIn[i] = false, changed = true;
        }
        // An area whose border holds a block that fell out can be filled from there.
        for (int j = 0; j < areaCount; ++j) {
            if (!areaIn[j]) continue;
            for (int i = 0; i < blockCount; ++i)
                if (!blockIn[i] && (rules.neighbours(areas[j]) & blocks[i])) {
                    areaIn[j] = false, changed = true;
                    break;
                }
        }
    }
    Cells alive = 0;
    for (int i = 0; i < blockCount; ++i)
        if (blockIn[i]) alive |= blocks[i];
    return alive;
}

}  // namespace solver
