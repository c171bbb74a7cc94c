// Where the solve scene draws the board: the board window of each corner, the board picture's
// scale and place by display size and corner, each point's position on the picture and on the
// screen, and the band of the screen whose touches reach the board. The game's scene and the
// problem tools both take these from here.
#pragma once

#include "board/stone.h"
#include "engine/geometry.h"

#include <optional>
#include <string_view>

enum class Corner { LT, RT, LB, RB };
// Display sizes from the largest zoom to the fallback.
enum class BoardSize { L, M, S, X };

inline constexpr Corner kCorners[] = {Corner::LT, Corner::RT, Corner::LB, Corner::RB};
inline constexpr BoardSize kBoardSizes[] = {BoardSize::L, BoardSize::M, BoardSize::S, BoardSize::X};

std::string_view corner_name(Corner corner);
std::string_view board_size_name(BoardSize size);
// Exact names only.
std::optional<Corner> parse_corner(std::string_view text);
std::optional<BoardSize> parse_board_size(std::string_view text);
// A problem's Location and AppBadukpanSize as the scene reads them: every text but the exact
// names (also lower case or empty) is the bottom-right corner and the smallest size.
inline Corner corner_of(std::string_view location) { return parse_corner(location).value_or(Corner::RB); }
inline BoardSize board_size_of(std::string_view size) { return parse_board_size(size).value_or(BoardSize::X); }

struct BoardWindow {
    // The rows and columns recorded in snapshots and redrawn from them (both ends included).
    int firstRow, lastRow, firstColumn, lastColumn;
    // A redraw clears rows clearFirstRow..18 and columns clearFirstColumn..18.
    int clearFirstRow, clearFirstColumn;

    bool contains(Point p) const {
        return p.row >= firstRow && p.row <= lastRow && p.column >= firstColumn && p.column <= lastColumn;
    }
};
BoardWindow board_window(Corner corner);

// The lines of "badukpan.png" (718 x 722) cross at x = 25 + 37.1 column, y = 696 - 37.1 row.
inline constexpr double kLineSpacing = 37.1;

// Stones, markers and marks are drawn at this scale, so that a stone fills one cell.
inline constexpr float kStoneScale = 0.53f;

// The centre of `p` on the board picture (origin at its lower left), formed in double so that
// the lines meet the picture's grid exactly.
engine::Vec2 point_position(Point p);

// The board picture's scale and the position of its centre relative to the board area's centre.
struct BoardPlacement {
    double scale;
    double x, y;
};
BoardPlacement board_placement(BoardSize size, Corner corner);

// The centre of the board area (where the clipped board picture is centred before its
// placement) in design coordinates.
inline constexpr engine::Vec2 kBoardAreaCentre{250, 475};

// The centre of `p` on the screen in design coordinates, for the board shown at `size` in
// `corner`.
struct ScreenPosition {
    double x, y;
};
ScreenPosition screen_position(BoardSize size, Corner corner, Point p);

// Touches reach the board only strictly inside the band's bottom and top; it spans the window.
struct TouchBand {
    double left, right, bottom, top;
};
inline constexpr TouchBand kTouchBand{0, 480, 234, 722};
