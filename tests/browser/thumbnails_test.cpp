// Thumbnail pages: how many cards a page gets, the solve badge and video mark, the placement by
// corner, and which stone sprites the problem's entries show.
#include "tests/browser/fixture.h"

#include "app/data_singleton.h"
#include "browser/scroll_menu.h"
#include "catalogue/text.h"
#include "engine/clipping_node.h"
#include "engine/draw_order.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/store.h"

#include <gmock/gmock.h>

namespace browser_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Tests open a list through the inherited open() and then read what it built: the menus in
// question_menus, the sprites under list_view, the stored page number and the shared
// DataSingleton. Sprites are found by their image file, so renaming an image in the list code
// means changing the file names here too.
class ThumbnailTest : public BrowserTest {
protected:
    // Replaces the page on show as the page picker does.
    void showPage(List* list, int page) {
        // The old cards and the pointers to their menus are dropped before the new page is built.
        // If question_menus kept its old entries, tags() would read the earlier page's menus along
        // with the new ones.
        list->list_view->removeAllChildren();
        list->question_menus.clear();
        list->create_question_list(page);
    }

    // Reads the tag of the first child of each menu, which must therefore have at least one child.
    // The tag is the problem's index in the whole selection and not its slot on the page: the
    // first card of page 2 has tag 5, not 0.
    static std::vector<int> tags(const List& list) {
        std::vector<int> out;
        for (const ScrollMenu* menu : list.question_menus) out.push_back(menu->getChildren().front()->getTag());
        return out;
    }

    // Visible sprites of `file` under `root`.
    static std::vector<const engine::Sprite*> shown(const engine::Node& root, const std::string& file) {
        std::vector<const engine::Sprite*> out;
        // The result follows draw order, which lets the tests pair the nth sprite with the nth
        // card. isVisibleInTree() rather than isVisible() is asked because a sprite can be
        // switched on itself while a parent hides it.
        for (const engine::Node* n : engine::drawOrder(root))
            if (auto* s = dynamic_cast<const engine::Sprite*>(n); s && s->file() == file && s->isVisibleInTree())
                out.push_back(s);
        return out;
    }
};

// With five cards to a page, page p starts at index (p - 1) * 5, so page 3 starts at 10 and has
// only 10 and 11 left of the twelve problems.
TEST_F(ThumbnailTest, PagesOfTwelveProblemsHoldFiveFiveAndTwo) {
    List* list = open(numbered(12));
    EXPECT_THAT(tags(*list), ElementsAre(0, 1, 2, 3, 4));
    showPage(list, 2);
    EXPECT_THAT(tags(*list), ElementsAre(5, 6, 7, 8, 9));
    showPage(list, 3);
    EXPECT_THAT(tags(*list), ElementsAre(10, 11));
    EXPECT_EQ(engine::store().getInt("now_page"), 3);
    // Two card backgrounds, not twelve, show that the cards of pages 1 and 2 are gone from the
    // view.
    EXPECT_EQ(shown(*list->list_view, "matchopp.png").size(), 2u);
    EXPECT_EQ(DataSingleton::getInstance()->list_page_size, 5);
}

TEST_F(ThumbnailTest, AShortSelectionLowersThePageSizeAndAnEmptyOneShowsNothing) {
    List* list = open(numbered(3));
    EXPECT_EQ(list->page_size, 3);
    EXPECT_THAT(tags(*list), ElementsAre(0, 1, 2));
    // The size is copied for the page picker before it is lowered.
    EXPECT_EQ(DataSingleton::getInstance()->list_page_size, 5);

    // These arguments give a list with no problem to show. Its page size drops to 0, no menu or
    // card is made, and the stored page becomes 0 instead of 1.
    list = open(numbered(3, 1, 1));
    EXPECT_EQ(list->page_size, 0);
    EXPECT_TRUE(list->question_menus.empty());
    EXPECT_TRUE(shown(*list->list_view, "matchopp.png").empty());
    EXPECT_EQ(engine::store().getInt("now_page"), 0);
}

TEST_F(ThumbnailTest, CardsOnTheirRowsWithBadgesForSolvedProblemsAndVideoMarksForLinks) {
    // Solve counts are stored under the problem number itself, so key "2" belongs to the second
    // card, at index 1. Problem 1 has no stored count and must get no badge.
    engine::store().setInt("2", 12);
    engine::store().setInt("3", 1);
    std::vector<Problem> problems = numbered(3);
    problems[1].vod = "https://example.org/lesson";
    List* list = open(problems);

    const auto cards = shown(*list->list_view, "matchopp.png");
    ASSERT_EQ(cards.size(), 3u);
    // Rows go down by 250 from 3150, giving y = 3150, 2900 and 2650 for slots 0 to 2.
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(cards[slot]->getPosition().y, 3150 - 250 * slot);

    // Finds the badge among the card's direct children and reads the label that is the badge's
    // first child. "none" stands for a card without a badge, which keeps that case apart from a
    // badge showing a number.
    auto badgeText = [&](const engine::Sprite* card) -> std::string {
        for (const engine::Node* child : card->getChildren())
            if (auto* s = dynamic_cast<const engine::Sprite*>(child); s && s->file() == "badge_red.png")
                return dynamic_cast<const engine::Label*>(s->getChildren().front())->getString();
        return "none";
    };
    EXPECT_EQ(badgeText(cards[0]), "none");
    EXPECT_EQ(badgeText(cards[1]), "12");
    EXPECT_EQ(badgeText(cards[2]), "1");

    const auto videos = shown(*list->list_view, "vod_icon.png");
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0]->getParent(), cards[1]);
}

// The first letter of the location moves the title: L puts it at x 700 with anchor x 1, R at x 50
// with anchor x 0. The second letter moves board and title: T gives board y -112 and title y 440,
// B gives 112 and 320. An empty location and the lower-case "lt" both get the RB placement, so the
// match is case-sensitive.
TEST_F(ThumbnailTest, TheBoardShowsTheProblemsCornerWithTheSubjectOnTheFarSide) {
    const struct {
        const char* location;
        float board_y;
        engine::Vec2 anchor, position;
    } cases[] = {
        {"LT", -112, {1, 1}, {700, 440}}, {"RT", -112, {0, 1}, {50, 440}}, {"LB", 112, {1, 1}, {700, 320}},
        {"RB", 112, {0, 1}, {50, 320}},   {"", 112, {0, 1}, {50, 320}},    {"lt", 112, {0, 1}, {50, 320}},
    };
    for (const auto& c : cases) {
        List* list = open({{.idx = "1", .location = c.location, .subject = "Corner"}});
        ASSERT_NE(list->thumb_clip_inner, nullptr);
        EXPECT_EQ(list->thumb_clip_outer->getStencil(), list->thumb_clip_inner);
        const auto* board = dynamic_cast<const engine::Sprite*>(list->thumb_clip_inner->getChildren().front());
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->file(), "badukpan.png");
        EXPECT_EQ(board->getPosition().y, c.board_y) << c.location;
        const auto* title = dynamic_cast<const engine::Label*>(board->getChildren().front());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), "Corner");
        EXPECT_EQ(title->getAnchorPoint(), c.anchor) << c.location;
        EXPECT_EQ(title->getPosition(), c.position) << c.location;
    }
}

TEST_F(ThumbnailTest, AHugeSubjectIsCutForItsTitle) {
    // 16 << 20 is 16,777,216 bytes. The text is all one-byte characters, so a cut at the limit
    // cannot split one and the title's length must equal kMaxLabelBytes exactly.
    List* list = open({{.idx = "1", .subject = std::string(16 << 20, 'S')}});
    const auto* board = list->thumb_clip_inner->getChildren().front();
    const auto* title = dynamic_cast<const engine::Label*>(board->getChildren().front());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString().size(), kMaxLabelBytes);
}

TEST_F(ThumbnailTest, EntriesShowTheirStoneAndEntriesOutsideTheLimitsShowNothing) {
    // The first five entries are row_column with an optional shape and a colour, and each lights
    // one sprite. For instance "2_16_semo_white" shows as "W 2 16" and "4_4_round_black" as "b 4
    // 4".
    const std::string data =
        "3_15_black,2_16_semo_white,4_4_round_black,1_1_white,0_18_semo_black,"
        // outside the limits or of a kind a thumbnail does not show:
        "5_5_semo,19_0_black,0_-1_white,7,6_6,8_8_last_black,9_9_semo_green,10_10_round,,_3_black";
    List* list = open({{.idx = "1", .data = data}});
    std::vector<std::string> visible;
    const char* names[8] = {"X", "B", "b", "last-black", "O", "W", "w", "last-white"};
    for (int kind = 0; kind < 8; ++kind)
        for (int r = 0; r < 19; ++r)
            for (int c = 0; c < 19; ++c) {
                // All 8 * 19 * 19 = 2888 sprites must exist even though six end up visible, as
                // entries switch existing sprites on. The loops run by kind, then row, then
                // column, and the expected list below is in that order, not in the order of the
                // data.
                const engine::Sprite* s = list->stone_grids[kind][r][c];
                ASSERT_NE(s, nullptr);
                if (!s->isVisible()) continue;
                visible.push_back(std::string(names[kind]) + " " + std::to_string(r) + " " + std::to_string(c));
                EXPECT_EQ(s->getTag(), -1);
            }
    // "_3_black" reads its empty row as 0.
    EXPECT_THAT(visible, ElementsAreArray({"X 0 3", "X 3 15", "B 0 18", "b 4 4", "O 1 1", "W 2 16"}));
}

}  // namespace
}  // namespace browser_test
