// A small 19 x 19 Go board with standard rules (captures, no suicide, simple ko), used to
// replay answer lines.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "tools/problems/problem.h"

namespace problems {

class GoBoard {
public:
    // Puts a stone without any rule; false when the point is taken or off the board.
    bool place(Point at, Colour colour);
    // Plays a move; on refusal returns why and leaves the board unchanged.
    std::optional<std::string> play(Point at, Colour colour);
    std::optional<Colour> at(Point p) const;

private:
    using Grid = std::array<std::array<int, kBoardLines>, kBoardLines>;  // 0 empty, else the colour code
    int removeIfDead(Grid& grid, Point p) const;
    bool hasLiberty(const Grid& grid, Point p) const;

    Grid grid_{};
    std::optional<Point> koPoint_;  // the point the opponent may not retake at once
};

}  // namespace problems
