// The program's reply: which lines may answer, the random choice under a fixed time source, a
// reply that ends the line, and the take-back that restores what the move had captured.
#include "board/board_geometry.h"
#include "engine/clock.h"
#include "tests/board/fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using board_test::advance;
using board_test::board;
using board_test::events;
using board_test::open;

// The whole event text has to match, so a trailing blank in the logged message counts, as in "half
// success answer!! " below.
bool logged(const std::vector<std::string>& seen, const std::string& line) {
    return std::count(seen.begin(), seen.end(), "log " + line) > 0;
}

class Reply : public ::testing::Test {
protected:
    // The time source is shared by the whole process, so a fixed one would carry over into later
    // tests if it stayed set.
    void TearDown() override { engine::setTimeSource({}); }

    // Lines in `answers` are separated by ';' and pair by position with the codes in `results`;
    // moves within a line are separated by ',' and read row_column_colour. In `diagram`, X is
    // black, O is white, and rows and columns count from 0 at the top left.
    std::shared_ptr<Solve> problem(std::string answers, std::string results, std::vector<std::string> diagram = {}) {
        board_test::Problem p;
        p.answers = std::move(answers);
        p.results = std::move(results);
        p.diagram = std::move(diagram);
        return open(p);
    }
};

TEST_F(Reply, RandomAmongTheLinesThatFollowTheAttempt) {
    for (const std::int64_t seconds : {1000, 1001, 1002, 1003}) {
        engine::setTimeSource([seconds] { return seconds; });
        // Repeats the draw expected of the reply: the same seed, then the first value modulo the
        // two candidate lines. The scene must therefore seed again from the time source when it
        // replies, since this draw has already used up the first value.
        std::srand(static_cast<unsigned>(seconds));
        const int pick = std::rand() % 2;
        auto s = problem("3_3_black,4_4_white,5_5_black;3_3_black,4_5_white,5_6_black", "1;1");
        s->touch(3, 3, 1);
        advance(0.75f);
        const char* expected = pick == 0 ? "4_4_white" : "4_5_white";
        EXPECT_EQ(s->played_moves, (std::vector<std::string>{"3_3_black", expected})) << seconds;
        EXPECT_EQ(s->reply_candidates, (std::vector<std::int32_t>{0, 1}));
        EXPECT_EQ(s->matched_line, pick);
        EXPECT_EQ(s->line_move_count, 2);
        // The turn is already back with black while touches are still closed: the reply's stone
        // stays transparent until its marker has arrived.
        EXPECT_EQ(s->color_to_play, 1);
        EXPECT_FALSE(s->touchDispatch().isEnabled());
        const int col = pick == 0 ? 4 : 5;
        EXPECT_EQ(s->white_stone_grid[4][col]->getOpacity(), 0);
        EXPECT_EQ(s->white_last_grid[4][col]->getGlobalZOrder(), 1001);
        advance(0.6f);
        EXPECT_EQ(s->white_stone_grid[4][col]->getOpacity(), 255);
        EXPECT_EQ(s->white_last_grid[4][col]->getPosition(), point_position({4, col}));
        EXPECT_TRUE(s->touchDispatch().isEnabled());
        // Only the chosen line still follows the attempt: its last move ends it.
        s->touch(5, col + 1, 1);
        EXPECT_TRUE(s->isScheduled("delay_human_move")) << seconds;
    }
}

TEST_F(Reply, LineOrderDecidesBetweenAReferenceEndAndAReply) {
    // Both lines fit the single move played. The one that ends there comes first, so the attempt
    // is judged by its code 3 and no white stone appears.
    auto ending = problem("3_3_black;3_3_black,4_4_white,5_5_black", "3;1");
    ending->touch(3, 3, 1);
    advance(0.75f);
    EXPECT_TRUE(logged(events(), "false answer!!"));
    EXPECT_EQ(ending->matched_line, 0);
    EXPECT_FALSE(ending->white_stone_grid[4][4]->isVisible());

    auto replying = problem("3_3_black,4_4_white,5_5_black;3_3_black", "1;3");
    replying->touch(3, 3, 1);
    advance(0.75f);
    // The longer line comes first here and has a move left, so its code 1 is not judged yet.
    EXPECT_FALSE(logged(events(), "right answer!!"));
    EXPECT_TRUE(replying->white_stone_grid[4][4]->isVisible());
}

TEST_F(Reply, ReplyEndingTheLineIsJudgedAtOnceWithoutToggling) {
    auto s = problem("3_3_black,4_4_black", "2");
    s->touch(3, 3, 1);
    advance(0.75f);
    // The reply takes the colour to play, not the colour word of the line.
    EXPECT_EQ(s->played_moves, (std::vector<std::string>{"3_3_black", "4_4_white"}));
    EXPECT_TRUE(s->white_stone_grid[4][4]->isVisible());
    EXPECT_TRUE(s->white_last_grid[4][4]->isVisible());
    EXPECT_TRUE(logged(events(), "half success answer!! "));
    // In a line that goes on, the turn would return to 1 after the reply; here it stays with white
    // and the move count restarts.
    EXPECT_EQ(s->color_to_play, 2);
    EXPECT_EQ(s->line_move_count, 0);
}

TEST_F(Reply, ReplyCapturesWhenItsMarkerArrives) {
    // White on 1_2 takes the last liberty of two separate black stones, 0_2 and 1_1. Black's own
    // move at 9_9 is far away and captures nothing.
    auto s = problem("9_9_black,1_2_white,9_10_black", "1", {".OXO", "OX", ".O"});
    s->touch(9, 9, 1);
    advance(0.75f);
    EXPECT_TRUE(s->black_stone_grid[1][1]->isVisible());
    advance(0.1f);
    EXPECT_FALSE(s->black_stone_grid[1][1]->isVisible());
    EXPECT_FALSE(s->black_stone_grid[0][2]->isVisible());
    EXPECT_EQ(s->last_captured, "0_2_black/1_1_black");
}

struct TakeBackCase {
    const char* name;
    std::string answers;
    std::string results;
};

// Black on 1_2 fills the last liberty of the white stone on 1_1. White surrounds 1_2 as well, so
// the move is legal only because it captures, and taking it back must restore 1_1.
TEST_F(Reply, MovesNoLineCanAnswerAreTakenBackWithTheirCaptures) {
    const TakeBackCase cases[] = {
        {"no line has the move", "5_5_black,6_6_white", "1"},
        {"only a reference line goes on", "1_2_black,6_6_white,7_7_black", "3"},
        {"the reply is off the board", "1_2_black,19_6_white,7_7_black", "1"},
        {"the reply token has one field", "1_2_black,6", "1"},
        {"no answer data", "", ""},
    };
    for (const TakeBackCase& c : cases) {
        auto s = problem(c.answers, c.results, {".XO.", "XO.O", ".XO."});
        s->touch(1, 2, 1);
        advance(0.1f);
        EXPECT_FALSE(s->white_stone_grid[1][1]->isVisible()) << c.name;
        // Drops the events so far, so that the count below covers the take-back alone.
        events();
        advance(0.65f);
        EXPECT_EQ(board(*s, 3, 4), (std::vector<std::string>{".XO.", "XO.O", ".XO."})) << c.name;
        EXPECT_TRUE(s->played_moves.empty()) << c.name;
        EXPECT_EQ(s->color_to_play, 1) << c.name;
        EXPECT_EQ(s->line_move_count, 0) << c.name;
        EXPECT_TRUE(s->black_x_stone->isVisible()) << c.name;
        EXPECT_EQ(s->black_x_stone->getPosition(), point_position({1, 2})) << c.name;
        EXPECT_TRUE(s->retry_panel->isVisible()) << c.name;
        const auto seen = events();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "log Fail! find other way"), 1) << c.name;
        // By now 0.1 + 0.65 + 1.4 = 2.15 s have run since the touch, just past the panel's exit,
        // which also reopens the board.
        advance(1.4f);  // the panel has left 2.1 s after the move
        EXPECT_FALSE(s->retry_panel->isVisible()) << c.name;
        EXPECT_FALSE(s->black_x_stone->isVisible()) << c.name;
        EXPECT_TRUE(s->touchDispatch().isEnabled()) << c.name;
    }
}

TEST_F(Reply, CaptureRecordItemsThatNameNoStoneAreSkipped) {
    auto s = problem("", "", {});
    s->touch(8, 8, 1);
    advance(0.1f);
    // Swapped in after the move's captures have been handled and before the take-back reads the
    // record at 0.75 s. Items without a colour, with an unknown colour or with a row beyond 18
    // must be passed over without stopping the ones after them.
    s->last_captured = "2_2_semo_white/3_3_round_black/4_4_white/5_5/6_6_semo/7_7_semo_red/25_1_black/x_y_black";
    advance(0.65f);
    EXPECT_TRUE(s->white_semo_grid[2][2]->isVisible());
    EXPECT_TRUE(s->black_round_grid[3][3]->isVisible());
    EXPECT_TRUE(s->white_stone_grid[4][4]->isVisible());
    EXPECT_TRUE(s->black_stone_grid[0][0]->isVisible());  // non-numeric fields read as 0
    EXPECT_FALSE(s->black_stone_grid[8][8]->isVisible());
}

}  // namespace
