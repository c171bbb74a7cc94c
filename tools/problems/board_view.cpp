// Which points a view shows, and the choice of view.
#include "tools/problems/board_view.h"

namespace problems {

bool shows(BoardView view, Point p) {
    if (!board_window(view.corner).contains(p)) return false;
    const double margin = board_placement(view.size, view.corner).scale * kLineSpacing / 2.0;
    const ScreenPosition pos = screen_position(view.size, view.corner, p);
    return pos.x >= kTouchBand.left + margin && pos.x <= kTouchBand.right - margin &&
           pos.y >= kTouchBand.bottom + margin && pos.y <= kTouchBand.top - margin;
}

std::optional<BoardSize> largestSize(Corner corner, std::span<const Point> points) {
    for (BoardSize size : kBoardSizes) {
        bool all = true;
        for (Point p : points) all = all && shows({corner, size}, p);
        if (all) return size;
    }
    return std::nullopt;
}

// How far the points' centre lies from the corner of the board, so that a problem that fits
// several windows equally well opens on the corner it is drawn in.
static double distanceToCorner(Corner corner, std::span<const Point> points) {
    if (points.empty()) return 0;
    double row = 0, col = 0;
    for (Point p : points) row += p.row, col += p.column;
    row /= points.size(), col /= points.size();
    double cornerRow = (corner == Corner::LT || corner == Corner::RT) ? 0 : 18;
    double cornerCol = (corner == Corner::LT || corner == Corner::LB) ? 0 : 18;
    return (row - cornerRow) * (row - cornerRow) + (col - cornerCol) * (col - cornerCol);
}

std::optional<BoardView> chooseView(std::span<const Point> points) {
    std::optional<BoardView> best;
    for (Corner corner : kCorners) {
        std::optional<BoardSize> size = largestSize(corner, points);
        if (!size) continue;
        if (!best || *size < best->size ||
            (*size == best->size && distanceToCorner(corner, points) < distanceToCorner(best->corner, points)))
            best = BoardView{corner, *size};
    }
    return best;
}

}  // namespace problems
