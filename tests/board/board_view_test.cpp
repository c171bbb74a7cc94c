// The board view and the starting position: entry kinds, colours and mark letters, entries
// outside their limits, the placement table by size and corner, and point positions.
#include "board/board_geometry.h"
#include "catalogue/text.h"
#include "tests/board/fixture.h"

#include <gtest/gtest.h>

namespace {

using board_test::board;
using board_test::open;

// Each case puts one question entry on a fresh board. Column 1 is the middle of the three compared
// characters, so a stone drawn one column off on either side also fails.
struct EntryCase {
    const char* entry;
    const char* expected;  // the first three columns of row 3
};

// The fields are row, column, an optional kind and the colour. "3_1_white" gives ".O." in row 3,
// and a fifth field, as in "3_1_white_extra", changes nothing. "3_1_square_white" and
// "3_1_semo_red" name no known stone and leave the row empty, while "3_19_black" lies one past the
// last column, 18.
TEST(SetQuestion, ShowsEachKindAndIgnoresUnknownOnesOrEntriesOutsideTheLimits) {
    const EntryCase cases[] = {
        {"3_1_white", ".O."},        {"3_1_black", ".X."},
        {"3_1_semo_black", ".B."},   {"3_1_semo_white", ".W."},
        {"3_1_round_black", ".b."},  {"3_1_round_white", ".w."},
        {"3_1_square_white", "..."}, {"3_1_semo_red", "..."},
        {"3_1_semo", "..."},         {"3_1", "..."},
        {"3_19_black", "..."},       {"-1_1_black", "..."},
        {"x3_1_black", "..."},       {"", "..."},
        {"3_1_white_extra", ".O."},
    };
    for (const EntryCase& c : cases) {
        auto s = open({});
        // Writing question_data directly and calling set_question() again tests that step alone,
        // on a scene whose own diagram was empty.
        s->question_data = split(c.entry, ',');
        s->set_question();
        // Four rows are the fewest that contain row 3, so the row under test is the last line
        // returned.
        EXPECT_EQ(board(*s, 4, 3)[3], c.expected) << c.entry;
        // "x3" reads as row 0: an entry whose row does not start with a digit is row 0.
        if (std::string(c.entry) == "x3_1_black") { EXPECT_EQ(board(*s, 1, 3)[0], ".X."); }
    }
}

// Only two of the five mark entries may show: "5_6_x_c" and "6_6_x_e". Of the others, "5_7_x_f"
// has a letter without a grid, "5_8_x" has no letter, and "19_0_x_a" lies below the last row.
TEST(SetQuestion, ShownStonesAndMarksGetNoNumberTag) {
    auto s = open({});
    // Sprites start with tag -1, so without this 7 the later check would pass even if
    // set_question() never wrote the tag.
    s->white_stone_grid[3][4]->setTag(7);
    s->question_data = {"3_4_white"};
    s->pyosik_data = {"5_6_x_c", "5_7_x_f", "5_8_x", "19_0_x_a", "6_6_x_e"};
    s->set_question();
    EXPECT_EQ(s->white_stone_grid[3][4]->getTag(), -1);
    EXPECT_TRUE(s->pyosik_c_grid[5][6]->isVisible());
    EXPECT_EQ(s->pyosik_c_grid[5][6]->getTag(), -1);
    EXPECT_TRUE(s->pyosik_e_grid[6][6]->isVisible());
    // Counting over the whole of all five mark grids also catches a rejected entry that turns up
    // at another point or under another letter.
    int shown = 0;
    for (const Solve::Grid* g :
         {&s->pyosik_a_grid, &s->pyosik_b_grid, &s->pyosik_c_grid, &s->pyosik_d_grid, &s->pyosik_e_grid})
        for (const auto& row : *g)
            for (const engine::Sprite* m : row) shown += m->isVisible();
    EXPECT_EQ(shown, 2);
}

// The windows overlap: "LT" covers rows and columns 0 to 11, while the right and bottom ones start
// at 6 and run to 18. Corner names are case-sensitive, so "rt" gets the same window as "RB", as
// does an empty text.
TEST(BoardWindow, CornersAndTheBottomRightFallback) {
    struct Case {
        const char* location;
        BoardWindow expected;
    };
    const Case cases[] = {
        {"LT", {0, 11, 0, 11, 0, 0}}, {"RT", {0, 11, 6, 18, 0, 6}}, {"LB", {6, 18, 0, 11, 6, 0}},
        {"RB", {6, 18, 6, 18, 6, 6}}, {"", {6, 18, 6, 18, 6, 6}},   {"rt", {6, 18, 6, 18, 6, 6}},
    };
    for (const Case& c : cases) {
        const BoardWindow w = board_window(corner_of(c.location));
        // Both windows are flattened in the same field order, so one comparison covers all six
        // numbers and a failure prints them together.
        EXPECT_EQ(
            std::vector<int>({w.firstRow, w.lastRow, w.firstColumn, w.lastColumn, w.clearFirstRow, w.clearFirstColumn}),
            std::vector<int>({c.expected.firstRow, c.expected.lastRow, c.expected.firstColumn, c.expected.lastColumn,
                              c.expected.clearFirstRow, c.expected.clearFirstColumn}))
            << c.location;
    }
}

// The offsets are not mirror images of each other: size "M" has {165, 170} for "LB" but {-180,
// 165} for "RB". Each pair has to be kept as it stands and cannot be computed from its opposite
// corner. A size other than "L", "M" or "S" takes scale 0.9, which includes an empty text,
// lower-case "l" and "XL". The unknown location "x" is placed as bottom right.
TEST(BoardView, PlacementBySizeAndCornerKeepsTheTableAsItIs) {
    struct Case {
        const char* size;
        const char* location;
        float scale;
        engine::Vec2 at;
    };
    const Case cases[] = {
        {"L", "LT", 1.2f, {180, -200}},   {"L", "RT", 1.2f, {-200, -200}}, {"L", "LB", 1.2f, {180, 190}},
        {"L", "RB", 1.2f, {-200, 190}},   {"M", "LB", 1.15f, {165, 170}},  {"M", "RB", 1.15f, {-180, 165}},
        {"M", "RT", 1.15f, {-180, -180}}, {"S", "LT", 1.0f, {110, -125}},  {"S", "RT", 1.0f, {-130, -125}},
        {"", "LT", 0.9f, {74, -85}},      {"l", "LB", 0.9f, {75, 80}},     {"XL", "x", 0.9f, {-90, 80}},
    };
    for (const Case& c : cases) {
        board_test::Problem p;
        p.size = c.size;
        p.location = c.location;
        auto s = open(p);
        EXPECT_FLOAT_EQ(s->badukpan_sprite->getScale(), c.scale) << c.size << c.location;
        EXPECT_EQ(s->badukpan_sprite->getPosition(), c.at) << c.size << c.location;
    }
}

// The chain runs from scene to frame, outer clip, inner clip and board sprite. The inner clip has
// two roles, as stencil of the outer one and as its only child, so replacing it means changing
// both links.
TEST(BoardView, NestingDrawOrdersAndTheSpritesOfAPoint) {
    auto s = open({});
    EXPECT_EQ(s->board_frame->getParent(), s.get());
    EXPECT_EQ(s->board_frame->getGlobalZOrder(), 180);
    EXPECT_EQ(s->board_frame->getOpacity(), 0);
    EXPECT_EQ(s->board_frame->getPosition(), (engine::Vec2{240, 475}));
    EXPECT_EQ(s->board_clip_outer->getParent(), s->board_frame);
    EXPECT_EQ(s->board_clip_outer->getGlobalZOrder(), 200);
    const engine::Size frame = s->board_frame->getContentSize();
    // The outer clip sits 10 to the right of the frame's centre, and the inner clip's stencil is
    // moved by -10. The two shifts belong together, so change them as a pair.
    EXPECT_EQ(s->board_clip_outer->getPosition(), (engine::Vec2{frame.width / 2 + 10, frame.height / 2}));
    EXPECT_EQ(s->board_clip_outer->getStencil(), s->board_clip_inner);
    ASSERT_EQ(s->board_clip_outer->getChildren().size(), 1u);
    EXPECT_EQ(s->board_clip_outer->getChildren()[0], s->board_clip_inner);
    EXPECT_FALSE(s->board_clip_inner->isInverted());
    EXPECT_EQ(s->board_clip_inner->getAlphaThreshold(), 0);
    EXPECT_EQ(s->board_clip_inner->getStencil()->getPosition(), (engine::Vec2{-10, 0}));
    ASSERT_EQ(s->board_clip_inner->getChildren().size(), 1u);
    EXPECT_EQ(s->board_clip_inner->getChildren()[0], s->badukpan_sprite);

    // Two x-stones, then fourteen sprites per point in row-major order, then the point names over
    // the whole board.
    const auto& children = s->badukpan_sprite->getChildren();
    // That makes 2 + 5054 + 1 = 5057 children. The index arithmetic further down relies on this
    // exact layout, so a sprite added per point changes both places.
    ASSERT_EQ(children.size(), 2u + 361u * 14u + 1u);
    const auto* names = dynamic_cast<const engine::Sprite*>(children.back());
    ASSERT_TRUE(names);
    EXPECT_EQ(names->file(), "board_coordinates.png");
    EXPECT_EQ(names->getContentSize(), s->badukpan_sprite->getContentSize());
    EXPECT_EQ(children[0], s->white_x_stone);
    EXPECT_EQ(children[1], s->black_x_stone);
    // The x-stones are visible from the start but parked at x = 2000, far to the right of the last
    // column at about 692.8.
    for (engine::Sprite* x : {s->white_x_stone, s->black_x_stone}) {
        EXPECT_TRUE(x->isVisible());
        EXPECT_EQ(x->getOpacity(), 60);
        EXPECT_FLOAT_EQ(x->getScale(), 0.53f);
        EXPECT_EQ(x->getPosition(), (engine::Vec2{2000, 300}));
    }
    // Point (3, 4) is number 3 * 19 + 4 = 61 in row-major order, so its sprites start at child 2 +
    // 61 * 14 = 856.
    const std::size_t point = 2 + (3 * 19 + 4) * 14;
    // The order within a point is four black sprites, four white ones, five marks and the cross.
    const engine::Sprite* expected[] = {s->black_stone_grid[3][4], s->black_semo_grid[3][4],  s->black_round_grid[3][4],
                                        s->black_last_grid[3][4],  s->white_stone_grid[3][4], s->white_semo_grid[3][4],
                                        s->white_round_grid[3][4], s->white_last_grid[3][4],  s->pyosik_a_grid[3][4],
                                        s->pyosik_b_grid[3][4],    s->pyosik_c_grid[3][4],    s->pyosik_d_grid[3][4],
                                        s->pyosik_e_grid[3][4],    s->cross_grid[3][4]};
    for (std::size_t i = 0; i < 14; ++i) {
        const engine::Node* n = children[point + i];
        EXPECT_EQ(n, expected[i]) << i;
        EXPECT_FALSE(n->isVisible());
        EXPECT_EQ(n->getTag(), -1);
        EXPECT_EQ(n->getLocalZOrder(), 0);
        EXPECT_EQ(n->getPosition(), point_position({3, 4}));
        // Index 13 is the cross, the one sprite of a point that keeps its full size.
        EXPECT_FLOAT_EQ(n->getScale(), i == 13 ? 1.0f : 0.53f);
    }
}

// Points are 37.1 apart, x growing with the column and y falling as the row grows. For the last
// point, 37.1 * 18 = 667.8, which gives x = 692.8 and y = 28.2.
TEST(PointPosition, CornersOfTheBoardInDoublePrecision) {
    EXPECT_EQ(point_position({0, 0}), (engine::Vec2{25, 696}));
    // The expected value is computed in double and narrowed once at the end. The comparison is
    // exact, so doing the arithmetic in float could differ in the last bit and fail.
    EXPECT_EQ(point_position({18, 18}),
              (engine::Vec2{static_cast<float>(25 + 37.1 * 18), static_cast<float>(696 - 37.1 * 18)}));
    EXPECT_FLOAT_EQ(point_position({18, 18}).x, 692.8f);
    EXPECT_FLOAT_EQ(point_position({18, 18}).y, 28.2f);
    // Row and column differ here, so swapping them would be noticed, which the two diagonal
    // corners cannot show.
    EXPECT_EQ(point_position({0, 18}), (engine::Vec2{static_cast<float>(25 + 37.1 * 18), 696}));
}

}  // namespace
