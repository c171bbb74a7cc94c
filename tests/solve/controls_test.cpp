// The scene's controls: the next-problem button with its count, the last problem and the
// advertisement message, the lecture link, favourites, and practice mode.
#include "tests/solve/fixture.h"

#include "app/data_singleton.h"
#include "catalogue/button_tags.h"
#include "driver/scene_queries.h"
#include "engine/store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace solve_test;
using ::testing::ElementsAre;

namespace {

std::vector<Problem> selection(int n) {
    std::vector<Problem> problems;
    for (int i = 0; i < n; ++i) {
        Problem p;
        p.idx = std::to_string(100 + i);
        p.ord_result = i % 2 == 0 ? "1" : "2";
        problems.push_back(p);
    }
    return problems;
}

// Presses the next-problem button of the running scene as a solved problem shows it.
void press_next() {
    Solve* s = running();
    ASSERT_TRUE(s);
    s->next_btn->setVisible(true);
    s->practice_btn->setVisible(false);
    press(*s, kNextTag);
    advance(0.6f);  // the slide
}

std::string caption(const Solve& s) { return driver::textLines(s).back(); }

class Controls : public ::testing::Test {
protected:
    void SetUp() override { reset_engine(); }
};

TEST_F(Controls, NextProblemMovesOnWithItsOwnCaptionAndAsksForAnAdEveryThirdPress) {
    open(selection(7));
    EXPECT_EQ(caption(*running()), "text 240 900 [흑선활]");
    std::vector<int> ads;
    for (int press_no = 1; press_no <= 6; ++press_no) {
        press_next();
        for (const std::string& e : events())
            if (e == "host showadmob#") ads.push_back(press_no);
        const DataSingleton* d = DataSingleton::getInstance();
        EXPECT_EQ(d->question_index, press_no);
        EXPECT_EQ(d->cur_QuestionIdx, std::to_string(100 + press_no));
        EXPECT_EQ(running()->QuestionIdx_arr.size(), 7u);
        EXPECT_EQ(caption(*running()), press_no % 2 == 0 ? "text 240 900 [흑선활]" : "text 240 900 [흑선백사]");
    }
    EXPECT_THAT(ads, ElementsAre(3, 6));

    Solve* last = running();
    press_next();
    EXPECT_EQ(running(), last);
    EXPECT_THAT(events(), ElementsAre("effect sound/click.mp3", "message alert|last question"));
    EXPECT_EQ(DataSingleton::getInstance()->next_count, 7);
}

TEST_F(Controls, RandomTabPicksByTheClockAndKeepsTheIndex) {
    reset_engine(77);
    DataSingleton::getInstance()->tab_mode = 12003;
    open(selection(5), 1);
    DataSingleton::getInstance()->tab_mode = 12003;
    press_next();
    srand(77);
    const int expected = rand() % 5;
    EXPECT_EQ(DataSingleton::getInstance()->cur_QuestionIdx, std::to_string(100 + expected));
    EXPECT_EQ(DataSingleton::getInstance()->question_index, 1);
}

TEST_F(Controls, LectureHandsTheLinkToTheOpener) {
    for (const std::string link : {"https://lectures.example/7", "http://lectures.example/8", "file:///etc/passwd"}) {
        reset_engine();
        Problem p;
        p.vod = link;
        auto s = open({p});
        press(*s, kLectureTag);
        const std::vector<std::string> seen = events();
        const bool opened = std::find(seen.begin(), seen.end(), "url " + link) != seen.end();
        EXPECT_EQ(opened, link.rfind("http", 0) == 0) << link;
    }
}

TEST_F(Controls, FavouriteButtonsEditTheStoredList) {
    const struct {
        std::string stored, idx;
        std::vector<int> presses;
        std::string after;
        bool favourite;
    } cases[] = {
        {"", "12", {15}, "12", true},
        {"12;34;56", "12", {16}, ";34;56", false},
        {";34;56", "78", {15}, "34;56;78", true},
        {"34;56;78", "56", {16}, "34;;78", false},
        {"12", "12", {16}, "", false},
        {"5", "12", {15, 16, 15}, "5;;12", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored + " / " + c.idx);
        reset_engine();
        engine::store().setString("favorite_idx_list", c.stored);
        Problem p;
        p.idx = c.idx;
        auto s = open({p});
        for (int tag : c.presses) press(*s, tag);
        EXPECT_EQ(engine::store().getString("favorite_idx_list"), c.after);
        EXPECT_EQ(s->selected_favorite_btn->isVisible(), c.favourite);
        EXPECT_EQ(s->select_favorite_btn->isVisible(), !c.favourite);
    }
}

TEST_F(Controls, PracticeNumbersStonesOfBothColoursUntilTheEndButton) {
    Problem p;
    p.answers = "1_1_black";
    p.results = "1";
    p.show = "Y";
    auto s = open({p});
    press(*s, kPracticeTag);
    EXPECT_EQ(buttons(*s), "4,6,7,8,9,10,13,15,1000");
    play(*s, 1, 1);
    play(*s, 2, 2);
    EXPECT_THAT(board(*s, 3, 3), ElementsAre("...", ".X.", "..O"));
    EXPECT_EQ(s->move_number, 2);
    press(*s, kFirstMoveTag);
    EXPECT_THAT(board(*s, 3, 3), ElementsAre("...", "...", "..."));
    EXPECT_EQ(s->color_to_play, 1);
    press(*s, kLastMoveTag);
    EXPECT_EQ(s->move_number, 2);
    press(*s, kEndTag);
    EXPECT_THAT(board(*s, 3, 3), ElementsAre("...", "...", "..."));
    EXPECT_EQ(s->free_play, 0);
    EXPECT_EQ(buttons(*s), "4,5,13,15,1000");
}

TEST_F(Controls, DesktopKeysPressTheButtonsTheyStandFor) {
    Problem p;
    p.answers = "1_1_black,2_2_white,3_3_black";
    p.results = "1";
    p.show = "Y";
    p.marks = "4_4_x_a;3_3;3;Black lives";
    auto s = open({p});
    s->keyPressed(engine::Key::Left);
    EXPECT_EQ(s->move_number, 0) << "no history buttons on show: nothing to press";

    press(*s, 5);
    for (int k = 1; k <= 3; ++k) play(*s, k, k);
    ASSERT_EQ(s->move_number, 3);
    const struct {
        engine::Key key;
        int move;
    } steps[] = {{engine::Key::Left, 2}, {engine::Key::Left, 1}, {engine::Key::Right, 2},
                 {engine::Key::Home, 0}, {engine::Key::End, 3},  {engine::Key::Right, 3}};
    for (const auto& step : steps) {
        s->keyPressed(step.key);
        EXPECT_EQ(s->move_number, step.move) << static_cast<int>(step.key);
    }
    EXPECT_THAT(board(*s, 4, 4), ElementsAre("....", ".X..", "..O.", "...X"));

    // The right line with its mark opens the message panel: Escape is its OK.
    press(*s, 6);
    play(*s, 1, 1);
    advance(1.4f);
    play(*s, 3, 3);
    advance(1.0f);
    ASSERT_EQ(panels(*s), "msg");
    s->keyPressed(engine::Key::Back);
    EXPECT_EQ(engine::store().getInt("1"), 1) << "counted as the OK button counts";
    advance(0.3f);
    EXPECT_EQ(s->msg_panel->getPosition().y, 950.0f / 2 + 1000) << "put away";
    EXPECT_EQ(running(), s.get());

    // Without a panel it is the close button: back to the list.
    s->keyPressed(engine::Key::Back);
    advance(0.6f);
    EXPECT_NE(running(), s.get());
}

TEST_F(Controls, ClickSoundFollowsTheEffectSwitch) {
    auto s = open(selection(1));
    press(*s, kMakeFavouriteTag);
    press(*s, kPracticeTag);
    press(*s, kStepBackTag);  // the history steps never click
    EXPECT_THAT(events(), ElementsAre("effect sound/click.mp3", "effect sound/click.mp3"));
    engine::store().setInt("effect_sound", 2);
    press(*s, kUnfavouriteTag);
    EXPECT_THAT(events(), ElementsAre());
}

}  // namespace
