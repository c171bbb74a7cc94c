// Building the selection: which problems each tab shows, the columns they fill, and documents
// that are not what the server should send.
#include "catalogue/selection.h"

#include "app/data_singleton.h"
#include "catalogue/stored_keys.h"
#include "catalogue/tabs.h"
#include "catalogue/text.h"
#include "documents.h"
#include "engine/events.h"
#include "engine/store.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Texts = std::vector<std::string>;

// Problems 3 (level 3), 10 (level "3", a string), 12 (level 2), 7 (level "x"), 20 (level " 3b").
const std::vector<ProblemJson> kSet = {
    {"3", "3"}, {"\"10\"", "\"3\""}, {"12", "2"}, {"\"7\"", "\"x\""}, {"20", "\" 3b\""},
};

// Fixture for the selection tests: a build takes its document and tab from DataSingleton, which
// outlives one build, so what an earlier build put there stays until it is overwritten.
class Selection : public CatalogueTest {
protected:
    // Puts the input into DataSingleton, because buildSelection is handed nothing but the columns
    // it fills. The columns come back by value, so a test can hold the results of two builds side
    // by side.
    CatalogueColumns build(const std::string& document, std::int32_t tab) {
        DataSingleton::getInstance()->json_text = document;
        DataSingleton::getInstance()->tab_mode = tab;
        CatalogueColumns columns;
        // A value already in one column shows whether the build replaces old contents. If it
        // appended instead, sel_Subject would be one longer than sel_QuestionIdx and
        // expectEqualLengths would fail.
        columns.sel_Subject = {"left over from an earlier build"};
        buildSelection(columns);
        return columns;
    }
};

// The columns are parallel: index i must mean the same problem in each of them. The fourteen
// listed here are measured against sel_QuestionIdx, the fifteenth.
void expectEqualLengths(const CatalogueColumns& c) {
    for (const Texts* column :
         {&c.sel_QuestionData, &c.sel_PyosikData, &c.sel_QuestionOrd, &c.sel_QuestionOrdResult, &c.sel_Subject,
          &c.sel_Content, &c.sel_Vod, &c.sel_Location, &c.sel_AppBadukpanSize, &c.sel_Level, &c.sel_AnswerData,
          &c.sel_JungdapYN, &c.sel_JungdapShowYN, &c.sel_AnswerPyosikData})
        EXPECT_EQ(column->size(), c.sel_QuestionIdx.size());
}

}  // namespace

// Levels are compared by their leading number, so " 3b" counts as 3 and problem 20 joins the level
// 3 rows, while "x" fits none of the levels asked for here. The favourites text ";12 ;;7;" holds
// the entries "12 " and "7" besides empty ones, and only "7" equals a QuestionIdx byte for byte.
TEST_F(Selection, EachTabSelectsItsProblemsInSetOrder) {
    const struct {
        const char* name;
        std::int32_t tab;
        int level;
        std::string favourites;
        std::vector<std::pair<std::string, int>> solved;
        Texts expected;
    } cases[] = {
        {"tab 0 is LIST", kTabNone, 3, "", {}, {"3", "10", "20"}},
        {"LIST, level 2", kTabList, 2, "", {}, {"12"}},
        {"LIST, level 1 has none", kTabList, 1, "", {}, {}},
        {"RANDOM builds the level's selection", kTabRandom, 3, "", {}, {"3", "10", "20"}},
        {"FAVORITE in set order, every level", kTabFavorite, 3, "12;7", {}, {"12", "7"}},
        {"FAVORITE number and string QuestionIdx", kTabFavorite, 1, "10;3", {}, {"3", "10"}},
        {"FAVORITE skips empty and near-miss entries", kTabFavorite, 3, ";12 ;;7;", {}, {"7"}},
        {"FAVORITE none", kTabFavorite, 3, "", {}, {}},
        {"HISTORY from solve counts", kTabHistory, 3, "", {{"12", 2}, {"7", 1}, {"3", 0}, {"10", -1}}, {"12", "7"}},
        {"HISTORY nothing solved", kTabHistory, 3, "", {}, {}},
    };
    for (const auto& c : cases) {
        // Google Test runs SetUp once per test, not once per row. It is called again here because
        // the store keeps its values between rows: the row with nothing solved expects an empty
        // list right after a row that stored solve counts.
        SetUp();
        engine::store().setInt(kLevelKey, c.level);
        engine::store().setString(kFavoriteIdxListKey, c.favourites);
        // A solve count is stored under the bare QuestionIdx text as its key. A count has to be
        // above zero to put the problem in HISTORY, so 3 with 0 and 10 with -1 stay out.
        for (const auto& [idx, count] : c.solved) engine::store().setInt(idx, count);

        const CatalogueColumns columns = build(problemSet(kSet), c.tab);
        EXPECT_EQ(columns.sel_QuestionIdx, c.expected) << c.name;
        // total_count is the size of the whole set, not of the selection: it stays 5 even in the
        // rows that select nothing.
        EXPECT_EQ(columns.total_count, 5) << c.name;
        EXPECT_EQ(DataSingleton::getInstance()->selected_idx_list, join(",", c.expected)) << c.name;
        expectEqualLengths(columns);
    }
}

// Level 2 picks problem 12 alone, so each column must hold exactly one text, and that text names
// the member and the problem it was taken from. A column filled from the wrong member or the wrong
// row would show in the comparison.
TEST_F(Selection, FillsTheFifteenColumnsFromTheSameProblem) {
    engine::store().setInt(kLevelKey, 2);
    const CatalogueColumns c = build(problemSet(kSet), kTabList);
    ASSERT_EQ(c.sel_QuestionIdx, Texts{"12"});
    EXPECT_EQ(c.sel_Level, Texts{"2"});
    // The order follows kMemberNames from its second entry on, so position k here belongs to name
    // k + 1. The nullptr keeps the place of sel_Level, which holds "2" rather than a generated
    // text and is checked above; removing it would shift the later pairs by one.
    const Texts* columns[] = {
        &c.sel_QuestionData, &c.sel_PyosikData, &c.sel_QuestionOrd,   &c.sel_QuestionOrdResult, &c.sel_Subject,
        &c.sel_Content,      &c.sel_Vod,        &c.sel_Location,      &c.sel_AppBadukpanSize,   nullptr,
        &c.sel_AnswerData,   &c.sel_JungdapYN,  &c.sel_JungdapShowYN, &c.sel_AnswerPyosikData};
    for (std::size_t k = 0; k < std::size(columns); ++k) {
        if (!columns[k]) continue;
        EXPECT_EQ(*columns[k], Texts{kMemberNames[k + 1] + "-12"});
    }
}

// Favourites are matched on text, not on value: the number 12 and the string "12" both give the
// text 12 and are both kept, duplicates included, while "012" has the same value but another text
// and is left out.
TEST_F(Selection, NumberAndStringQuestionIdxMatchTheSameFavourite) {
    engine::store().setString(kFavoriteIdxListKey, "12");
    const CatalogueColumns c = build(problemSet({{"12", "1"}, {"\"12\"", "2"}, {"\"012\"", "2"}}), kTabFavorite);
    EXPECT_EQ(c.sel_QuestionIdx, (Texts{"12", "12"}));
}

TEST_F(Selection, SelectedIdxListJoinsTheNumbers) {
    engine::store().setInt(kLevelKey, 3);
    // The returned columns are dropped on purpose, since the joined list is left in DataSingleton.
    build(problemSet(kSet), kTabList);
    EXPECT_EQ(DataSingleton::getInstance()->selected_idx_list, "3,10,20");
}

// Lowers the case of two member names, one that supplies the result and one that the LIST filter
// reads, so the test fails if either lookup is case-sensitive.
TEST_F(Selection, MembersAreFoundWithoutRegardToCase) {
    engine::store().setInt(kLevelKey, 2);
    std::string doc = problemSet(kSet);
    for (const char* from : {"\"QuestionIdx\"", "\"Level\""}) {
        std::string to = from;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, and plain char may be signed.
        for (char& ch : to) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Only the case differs, so to.size() is also the length of the text being replaced. The
        // quotes in the search text keep it from matching part of a longer name.
        doc.replace(doc.find(from), to.size(), to);
    }
    EXPECT_EQ(build(doc, kTabList).sel_QuestionIdx, Texts{"12"});
}

TEST_F(Selection, CopyStopsAtTheFirstZeroByte) {
    engine::store().setInt(kLevelKey, 3);
    const std::string doc = problemSet({{"1", "3"}});
    // The zero byte is built with a count, since a literal "\0" converted to std::string would be
    // empty and nothing would separate the document from the garbage.
    const CatalogueColumns c = build(doc + std::string(1, '\0') + "garbage", kTabList);
    EXPECT_EQ(c.json_copy, doc);
    EXPECT_EQ(c.sel_QuestionIdx, Texts{"1"});

    // The same cut in the middle of the document leaves its first 20 bytes, which are not complete
    // JSON, so no problem is listed.
    const CatalogueColumns cut = build(doc.substr(0, 20) + std::string(1, '\0') + doc.substr(20), kTabList);
    EXPECT_EQ(cut.json_copy, doc.substr(0, 20));
    EXPECT_TRUE(cut.sel_QuestionIdx.empty());
}

// A problem counts when each member has an element for it, so the shortest array sets the length:
// with two AnswerData texts for three problems, 1 and 2 remain, and a fourth Vod text adds
// nothing. A member that is absent or is not an array leaves no problems at all.
TEST_F(Selection, BadDocumentsListOnlyCompleteProblems) {
    engine::store().setInt(kLevelKey, 3);
    const std::string good = problemSet({{"1", "3"}, {"2", "3"}, {"3", "3"}});
    // Edits a fresh copy, so the rows don't affect each other. The text to replace must occur in
    // the good document: otherwise find gives npos and replace throws std::out_of_range.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string doc = good;
        doc.replace(doc.find(from), from.size(), to);
        return doc;
    };
    const struct {
        const char* name;
        std::string document;
        Texts expected;
    } cases[] = {
        {"empty text", "", {}},
        {"not JSON", "<html>502 Bad Gateway</html>", {}},
        {"truncated", good.substr(0, good.size() / 2), {}},
        {"an array at the top", "[1,2,3]", {}},
        {"a number at the top", "12", {}},
        {"missing member", replaced("\"Vod\"", "\"Vodka\""), {}},
        {"member not an array",
         replaced("\"Location\":[\"Location-1\",\"Location-2\",\"Location-3\"]", "\"Location\":\"LT\""),
         {}},
        {"QuestionIdx not an array", replaced("\"QuestionIdx\":[1,2,3]", "\"QuestionIdx\":{\"a\":1}"), {}},
        {"a shorter array", replaced(",\"AnswerData-3\"", ""), {"1", "2"}},
        {"an empty array", replaced("\"Subject-1\",\"Subject-2\",\"Subject-3\"", ""), {}},
        {"a longer array", replaced("\"Vod-3\"", "\"Vod-3\",\"Vod-4\""), {"1", "2", "3"}},
        {"empty object", "{}", {}},
        {"no problems", problemSet({}), {}},
    };
    for (const auto& c : cases) {
        const CatalogueColumns columns = build(c.document, kTabList);
        EXPECT_EQ(columns.sel_QuestionIdx, c.expected) << c.name;
        // The problems in the good document are all level 3, so here the size of the set and the
        // size of the selection agree.
        EXPECT_EQ(columns.total_count, static_cast<std::int32_t>(c.expected.size())) << c.name;
        expectEqualLengths(columns);
    }
}

// The set is read once per document and kept: every build must still follow the document it is
// given, also one of the same length that differs in a single byte, and a bad document must say
// why on every build, as a fresh read would.
TEST_F(Selection, EveryBuildFollowsItsOwnDocument) {
    engine::store().setInt(kLevelKey, 3);
    const std::string first = problemSet({{"1", "3"}, {"2", "3"}});
    const std::string second = problemSet({{"1", "3"}, {"2", "2"}});
    // Equal lengths are a precondition: they make sure that a check on size alone could not tell
    // the two documents apart.
    ASSERT_EQ(first.size(), second.size());
    const struct {
        const char* name;
        // A reference is enough even for the rows given as a literal: the temporary string bound
        // to it in the braces lives as long as the array.
        const std::string& document;
        Texts expected;
    } builds[] = {
        {"first", first, {"1", "2"}},
        {"first again", first, {"1", "2"}},
        {"one byte changed", second, {"1"}},
        {"back to the first", first, {"1", "2"}},
        {"not JSON", "{", {}},
        {"not JSON again", "{", {}},
        {"a good one after it", second, {"1"}},
    };
    engine::events().setRecording(true);
    for (const auto& b : builds) {
        // Drops what earlier rows logged, so the count below belongs to this build alone.
        engine::events().take();
        EXPECT_EQ(build(b.document, kTabList).sel_QuestionIdx, b.expected) << b.name;
        const std::vector<std::string> logged = engine::events().take();
        // The rows that expect no problems are the two with invalid JSON. Each must log the
        // message exactly once, so a remembered failure has to be reported again, and the good
        // document after them must log none.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), "log problem set is not valid JSON: no problems are listed"),
                  b.expected.empty() ? 1 : 0)
            << b.name;
    }
    engine::events().setRecording(false);
}
