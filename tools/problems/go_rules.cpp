// Standard Go rules on the small board: a group without liberties is taken off, a move that
// leaves its own group without liberties is refused, and a single-stone ko may not be retaken at once.
#include "tools/problems/go_rules.h"

#include <vector>

namespace problems {
namespace {

constexpr Point kSteps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

Point step(Point p, Point d) { return {p.row + d.row, p.col + d.col}; }

// The stones of the group at p (p must hold a stone).
template <typename Grid>
std::vector<Point> groupAt(const Grid& grid, Point p) {
    int colour = grid[p.row][p.col];
    std::vector<Point> group{p};
    std::array<std::array<bool, 19>, 19> seen{};
    seen[p.row][p.col] = true;
    for (size_t i = 0; i < group.size(); ++i) {
        for (Point d : kSteps) {
            Point n = step(group[i], d);
            if (onBoard(n) && !seen[n.row][n.col] && grid[n.row][n.col] == colour) {
                seen[n.row][n.col] = true;
                group.push_back(n);
            }
        }
    }
    return group;
}

}  // namespace

bool GoBoard::place(Point at, Colour colour) {
    if (!onBoard(at) || grid_[at.row][at.col] != 0) return false;
    grid_[at.row][at.col] = static_cast<int>(colour);
    return true;
}

std::optional<Colour> GoBoard::at(Point p) const {
    if (!onBoard(p) || grid_[p.row][p.col] == 0) return std::nullopt;
    return static_cast<Colour>(grid_[p.row][p.col]);
}

bool GoBoard::hasLiberty(const Grid& grid, Point p) const {
    for (Point s : groupAt(grid, p))
        for (Point d : kSteps) {
            Point n = step(s, d);
            if (onBoard(n) && grid[n.row][n.col] == 0) return true;
        }
    return false;
}

int GoBoard::removeIfDead(Grid& grid, Point p) const {
    if (grid[p.row][p.col] == 0 || hasLiberty(grid, p)) return 0;
    std::vector<Point> group = groupAt(grid, p);
    for (Point s : group) grid[s.row][s.col] = 0;
    return static_cast<int>(group.size());
}

std::optional<std::string> GoBoard::play(Point at, Colour colour) {
    if (!onBoard(at)) return "off the board";
    if (grid_[at.row][at.col] != 0) return "the point is taken";
    if (koPoint_ && *koPoint_ == at) return "retakes the ko at once";
    Grid next = grid_;
    next[at.row][at.col] = static_cast<int>(colour);
    int captured = 0;
    std::optional<Point> lastCaptured;
    for (Point d : kSteps) {
        Point n = step(at, d);
        if (!onBoard(n) || next[n.row][n.col] != static_cast<int>(opponent(colour))) continue;
        if (int taken = removeIfDead(next, n)) {
            captured += taken;
            lastCaptured = n;
        }
    }
    if (!hasLiberty(next, at)) return "suicide";
    // A lone stone that took exactly one stone and now has a single liberty makes a ko.
    koPoint_.reset();
    if (captured == 1 && groupAt(next, at).size() == 1) {
        int liberties = 0;
        for (Point d : kSteps) {
            Point n = step(at, d);
            liberties += onBoard(n) && next[n.row][n.col] == 0;
        }
        if (liberties == 1) koPoint_ = lastCaptured;
    }
    grid_ = next;
    return std::nullopt;
}

}  // namespace problems
