// Handing problems over to the solve scene: the current-problem texts, the hand-over arrays, the
// random pick and the next-problem copy with its task text.
#include "catalogue/handover.h"

#include "app/data_singleton.h"
#include "catalogue/stored_keys.h"
#include "catalogue/tabs.h"
#include "documents.h"
#include "engine/clock.h"
#include "engine/store.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Texts = std::vector<std::string>;

// Starts from five problems, of which four are at the stored level 3. Their numbers differ from
// their positions (index 3 is problem 14), so a mix-up of the two shows up in the compared texts.
class Handover : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        engine::store().setInt(kLevelKey, 3);
        DataSingleton::getInstance()->json_text =
            problemSet({{"3", "3"}, {"5", "1"}, {"10", "3"}, {"12", "3"}, {"14", "3"}});
        // The level and the document must be in place before this call, because the selection is
        // built from both. Problem 5 is at level 1 and is left out.
        buildSelection(columns);
    }
    // Puts back the default time source, so the fixed clock of the random-pick test does not reach
    // later tests in the same process.
    void TearDown() override { engine::setTimeSource({}); }

    // What Solve::createScene does with its thirteen parameters.
    static void assignArrays(HandoverArrays arrays) {
        // The order must match that of HandoverArrays, since arrays are paired with targets by
        // position alone. param_QuestionOrdResult_arr is not among the thirteen; prepareHandover()
        // fills it itself.
        Texts* targets[] = {
            &param_QuestionIdx_arr,     &param_QuestionData_arr, &param_PyosikData_arr,    &param_QuestionOrd_arr,
            &param_Subject_arr,         &param_Content_arr,      &param_Vod_arr,           &param_Location_arr,
            &param_AppBadukpanSize_arr, &param_AnswerData_arr,   &param_JungdapYNData_arr, &param_JungdapShowYN_arr,
            &param_AnswerPyosikData_arr};
        for (std::size_t k = 0; k < arrays.size(); ++k) *targets[k] = std::move(arrays[k]);
    }
    static bool copyFromArrays(std::size_t i) {
        return copyNextProblem(i, param_QuestionIdx_arr, param_QuestionData_arr, param_PyosikData_arr,
                               param_QuestionOrd_arr, param_Subject_arr, param_Content_arr, param_Vod_arr,
                               param_Location_arr, param_AppBadukpanSize_arr, param_AnswerData_arr,
                               param_JungdapYNData_arr, param_JungdapShowYN_arr, param_AnswerPyosikData_arr);
    }

    // The current-problem texts in record order (less Level).
    static Texts current() {
        // The order must be the same as in recordOf(), because tests compare the two lists element
        // by element.
        const DataSingleton* d = DataSingleton::getInstance();
        return {d->cur_QuestionIdx,       d->cur_QuestionData,    d->cur_PyosikData, d->cur_QuestionOrd,
                d->cur_QuestionOrdResult, d->cur_Subject,         d->cur_Content,    d->cur_Vod,
                d->cur_Location,          d->cur_AppBadukpanSize, d->cur_AnswerData, d->cur_JungdapYN,
                d->cur_JungdapShowYN,     d->cur_AnswerPyosikData};
    }
    // Builds the fourteen texts problemSet() wrote for a problem: the bare number first, then
    // "<Key>-<idx>" for the remaining names. Level is left out, which puts QuestionOrdResult at
    // index 4.
    static Texts recordOf(const std::string& idx) {
        Texts record = {idx};
        for (const std::string& key : kMemberNames)
            if (key != "QuestionIdx" && key != "Level") record.push_back(key + "-" + idx);
        return record;
    }

    CatalogueColumns columns;
};

}  // namespace

TEST_F(Handover, OpeningTheFourthProblemCopiesItsRecordAndIndex) {
    ASSERT_EQ(columns.sel_QuestionIdx, (Texts{"3", "10", "12", "14"}));
    ASSERT_TRUE(setCurrentProblem(columns, 3));
    EXPECT_EQ(current(), recordOf("14"));
    EXPECT_EQ(DataSingleton::getInstance()->question_index, 3);
}

TEST_F(Handover, HandsOverTheWholeSelectionInParameterOrder) {
    const HandoverArrays arrays = prepareHandover(columns);
    const Texts* expected[] = {
        &columns.sel_QuestionIdx,     &columns.sel_QuestionData, &columns.sel_PyosikData, &columns.sel_QuestionOrd,
        &columns.sel_Subject,         &columns.sel_Content,      &columns.sel_Vod,        &columns.sel_Location,
        &columns.sel_AppBadukpanSize, &columns.sel_AnswerData,   &columns.sel_JungdapYN,  &columns.sel_JungdapShowYN,
        &columns.sel_AnswerPyosikData};
    // Comparing by position catches two swapped arrays. The texts carry their member name, so
    // columns of the same length still differ.
    for (std::size_t k = 0; k < arrays.size(); ++k) EXPECT_EQ(arrays[k], *expected[k]) << "array " << k;
    EXPECT_EQ(param_QuestionOrdResult_arr, columns.sel_QuestionOrdResult);
}

TEST_F(Handover, AnIndexOutsideTheSelectionChangesNothing) {
    ASSERT_TRUE(setCurrentProblem(columns, 1));
    assignArrays(prepareHandover(columns));
    // Four problems are selected, so 4 is the first index past the end. Both calls must refuse it
    // and leave problem 10, opened above, as the current one.
    EXPECT_FALSE(setCurrentProblem(columns, 4));
    EXPECT_FALSE(copyFromArrays(4));
    // With its last element gone this array has three entries while the others have four. Index 3
    // must then be refused as a whole, with no text copied before the short array is noticed.
    param_Vod_arr.pop_back();
    EXPECT_FALSE(copyFromArrays(3));
    EXPECT_EQ(current(), recordOf("10"));
    EXPECT_EQ(DataSingleton::getInstance()->question_index, 1);
}

TEST_F(Handover, NextProblemCarriesItsOwnTaskText) {
    ASSERT_TRUE(setCurrentProblem(columns, 0));
    assignArrays(prepareHandover(columns));
    // copyNextProblem() is not passed the task texts, yet the record must hold
    // "QuestionOrdResult-12". That text comes from param_QuestionOrdResult_arr, which
    // prepareHandover() filled.
    ASSERT_TRUE(copyFromArrays(2));
    EXPECT_EQ(current(), recordOf("12"));
    EXPECT_EQ(DataSingleton::getInstance()->question_index, 0) << "the solve scene moves the index itself";

    // A selection handed over without its task texts leaves the task text as it was.
    param_QuestionOrdResult_arr.clear();
    ASSERT_TRUE(copyFromArrays(3));
    Texts expected = recordOf("14");
    // Index 4 is the task text. It still belongs to problem 12 from the copy before, while the
    // other thirteen texts are already those of problem 14.
    expected[4] = "QuestionOrdResult-12";
    EXPECT_EQ(current(), expected);
}

// The expected value is the first rand() after seeding with the same seconds, modulo 4. It matches
// only if randomPick() seeds the generator again from the clock on each call; drawing on from the
// state left here would give the second number. A size of 1 leaves just index 0, and a size of 0
// gives no pick, which also avoids a modulo by zero.
TEST_F(Handover, RandomPickDrawsFromTheTimeSeededGenerator) {
    for (const std::int64_t seconds : {0, 1, 42, 1766400000}) {
        engine::setTimeSource([seconds] { return seconds; });
        std::srand(static_cast<unsigned>(seconds));
        const std::size_t expected = static_cast<std::size_t>(std::rand()) % 4;
        EXPECT_EQ(randomPick(4), expected) << seconds;
        EXPECT_EQ(randomPick(1), 0u);
    }
    EXPECT_EQ(randomPick(0), std::nullopt);
}
