// The page picker: the grid counting down from the last page, solved badges and check marks from
// the padded, reversed number list, the page on show, choosing a page, and the 5000-page room.
#include "tests/browser/fixture.h"

#include "app/data_singleton.h"
#include "browser/menu_dialog.h"
#include "browser/scroll_menu.h"
#include "catalogue/text.h"
#include "engine/draw_order.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/store.h"

#include <gmock/gmock.h>

namespace browser_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Tests the grid of page buttons through what it draws: labels and sprites are collected with
// their positions and compared as text. Four buttons stand in a row, 100 points apart from x 90;
// the lowest row is at y 600 and the rows above it add 100 each. The last page comes first, at the
// top left. A badge sits 30 points right of and above its button, so every position below can be
// worked out from the page number.
class PagePickerTest : public BrowserTest {
protected:
    // Needs a list scene on show. A fatal ASSERT would not compile in a function that returns a
    // value, so a failed press is only recorded.
    MenuDialog* openPicker() {
        EXPECT_TRUE(press(kPagePickerTag));
        return shownList()->menu_dialog;
    }

    // "TEXT@X,Y" for each visible label of the grid, in drawing order.
    static std::vector<std::string> gridLabels(const MenuDialog& dialog) {
        // Positions are relative to the parent node, and the casts drop fractions.
        std::vector<std::string> out;
        for (const engine::Node* n : engine::drawOrder(*dialog.page_view))
            if (auto* l = dynamic_cast<const engine::Label*>(n); l && l->isVisibleInTree())
                out.push_back(l->getString() + "@" + std::to_string(static_cast<int>(l->getPosition().x)) + "," +
                              std::to_string(static_cast<int>(l->getPosition().y)));
        return out;
    }

    // "FILE@X,Y" for each visible sprite of `file` in the grid.
    static std::vector<std::string> gridSprites(const MenuDialog& dialog, const std::string& file) {
        // Each entry holds the coordinates alone, since the caller names the file.
        std::vector<std::string> out;
        for (const engine::Node* n : engine::drawOrder(*dialog.page_view))
            if (auto* s = dynamic_cast<const engine::Sprite*>(n); s && s->file() == file && s->isVisibleInTree())
                out.push_back(std::to_string(static_cast<int>(s->getPosition().x)) + "," +
                              std::to_string(static_cast<int>(s->getPosition().y)));
        return out;
    }
};

TEST_F(PagePickerTest, TwelveProblemsGiveOneRowCountingDownWithTheSolvedBadges) {
    // A problem counts as solved when the store holds a value under its number; here that is 1, in
    // the next test also 3.
    for (const char* solved : {"12", "11", "1"}) engine::store().setInt(solved, 1);
    open(numbered(12));
    MenuDialog* dialog = openPicker();
    // Five problems to a page: 12 need three pages, or 15 places.
    EXPECT_EQ(dialog->page_count, 3);
    // The three spare places are filled with 999999 at the front, so that each run of five entries
    // is one page: 999999 three times, 12 and 11 for page 3, down to 5 to 1 for page 1.
    EXPECT_THAT(dialog->page_idx_list, ElementsAreArray(split("999999,999999,999999,12,11,10,9,8,7,6,5,4,3,2,1", ',')));
    // Page 3 holds the three fillers and problems 12 and 11: at most a red 2, never a check.
    EXPECT_THAT(gridLabels(*dialog), ElementsAre("3@90,600", "2@190,600", "1@290,600", "2@120,630", "1@320,630"));
    EXPECT_THAT(gridSprites(*dialog, "badge_red.png"), ElementsAre("120,630", "320,630"));
    EXPECT_TRUE(gridSprites(*dialog, "badge_green_check.png").empty());
    EXPECT_THAT(gridSprites(*dialog, "number_selected_btn.png"), ElementsAre("290,600"));
}

TEST_F(PagePickerTest, FortyProblemsGiveTwoRowsAndAFullySolvedPageItsCheckMark) {
    // Problems 1 to 5 are the whole of page 1, so it gets the check mark instead of a number.
    for (int solved = 1; solved <= 5; ++solved) engine::store().setInt(std::to_string(solved), 3);
    engine::store().setInt("40", 1);
    open(numbered(40));
    MenuDialog* dialog = openPicker();
    EXPECT_EQ(dialog->page_count, 8);
    // Page buttons are drawn before badges here: the last entry is the badge of page 8, which
    // counts problem 40.
    EXPECT_THAT(gridLabels(*dialog), ElementsAre("8@90,700", "7@190,700", "6@290,700", "5@390,700", "4@90,600",
                                                 "3@190,600", "2@290,600", "1@390,600", "1@120,730"));
    EXPECT_THAT(gridSprites(*dialog, "badge_green_check.png"), ElementsAre("420,630"));
    EXPECT_THAT(gridSprites(*dialog, "number_btn.png"), ElementsAre("390,600"));
    // Page 8 is among these seven: one solved problem out of five is not enough for the other
    // picture.
    EXPECT_EQ(gridSprites(*dialog, "notsolved_number_btn.png").size(), 7u);
    // A button's tag is 10000 plus its page, so index 0 carries 10008. The array is longer than
    // the pages, and the place after the last button is null.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(dialog->page_menus[k]->getChildren().front()->getTag(), 10008 - k);
    EXPECT_EQ(dialog->page_menus[8], nullptr);
}

TEST_F(PagePickerTest, TheHighlightFollowsTheTabsPageKey) {
    engine::store().setInt("now_page", 2);
    open(numbered(40));
    EXPECT_THAT(gridSprites(*openPicker(), "number_selected_btn.png"), ElementsAre("290,600"));

    // Eleven favourites make three pages in one row, so page 3 stands first at x 90. now_page is
    // still 2, which would light x 190 if the wrong key were read.
    engine::store().setString("favorite_idx_list", "1;2;3;4;5;6;7;8;9;10;11");
    engine::store().setInt("favorite_now_page", 3);
    DataSingleton::getInstance()->tab_mode = 12002;
    open(numbered(40));
    EXPECT_THAT(gridSprites(*openPicker(), "number_selected_btn.png"), ElementsAre("90,600"));
}

TEST_F(PagePickerTest, ChoosingAPageShowsItAndCancelLeavesThePageAsItWas) {
    List* list = open(numbered(12));
    openPicker();
    events();
    ASSERT_TRUE(press(kCancelTag));
    EXPECT_THAT(events(), ElementsAre("effect sound/click.mp3", "music resume"));
    EXPECT_EQ(list->question_menus.size(), 5u);
    EXPECT_EQ(engine::store().getInt("now_page"), 1);

    openPicker();
    events();
    ASSERT_TRUE(press(10003));
    // Choosing a page records the click twice, while cancelling above records it once; the music
    // resumes once either way.
    EXPECT_THAT(events(), ElementsAre("effect sound/click.mp3", "effect sound/click.mp3", "music resume"));
    EXPECT_FALSE(list->menu_dialog->isVisible());
    EXPECT_EQ(engine::store().getInt("now_page"), 3);
    ASSERT_EQ(list->question_menus.size(), 2u);
    // Tags count through the whole selection, not the page: page 3 starts after 2 * 5 problems, at
    // index 10.
    EXPECT_EQ(list->question_menus[0]->getChildren().front()->getTag(), 10);
    EXPECT_EQ(pressable(), "10,11,12000,12001,12002,12003,12004,12006,12007,12008");
}

TEST_F(PagePickerTest, OpensOnTheStoredListPageAndScrollsToTopBottomAndBack) {
    engine::store().setInt("now_page", 10);
    open(numbered(200));  // 40 pages in ten rows
    MenuDialog* dialog = openPicker();
    // Percent grows downwards while pages count down, hence the minus: 95 - 100 * 10 / 40 = 70.
    EXPECT_NEAR(dialog->page_view->percentVertical(), 95 - 100 * 10 / 40.0, 0.01);
    // The way back to the current page comes last, so that it has to travel from 100 to 70.
    const std::pair<int, float> moves[] = {{kToTopTag, 0}, {kToBottomTag, 100}, {kToCurrentTag, 70}};
    for (const auto& [tag, percent] : moves) {
        ASSERT_TRUE(press(tag));
        advance(0.5f);
        EXPECT_NEAR(dialog->page_view->percentVertical(), percent, 0.01) << tag;
    }
}

TEST_F(PagePickerTest, TheWheelScrollsThePickerAndNotTheListUnderIt) {
    List* list = open(numbered(200));  // 40 pages in ten rows
    MenuDialog* dialog = openPicker();
    // This point lies over both scroll views, so the answer depends on whether the picker is open.
    const engine::Vec2 middle{240, 475};
    EXPECT_EQ(engine::scrollViewAt(*list, middle), dialog->page_view);
    ASSERT_TRUE(press(kCancelTag));
    EXPECT_EQ(engine::scrollViewAt(*list, middle), list->list_view) << "closed, the list takes the wheel again";
}

TEST_F(PagePickerTest, ASelectionBeyondTheRoomGetsButtonsForItsFirstPages) {
    // The picker is built without a list scene, so the values it reads from the shared state are
    // filled in by hand: 5003 pages of five.
    DataSingleton* shared = DataSingleton::getInstance();
    std::vector<std::string> numbers;
    for (int i = 1; i <= 5003 * 5; ++i) numbers.push_back(std::to_string(i));
    shared->selected_idx_list = join(",", numbers);
    shared->question_count = 5003 * 5;
    shared->list_page_size = 5;
    // Problems 24996 to 25000 are page 5000, as 4999 * 5 + 1 = 24996.
    for (int i = 24996; i <= 25000; ++i) engine::store().setInt(std::to_string(i), 1);
    // The dialog is given no parent, so the test owns it.
    std::unique_ptr<MenuDialog> dialog(MenuDialog::create());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->page_count, 5003);
    // The room goes to pages 5000 down to 1; pages 5001 to 5003 get no button.
    for (int k = 0; k < MenuDialog::kMaxPages; ++k)
        ASSERT_EQ(dialog->page_menus[k]->getChildren().front()->getTag(), 15000 - k);
    // Hidden sprites are not collected, so the dialog must be shown first. 5000 buttons make 1250
    // rows, which puts page 5000 at y 600 + 1249 * 100 = 125500 and its badge at 125530.
    dialog->setVisible(true);
    // Page 5000 still counts its own problems: its entries start after the three pages above it.
    EXPECT_THAT(gridSprites(*dialog, "badge_green_check.png"), ElementsAre("120,125530"));
}

}  // namespace
}  // namespace browser_test
