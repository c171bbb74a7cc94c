// The board window by corner and the point positions on the board picture.
#include "board/board_window.h"

BoardWindow board_window(const std::string& location) {
    // The window is 12 lines long on the side that starts at the edge and 13 on the far side.
    if (location == "LT") return {0, 11, 0, 11, 0, 0};
    if (location == "RT") return {0, 11, 6, 18, 0, 6};
    if (location == "LB") return {6, 18, 0, 11, 6, 0};
    return {6, 18, 6, 18, 6, 6};
}

engine::Vec2 point_position(int row, int column) {
    // Formed in double so that the lines meet the picture's grid exactly; kept as float.
    const double x = 25 + 37.1 * column;
    const double y = 696 - 37.1 * row;
    return {static_cast<float>(x), static_cast<float>(y)};
}
