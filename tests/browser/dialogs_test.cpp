// The search, level and sound dialogs: exact-text search with the first numeric match, the field's
// limit, level changes with and without a rebuild, and the sound switches stored at once.
#include "tests/browser/fixture.h"

#include "app/data_singleton.h"
#include "browser/menu_dialog.h"
#include "browser/search_dialog.h"
#include "browser/setting_dialog.h"
#include "browser/setting_grade_dialog.h"
#include "engine/message_box.h"
#include "engine/scene_runner.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/text_field.h"

#include <gmock/gmock.h>

namespace browser_test {
namespace {

using ::testing::ElementsAre;

// Drives the four dialogs of a list scene the way a user would: a test opens a list from a small
// problem set, presses buttons by tag, then reads the dialog, the shared DataSingleton, the store
// and the recorded events. Reading events empties the log, so a bare events() call throws away
// what the preparing steps recorded and the next expectation sees the step under test alone. The
// store and the singleton outlive a single open(), so values left by one case are still there in
// the next.
class DialogTest : public BrowserTest {
protected:
    // Reads the marks' own visible flags in array order, so that a row of radio marks can be
    // compared as a list. N is deduced, which lets the level row and the longer sound row share
    // the helper.
    template <std::size_t N>
    static std::vector<bool> checks(const std::array<engine::Sprite*, N>& marks) {
        std::vector<bool> out;
        for (const engine::Sprite* mark : marks) out.push_back(mark->isVisible());
        return out;
    }

    std::string sceneName() const { return engine::SceneRunner::instance().runningScene()->sceneName(); }
};

TEST_F(DialogTest, EscapeClosesEachDialogAsItsCancelButtonDoes) {
    List* list = open(numbered(3, 121));
    const std::pair<int, DialogFrame*> dialogs[] = {{kPagePickerTag, list->menu_dialog},
                                                    {kSearchTag, list->search_dialog},
                                                    {kLevelTag, list->setting_grade_dialog},
                                                    {kSoundSettingsTag, list->setting_dialog}};
    for (const auto& [tag, dialog] : dialogs) {
        ASSERT_TRUE(press(tag));
        ASSERT_TRUE(dialog->isVisible()) << tag;
        // The key goes to the list scene and not to the dialog, so the list has to close whichever
        // dialog is open. If its buttons stayed off, the next round's press would fail.
        list->keyPressed(engine::Key::Back);
        EXPECT_FALSE(dialog->isVisible()) << tag;
        EXPECT_TRUE(list->list_view->isEnabled()) << tag;
    }
    // Drops what the loop recorded, so that an empty log after the next key proves that key did
    // nothing.
    events();
    list->keyPressed(engine::Key::Back);
    EXPECT_THAT(events(), ElementsAre()) << "with no dialog open Escape does nothing";
    EXPECT_EQ(sceneName(), "List");
}

TEST_F(DialogTest, SearchOpensAnExactNumberOfTheSelectionAndReportsEverythingElse) {
    std::vector<Problem> problems = numbered(3, 121);
    problems.push_back({.idx = "900", .level = 3});  // another level: not in the LIST selection
    const struct {
        const char* typed;
        // Finding compares text, not value: with 121, 122 and 123 in the list, 0123 and 123 with a
        // trailing space both miss.
        bool found;
    } cases[] = {{"0123", false}, {"900", false}, {"", false}, {"12a", false}, {"123 ", false}, {"123", true}};
    for (const auto& c : cases) {
        List* list = open(problems);
        ASSERT_TRUE(press(kSearchTag));
        list->search_dialog->search_field->setString(c.typed);
        events();
        ASSERT_TRUE(press(kFindTag));
        if (c.found) {
            // 123 is the third of 121, 122 and 123, hence index 2 below.
            EXPECT_EQ(DataSingleton::getInstance()->cur_QuestionIdx, "123");
            EXPECT_EQ(DataSingleton::getInstance()->question_index, 2);
            EXPECT_FALSE(list->search_dialog->isVisible());
            advance(0.6f);
            EXPECT_EQ(sceneName(), "Solve");
            continue;
        }
        // No click: only the message.
        EXPECT_THAT(events(), ElementsAre("message ALERT|Nothing question!")) << c.typed;
        // A miss empties the field but leaves the dialog open for another try.
        EXPECT_EQ(list->search_dialog->search_field->getString(), "");
        EXPECT_TRUE(list->search_dialog->isVisible());
        engine::dismissMessageBox();
    }
}

// Two comparisons work together: the typed 123 is found as exact text at index 2, then the problem
// to open is chosen by numeric value. 0123 also reads as 123 and comes first, so index 0 is
// opened.
TEST_F(DialogTest, AMatchOpensTheFirstProblemWhoseNumberReadsTheSame) {
    List* list = open({{.idx = "0123"}, {.idx = "7"}, {.idx = "123"}});
    ASSERT_TRUE(press(kSearchTag));
    list->search_dialog->search_field->setString("123");
    ASSERT_TRUE(press(kFindTag));
    EXPECT_EQ(DataSingleton::getInstance()->question_index, 0);
    EXPECT_EQ(DataSingleton::getInstance()->cur_QuestionIdx, "0123");
}

TEST_F(DialogTest, TheSearchFieldTakesTenCharacters) {
    List* list = open(numbered(2));
    ASSERT_TRUE(press(kSearchTag));
    engine::TextField* field = list->search_dialog->search_field;
    field->setString("12345678901234");
    EXPECT_EQ(field->getString(), "1234567890");
    field->setString("");
    // Eleven Hangul characters of three UTF-8 bytes each: the limit counts characters, so ten of
    // them (30 bytes) stay.
    field->insertText("문제번호를입력해주세요");
    EXPECT_EQ(field->getString(), "문제번호를입력해주세");
}

TEST_F(DialogTest, ALevelChangeRebuildsTheListAfterTheLoadingPicture) {
    List* list = open(numbered(6, 1, 2));
    ASSERT_TRUE(press(kLevelTag));
    SettingGradeDialog* dialog = list->setting_grade_dialog;
    // The marks run beginner, intermediate, advanced while the levels run 3, 2, 1: level 2 lights
    // mark 3 - 2 = 1, and level 1 lights mark 3 - 1 = 2.
    EXPECT_THAT(checks(dialog->radio_checks), ElementsAre(false, true, false));
    events();
    ASSERT_TRUE(press(kAdvancedTag));
    EXPECT_THAT(checks(dialog->radio_checks), ElementsAre(false, false, true));
    EXPECT_EQ(engine::store().getInt("level"), 1);
    EXPECT_TRUE(events().empty());  // the radio areas make no click

    // The level is already stored by now; closing the dialog is what starts the rebuild. The old
    // list stays on show until some frames have run.
    ASSERT_TRUE(press(kCancelTag));
    EXPECT_TRUE(dialog->loading_sprite->isVisible());
    EXPECT_EQ(shownList(), list);
    advance(0.1f);
    // The old list may be gone from here on, so its pointer is compared but not followed.
    ASSERT_NE(shownList(), list);
    EXPECT_FALSE(engine::SceneRunner::instance().inTransition());
    EXPECT_THAT(events(), ::testing::Contains("host showbanner#"));
}

TEST_F(DialogTest, ALevelChosenAndChosenBackClosesWithoutARebuild) {
    List* list = open(numbered(6, 1, 2));
    ASSERT_TRUE(press(kLevelTag));
    ASSERT_TRUE(press(kAdvancedTag));
    ASSERT_TRUE(press(kIntermediateTag));
    ASSERT_TRUE(press(kCloseTag));
    EXPECT_FALSE(list->setting_grade_dialog->isVisible());
    EXPECT_FALSE(list->setting_grade_dialog->loading_sprite->isVisible());
    // Twelve frames, twice the six after which a changed level has rebuilt the list.
    advance(0.2f);
    EXPECT_EQ(shownList(), list);
    EXPECT_EQ(engine::store().getInt("level"), 2);
}

TEST_F(DialogTest, SoundSwitchesShowTheStoredValuesAndAreStoredAtOnce) {
    // Of the stored values tried here 2 shows as off, while 0 and 7 show as on just like 1.
    const struct {
        int effect, music;
        std::vector<bool> shown;  // effects on, off, music on, off
    } cases[] = {
        {2, 1, {false, true, true, false}}, {1, 2, {true, false, false, true}}, {0, 7, {true, false, true, false}}};
    for (const auto& c : cases) {
        engine::store().setInt("effect_sound", c.effect);
        engine::store().setInt("background_sound", c.music);
        List* list = open(numbered(2));
        ASSERT_TRUE(press(kSoundSettingsTag));
        EXPECT_EQ(checks(list->setting_dialog->radio_checks), c.shown) << c.effect << " " << c.music;
        press(kCancelTag);
    }

    // Starts from the last case's 0 and 7, both shown as on, so the 1 and 2 read back below must
    // come from the two presses.
    List* list = open(numbered(2));
    ASSERT_TRUE(press(kSoundSettingsTag));
    events();
    // The off spot lies inside the on option's hit area too: one tap, one choice.
    ASSERT_TRUE(press(kMusicOffTag));
    ASSERT_TRUE(press(kEffectsOnTag));
    EXPECT_THAT(checks(list->setting_dialog->radio_checks), ElementsAre(true, false, false, true));
    EXPECT_EQ(engine::store().getInt("background_sound"), 2);
    EXPECT_EQ(engine::store().getInt("effect_sound"), 1);
    EXPECT_TRUE(events().empty());  // the music waits for the closing, and the options never click
    // Closing applies the stored music switch: 2 pauses here and 1 resumes below.
    ASSERT_TRUE(press(kCloseTag));
    EXPECT_THAT(events(), ElementsAre("music pause"));

    ASSERT_TRUE(press(kSoundSettingsTag));
    ASSERT_TRUE(press(kMusicOnTag));
    events();
    ASSERT_TRUE(press(kCancelTag));
    EXPECT_THAT(events(), ElementsAre("music resume"));
}

}  // namespace
}  // namespace browser_test
