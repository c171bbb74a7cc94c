// The board geometry: names of corners and sizes, screen positions, and the positions the solve
// scene actually draws its points at, over every corner and size.
#include "board/board_geometry.h"
#include "tests/board/fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BoardGeometry, NamesAreExactAndTheSceneFallsBackToBottomRightAndTheSmallestSize) {
    EXPECT_EQ(parse_corner("RB"), Corner::RB);
    EXPECT_FALSE(parse_corner("rt"));
    EXPECT_EQ(parse_board_size("X"), BoardSize::X);
    EXPECT_FALSE(parse_board_size(""));
    EXPECT_EQ(corner_of("rt"), Corner::RB);
    EXPECT_EQ(corner_of("LB"), Corner::LB);
    EXPECT_EQ(board_size_of("XL"), BoardSize::X);
    EXPECT_EQ(board_size_of("M"), BoardSize::M);
    for (Corner c : kCorners) EXPECT_EQ(parse_corner(corner_name(c)), c);
    for (BoardSize s : kBoardSizes) EXPECT_EQ(parse_board_size(board_size_name(s)), s);
}

TEST(BoardGeometry, PlacesPointsOnScreen) {
    const ScreenPosition p = screen_position(BoardSize::L, Corner::LT, {0, 0});
    EXPECT_NEAR(p.x, 29.2, 1e-9);
    EXPECT_NEAR(p.y, 677.0, 1e-9);
    const ScreenPosition q = screen_position(BoardSize::X, Corner::RB, {18, 18});
    EXPECT_NEAR(q.x, 250 - 90 + 0.9 * (25 + 37.1 * 18 - 359), 1e-9);
    EXPECT_NEAR(q.y, 475 + 80 + 0.9 * (696 - 37.1 * 18 - 361), 1e-9);
}

// The problem tools judge what a player sees from screen_position alone: it must be where the
// scene draws each point's hit target, in every view.
TEST(BoardGeometry, ScreenPositionsAreWhereTheSceneDrawsEveryPointInEveryView) {
    for (BoardSize size : kBoardSizes)
        for (Corner corner : kCorners) {
            board_test::Problem problem;
            problem.size = std::string(board_size_name(size));
            problem.location = std::string(corner_name(corner));
            auto s = board_test::open(problem);
            for (int r = 0; r < kBoardLines; ++r)
                for (int c = 0; c < kBoardLines; ++c) {
                    const engine::Vec2 drawn =
                        s->badukpan_sprite->convertToWorldSpace(s->cross_grid[r][c]->getPosition());
                    const ScreenPosition expected = screen_position(size, corner, {r, c});
                    ASSERT_NEAR(drawn.x, expected.x, 1e-3) << problem.size << problem.location << " " << r << "_" << c;
                    ASSERT_NEAR(drawn.y, expected.y, 1e-3) << problem.size << problem.location << " " << r << "_" << c;
                }
        }
}

}  // namespace
