// Which board points the solve scene shows for a given corner and display size, and the view
// that shows a problem best.
#pragma once

#include "board/board_geometry.h"
#include "board/stone.h"

#include <optional>
#include <span>

namespace problems {

struct BoardView {
    Corner corner = Corner::LT;
    BoardSize size = BoardSize::X;
    friend bool operator==(const BoardView&, const BoardView&) = default;
};

// The point lies in the window and its centre is at least half a cell inside the touch band.
bool shows(BoardView view, Point p);

// The largest size at which the corner shows every point, if any.
std::optional<BoardSize> largestSize(Corner corner, std::span<const Point> points);

// The view showing every point at the largest size; ties go to the corner nearest the points.
std::optional<BoardView> chooseView(std::span<const Point> points);

}  // namespace problems
