// Reading a problem set into its table: the tree is given back behind the reader while the
// texts are taken, so a large set in an unusual order must still give every text.
#include "catalogue/problem_table.h"

#include "catalogue/field_text.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t kProblems = 3000;

// One element of `member` for problem i: strings long enough that the set spans many of the
// arena's mappings, with now and then a value of another kind or an escape.
std::string element(std::size_t member, std::size_t i) {
    if (i % 97 == 5) return "{\"a\":[1,2.5,null],\"b\":\"x\\ty\"}";
    if (i % 89 == 3) return std::to_string(i) + ".25";
    if (i % 83 == 7) return "\"quote \\\" backslash \\\\ tab \\t\"";
    return "\"" + std::to_string(member) + "-" + std::to_string(i) + "-" + std::string(300, 'a' + member) + "\"";
}

std::string array(std::size_t member) {
    std::string out = "[";
    for (std::size_t i = 0; i < kProblems; ++i) out += (i ? "," : "") + element(member, i);
    return out + "]";
}

}  // namespace

// The members come in reverse record order, with members the table ignores before, between and
// after them (one of them the same name in another case, found only once), and a string longer
// than a whole mapping of the arena.
TEST(ProblemTable, TakesEveryTextOfALargeSetInAnyMemberOrder) {
    std::string document = "{\"Before\":" + array(20);
    for (std::size_t k = kProblemMembers.size(); k-- > 0;) {
        document += std::string(",\"") + kProblemMembers[k] + "\":" + array(k);
        if (k == 9) document += ",\"Between\":[\"" + std::string(std::size_t{9} << 20, 'z') + "\"]";
    }
    document += ",\"level\":[\"not this one\"],\"After\":" + array(21) + "}";

    const ProblemTable table(document);
    EXPECT_TRUE(table.warnings().empty());
    ASSERT_EQ(table.size(), kProblems);

    cJSON* root = cJSON_Parse(document.c_str());
    ASSERT_NE(root, nullptr);
    std::size_t wrong = 0;
    for (std::size_t k = 0; k < kProblemMembers.size(); ++k) {
        const cJSON* item = cJSON_GetObjectItem(root, kProblemMembers[k])->child;
        for (std::size_t i = 0; i < kProblems; ++i, item = item->next)
            if (table.text(i, k) != printedFieldText(item)) {
                if (++wrong < 5) ADD_FAILURE() << kProblemMembers[k] << " of problem " << i << ": " << table.text(i, k);
            }
    }
    cJSON_Delete(root);
    EXPECT_EQ(wrong, 0u);
}
