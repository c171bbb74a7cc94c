// Where the solve scene shows a problem: the corner's board window and the display size, and
// which board points end up visible on screen for a given corner and size.
#pragma once

#include "board/stone.h"

#include <optional>
#include <span>
#include <string_view>

namespace problems {

enum class Corner { LT, RT, LB, RB };
// Display sizes from the largest zoom to the fallback.
enum class Size { L, M, S, X };

inline constexpr Corner kCorners[] = {Corner::LT, Corner::RT, Corner::LB, Corner::RB};
inline constexpr Size kSizes[] = {Size::L, Size::M, Size::S, Size::X};

struct BoardView {
    Corner corner = Corner::LT;
    Size size = Size::X;
    friend bool operator==(const BoardView&, const BoardView&) = default;
};

std::string_view cornerName(Corner corner);
std::string_view sizeName(Size size);
// Exact names only: the document the builder writes never relies on the game's fallbacks.
std::optional<Corner> parseCorner(std::string_view text);
std::optional<Size> parseSize(std::string_view text);

// Rows and columns (both ends included) that the corner's board window records.
struct Window {
    int row0, row1, col0, col1;
};
Window boardWindow(Corner corner);
bool inWindow(Corner corner, Point p);

// Screen position of a point's centre in design coordinates (origin bottom left).
struct ScreenPos {
    double x, y;
};
ScreenPos screenPosition(BoardView view, Point p);

// The point lies in the window and its centre is at least half a cell inside the touch band.
bool shows(BoardView view, Point p);

// The largest size at which the corner shows every point, if any.
std::optional<Size> largestSize(Corner corner, std::span<const Point> points);

// The view showing every point at the largest size; ties go to the corner nearest the points.
std::optional<BoardView> chooseView(std::span<const Point> points);

}  // namespace problems
