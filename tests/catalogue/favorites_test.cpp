// Edits of the favourites text, as sequences of adds and removes from a starting text.
#include "catalogue/favorites.h"

#include <gtest/gtest.h>

// A removal empties the element but keeps its separator: "34;56;78" without 56 is "34;;78". The
// next add drops a leading separator, so ";7" plus 5 gives "7;5". One removal takes out just the
// first of two equal entries, while adding does not look for duplicates. Removing an absent number
// can still change the text: "12;34;" loses its trailing separator, but ";;5" stays as it is.
// Elements match whole, so neither "123" nor "12 " counts as 12.
TEST(FavoriteText, AddsAndRemovesInSequence) {
    struct Step {
        char op;
        std::string idx;
        std::string after;
    };
    const struct {
        std::string start;
        std::vector<Step> steps;
    } cases[] = {
        {"", {{'+', "12", "12"}, {'+', "7", "12;7"}, {'-', "12", ";7"}, {'+', "5", "7;5"}}},
        {"12;34;56", {{'-', "12", ";34;56"}, {'+', "78", "34;56;78"}}},
        {"34;56;78", {{'-', "56", "34;;78"}}},
        {"12", {{'-', "12", ""}}},
        {"12;34;", {{'-', "99", "12;34"}}},
        {";;5", {{'-', "99", ";;5"}}},
        {"12;12", {{'-', "12", ";12"}, {'-', "12", ";"}}},
        {"12", {{'+', "12", "12;12"}}},
        {"123;12 ", {{'-', "12", "123;12 "}}},
    };
    for (const auto& c : cases) {
        std::string text = c.start;
        for (const Step& s : c.steps) {
            text = s.op == '+' ? addFavoriteText(text, s.idx) : deleteFavoriteText(text, s.idx);
            EXPECT_EQ(text, s.after) << "from \"" << c.start << "\" " << s.op << s.idx;
        }
    }
}

TEST(FavoriteText, MembershipIgnoresEmptyElementsAndNearMisses) {
    EXPECT_TRUE(isFavoriteText("34;;78", "78"));
    EXPECT_TRUE(isFavoriteText(";7", "7"));
    EXPECT_FALSE(isFavoriteText("12 ;7", "12"));
    EXPECT_FALSE(isFavoriteText("123", "12"));
    EXPECT_FALSE(isFavoriteText("", "12"));
}
