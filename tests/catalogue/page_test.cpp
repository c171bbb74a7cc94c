// Settling the page of a new list scene, and the repairs of the stored settings.
#include "catalogue/page.h"

#include "app/data_singleton.h"
#include "catalogue/stored_keys.h"
#include "catalogue/tabs.h"
#include "documents.h"
#include "engine/store.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Fills just the number column, which is enough for settlePage() to count the problems. The
// numbers start at 1.
CatalogueColumns selectionOf(int size) {
    CatalogueColumns c;
    for (int i = 0; i < size; ++i) c.sel_QuestionIdx.push_back(std::to_string(i + 1));
    return c;
}

using PageSettling = CatalogueTest;

}  // namespace

// At five problems a page, 12 problems make three pages, so a stored 7 is lowered to 3 while 2 is
// kept. A stored 0 or -2 becomes 1. Ten problems fill two pages exactly and must not get a third.
// With no problems the page is 0, whatever was stored.
TEST_F(PageSettling, ShowsTheStoredPageWithinThePageCount) {
    const struct {
        int size;
        int stored;
        int page;
    } cases[] = {
        {12, 7, 3}, {12, 3, 3}, {12, 2, 2}, {12, 0, 1}, {12, -2, 1}, {10, 7, 2}, {11, 3, 3},
        {3, 2, 1},  {1, 0, 1},  {0, 1, 0},  {0, 0, 0},  {0, -2, 0},  {5, 1, 1},
    };
    for (const std::int32_t tab : {kTabNone, kTabList, kTabFavorite, kTabHistory}) {
        const char* key = pageKeyForTab(tab);
        for (const auto& c : cases) {
            // Starts each case from an empty store and default shared state, so the other page
            // keys hold nothing from the case before. The tab and the stored page have to be set
            // after it.
            SetUp();
            DataSingleton::getInstance()->tab_mode = tab;
            engine::store().setInt(key, c.stored);
            const std::optional<std::int32_t> page = settlePage(selectionOf(c.size), 5);
            EXPECT_EQ(page, c.page) << "tab " << tab << " size " << c.size << " stored " << c.stored;
            EXPECT_EQ(engine::store().getInt(key), c.page);
            EXPECT_EQ(DataSingleton::getInstance()->question_count, c.size);
        }
    }
}

// Six problems make two pages, so the history page drops from 9 to 2. The list tab's 9 is also too
// high for this selection but stays, because its page count belongs to another tab's selection.
// The favourites' -2 is invalid on any tab and becomes 1.
TEST_F(PageSettling, RepairsEveryPageKeyButLowersOnlyTheTabsOwn) {
    engine::store().setInt(kNowPageKey, 9);
    engine::store().setInt(kFavoriteNowPageKey, -2);
    engine::store().setInt(kHistoryNowPageKey, 9);
    DataSingleton::getInstance()->tab_mode = kTabHistory;
    EXPECT_EQ(settlePage(selectionOf(6), 5), 2);
    EXPECT_EQ(engine::store().getInt(kNowPageKey), 9);
    EXPECT_EQ(engine::store().getInt(kFavoriteNowPageKey), 1);
    EXPECT_EQ(engine::store().getInt(kHistoryNowPageKey), 2);
}

// The random tab has no page key, so there is nothing to settle and the result is empty. The
// favourites key was never set here and still ends up as 1, and the problem count is recorded as
// on the other tabs.
TEST_F(PageSettling, RandomRepairsThePageKeysAndShowsNoPage) {
    DataSingleton::getInstance()->tab_mode = kTabRandom;
    engine::store().setInt(kNowPageKey, 7);
    engine::store().setInt(kHistoryNowPageKey, -2);
    EXPECT_EQ(settlePage(selectionOf(3), 5), std::nullopt);
    EXPECT_EQ(engine::store().getInt(kNowPageKey), 7);
    EXPECT_EQ(engine::store().getInt(kFavoriteNowPageKey), 1);
    EXPECT_EQ(engine::store().getInt(kHistoryNowPageKey), 1);
    EXPECT_EQ(DataSingleton::getInstance()->question_count, 3);
}

// The first call stores page 0. The second finds that 0, repairs it to 1 and shows the first page,
// so an empty list does not leave later ones stuck on page 0.
TEST_F(PageSettling, AnEmptySelectionsZeroPageIsRepairedNextTime) {
    EXPECT_EQ(settlePage(selectionOf(0), 5), 0);
    EXPECT_EQ(settlePage(selectionOf(4), 5), 1);
}

// Counting the size 0 as 1 gives four pages for four problems, so the stored 9 is lowered to 4. It
// also keeps the page count from dividing by zero.
TEST_F(PageSettling, APageSizeBelowOneCountsAsOne) {
    engine::store().setInt(kNowPageKey, 9);
    EXPECT_EQ(settlePage(selectionOf(4), 0), 4);
}

// The literal names are what stored pages are saved under; changing one would lose the page a
// player already has. The random tab has no key, so callers must allow for a null pointer.
TEST(PageKeys, BelongToTheirTabs) {
    EXPECT_STREQ(pageKeyForTab(kTabNone), "now_page");
    EXPECT_STREQ(pageKeyForTab(kTabList), "now_page");
    EXPECT_STREQ(pageKeyForTab(kTabFavorite), "favorite_now_page");
    EXPECT_STREQ(pageKeyForTab(kTabHistory), "history_now_page");
    EXPECT_EQ(pageKeyForTab(kTabRandom), nullptr);
}

using StoredKeys = CatalogueTest;

// For the sounds 1 and 2 are valid and anything else becomes 1. For the level 1 to 3 are valid and
// anything else becomes 2. The value 3 tells the two rules apart: it is kept as a level but
// replaced as a sound setting.
TEST_F(StoredKeys, RepairsReplaceOnlyInvalidValues) {
    const struct {
        int stored;
        int sound;
        int level;
    } cases[] = {
        {0, 1, 2}, {1, 1, 1}, {2, 2, 2}, {3, 1, 3}, {4, 1, 2}, {7, 1, 2}, {-1, 1, 2},
    };
    for (const auto& c : cases) {
        for (const char* key : {kBackgroundSoundKey, kEffectSoundKey, kLevelKey}) engine::store().setInt(key, c.stored);
        repairSoundKeys();
        repairLevel();
        EXPECT_EQ(engine::store().getInt(kBackgroundSoundKey), c.sound) << c.stored;
        EXPECT_EQ(engine::store().getInt(kEffectSoundKey), c.sound) << c.stored;
        EXPECT_EQ(engine::store().getInt(kLevelKey), c.level) << c.stored;
    }
}

TEST_F(StoredKeys, AFreshStoreGetsMusicEffectsAndTheIntermediateLevel) {
    repairSoundKeys();
    repairLevel();
    EXPECT_EQ(engine::store().getInt("background_sound"), 1);
    EXPECT_EQ(engine::store().getInt("effect_sound"), 1);
    EXPECT_EQ(engine::store().getInt("level"), 2);
}

TEST_F(StoredKeys, SolveCountsLiveUnderTheProblemNumber) {
    countSolve("12");
    countSolve("12");
    EXPECT_EQ(solveCount("12"), 2);
    EXPECT_EQ(engine::store().getInt("12"), 2);
    EXPECT_EQ(solveCount("7"), 0);
    // At the largest int one more solve must leave the count as it is, since adding to it would
    // overflow, which is undefined for a signed int.
    engine::store().setInt("9", INT_MAX);
    countSolve("9");
    EXPECT_EQ(solveCount("9"), INT_MAX);
}
