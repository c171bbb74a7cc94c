// Where the problem's corner lies on the 19 x 19 board, and where each point of the board is
// drawn inside the board sprite.
#pragma once

#include "board/stone.h"
#include "engine/geometry.h"

#include <string>

struct BoardWindow {
    // The rows and columns recorded in snapshots and redrawn from them (both ends included).
    int firstRow, lastRow, firstColumn, lastColumn;
    // A redraw clears rows clearFirstRow..18 and columns clearFirstColumn..18.
    int clearFirstRow, clearFirstColumn;

    bool contains(int row, int column) const {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
};

// "LT", "RT", "LB"; every other text (also lower case or empty) is the bottom-right corner.
BoardWindow board_window(const std::string& location);

// The centre of point (row, column) in the board sprite's coordinates.
engine::Vec2 point_position(int row, int column);
