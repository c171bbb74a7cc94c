// Board window and display geometry, fixed by the board image and the solve scene's layout.
#include "tools/problems/board_view.h"

namespace problems {
namespace {

// Board image: 718 x 722 pixels, lines at x = 25 + 37.1 col, y = 696 - 37.1 row; centred.
constexpr double kImageHalfWidth = 359.0;
constexpr double kImageHalfHeight = 361.0;
constexpr double kCell = 37.1;
// The board sprite's parent sits at (250, 475); the touch band shows x 0..480, y 234..722.
constexpr double kOriginX = 250.0;
constexpr double kOriginY = 475.0;
constexpr double kBandLeft = 0.0, kBandRight = 480.0, kBandBottom = 234.0, kBandTop = 722.0;

double scaleOf(Size size) {
    switch (size) {
    case Size::L:
        return 1.2;
    case Size::M:
        return 1.15;
    case Size::S:
        return 1.0;
    case Size::X:
        return 0.9;
    }
    return 0.9;
}

struct Offset {
    double x, y;
};

// Board sprite offsets by size and corner, as the solve scene places it.
Offset offsetOf(Size size, Corner corner) {
    static constexpr Offset table[4][4] = {
        {{180, -200}, {-200, -200}, {180, 190}, {-200, 190}},
        {{165, -180}, {-180, -180}, {165, 170}, {-180, 165}},
        {{110, -125}, {-130, -125}, {110, 115}, {-130, 115}},
        {{74, -85}, {-90, -85}, {75, 80}, {-90, 80}},
    };
    return table[static_cast<int>(size)][static_cast<int>(corner)];
}

}  // namespace

std::string_view cornerName(Corner corner) {
    static constexpr std::string_view names[] = {"LT", "RT", "LB", "RB"};
    return names[static_cast<int>(corner)];
}

std::string_view sizeName(Size size) {
    static constexpr std::string_view names[] = {"L", "M", "S", "X"};
    return names[static_cast<int>(size)];
}

std::optional<Corner> parseCorner(std::string_view text) {
    for (Corner c : kCorners)
        if (cornerName(c) == text) return c;
    return std::nullopt;
}

std::optional<Size> parseSize(std::string_view text) {
    for (Size s : kSizes)
        if (sizeName(s) == text) return s;
    return std::nullopt;
}

Window boardWindow(Corner corner) {
    switch (corner) {
    case Corner::LT:
        return {0, 11, 0, 11};
    case Corner::RT:
        return {0, 11, 6, 18};
    case Corner::LB:
        return {6, 18, 0, 11};
    case Corner::RB:
        return {6, 18, 6, 18};
    }
    return {6, 18, 6, 18};
}

bool inWindow(Corner corner, Point p) {
    Window w = boardWindow(corner);
    return p.row >= w.row0 && p.row <= w.row1 && p.column >= w.col0 && p.column <= w.col1;
}

ScreenPos screenPosition(BoardView view, Point p) {
    double s = scaleOf(view.size);
    Offset o = offsetOf(view.size, view.corner);
    return {kOriginX + o.x + s * (25.0 + kCell * p.column - kImageHalfWidth),
            kOriginY + o.y + s * (696.0 - kCell * p.row - kImageHalfHeight)};
}

bool shows(BoardView view, Point p) {
    if (!inWindow(view.corner, p)) return false;
    double margin = scaleOf(view.size) * kCell / 2.0;
    ScreenPos pos = screenPosition(view, p);
    return pos.x >= kBandLeft + margin && pos.x <= kBandRight - margin && pos.y >= kBandBottom + margin &&
           pos.y <= kBandTop - margin;
}

std::optional<Size> largestSize(Corner corner, std::span<const Point> points) {
    for (Size size : kSizes) {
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
        std::optional<Size> size = largestSize(corner, points);
        if (!size) continue;
        if (!best || *size < best->size ||
            (*size == best->size && distanceToCorner(corner, points) < distanceToCorner(best->corner, points)))
            best = BoardView{corner, *size};
    }
    return best;
}

}  // namespace problems
