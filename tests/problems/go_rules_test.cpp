// Standard rules of the replay board, on small diagrams ('X' black, 'O' white, from the top-left).
#include "tools/problems/go_rules.h"

#include <gtest/gtest.h>

#include "diagrams.h"
#include "tools/problems/replay.h"

namespace {

using namespace problems;
using namespace problems_test;

TEST(GoRules, CapturesAndRefusals) {
    const LineCase cases[] = {
        {"capture in the corner, then no retake into it",
         diagram({"O.", "X."}),
         {black(0, 1), white(0, 0)},
         "move 2 (0_0) is illegal: suicide"},
        {"suicide", diagram({".O", "O."}), {black(0, 0)}, "move 1 (0_0) is illegal: suicide"},
        {"filling the last liberty of a group is suicide",
         diagram({"X.O", "XOO", "OO."}),
         {black(0, 1)},
         "move 1 (0_1) is illegal: suicide"},
        {"a move without liberties that captures is legal", diagram({".OX", "OX."}), {black(0, 0)}, std::nullopt},
        {"the point is taken", diagram({"X"}), {white(0, 0)}, "move 1 (0_0) is illegal: the point is taken"},
        {"off the board", {}, {black(19, 0)}, "move 1 (19_0) is illegal: off the board"},
        // Ko: black takes at 1_2; white may not retake at 1_1 at once, but may after a move elsewhere.
        {"ko retaken at once",
         diagram({".XO.", "XO.O", ".XO."}),
         {black(1, 2), white(1, 1)},
         "move 2 (1_1) is illegal: retakes the ko at once"},
        {"ko retaken later",
         diagram({".XO.", "XO.O", ".XO."}),
         {black(1, 2), white(5, 5), black(6, 6), white(1, 1)},
         std::nullopt},
        {"two setup stones on a point",
         {{{0, 0}, Colour::Black}, {{0, 0}, Colour::White}},
         {},
         "two setup stones on 0_0"},
    };
    for (const LineCase& c : cases) EXPECT_EQ(replayLine(c.setup, c.moves), c.fault) << c.name;
}

TEST(GoRules, CaptureEmptiesTheWholeGroup) {
    GoBoard board;
    for (const SetupStone& s : diagram({".OO.", "XXXX"})) board.place(s.at, s.colour);
    EXPECT_EQ(board.play({0, 0}, Colour::Black), std::nullopt);
    EXPECT_EQ(board.at({0, 1}), Colour::White);
    EXPECT_EQ(board.play({0, 3}, Colour::Black), std::nullopt);
    EXPECT_EQ(board.at({0, 1}), std::nullopt);
    EXPECT_EQ(board.at({0, 2}), std::nullopt);
    EXPECT_EQ(board.play({0, 1}, Colour::White), std::nullopt) << "the freed points can be played again";
}

}  // namespace
