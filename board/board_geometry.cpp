// The board geometry's tables and formulas.
#include "board/board_geometry.h"

namespace {

constexpr std::string_view kCornerNames[] = {"LT", "RT", "LB", "RB"};
constexpr std::string_view kBoardSizeNames[] = {"L", "M", "S", "X"};

// The picture's size and the first lines' position on it.
constexpr double kPictureWidth = 718, kPictureHeight = 722;
constexpr double kFirstLineX = 25, kFirstLineY = 696;

struct PicturePosition {
    double x, y;
};

PicturePosition picture_position(Point p) {
    return {kFirstLineX + kLineSpacing * p.column, kFirstLineY - kLineSpacing * p.row};
}

}  // namespace

std::string_view corner_name(Corner corner) { return kCornerNames[static_cast<int>(corner)]; }

std::string_view board_size_name(BoardSize size) { return kBoardSizeNames[static_cast<int>(size)]; }

std::optional<Corner> parse_corner(std::string_view text) {
    for (Corner c : kCorners)
        if (corner_name(c) == text) return c;
    return std::nullopt;
}

std::optional<BoardSize> parse_board_size(std::string_view text) {
    for (BoardSize s : kBoardSizes)
        if (board_size_name(s) == text) return s;
    return std::nullopt;
}

BoardWindow board_window(Corner corner) {
    // The window is 12 lines long on the side that starts at the edge and 13 on the far side.
    static constexpr BoardWindow windows[] = {
        {0, 11, 0, 11, 0, 0}, {0, 11, 6, 18, 0, 6}, {6, 18, 0, 11, 6, 0}, {6, 18, 6, 18, 6, 6}};
    return windows[static_cast<int>(corner)];
}

engine::Vec2 point_position(Point p) {
    const PicturePosition at = picture_position(p);
    return {static_cast<float>(at.x), static_cast<float>(at.y)};
}

BoardPlacement board_placement(BoardSize size, Corner corner) {
    // By size, then corner; the offsets are not symmetric between corners and are kept as they are.
    static constexpr double scales[] = {1.2, 1.15, 1.0, 0.9};
    static constexpr PicturePosition offsets[4][4] = {
        {{180, -200}, {-200, -200}, {180, 190}, {-200, 190}},
        {{165, -180}, {-180, -180}, {165, 170}, {-180, 165}},
        {{110, -125}, {-130, -125}, {110, 115}, {-130, 115}},
        {{74, -85}, {-90, -85}, {75, 80}, {-90, 80}},
    };
    const PicturePosition o = offsets[static_cast<int>(size)][static_cast<int>(corner)];
    return {scales[static_cast<int>(size)], o.x, o.y};
}

ScreenPosition screen_position(BoardSize size, Corner corner, Point p) {
    const BoardPlacement placement = board_placement(size, corner);
    const PicturePosition at = picture_position(p);
    return {kBoardAreaCentre.x + placement.x + placement.scale * (at.x - kPictureWidth / 2),
            kBoardAreaCentre.y + placement.y + placement.scale * (at.y - kPictureHeight / 2)};
}
