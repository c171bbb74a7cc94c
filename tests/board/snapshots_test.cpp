// Snapshots of free placement: recording and truncation, redrawing by corner, stepping with the
// four actions, and the two ends of the store (a full store, an empty snapshot 0).
#include "catalogue/button_tags.h"
#include "tests/board/fixture.h"

#include <gtest/gtest.h>

namespace {

using board_test::board;
using board_test::open;

std::shared_ptr<Solve> free_board(board_test::Problem p) {
    auto s = open(p);
    s->free_play = 1;
    return s;
}

TEST(Snapshots, ThreeStonesThenSteppingBackAndForth) {
    board_test::Problem p;
    p.diagram = {"X"};
    auto s = free_board(p);
    s->touch(2, 2, 1);
    s->touch(2, 3, 2);
    s->touch(3, 3, 1);
    EXPECT_EQ(s->get_last_array_index(), 4);
    EXPECT_EQ(s->snapshots.cell(3, 2, 3), "2_3_white_2");
    EXPECT_EQ(s->snapshots.cell(0, 0, 0), "0_0_black_-1");
    EXPECT_EQ(s->snapshots.cell(1, 2, 3), "");
    EXPECT_EQ(s->history_action(kStepForwardTag), 0);
    EXPECT_EQ(s->color_to_play, 2);
    for (int expected = 2; expected >= 0; --expected) {
        EXPECT_EQ(s->history_action(kStepBackTag), 1);
        EXPECT_EQ(s->move_number, expected);
    }
    EXPECT_EQ(board(*s, 4, 4), (std::vector<std::string>{"X...", "....", "....", "...."}));
    EXPECT_EQ(s->color_to_play, 1);
    EXPECT_EQ(s->history_action(kStepBackTag), 0);
    EXPECT_EQ(s->history_action(kStepForwardTag), 1);
    EXPECT_EQ(board(*s, 4, 4), (std::vector<std::string>{"X...", "....", "..X.", "...."}));
    EXPECT_EQ(s->color_to_play, 2);

    // Placing a stone at snapshot 1 writes snapshot 2 anew and drops snapshot 3.
    s->touch(5, 5, 2);
    EXPECT_EQ(s->move_number, 2);
    EXPECT_EQ(s->get_last_array_index(), 3);
    EXPECT_TRUE(s->snapshots.isEmpty(3));
    EXPECT_EQ(s->history_action(kStepForwardTag), 0);
    EXPECT_EQ(s->snapshots.cell(2, 5, 5), "5_5_white_2");
}

TEST(Snapshots, ToTheEndAndToTheStartByFirstColour) {
    for (const int first : {1, 2}) {
        board_test::Problem p;
        p.diagram = {"X"};
        p.first_color = first;
        auto s = free_board(p);
        s->touch(2, 2, first);
        s->touch(2, 3, 3 - first);
        s->touch(3, 3, first);
        EXPECT_EQ(s->history_action(kFirstMoveTag), 1);
        EXPECT_EQ(s->move_number, 0);
        EXPECT_EQ(s->color_to_play, first);
        EXPECT_EQ(s->history_action(kLastMoveTag), 1);
        EXPECT_EQ(s->move_number, 3);
        EXPECT_EQ(s->color_to_play, 3 - first);
        EXPECT_EQ(s->history_action(11), 1);
        EXPECT_EQ(s->move_number, 3);
    }
}

TEST(Snapshots, RedrawClearsByCornerAndDrawsOnlyTheWindow) {
    struct Case {
        const char* location;
        bool far_stone_stays;  // a stone at (15, 2) outside the window
    };
    for (const Case& c : {Case{"LT", false}, Case{"RT", true}}) {
        board_test::Problem p;
        p.location = c.location;
        p.diagram = {"X.................X"};
        auto s = free_board(p);
        s->black_stone_grid[15][2]->setVisible(true);
        s->white_last_grid[1][8]->setVisible(true);
        s->set_picture(0);
        EXPECT_EQ(s->black_stone_grid[15][2]->isVisible(), c.far_stone_stays) << c.location;
        EXPECT_FALSE(s->white_last_grid[1][8]->isVisible()) << c.location;
        // Column 0 is redrawn by LT and never cleared by RT; column 18 is in the window of RT only.
        EXPECT_TRUE(s->black_stone_grid[0][0]->isVisible()) << c.location;
        EXPECT_EQ(s->black_stone_grid[0][18]->isVisible(), c.far_stone_stays) << c.location;
    }
}

TEST(Snapshots, SetupStonesAndKindsKeepThePlainStoneNumber) {
    board_test::Problem p;
    p.location = "RB";
    p.diagram = {"", "", "", "", "", ".....X", "", "", "", "", "", "", "", "", "", "", "", "", "........BO"};
    auto s = free_board(p);
    EXPECT_EQ(s->snapshots.cell(0, 5, 5), "");  // outside the bottom-right window
    s->touch(7, 7, 1);
    EXPECT_EQ(s->snapshots.cell(0, 18, 8), "18_8_blacksemo_-1");
    EXPECT_EQ(s->snapshots.cell(0, 18, 9), "18_9_white_-1");
    // A semo stone on a point whose plain stone once carried a number keeps that number.
    s->black_stone_grid[18][8]->setTag(4);
    s->take_picture();
    EXPECT_EQ(s->snapshots.cell(1, 18, 8), "18_8_blacksemo_4");
    s->set_picture(1);
    EXPECT_TRUE(s->black_semo_grid[18][8]->isVisible());
    EXPECT_TRUE(s->black_stone_grid[18][8]->getChildren().empty());
    EXPECT_TRUE(s->white_stone_grid[18][9]->getChildren().empty());
    EXPECT_EQ(s->black_stone_grid[7][7]->getChildren().size(), 1u);
}

// A setup stone is captured and its point played again with a numbered stone; back at the start
// the setup stone is redrawn, and the next snapshot must record it without that stone's number.
TEST(Snapshots, ASetupStoneRedrawnOverADroppedBranchKeepsNoNumber) {
    board_test::Problem p;
    p.diagram = {"X"};
    p.first_color = 2;
    auto s = free_board(p);
    const int moves[][3] = {{0, 1, 2}, {9, 9, 1}, {1, 0, 2}, {1, 1, 1}, {9, 8, 2}, {0, 2, 1}, {9, 7, 2}, {0, 0, 1}};
    for (const auto& m : moves) s->touch(m[0], m[1], m[2]);
    ASSERT_EQ(s->move_number, 8);
    EXPECT_EQ(s->snapshots.cell(8, 0, 0), "0_0_black_8");
    s->history_action(kFirstMoveTag);
    s->touch(5, 5, 2);
    EXPECT_EQ(s->snapshots.cell(1, 0, 0), "0_0_black_-1");
    EXPECT_TRUE(s->black_stone_grid[0][0]->getChildren().empty());
}

TEST(Snapshots, EmptySnapshotZeroNeverLeadsBelowIndexZero) {
    board_test::Problem p;
    p.location = "LT";
    auto s = free_board(p);
    EXPECT_EQ(s->get_last_array_index(), 0);
    EXPECT_EQ(s->history_action(kLastMoveTag), 1);
    EXPECT_EQ(s->move_number, 0);
    EXPECT_EQ(s->color_to_play, 1);
    EXPECT_EQ(s->history_action(kStepForwardTag), 0);
    EXPECT_EQ(s->history_action(kStepBackTag), 0);
    s->set_picture(-1);
    s->move_number = -1;
    s->take_picture();
    EXPECT_EQ(s->history_action(kStepBackTag), 0);
}

TEST(Snapshots, TheFullStoreTakesNoFurtherStone) {
    auto s = free_board({});
    s->move_number = 497;
    s->touch(1, 1, 1);
    s->touch(2, 2, 2);
    EXPECT_EQ(s->move_number, 499);
    EXPECT_EQ(s->snapshots.cell(499, 2, 2), "2_2_white_499");
    EXPECT_EQ(s->touch(3, 3, 1), 0);
    EXPECT_FALSE(s->black_stone_grid[3][3]->isVisible());
    EXPECT_EQ(s->move_number, 499);
    EXPECT_EQ(s->color_to_play, 1);
    EXPECT_TRUE(s->touchDispatch().isEnabled());
    // Stepping back and placing again still works.
    EXPECT_EQ(s->history_action(kStepBackTag), 1);
    EXPECT_EQ(s->touch(3, 3, 2), 0);
    EXPECT_TRUE(s->white_stone_grid[3][3]->isVisible());
}

TEST(SnapshotStore, CellTextsFromCompactCellsAndTheFirstEmptySnapshot) {
    SnapshotStore store;
    EXPECT_EQ(store.firstEmpty(), 0);
    for (int i = 0; i < SnapshotStore::kCount; ++i) store.setCell(i, 18, 18, CellKind::WhiteRound, i);
    EXPECT_EQ(store.firstEmpty(), 500);
    EXPECT_EQ(store.cell(7, 18, 18), "18_18_whiteround_7");
    store.setCell(3, 18, 18, "18_18_blackround_-1");
    EXPECT_EQ(store.cell(3, 18, 18), "18_18_blackround_-1");
    store.setCell(3, 18, 18, "");
    EXPECT_EQ(store.firstEmpty(), 3);
    store.setCell(3, 0, 1, "9_9_black_12");  // the cell's own point makes the text
    EXPECT_EQ(store.cell(3, 0, 1), "0_1_black_12");
    store.clear(3);
    EXPECT_TRUE(store.isEmpty(3));
    store.setCell(500, 0, 0, CellKind::Black, 1);
    store.setCell(-1, 0, 0, CellKind::Black, 1);
    EXPECT_EQ(store.cell(500, 0, 0), "");
    EXPECT_EQ(store.cell(-1, 0, 0), "");
}

}  // namespace
