// The list scene: creation with its repairs, music and banner, the tab highlight, the top bar's
// buttons, RANDOM, and every button switched off while a dialog is open.
#include "tests/browser/fixture.h"

#include "app/data_singleton.h"
#include "browser/menu_dialog.h"
#include "browser/scroll_menu.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/scene_runner.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "solve/solve.h"

#include <gmock/gmock.h>

namespace browser_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Checks the list scene from its creation to the hand-over to the solving scene. Most of the
// outcome is fixed while the scene is built, so the tests put the stored level, switches or tab
// mode in place first, call open(), and then read the scene's members and the event log. Later
// steps go through button presses by tag, and a change of scene needs frames to run before the new
// one is on show. Expected tags are the thumbnails' indexes in the selection or the fixed numbers
// of the bar and dialog buttons.
class ListTest : public BrowserTest {};

// Names the picture a one-button menu shows. The menu's first child must be a menu item with a
// normal image, as both are used directly.
const std::string& buttonImage(const ScrollMenu* menu) {
    auto* item = dynamic_cast<const engine::MenuItem*>(menu->getChildren().front());
    return item->normalImage()->file();
}

// The store starts without a level or page, so the 2 and the three 1s are defaults written by the
// list while it is created.
TEST_F(ListTest, AFreshStartShowsTheIntermediateListOnPageOneAndAsksForTheBanner) {
    List* list = open(numbered(3, 1, 2));
    engine::Store& store = engine::store();
    EXPECT_EQ(store.getInt("level"), 2);
    EXPECT_EQ(store.getInt("now_page"), 1);
    EXPECT_EQ(store.getInt("favorite_now_page"), 1);
    EXPECT_EQ(store.getInt("history_now_page"), 1);
    EXPECT_EQ(buttonImage(list->level_menu), "intermediate_btn.png");
    EXPECT_EQ(list->question_menus.size(), 3u);
    // The set-up has emptied the log, so the front is the list's own first event: volume, then the
    // track, and the banner request last.
    const auto seen = events();
    EXPECT_EQ(seen.front(), "music volume 0.2");
    EXPECT_THAT(seen[1], ::testing::StartsWith("music play sound/background/"));
    EXPECT_EQ(seen.back(), "host showbanner#");
}

// Levels run from 1 to 3, so 0 and 4 fall outside and are repaired to 2. The problems are all of
// level 3, which shows that the button follows the store and not the document.
TEST_F(ListTest, AnInvalidLevelBecomesIntermediateAndTheLevelButtonFollowsTheStoredLevel) {
    const std::pair<int, const char*> cases[] = {{0, "intermediate_btn.png"},
                                                 {4, "intermediate_btn.png"},
                                                 {3, "beginner_btn.png"},
                                                 {2, "intermediate_btn.png"},
                                                 {1, "advanced_btn.png"}};
    for (const auto& [stored, image] : cases) {
        engine::store().setInt("level", stored);
        List* list = open(numbered(2, 1, 3));
        EXPECT_EQ(buttonImage(list->level_menu), image) << stored;
    }
    // The last case stored 1, and a valid level is left as it is.
    EXPECT_EQ(engine::store().getInt("level"), 1);
}

TEST_F(ListTest, HighlightsTheTabOfTheTabMode) {
    // tab_labels / tab_checks: LIST, FAVORITE, HISTORY, RANDOM; -1 for none highlighted.
    const std::pair<int, int> cases[] = {{0, 0}, {12001, 0}, {12002, 1}, {12004, 2}, {12003, -1}};
    for (const auto& [tab, highlighted] : cases) {
        // Must be set before open(), because the highlight is read from the labels of a newly
        // built scene. Mode 0, the state of a fresh singleton, counts as the LIST tab.
        DataSingleton::getInstance()->tab_mode = tab;
        List* list = open(numbered(2));
        for (int i = 0; i < 4; ++i) {
            const engine::Color4 colour = list->tab_labels[i]->getTextColor();
            // The red channel is enough to tell the two colours apart: 0 when highlighted, 255
            // when not.
            EXPECT_EQ(colour.r, i == highlighted ? 0 : 255) << tab << " label " << i;
            EXPECT_EQ(list->tab_checks[i]->isVisible(), i == highlighted) << tab << " check " << i;
        }
    }
}

TEST_F(ListTest, TabButtonsRebuildTheSceneWithANewTrack) {
    // 12001 comes twice so that the second press hits the tab already chosen, which must rebuild
    // the scene as well.
    for (int tab : {12002, 12004, 12001, 12001}) {
        List* before = open(numbered(2));
        events();
        ASSERT_TRUE(press(tab)) << tab;
        advance(0.6f);
        EXPECT_EQ(DataSingleton::getInstance()->tab_mode, tab);
        ASSERT_NE(shownList(), nullptr);
        EXPECT_NE(shownList(), before);
        const auto seen = events();
        EXPECT_THAT(seen, Contains("effect sound/click.mp3"));
        EXPECT_THAT(seen, Contains(::testing::StartsWith("music play ")));
        EXPECT_THAT(seen, Contains("host showbanner#"));
    }
}

TEST_F(ListTest, ClicksOnlyWhenEffectsAreExactlyOn) {
    for (int effect : {1, 2, 0, 3}) {
        engine::store().setInt("effect_sound", effect);
        open(numbered(2));
        events();
        ASSERT_TRUE(press(kSoundSettingsTag));
        // Whatever the switch, the press has to record something, since front() needs an event to
        // read. With 1 that is the click; with 2, 0 and 3 it is another event.
        EXPECT_EQ(events().front() == "effect sound/click.mp3", effect == 1) << effect;
    }
}

// The argument switches the menus but has no say in the music: with the stored switch at 1 the
// call resumes it even when it turns the buttons off, and at 2 it pauses it even when it turns
// them on.
TEST_F(ListTest, ButtonEnableSetsTheMusicByTheStoredSwitchAlone) {
    List* list = open(numbered(2));
    for (int music : {1, 2}) {
        engine::store().setInt("background_sound", music);
        for (bool enabled : {false, true}) {
            // Drops the events of open() or of the round before, so that one call must account for
            // exactly one music event.
            events();
            list->button_enable(enabled);
            EXPECT_THAT(events(), ElementsAre(music == 1 ? "music resume" : "music pause"));
            for (ScrollMenu* menu : list->top_menus) EXPECT_EQ(menu->isEnabled(), enabled);
            for (ScrollMenu* menu : list->question_menus) EXPECT_EQ(menu->isEnabled(), enabled);
        }
    }
}

TEST_F(ListTest, StoredMusicOffPausesTheNewTrackAtOnce) {
    engine::store().setInt("background_sound", 2);
    open(numbered(1));
    const auto seen = events();
    // Guards the index below: volume and play come first, so the pause is the third event. The
    // track is started and then paused, not left out.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[2], "music pause");
}

TEST_F(ListTest, EveryDialogBlocksEveryButtonBehindItUntilItCloses) {
    // Thumbnails 3 and 4 lie below the list's frame until it is scrolled: not pressable.
    const std::string everything = "0,1,2,12000,12001,12002,12003,12004,12006,12007,12008";
    // Each text holds the dialog's own buttons, so an exact match proves both that they are there
    // and that the list's are gone. The picker's 10001 is 10000 plus page 1, as five problems fill
    // a single page.
    const std::pair<int, std::string> dialogs[] = {
        {kPagePickerTag, "13,33,34,35,10001"},
        {kLevelTag, "13,28,29,30,31"},
        {kSearchTag, "13,32"},
        {kSoundSettingsTag, "13,28,39,40,41,42"},
    };
    List* list = open(numbered(5));
    ASSERT_EQ(pressable(), everything);
    for (const auto& [opener, own] : dialogs) {
        ASSERT_TRUE(press(opener));
        EXPECT_EQ(pressable(), own) << opener;
        EXPECT_FALSE(list->list_view->isEnabled());
        // A tap on every button of the list scene does nothing while the dialog is open.
        for (ScrollMenu* menu : list->top_menus) EXPECT_FALSE(menu->isEnabled());
        for (ScrollMenu* menu : list->question_menus) EXPECT_FALSE(menu->isEnabled());
        ASSERT_TRUE(press(kCancelTag));
        // The same full set must come back, otherwise the next opener in the table could not be
        // pressed.
        EXPECT_EQ(pressable(), everything) << opener;
        EXPECT_TRUE(list->list_view->isEnabled());
        EXPECT_TRUE(list->top_panel->isEnabled());
        EXPECT_EQ(shownList(), list);
    }
}

// Seven problems from 20 on: the thumbnail with tag 2 is the third, which is number 22.
TEST_F(ListTest, AThumbnailHandsItsProblemAndTheWholeSelectionOver) {
    List* list = open(numbered(7, 20));
    ASSERT_TRUE(press(2));
    EXPECT_EQ(DataSingleton::getInstance()->question_index, 2);
    EXPECT_EQ(DataSingleton::getInstance()->cur_QuestionIdx, "22");
    // Copied now, because the list and its members may be gone once the scene has changed.
    const std::vector<std::string> selection = list->sel_QuestionIdx;
    advance(0.6f);
    auto* solve = dynamic_cast<Solve*>(engine::SceneRunner::instance().runningScene());
    ASSERT_NE(solve, nullptr);
    EXPECT_EQ(solve->QuestionIdx_arr, selection);
}

TEST_F(ListTest, RandomOpensAProblemOfTheSelectionAndNothingWhenItIsEmpty) {
    // No favourites are stored, so this tab's selection is empty although the document holds four
    // problems.
    DataSingleton::getInstance()->tab_mode = 12002;
    List* list = open(numbered(4));
    ASSERT_TRUE(list->sel_QuestionIdx.empty());
    events();
    ASSERT_TRUE(press(kTabRandomTag));
    advance(0.6f);
    EXPECT_EQ(shownList(), list);
    // With nothing to choose from, the press must not even switch the tab mode.
    EXPECT_EQ(DataSingleton::getInstance()->tab_mode, 12002);
    EXPECT_THAT(events(), Not(Contains(::testing::StartsWith("music play"))));

    DataSingleton::getInstance()->tab_mode = 12001;
    // The selection belongs to the scene, so the new tab mode takes effect through a new list.
    open(numbered(4, 50));
    ASSERT_TRUE(press(kTabRandomTag));
    EXPECT_EQ(DataSingleton::getInstance()->tab_mode, 12003);
    // The choice is random, so the test checks the relation instead: the problems are 50 to 53,
    // and index i must go with number 50 + i.
    const int index = DataSingleton::getInstance()->question_index;
    EXPECT_EQ(DataSingleton::getInstance()->cur_QuestionIdx, std::to_string(50 + index));
    advance(0.6f);
    EXPECT_EQ(engine::SceneRunner::instance().runningScene()->sceneName(), "Solve");
}

}  // namespace
}  // namespace browser_test
