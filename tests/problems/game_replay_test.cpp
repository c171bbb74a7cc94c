// Answer lines replayed through the game's solve scene beside the standard-rules board: lines the
// game plays as the rules do pass; where the game refuses a move or shows another board, the
// checker names the line and the move.
#include "tools/problems/game_replay.h"

#include <gtest/gtest.h>

#include "diagrams.h"
#include "tools/problems/checker.h"
#include "tools/problems/document.h"

namespace {

using namespace problems;
using namespace problems_test;

Problem problemOf(std::vector<SetupStone> setup, std::vector<std::vector<Move>> lines) {
    Problem p;
    p.questionIdx = 41;
    p.level = 1;
    p.subject = "Replay";
    p.view = {Corner::LT, BoardSize::X};
    p.setup = std::move(setup);
    p.toPlay = lines.at(0).at(0).colour;
    for (std::vector<Move>& moves : lines) p.lines.push_back({std::move(moves), kRight, true, {}});
    return p;
}

std::optional<std::string> gameFault(const std::vector<SetupStone>& setup, const std::vector<Move>& moves) {
    const Problem p = problemOf(setup, {moves});
    GameReplay game(encode(p));
    return replayLine(p.setup, moves, game.lineCheck(moves));
}

TEST(GameReplay, TheGameAgreesWithTheRulesOrTheMoveIsNamed) {
    const LineCase cases[] = {
        {"captures and a recapture elsewhere",
         diagram({".XO.", "XO..", "O..."}),
         {black(0, 3), white(1, 2), black(1, 3), white(2, 1)},
         std::nullopt},
        {"two stones captured, then a stone into their place",
         diagram({"XX.", "OO."}),
         {white(0, 2), black(0, 1)},
         std::nullopt},
        // Colours that do not alternate: the game's rules follow the colour to play, not the stone.
        {"a stone filling its own eye out of turn",
         diagram({".X", "XX", "", "", "", ".....O"}),
         {black(3, 3), black(0, 0)},
         "move 2 (0_0): the game refuses it: NO Hogu WAY!"},
        {"a capture out of turn",
         diagram({"OX", "", "", "", "", ".....O"}),
         {black(3, 3), black(1, 0)},
         "move 2 (1_0): the game refuses it: NO WAY WHITE!"},
        // The game redraws only the problem's board window after a move.
        {"a stone outside the board window",
         diagram({".X", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "...............O"}),
         {black(1, 1)},
         "move 1 (1_1): the game shows nothing on 15_15, the rules white"},
    };
    for (const LineCase& c : cases) EXPECT_EQ(gameFault(c.setup, c.moves), c.fault) << c.name;
}

TEST(GameReplay, TheCheckerNamesTheLineTheGameRefuses) {
    const Problem p = problemOf(diagram({".X", "XX", "", "", "", ".....O"}),
                                {{black(3, 3), white(4, 4)}, {black(4, 4), black(0, 0)}});
    const std::vector<std::string> faults = checkProblem(encode(p));
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("answer line 2 move 2 has the wrong colour"), std::string::npos) << faults[0];
    EXPECT_EQ(faults[1], "answer line 2: move 2 (0_0): the game refuses it: NO Hogu WAY!");
}

}  // namespace
