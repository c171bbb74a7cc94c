// Standard Go rules on the small board: a group without liberties is taken off, a move that
// leaves its own group without liberties is refused, and a single-stone ko may not be retaken at once.
#include "tools/problems/go_rules.h"

#include <vector>

namespace problems {
namespace {

// The stones of the group at p (p must hold a stone).
template <typename Grid>
std::vector<Point> groupAt(const Grid& grid, Point p) {
    int colour = grid[p.row][p.column];
    std::vector<Point> group{p};
    std::array<std::array<bool, kBoardLines>, kBoardLines> seen{};
    seen[p.row][p.column] = true;
    for (size_t i = 0; i < group.size(); ++i) {
        for (Point n : neighbours(group[i])) {
            if (on_board(n) && !seen[n.row][n.column] && grid[n.row][n.column] == colour) {
                seen[n.row][n.column] = true;
                group.push_back(n);
            }
        }
    }
    return group;
}

}  // namespace

bool GoBoard::place(Point at, Colour colour) {
    if (!on_board(at) || grid_[at.row][at.column] != 0) return false;
    grid_[at.row][at.column] = colour_code(colour);
    return true;
}

std::optional<Colour> GoBoard::at(Point p) const {
    if (!on_board(p) || grid_[p.row][p.column] == 0) return std::nullopt;
    return colour_of_code(grid_[p.row][p.column]);
}

bool GoBoard::hasLiberty(const Grid& grid, Point p) const {
    for (Point s : groupAt(grid, p))
        for (Point n : neighbours(s)) {
            if (on_board(n) && grid[n.row][n.column] == 0) return true;
        }
    return false;
}

int GoBoard::removeIfDead(Grid& grid, Point p) const {
    if (grid[p.row][p.column] == 0 || hasLiberty(grid, p)) return 0;
    std::vector<Point> group = groupAt(grid, p);
    for (Point s : group) grid[s.row][s.column] = 0;
    return static_cast<int>(group.size());
}

std::optional<std::string> GoBoard::play(Point at, Colour colour) {
    if (!on_board(at)) return "off the board";
    if (grid_[at.row][at.column] != 0) return "the point is taken";
    if (koPoint_ && *koPoint_ == at) return "retakes the ko at once";
    Grid next = grid_;
    next[at.row][at.column] = colour_code(colour);
    int captured = 0;
    std::optional<Point> lastCaptured;
    for (Point n : neighbours(at)) {
        if (!on_board(n) || next[n.row][n.column] != colour_code(opponent(colour))) continue;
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
        for (Point n : neighbours(at)) { liberties += on_board(n) && next[n.row][n.column] == 0; }
        if (liberties == 1) koPoint_ = lastCaptured;
    }
    grid_ = next;
    return std::nullopt;
}

}  // namespace problems
