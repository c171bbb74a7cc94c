// Restart and reset: the full restart back to snapshot 0 and the solving mode, and the reset
// after a false or half answer that places the problem's stones again.
#include "app/data_singleton.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "tests/board/fixture.h"

#include <gtest/gtest.h>

namespace {

using board_test::advance;
using board_test::board;
using board_test::open;

// Adding the bool counts 1 for each label and 0 for sprites and buttons, which may stay on the
// panel.
int labels_in(const engine::Node* panel) {
    int labels = 0;
    for (const engine::Node* child : panel->getChildren())
        labels += dynamic_cast<const engine::Label*>(child) != nullptr;
    return labels;
}

TEST(Chogihwa, LeavesPracticeAndUnlocksTheBoardAtTheStartingPosition) {
    board_test::Problem p;
    p.diagram = {"X"};
    p.pyosik = "4_4_x_a";
    p.first_color = 2;
    auto s = open(p);
    s->free_play = 1;
    s->touch(2, 2, 2);
    s->touch(2, 3, 1);
    s->attempt_over = 1;
    // Filled by hand because the two free placement touches above leave this list empty.
    s->played_moves = {"2_2_white"};
    s->line_move_count = 2;
    // This mark is not in the problem's data, so hiding only the listed marks would leave it on
    // the board.
    s->pyosik_b_grid[7][7]->setVisible(true);
    s->white_x_stone->setVisible(true);
    s->msg_panel->addChild(engine::Label::createWithTTF("line", "fonts/bongothic-Medium.ttf", 15));
    s->msg_panel->addChild(engine::Sprite::create("verdict_success.png"));
    s->next_btn->setVisible(true);
    s->practice_btn->setVisible(false);

    s->chogihwa();
    // Only the stone of snapshot 0 remains; both practice stones are gone.
    EXPECT_EQ(board(*s, 3, 4), (std::vector<std::string>{"X...", "....", "...."}));
    EXPECT_EQ(s->attempt_over, 0);
    EXPECT_EQ(s->free_play, 0);
    EXPECT_EQ(s->move_number, 0);
    EXPECT_EQ(s->line_move_count, 0);
    EXPECT_EQ(s->color_to_play, 2);
    EXPECT_TRUE(s->played_moves.empty());
    // The full restart hides even the problem's own mark, whereas the reset after a wrong answer
    // shows it.
    EXPECT_FALSE(s->pyosik_a_grid[4][4]->isVisible());
    EXPECT_FALSE(s->pyosik_b_grid[7][7]->isVisible());
    EXPECT_FALSE(s->white_x_stone->isVisible());
    EXPECT_FALSE(s->black_x_stone->isVisible());
    EXPECT_EQ(s->msg_panel->getChildren(), (std::vector<engine::Node*>{s->msg_ok_btn})) << "only the button stays";
    EXPECT_FALSE(s->next_btn->isVisible());
    EXPECT_TRUE(s->practice_btn->isVisible());
    for (engine::Menu* b : {s->end_btn, s->left_btn, s->right_btn, s->left2_btn, s->right2_btn})
        EXPECT_FALSE(b->isVisible());
    // The later snapshots stay until the next stone truncates them.
    EXPECT_EQ(s->get_last_array_index(), 3);
    // By 0.25 s the panel must be at its parking place, 1000 above the centre height of 475, which
    // is also where creation puts it.
    advance(0.25f);
    EXPECT_EQ(s->msg_panel->getPosition(), (engine::Vec2{240, 475 + 1000}));
}

TEST(ResetQuestion, PlacesTheStonesAgainWithTheColourOfTheProblem) {
    board_test::Problem p;
    p.diagram = {"XB", "O"};
    p.pyosik = "4_4_x_a";
    p.answers = "5_5_black,6_6_white";
    auto s = open(p);
    s->touch(5, 5, 1);
    // Runs past the 0.7 s timer, so white's reply at (6, 6) is on the board too and has to be
    // removed along with the stone at (5, 5).
    advance(0.75f);
    // With a setup stone missing, clearing the added stones is not enough: the reset has to place
    // the problem's stones again.
    s->black_stone_grid[0][0]->setVisible(false);
    s->white_last_grid[3][3]->setVisible(true);
    s->fail_panel->setVisible(true);
    s->fail_panel->setPosition(240, 475);
    s->half_panel->setVisible(true);
    s->msg_panel->addChild(engine::Label::createWithTTF("line", "fonts/bongothic-Medium.ttf", 15));
    s->touchDispatch().setEnabled(false);
    // The scene's colours say black while the shared data says white. The expected 2 shows that
    // the reset reads the colour afresh from the shared data instead of keeping the scene's own
    // value.
    s->first_color = s->color_to_play = 1;
    DataSingleton::getInstance()->cur_QuestionOrd = "white";

    s->resetQuestion();
    EXPECT_EQ(board(*s, 7, 7),
              (std::vector<std::string>{"XB.....", "O......", ".......", ".......", ".......", ".......", "......."}));
    EXPECT_FALSE(s->white_last_grid[3][3]->isVisible());
    EXPECT_FALSE(s->black_last_grid[5][5]->isVisible());
    EXPECT_TRUE(s->pyosik_a_grid[4][4]->isVisible());
    EXPECT_EQ(s->first_color, 2);
    EXPECT_EQ(s->color_to_play, 2);
    EXPECT_EQ(s->line_move_count, 0);
    EXPECT_TRUE(s->played_moves.empty());
    EXPECT_EQ(labels_in(s->msg_panel), 0);
    for (engine::Sprite* panel : {s->fail_panel, s->half_panel}) {
        EXPECT_FALSE(panel->isVisible());
        // Parked means 500 left of the centre, at x = -260, outside the design area.
        EXPECT_EQ(panel->getPosition(), (engine::Vec2{240 - 500, 475}));
    }
    EXPECT_TRUE(s->touchDispatch().isEnabled());
}

}  // namespace
