// Captures and legality: the three steps in their order and their messages, what a refusal
// leaves behind, captures with the record of what was removed, the missing ko rule, and when the
// stone sound plays.
#include "app/data_singleton.h"
#include "tests/board/fixture.h"

#include <gtest/gtest.h>

namespace {

using board_test::board;
using board_test::events;
using board_test::open;

// mover and shown are separate because the enclosure refusal needs them to differ: a stone of the
// colour to play that has no liberty is refused before that rule is reached.
struct MoveCase {
    const char* name;
    std::vector<std::string> diagram;
    int mover;  // color_to_play
    int shown;  // colour argument of touch
    int row, column;
    const char* refusal;  // empty when accepted
    std::vector<std::string> after;  // the first rows of the board afterwards
    const char* captured;
};

// Captures come before the mover's own liberties. In the first case black at 1_2 takes the last
// liberty of the white stone at 1_1, whose removal then gives the new stone its own. In the second
// case nothing is captured, so the stone at 0_0 is refused. The "Hogu" cases differ from the semo
// case only in the kind of the neighbours: plain stones enclose, semo stones do not.
TEST(Legality, StepsInOrderWithTheirMessages) {
    const MoveCase cases[] = {
        {"capture of a stone in atari gives the capturing stone its liberty",
         {".XO.", "XO.O", ".XO."},
         1,
         1,
         1,
         2,
         "",
         {".XO.", "X.XO", ".XO."},
         "1_1_white"},
        {"no liberty and no capture", {".O", "O."}, 1, 1, 0, 0, "NO WAY BLACK!", {".O", "O."}, ""},
        {"four plain white neighbours with outside liberties",
         {"", "", "", "", ".....O", "....O.O", ".....O"},
         1,
         1,
         5,
         5,
         "NO WAY BLACK!",
         {"", "", "", "", ".....O", "....O.O", ".....O"},
         ""},
        {"first line between white semo stones",
         {"....W.W", ".....W"},
         1,
         1,
         0,
         5,
         "NO WAY BLACK!",
         {"....W.W", ".....W"},
         ""},
        {"white mover without liberty", {".X", "X."}, 2, 2, 0, 0, "NO WAY WHITE!", {".X", "X."}, ""},
        {"no white stone on the board: own liberties are not asked", {".X", "X."}, 1, 1, 0, 0, "", {"XX", "X."}, ""},
        {"a white stone shown for black, enclosed by plain white stones",
         {".O...X", "O"},
         1,
         2,
         0,
         0,
         "NO Hogu WAY!",
         {".O...X", "O"},
         ""},
        {"semo stones do not enclose", {".W...X", "W"}, 1, 2, 0, 0, "", {"OW...X", "W"}, ""},
        {"a black stone shown for white, enclosed by plain black stones",
         {".X...O", "X"},
         2,
         1,
         0,
         0,
         "NO Hogu WAY!",
         {".X...O", "X"},
         ""},
    };
    for (const MoveCase& c : cases) {
        board_test::Problem p;
        p.diagram = c.diagram;
        auto s = open(p);
        s->free_play = 1;
        // Set after open(), which has already chosen the colour to play from the problem.
        s->color_to_play = c.mover;
        s->touch(c.row, c.column, c.shown);
        const int rows = static_cast<int>(c.after.size());
        std::vector<std::string> expected;
        // Pads the short rows with dots to the seven columns compared. A row of more than seven
        // characters would make the unsigned subtraction wrap.
        for (const std::string& line : c.after) expected.push_back(line + std::string(7 - line.size(), '.'));
        EXPECT_EQ(board(*s, rows, 7), expected) << c.name;
        EXPECT_EQ(s->last_captured, c.captured) << c.name;
        EXPECT_TRUE(s->touchDispatch().isEnabled()) << c.name;
        // The touched point is recorded even when the move is refused.
        EXPECT_EQ(s->touched_row, c.row) << c.name;
        const std::vector<std::string> seen = events();
        const bool refused = *c.refusal != 0;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string("message Alert|") + c.refusal), refused ? 1 : 0)
            << c.name;
        // 3 - mover exchanges colours 1 and 2. A refusal leaves both the turn and the move number
        // as they were, so the same side plays again.
        EXPECT_EQ(s->color_to_play, refused ? c.mover : 3 - c.mover) << c.name;
        EXPECT_EQ(s->move_number, refused ? 0 : 1) << c.name;
    }
}

// Black takes 1_1 by playing 1_2, and white takes straight back by playing 1_1. The second capture
// restores the starting position, which a ko rule would forbid.
TEST(Legality, KoIsRetakenAtOnce) {
    board_test::Problem p;
    p.diagram = {".XO.", "XO.O", ".XO."};
    auto s = open(p);
    s->free_play = 1;
    s->touch(1, 2, 1);
    EXPECT_EQ(s->last_captured, "1_1_white");
    s->touch(1, 1, 2);
    EXPECT_EQ(s->last_captured, "1_2_black");
    EXPECT_EQ(board(*s, 3, 4), (std::vector<std::string>{".XO.", "XO.O", ".XO."}));
}

// Two separate white groups have no liberty: 0_1, and the pair 0_6 and 0_7. The record lists their
// members in scan order, all joined by "/", with no sign of where one group ends.
TEST(Captures, RemovedGroupsInListOrderWithAllTheirKindsAndMarkers) {
    board_test::Problem p;
    p.diagram = {".OX..XWOX", "XX....XX"};
    auto s = open(p);
    s->white_last_grid[0][6]->setVisible(true);
    s->touched_row = 0;
    s->touched_col = 0;
    // Stands in for a stone just touched: visible but still fully transparent. It already counts
    // as a neighbour, taking the last liberty of 0_1, and clearing the captures then makes it
    // opaque.
    s->black_stone_grid[0][0]->setVisible(true);
    s->black_stone_grid[0][0]->setOpacity(0);
    s->get_white_mass();
    EXPECT_EQ(s->clear_white_mass(), "0_1_white/0_6_semo_white/0_7_white");
    EXPECT_EQ(board(*s, 1, 9)[0], "X.X..X..X");
    EXPECT_FALSE(s->white_last_grid[0][6]->isVisible());
    EXPECT_EQ(s->black_stone_grid[0][0]->getOpacity(), 255);
    // Every call replaces the record, whichever colour it removes.
    s->get_black_mass();
    // With the white stones gone no black group lacks a liberty, so the result is empty and it
    // overwrites the white record.
    EXPECT_EQ(s->clear_black_mass(), "");
    EXPECT_EQ(s->last_captured, "");
}

// The board is empty, so the sound does not depend on a capture. Of the modes tried, 12005
// silences it and 12004 does not; a visible fail panel silences it too, and a missing panel counts
// as hidden.
TEST(Captures, StoneSoundUnlessAnAnswerIsReplayedOrTheFailPanelShows) {
    struct Case {
        int show_mode;
        bool fail_shown;
        bool fail_panel;
        bool sound;
    };
    const Case cases[] = {{0, false, true, true},
                          {12005, false, true, false},
                          {0, true, true, false},
                          {0, false, false, true},
                          {12004, false, true, true}};
    for (const Case& c : cases) {
        auto s = open({});
        // Must follow open(), which sets show_mode back to 0.
        DataSingleton::getInstance()->show_mode = c.show_mode;
        s->fail_panel->setVisible(c.fail_shown);
        // The panel pointer is dropped only after setVisible() has used it.
        if (!c.fail_panel) s->fail_panel = nullptr;
        s->get_black_mass();
        s->clear_black_mass();
        const std::vector<std::string> seen = events();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "effect sound/chaksu_sound.mp3"), c.sound ? 1 : 0)
            << c.show_mode << c.fail_shown << c.fail_panel;
    }
    // The singleton survives this test, so the mode is put back for code that does not go through
    // open().
    DataSingleton::getInstance()->show_mode = 0;
}

}  // namespace
