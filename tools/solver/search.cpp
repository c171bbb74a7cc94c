// Depth-first proof search with a transposition table that respects the line's history.
#include "tools/solver/search.h"

#include <algorithm>
#include <array>
#include <climits>
#include <random>

namespace solver {
namespace {

constexpr int kMaxDepth = 400;
constexpr int kNoMove = -1;
constexpr int kPass = 64;

}  // namespace

// What a result rests on. For the free side's wins: the earliest position of the line that a
// refused repetition looked at. For the bound side's wins: the stones every position made by
// its moves holds (`common`) and the stones any of them holds (`spanned`).
struct ProofSearch::Proof {
    bool moverWins = false;
    int earliestRefusal = INT_MAX;
    Cells common[2] = {~Cells{0}, ~Cells{0}};
    Cells spanned[2] = {0, 0};

    void addPosition(const LocalBoard& b) {
        for (int c = 0; c < 2; ++c) common[c] &= b.stones[c], spanned[c] |= b.stones[c];
    }
    void addProof(const Proof& p) {
        earliestRefusal = std::min(earliestRefusal, p.earliestRefusal);
        for (int c = 0; c < 2; ++c) common[c] &= p.common[c], spanned[c] |= p.spanned[c];
    }
    // Whether `b` could be one of the positions the proof's bound moves made.
    bool mayHold(const LocalBoard& b) const {
        for (int c = 0; c < 2; ++c)
            if ((b.stones[c] & common[c]) != common[c] || (b.stones[c] & ~spanned[c])) return false;
        return true;
    }
};

struct Entry {
    LocalBoard board;
    std::uint32_t meta = 0;  // 0: empty slot
    bool moverWins = false;
    std::int8_t best = kNoMove;
    Cells common[2] = {0, 0};
    Cells spanned[2] = {0, 0};
};

class TranspositionTable {
public:
    explicit TranspositionTable(std::size_t bits) : mask_((std::size_t{1} << bits) - 1), slots_(mask_ + 1) {}
    Entry& slot(std::uint64_t hash) { return slots_[hash & mask_]; }
    Entry* find(std::uint64_t hash, const LocalBoard& b, std::uint32_t meta) {
        Entry& e = slots_[hash & mask_];
        return e.meta == meta && e.board == b ? &e : nullptr;
    }

private:
    std::size_t mask_;
    std::vector<Entry> slots_;
};

ProofSearch::ProofSearch(const Rules& rules, int defender, std::size_t tableBits)
    : rules_(rules),
      defender_(defender),
      attacker_(1 - defender),
      targetBit_(bitOf(rules.region().targetCell)),
      table_(tableBits ? std::make_unique<TranspositionTable>(tableBits) : nullptr) {
    std::mt19937_64 random(20261225);
    for (auto& colour : zobrist_)
        for (std::uint64_t& z : colour) z = random();
}

ProofSearch::~ProofSearch() = default;

std::uint64_t ProofSearch::hash(const LocalBoard& b, std::uint32_t meta) const {
    std::uint64_t h = meta * 0x9E3779B97F4A7C15ull;
    for (int c = 0; c < 2; ++c)
        for (Cells s = b.stones[c]; s; s &= s - 1) h ^= zobrist_[c][std::countr_zero(s)];
    return h ^ (h >> 29);
}

bool ProofSearch::attackerWins(Goal goal, int bound, const std::vector<LocalBoard>& line, int toMove, int koCell,
                               const SearchLimits& limits) {
    goal_ = goal;
    bound_ = bound;
    limits_ = limits;
    path_ = line;
    path_.resize(line.size() + kMaxDepth + 1);
    const bool moverWins = visit(static_cast<int>(line.size()) - 1, toMove, false, koCell).moverWins;
    return moverWins == (toMove == attacker_);
}

// The side that has won already, or -1.
int ProofSearch::staticWinner(const LocalBoard& b) const {
    if (!(b.stones[defender_] & targetBit_)) return attacker_;
    const Cells target = rules_.groupOf(b, rules_.region().targetCell);
    if (rules_.anchored(target, defender_)) return defender_;
    // Each of the two vital areas Benson's test needs holds a liberty of the group.
    if (std::popcount(rules_.liberties(b, target)) >= 2 && (unconditionallyAlive(rules_, b, defender_) & targetBit_))
        return defender_;
    return -1;
}

// Empty cells, likeliest first: captures and escapes from atari, then the target's liberties
// and points with room around. Returns how many cells `out` holds.
int ProofSearch::orderMoves(const LocalBoard& b, int toMove, int best, std::array<int, kMaxCells>& out) const {
    const Cells empty = rules_.empty(b);
    const Cells targetLiberties = rules_.liberties(b, rules_.groupOf(b, rules_.region().targetCell));
    Cells inAtari[2] = {0, 0}, twoLiberties[2] = {0, 0};
    for (int c = 0; c < 2; ++c)
        for (Cells rest = b.stones[c]; rest;) {
            const Cells group = rules_.groupOf(b, std::countr_zero(rest));
            rest &= ~group;
            if (rules_.anchored(group, c)) continue;
            const int liberties = std::popcount(rules_.liberties(b, group));
            if (liberties == 1) inAtari[c] |= group;
            if (liberties == 2) twoLiberties[c] |= group;
        }
    const int other = 1 - toMove;
    std::array<std::pair<int, int>, kMaxCells> scored;
    int count = 0;
    for (Cells s = empty; s; s &= s - 1) {
        const int cell = std::countr_zero(s);
        const Cells adjacent = rules_.region().adjacent[cell];
        int score = 2 * std::popcount(adjacent & empty);
        if (targetLiberties & bitOf(cell)) score += 4;
        if (adjacent & inAtari[other]) score += 20 + std::popcount(adjacent & inAtari[other]);
        if (adjacent & twoLiberties[other]) score += 3;
        if (adjacent & inAtari[toMove]) score += 10;
        if (cell == best) score += 1000;
        scored[count++] = {-score, cell};
    }
    std::sort(scored.begin(), scored.begin() + count);
    for (int i = 0; i < count; ++i) out[i] = scored[i].second;
    return count;
}

// The index of an earlier position of the line equal to `b`, or -1.
int ProofSearch::repeats(const LocalBoard& b, int depth) const {
    for (int i = depth - 1; i >= 0; --i)
        if (path_[i] == b) return i;
    return -1;
}

ProofSearch::Proof ProofSearch::visit(int depth, int toMove, bool lastPass, int koCell) {
    ++nodes_;
    if ((limits_.maxNodes && nodes_ > limits_.maxNodes) || depth >= static_cast<int>(path_.size()) - 1 ||
        ((nodes_ & 1023) == 0 && std::chrono::steady_clock::now() > limits_.deadline))
        throw SearchAborted{};
    const LocalBoard board = path_[depth];
    if (const int winner = staticWinner(board); winner >= 0) return Proof{winner == toMove};

    const bool bound = toMove == bound_;
    if (!bound) koCell = -1;  // the free side may retake at once; keep such nodes one entry
    const std::uint32_t meta =
        1 + toMove + 2 * lastPass + 4 * (koCell + 1) + 512 * (goal_ == Goal::LiveFully) + 1024 * bound_;
    const std::uint64_t h = hash(board, meta);
    int best = kNoMove;
    if (Entry* e = table_ ? table_->find(h, board, meta) : nullptr) {
        best = e->best;
        const bool boundWins = e->moverWins == bound;
        bool usable = true;
        if (boundWins) {
            Proof stored{e->moverWins};
            for (int c = 0; c < 2; ++c) stored.common[c] = e->common[c], stored.spanned[c] = e->spanned[c];
            // With a ko cell in the key the previous position is the same on every line here.
            const int last = koCell >= 0 ? depth - 2 : depth - 1;
            for (int i = last; i >= 0 && usable; --i) usable = !stored.mayHold(path_[i]);
            if (usable) return stored;
        } else {
            return Proof{e->moverWins};
        }
    }

    auto finish = [&](Proof p, int move) {
        const bool boundWins = p.moverWins == bound;
        if (table_ && (boundWins || p.earliestRefusal >= depth)) {
            Entry& e = table_->slot(h);
            e.board = board;
            e.meta = meta;
            e.moverWins = p.moverWins;
            e.best = static_cast<std::int8_t>(move);
            for (int c = 0; c < 2; ++c) e.common[c] = p.common[c], e.spanned[c] = p.spanned[c];
        }
        return p;
    };

    // Two passes in a row end the game: the target stands, which is enough only to survive.
    const int passWinner = goal_ == Goal::Capture ? defender_ : attacker_;
    if (lastPass && passWinner == toMove) return finish(Proof{true}, kPass);

    Proof loss{false};
    std::array<int, kMaxCells> moves;
    const int count = orderMoves(board, toMove, best, moves);
    for (int i = 0; i < count; ++i) {
        const int cell = moves[i];
        if (bound && cell == koCell) continue;
        LocalBoard next = board;
        Played played;
        if (!rules_.play(next, cell, toMove, played)) continue;
        if (bound) {
            if (const int earlier = repeats(next, depth); earlier >= 0) {
                loss.earliestRefusal = std::min(loss.earliestRefusal, earlier);
                continue;
            }
        }
        path_[depth + 1] = next;
        const Proof child = visit(depth + 1, 1 - toMove, false, played.koCell);
        if (!child.moverWins) {
            Proof win{true};
            win.addProof(child);
            if (bound) win.addPosition(next);
            return finish(win, cell);
        }
        loss.addProof(child);
    }
    if (!lastPass) {
        path_[depth + 1] = board;
        const Proof child = visit(depth + 1, 1 - toMove, true, -1);
        if (!child.moverWins) {
            Proof win{true};
            win.addProof(child);
            return finish(win, kPass);
        }
        loss.addProof(child);
    }
    return finish(loss, kNoMove);
}

}  // namespace solver
