// Marks and messages of answer lines, and the replay of a line by its answer button.
#include "tests/solve/fixture.h"

#include "app/data_singleton.h"
#include "catalogue/button_tags.h"
#include "engine/label.h"
#include "solve/mark_sets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace solve_test;
using ::testing::ElementsAre;

namespace {

std::string scan_text(const std::string& set, int number, std::optional<Point> point) {
    const MarkScan scan = scan_mark_set(set, number, point);
    std::string out;
    for (const AnswerMark& m : scan.marks)
        out += static_cast<char>('A' + m.letter) + std::to_string(m.point.row) + "-" + std::to_string(m.point.column) +
               " ";
    return out + "|" + scan.message;
}

TEST(MarkSet, EntriesApplyToTheirMoveAndTheLastMessageWins) {
    const Point at45{4, 5};
    const struct {
        std::string set;
        int number;
        std::optional<Point> point;
        std::string expected;
    } cases[] = {
        {"2_3_x_a;4_5;3;Look here@then here", 3, at45, "A2-3 |Look here@then here"},
        {"2_3_x_a;4_5;3;msg,2_4_x_b;4_5;3;Look at A and B", 3, at45, "A2-3 B2-4 |Look at A and B"},
        {"2_3_x_a;4_6;3;msg", 3, at45, "|"},  // another point at the end of an attempt
        {"2_3_x_a;4_6;3;msg", 3, std::nullopt, "A2-3 |"},  // ... but used while stepping
        {"2_3_x_a;4_5;2;Not this move", 3, at45, "|Not this move"},  // messages count whether or not they apply
        {"2_3_x_f;4_5;3;msg", 3, at45, "|"},  // no such mark
        {",,2_3_x_c;4_5;3;msg,", 3, at45, "C2-3 |"},  // empty entries
        {"2_3_x_a;4_5;x;msg", 0, at45, "A2-3 |"},  // a number that is not decimal reads 0
        // Entries of the wrong shape are skipped, message and all.
        {"2_3_x_a;4_5;3", 3, at45, "|"},
        {"2_3_a;4_5;3;Short mark", 3, at45, "|"},
        {"2_3_x_a;4;3;Short move", 3, at45, "|"},
        {"2_19_x_a;4_5;3;Off the board", 3, at45, "|"},
    };
    for (const auto& c : cases) EXPECT_EQ(scan_text(c.set, c.number, c.point), c.expected) << c.set;
}

// Black 1-1, white 1-2, black 2-1, white 2-2, black 3-1 (code "1"), and a reference line.
Problem five_moves(const std::string& ord = "black") {
    Problem p;
    p.ord = ord;
    p.answers = "1_1_black,1_2_white,2_1_black,2_2_white,3_1_black;4_4_black";
    p.results = "1;3";
    p.show = "Y;Y";
    p.marks = "0_3_x_d;9_9;4;Cut here@and live";
    return p;
}

class AnswerDisplay : public ::testing::Test {
protected:
    void SetUp() override { reset_engine(); }
};

TEST_F(AnswerDisplay, ReplayOfFiveMovesStopsBeforeTheLastMove) {
    for (const auto& [ord, colour] : {std::pair{"black", 1}, std::pair{"white", 2}}) {
        SCOPED_TRACE(ord);
        reset_engine();
        auto s = open({five_moves(ord)});
        events();
        press(*s, 1000);
        EXPECT_THAT(events(), ElementsAre("effect sound/click.mp3", "effect sound/click.mp3"));
        EXPECT_THAT(board(*s, 4, 4), ElementsAre("....", ".XO.", ".XO.", ".X.."));
        EXPECT_EQ(s->move_number, 4);
        EXPECT_EQ(s->get_last_array_index(), 6);
        EXPECT_EQ(s->color_to_play, colour) << "the colour of the fifth move";
        EXPECT_EQ(s->free_play, 1);
        EXPECT_EQ(DataSingleton::getInstance()->show_mode, 0);
        EXPECT_EQ(DataSingleton::getInstance()->jungdap_index, 1);
        EXPECT_EQ(buttons(*s), "4,6,7,8,9,10,13,15,1000,1001");
    }
}

TEST_F(AnswerDisplay, SteppingOntoAMarkedPositionOpensTheMessagePanel) {
    auto s = open({five_moves()});
    press(*s, 1000);
    press(*s, kStepBackTag);
    advance(0.3f);
    EXPECT_EQ(panels(*s), "");
    press(*s, kStepForwardTag);  // back at move 4, which brings mark D and two lines
    advance(0.3f);
    EXPECT_EQ(panels(*s), "msg");
    EXPECT_EQ(s->msg_panel->getPosition().y, 793) << "the panel stays open";
    EXPECT_THAT(marks(*s, 1, 4), ElementsAre("...D"));
    std::vector<std::string> lines;
    for (engine::Node* child : s->msg_panel->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            lines.push_back(label->getString() + "@" + std::to_string(static_cast<int>(label->getPosition().y)));
    EXPECT_THAT(lines, ElementsAre("Cut here@116", "and live@96")) << "no verdict on the way through a line";
    EXPECT_EQ(buttons(*s), "4,6,7,8,9,10,13,15,21") << "answer buttons wait for the panel";

    press(*s, kCloseAndRetryTag);
    advance(0.3f);
    EXPECT_EQ(s->msg_panel->getPosition().y, 950.0f / 2 + 1000);
    EXPECT_THAT(board(*s, 4, 4), ElementsAre("....", "....", "....", "...."));
}

TEST_F(AnswerDisplay, LinesWithoutMovesOrWithoutAnyLineAreSafe) {
    Problem p;
    p.answers = ";1_1_black";
    p.results = "1;1";
    p.show = "Y;Y";
    auto s = open({p});
    press(*s, 1000);
    EXPECT_EQ(s->move_number, 0) << "an empty line stays at the start";
    press(*s, kStepBackTag);
    EXPECT_EQ(s->move_number, 0);
    press(*s, 1001);
    EXPECT_EQ(s->move_number, 0);
    EXPECT_THAT(board(*s, 2, 2), ElementsAre("..", ".X"));

    reset_engine();
    p.answers = "";
    s = open({p});
    events();
    press(*s, 1000);
    EXPECT_THAT(events(), ElementsAre("effect sound/click.mp3")) << "only the button's own click";
    EXPECT_EQ(s->free_play, 0);
}

TEST_F(AnswerDisplay, AnswerButtonBeyondTheShownLinesReplaysLineZero) {
    Problem p = five_moves();
    p.results = "1;3;1";  // a third code without a line: its button has no line of its own
    p.show = "Y;Y;Y";
    auto s = open({p});
    press(*s, 1002);
    EXPECT_EQ(s->move_number, 4);
}

}  // namespace
