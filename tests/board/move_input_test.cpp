// Move input: which touches reach a point, what a touch on an occupied or locked board does, the
// solving path (marker slide, hand-over timers, end-of-line test) and numbering in free placement.
#include "board/board_geometry.h"
#include "engine/label.h"
#include "engine/touch.h"
#include "tests/board/fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using board_test::advance;
using board_test::board;
using board_test::events;
using board_test::open;

// The hit target's box of (row, column) in design coordinates.
engine::Rect world_box(const Solve& s, int row, int column) {
    const engine::Sprite* cross = s.cross_grid[row][column];
    const engine::Size size = cross->getContentSize();
    // Both corners are converted instead of scaling the size by hand, so the box follows whatever
    // transform the board's parents apply. Taking min and abs afterwards keeps the origin at the
    // lower corner and the sides non-negative even if an axis is mirrored.
    const engine::Vec2 a = cross->convertToWorldSpace({0, 0});
    const engine::Vec2 b = cross->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Calls the scene's handler directly and sends only the began event. The touch lives on the stack,
// so the pointer is good for the length of this call and no longer.
void tap(Solve& s, engine::Vec2 at) {
    engine::Touch t;
    t.location = at;
    s.onTouchesBegan({&t});
}

// Both limits are exclusive: a tap at exactly 234 or 722 leaves the board as it was, while 235 and
// 721 play a stone. Both taps hit the same point, so only the height can explain the different
// outcome.
TEST(TouchBand, OnlyTouchesStrictlyBetween234And722ReachTheBoard) {
    // The large board shows a point across the bottom edge in the top-left corner and one across
    // the top edge in the bottom-left corner.
    for (const auto& [edge, location] : {std::pair{234.0f, "LT"}, {722.0f, "LB"}}) {
        board_test::Problem p;
        p.location = location;
        p.size = "L";
        auto s = open(p);
        std::optional<std::pair<int, int>> found;
        for (int r = 0; r <= 18 && !found; ++r)
            for (int c = 0; c <= 18 && !found; ++c) {
                const engine::Rect box = world_box(*s, r, c);
                // The box must reach more than one unit past the edge on both sides, so that the
                // tap on the edge and the one a unit further in both land on this target. For 234
                // that means a box from below 233 to above 235. The x limits keep the whole box
                // within the 480 wide design area.
                if (box.y < edge - 1 && box.maxY() > edge + 1 && box.x > 0 && box.maxX() < 480) found = {{r, c}};
            }
        // An assert, not an expect, because the next line dereferences the optional and must not
        // run when no point crosses the edge.
        ASSERT_TRUE(found) << edge;
        const auto [r, c] = *found;
        const float x = world_box(*s, r, c).x + world_box(*s, r, c).width / 2;
        tap(*s, {x, edge});
        EXPECT_FALSE(s->black_stone_grid[r][c]->isVisible()) << edge;
        EXPECT_TRUE(s->played_moves.empty()) << edge;
        tap(*s, {x, edge == 234.0f ? 235.0f : 721.0f});
        EXPECT_TRUE(s->black_stone_grid[r][c]->isVisible()) << edge;
        // Exactly one entry also shows that the earlier tap on the edge left nothing behind in the
        // list.
        EXPECT_EQ(s->played_moves, (std::vector<std::string>{std::to_string(r) + "_" + std::to_string(c) + "_black"}));
    }
}

TEST(TouchBand, TheHitTargetUnderTheTouchDecidesThePoint) {
    auto s = open({});
    for (const auto& [r, c] : {std::pair{3, 4}, {0, 0}, {11, 11}, {7, 2}}) {
        const engine::Rect box = world_box(*s, r, c);
        // Points whose box touches or crosses a limit of the band are skipped, since there the
        // height could decide the outcome instead of the hit target.
        if (box.y <= 234 || box.maxY() >= 722) continue;
        tap(*s, {box.x + box.width / 2, box.y + box.height / 2});
        EXPECT_EQ(s->touched_row, r);
        EXPECT_EQ(s->touched_col, c);
        // Lets the slide and the 0.7 s hand-over of this move run out before the next point is
        // tapped.
        advance(1.0f);
    }
}

TEST(Touch, OccupiedPointHidesProblemMarksAndXStonesOnly) {
    board_test::Problem p;
    p.diagram = {"", "", "", "....X"};
    // Only the first token is a usable mark, at (5, 6) in group c. The second names row 25, beyond
    // the last row 18, and the third lacks its last two fields; opening the problem has to get
    // past both.
    p.pyosik = "5_6_x_c,25_1_x_a,2_2";
    auto s = open(p);
    // Shown by hand so that the later check of its being hidden proves something.
    s->black_x_stone->setVisible(true);
    EXPECT_TRUE(s->pyosik_c_grid[5][6]->isVisible());
    EXPECT_EQ(s->touch(3, 4, 1), 0);
    EXPECT_FALSE(s->pyosik_c_grid[5][6]->isVisible());
    EXPECT_FALSE(s->white_x_stone->isVisible());
    EXPECT_FALSE(s->black_x_stone->isVisible());
    // A refused touch passes no turn, so the colour stays 1 and input has to stay on for another
    // try.
    EXPECT_EQ(s->color_to_play, 1);
    EXPECT_TRUE(s->touchDispatch().isEnabled());
    EXPECT_EQ(s->touch(19, 4, 1), 0);  // an answer line's move off the board
}

TEST(Touch, NothingChangesWhileTheAttemptIsOver) {
    board_test::Problem p;
    p.pyosik = "5_6_x_c";
    auto s = open(p);
    // Point (3, 4) is empty here, so the refusal can come only from this flag. Unlike a touch on
    // an occupied point, it leaves the marks and the x stone showing.
    s->attempt_over = 1;
    EXPECT_EQ(s->touch(3, 4, 1), 0);
    EXPECT_TRUE(s->pyosik_c_grid[5][6]->isVisible());
    EXPECT_TRUE(s->white_x_stone->isVisible());
    EXPECT_FALSE(s->black_stone_grid[3][4]->isVisible());
}

TEST(Touch, RefusalInSolvingKeepsTheAttemptButMovesTheTouchedPoint) {
    board_test::Problem p;
    // White on (0, 1) and (1, 0) takes both liberties of the corner and neither stone can be
    // captured, so black at (0, 0) would be suicide. The answer line names that very move, which
    // does not make it legal.
    p.diagram = {".O", "O."};
    p.answers = "0_0_black,1_1_white";
    auto s = open(p);
    s->touched_row = 9;
    EXPECT_EQ(s->touch(0, 0, 1), 0);
    // The touched point is stored even though no stone was placed, so these two fields alone must
    // not be read as the last move played.
    EXPECT_EQ(s->touched_row, 0);
    EXPECT_EQ(s->touched_col, 0);
    EXPECT_TRUE(s->played_moves.empty());
    EXPECT_EQ(s->line_move_count, 0);
    EXPECT_EQ(s->color_to_play, 1);
    EXPECT_FALSE(s->black_stone_grid[0][0]->isVisible());
    EXPECT_FALSE(s->white_stone_grid[0][0]->isVisible());
    EXPECT_FALSE(s->isScheduled("delay_com_move"));
}

TEST(Touch, SolvingSlidesTheMarkerThenCapturesAndHandsOverAfter07Seconds) {
    board_test::Problem p;
    // Black at (1, 2) has white on all four sides and is legal only because it takes the last
    // liberty of the white stone at (1, 1), which already has black on its other three sides.
    p.diagram = {".XO.", "XO.O", ".XO."};
    p.answers = "1_2_black,4_4_white,5_5_black";
    p.results = "1";
    auto s = open(p);
    EXPECT_EQ(s->touch(1, 2, 1), 1);
    engine::Sprite* stone = s->black_stone_grid[1][2];
    engine::Sprite* marker = s->black_last_grid[1][2];
    EXPECT_EQ(s->played_moves, (std::vector<std::string>{"1_2_black"}));
    // While the marker slides in from beyond the left edge, the stone itself is fully transparent;
    // it turns opaque on arrival.
    EXPECT_EQ(stone->getOpacity(), 0);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->getPosition(), (engine::Vec2{-50, 600}));
    EXPECT_EQ(marker->getGlobalZOrder(), 1000);
    EXPECT_EQ(s->marker_z, 1001);
    EXPECT_EQ(s->color_to_play, 2);
    // Input is off until the reply has been made. The answer line has two more moves, so the timer
    // for the program's move is set and the one for judging is not.
    EXPECT_FALSE(s->touchDispatch().isEnabled());
    EXPECT_TRUE(s->isScheduled("delay_com_move"));
    EXPECT_FALSE(s->isScheduled("delay_human_move"));
    EXPECT_TRUE(s->white_stone_grid[1][1]->isVisible());  // captured only when the marker arrives

    // After 0.1 s the slide has ended, and the stone, the capture and the sound all belong to that
    // moment, not to the touch.
    advance(0.1f);
    EXPECT_EQ(marker->getPosition(), point_position({1, 2}));
    EXPECT_EQ(stone->getOpacity(), 255);
    EXPECT_FALSE(s->white_stone_grid[1][1]->isVisible());
    EXPECT_EQ(s->last_captured, "1_1_white");
    const auto seen = events();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "effect sound/chaksu_sound.mp3"), 1);

    advance(0.65f);  // the program's reply at 0.7 s
    EXPECT_TRUE(s->white_stone_grid[4][4]->isVisible());
    EXPECT_FALSE(marker->isVisible());
}

// The fields between the name and the expected results are the state set before the call. The
// count is the zero-based index of the newest move within a line, so 2 stands for the third move.
struct LastsuCase {
    const char* name;
    std::string answers;
    int line_move_count;
    std::vector<std::string> played;
    bool ends;
    int matched;  // -1: unchanged
};

TEST(CheckLastsu, MatchesTheFirstLineThatFollowsTheAttempt) {
    const LastsuCase cases[] = {
        {"line goes on", "3_4_black,4_4_white", 0, {"3_4_black"}, false, 0},
        {"single move ends the line", "3_4_black", 0, {"3_4_black"}, true, 0},
        {"first of two lines with the same move", "3_4_black,4_4_white;3_4_black", 0, {"3_4_black"}, false, 0},
        {"earlier line with another move", "5_5_black;3_4_black", 0, {"3_4_black"}, true, 1},
        {"colour word differs from the played move", "3_4_white", 0, {"3_4_black"}, false, -1},
        {"earlier moves differ",
         "1_1_black,2_2_white,3_4_black;1_1_black,2_3_white,3_4_black",
         2,
         {"1_1_black", "2_3_white", "3_4_black"},
         true,
         1},
        {"too few played moves", "1_1_black,2_2_white,3_4_black", 2, {"3_4_black"}, false, -1},
        {"token without a column", "3", 0, {"3_4_black"}, false, -1},
        {"line shorter than the attempt", "3_4_black", 2, {"1_1_black", "2_2_white", "3_4_black"}, false, -1},
        {"no lines", "", 0, {"3_4_black"}, false, -1},
    };
    for (const LastsuCase& c : cases) {
        board_test::Problem p;
        p.answers = c.answers;
        auto s = open(p);
        s->matched_line = -1;
        s->touched_row = 3;
        s->touched_col = 4;
        s->line_move_count = c.line_move_count;
        s->played_moves = c.played;
        EXPECT_EQ(s->check_lastsu(), c.ends) << c.name;
        EXPECT_EQ(s->matched_line, c.matched) << c.name;
    }
}

TEST(Touch, MoveEndingALineSchedulesTheJudging) {
    board_test::Problem p;
    p.answers = "3_4_black";
    p.results = "1";
    auto s = open(p);
    EXPECT_EQ(s->touch(3, 4, 1), 1);
    EXPECT_TRUE(s->isScheduled("delay_human_move"));
    // The two waits bracket the 0.7 s timer: at 0.68 s no verdict may be logged, at 0.73 s exactly
    // one must be.
    advance(0.68f);
    const auto before = events();
    EXPECT_EQ(std::count(before.begin(), before.end(), "log right answer!!"), 0);
    advance(0.05f);
    const auto after = events();
    EXPECT_EQ(std::count(after.begin(), after.end(), "log right answer!!"), 1);
    EXPECT_EQ(s->attempt_over, 1);
}

// The label on a plain stone: text and colour.
std::pair<std::string, engine::Color4> number_on(const engine::Sprite* stone) {
    // Anything but a single child reads as no number, so a second label stacked on the first would
    // fail the checks as well. A single child that is not a label reads as "?".
    if (stone->getChildren().size() != 1) return {"", {}};
    const auto* label = dynamic_cast<const engine::Label*>(stone->getChildren()[0]);
    return {label ? label->getString() : "?", label ? label->getTextColor() : engine::Color4{}};
}

// Alpha is left out of the comparison.
bool same(engine::Color4 a, engine::Color4 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(FreePlacement, NumbersTheNewestStoneInRedAndOthersInTheirColour) {
    board_test::Problem p;
    p.diagram = {"", "", "", "", "", ".....X"};
    auto s = open(p);
    s->free_play = 1;
    // In free placement the result is 0 even though the stone is placed, so callers cannot take 0
    // to mean a refusal in this mode.
    EXPECT_EQ(s->touch(3, 3, 1), 0);
    EXPECT_FALSE(s->black_last_grid[3][3]->isVisible());
    EXPECT_EQ(s->black_stone_grid[3][3]->getOpacity(), 255);
    EXPECT_EQ(s->black_stone_grid[3][3]->getTag(), 1);
    EXPECT_EQ(number_on(s->black_stone_grid[3][3]).first, "1");
    EXPECT_TRUE(same(number_on(s->black_stone_grid[3][3]).second, {255, 0, 0, 255}));
    EXPECT_TRUE(s->touchDispatch().isEnabled());
    EXPECT_EQ(s->line_move_count, 1);

    s->touch(3, 4, 2);
    EXPECT_EQ(number_on(s->white_stone_grid[3][4]).first, "2");
    EXPECT_TRUE(same(number_on(s->white_stone_grid[3][4]).second, {255, 0, 0, 255}));
    // Each new stone takes over the red and the previous number is repainted to contrast with its
    // stone: white on black here, black on white after the third stone.
    EXPECT_TRUE(same(number_on(s->black_stone_grid[3][3]).second, {255, 255, 255, 255}));
    s->touch(3, 5, 1);
    EXPECT_TRUE(same(number_on(s->white_stone_grid[3][4]).second, {0, 0, 0, 255}));
    EXPECT_EQ(number_on(s->black_stone_grid[5][5]).first, "");  // a setup stone has no number

    const auto* label = s->white_stone_grid[3][4]->getChildren()[0];
    EXPECT_EQ(label->getGlobalZOrder(), 999999);
    const engine::Size size = s->white_stone_grid[3][4]->getContentSize();
    EXPECT_EQ(label->getPosition(), (engine::Vec2{size.width / 2, size.height / 2}));
    // Free placement raises the move count but adds nothing to the list of played moves and starts
    // no reply timer.
    EXPECT_EQ(s->played_moves.size(), 0u);
    EXPECT_FALSE(s->isScheduled("delay_com_move"));
}

// The arguments are row, column, number and colour. Passing -1 after 5 deletes the label but
// leaves the tag at 5, so a tag does not prove that a number is showing.
TEST(Numbering, BelowOneRemovesTheNumberAndKeepsTheTag) {
    auto s = open({});
    s->numbering(2, 2, 5, 2);
    EXPECT_EQ(s->white_stone_grid[2][2]->getTag(), 5);
    s->numbering(2, 2, -1, 2);
    EXPECT_TRUE(s->white_stone_grid[2][2]->getChildren().empty());
    EXPECT_EQ(s->white_stone_grid[2][2]->getTag(), 5);
    s->numbering(2, 2, 3, 7);  // any colour but 2 numbers the black stone
    EXPECT_EQ(number_on(s->black_stone_grid[2][2]).first, "3");
}

TEST(LastStoneShow, DrawsTheReplyStoneAndGivesTouchBack) {
    auto s = open({});
    s->reply_row = 4;
    s->reply_col = 5;
    for (const int colour : {1, 2}) {
        engine::Sprite* stone = (colour == 1 ? s->black_stone_grid : s->white_stone_grid)[4][5];
        // Recreates the state during a reply's slide, with a transparent stone and input off; the
        // call has to undo both, or the player could not go on.
        stone->setOpacity(0);
        s->touchDispatch().setEnabled(false);
        if (colour == 1)
            s->black_last_stone_show(0);
        else
            s->white_last_stone_show(0);
        EXPECT_TRUE(stone->isVisible());
        EXPECT_EQ(stone->getOpacity(), 255);
        EXPECT_TRUE(s->touchDispatch().isEnabled());
    }
}

}  // namespace
