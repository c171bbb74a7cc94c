// Selections kept between lists: whatever changed since the last list, the next one shows what a
// fresh build shows, and so does the hand-over copy a solve scene gives back.
#include "catalogue/handover.h"
#include "catalogue/selection.h"

#include "app/data_singleton.h"
#include "catalogue/stored_keys.h"
#include "catalogue/tabs.h"
#include "documents.h"
#include "engine/store.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Texts = std::vector<std::string>;

// Problems 1 and 2 at level 3, 3 at level 2.
const std::vector<ProblemJson> kSet = {{"1", "3"}, {"2", "3"}, {"3", "2"}};
// The same length as kSet's document: problem 2 moves to level 2.
const std::vector<ProblemJson> kMovedSet = {{"1", "3"}, {"2", "2"}, {"3", "2"}};

// Each test compares a selection obtained through borrowSelection() with one built from nothing by
// buildSelection(). The starting state gives every tab used here something to show: level 3
// selects problems 1 and 2, the favourites hold 1, and problem 1 has been solved once.
class KeptSelection : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        engine::store().setInt(kLevelKey, 3);
        engine::store().setString(kFavoriteIdxListKey, "1");
        engine::store().setInt("1", 1);
        DataSingleton::getInstance()->json_text = problemSet(kSet);
    }

    // What a list built now shows, the way a list borrows it, and a fresh build beside it.
    static void expectFresh(const CatalogueColumns& borrowed, const char* name) {
        CatalogueColumns fresh;
        // This copy must be taken before buildSelection(), which writes selected_idx_list anew.
        // Read afterwards, the text would be compared with itself and a stale one from borrowing
        // would go unnoticed.
        const std::string joined = DataSingleton::getInstance()->selected_idx_list;
        buildSelection(fresh);
        for (auto column : kSelectionColumns) EXPECT_EQ(borrowed.*column, fresh.*column) << name;
        EXPECT_EQ(borrowed.total_count, fresh.total_count) << name;
        EXPECT_EQ(joined, DataSingleton::getInstance()->selected_idx_list) << name;
    }
};

}  // namespace

// Each case gives a selection back, changes one input and borrows again. Solving problem 2
// lengthens the history from 1 to 1 and 2, and moving to level 2 leaves problem 3. The new
// document of the same length differs from the old one in a single level digit, so comparing
// lengths is not enough to notice it. A document that does not parse must give an empty selection,
// not the kept one.
TEST_F(KeptSelection, TheNextListShowsWhatChanged) {
    const struct {
        const char* name;
        std::int32_t tab;
        std::function<void()> change;
        Texts expected;
    } cases[] = {
        {"nothing changed", kTabList, [] {}, {"1", "2"}},
        {"a favourite added", kTabFavorite, [] { engine::store().setString(kFavoriteIdxListKey, "1;3"); }, {"1", "3"}},
        {"a problem solved", kTabHistory, [] { engine::store().setInt("2", 1); }, {"1", "2"}},
        {"the level changed", kTabList, [] { engine::store().setInt(kLevelKey, 2); }, {"3"}},
        {"a new document of the same length",
         kTabList,
         [] { DataSingleton::getInstance()->json_text = problemSet(kMovedSet); },
         {"1"}},
        {"a document that does not parse",
         kTabList,
         [] { DataSingleton::getInstance()->json_text = "{\"QuestionIdx\":["; },
         {}},
    };
    for (const auto& c : cases) {
        // Resets the store and the shared state so that one case's change does not carry into the
        // next. The tab is set after it because the reset would wipe it.
        SetUp();
        DataSingleton::getInstance()->tab_mode = c.tab;
        {
            // The first list lives in its own scope and is gone before the change, so whatever the
            // next list reuses must have been kept by giveBackSelection().
            CatalogueColumns list;
            borrowSelection(list);
            giveBackSelection(list);
        }
        c.change();
        CatalogueColumns next;
        borrowSelection(next);
        EXPECT_EQ(next.sel_QuestionIdx, c.expected) << c.name;
        expectFresh(next, c.name);
        giveBackSelection(next);
    }
}

TEST_F(KeptSelection, ColumnsChangedWhileBorrowedAreNotKept) {
    DataSingleton::getInstance()->tab_mode = kTabList;
    {
        CatalogueColumns list;
        borrowSelection(list);
        // Makes one column longer than the others and unlike the document. If the columns were
        // kept after this, the next list would show the extra subject.
        list.sel_Subject.push_back("not from the document");
        giveBackSelection(list);
    }
    CatalogueColumns next;
    borrowSelection(next);
    expectFresh(next, "after a changed list");
    giveBackSelection(next);
}

TEST_F(KeptSelection, AHandOverCopyGivenBackFollowsTheDocument) {
    DataSingleton::getInstance()->tab_mode = kTabList;
    // Goes through one open and close of a solve scene: borrow, prepare, adopt, close, then give
    // back both the selection and the hand-over. The name is printed with a failure to tell the
    // four rounds apart.
    auto openAndClose = [](const char* name, const Texts& expected) {
        CatalogueColumns list;
        borrowSelection(list);
        HandoverArrays arrays = prepareHandover(list);
        // What the solve scene does with the arrays it is handed.
        HandoverTexts scene;
        // The scene holds pointers to the arrays and not copies, so the arrays must outlive it
        // until giveBackHandover() has run. The same scene object is passed to both
        // adoptHandover() and giveBackHandover().
        for (std::size_t k = 0; k < arrays.size(); ++k) scene[k] = &arrays[k];
        adoptHandover(&scene, scene);
        closeHandover();
        EXPECT_EQ(arrays[0], expected) << name;
        EXPECT_EQ(arrays[1], list.sel_QuestionData) << name;
        EXPECT_EQ(param_QuestionOrdResult_arr, list.sel_QuestionOrdResult) << name;
        giveBackSelection(list);
        giveBackHandover(&scene, scene);
    };
    openAndClose("first", {"1", "2"});
    openAndClose("again", {"1", "2"});
    // In this set problem 2 is at level 2, so level 3 keeps problem 1 alone. After the level
    // change below, 2 and 3 are expected instead; a reused copy that missed either change would
    // still list the old numbers.
    DataSingleton::getInstance()->json_text = problemSet(kMovedSet);
    openAndClose("after a new document", {"1"});
    engine::store().setInt(kLevelKey, 2);
    openAndClose("after a level change", {"2", "3"});
}
