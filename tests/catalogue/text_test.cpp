// split, join, inArray and leadingInt on the cases the game relies on.
#include "catalogue/text.h"

#include <gtest/gtest.h>

#include <climits>

using Texts = std::vector<std::string>;

// A piece ends at its delimiter, and what follows the last delimiter counts only if it is not
// empty. So ";;" gives two empty pieces, not three, and an empty text gives none.
TEST(Split, KeepsInnerAndLeadingEmptiesButNothingAfterATrailingDelimiter) {
    const struct {
        std::string text;
        Texts pieces;
    } cases[] = {
        {"a;b", {"a", "b"}}, {"a;b;", {"a", "b"}}, {";a", {"", "a"}}, {"a;;b", {"a", "", "b"}}, {"", {}},
        {";", {""}},         {";;", {"", ""}},     {"abc", {"abc"}},  {"a,b;c", {"a,b", "c"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.text, ';'), c.pieces) << c.text;
}

// The delimiter goes between neighbours even when they are empty: "a" and two empty pieces need
// two "--", which gives "a----".
TEST(Join, SeparatesNeighboursOnly) {
    EXPECT_EQ(join(",", {}), "");
    EXPECT_EQ(join(",", {"3"}), "3");
    EXPECT_EQ(join(",", {"3", "10", "12"}), "3,10,12");
    EXPECT_EQ(join(";", {"", "34", "56"}), ";34;56");
    EXPECT_EQ(join("--", {"a", "", ""}), "a----");
}

// Empty pieces at the front and in the middle survive the round trip. A final delimiter does not,
// because split leaves no piece to stand for it.
TEST(Join, UndoesSplitExceptForATrailingDelimiter) {
    for (const std::string text : {"12;34;56", ";34;56", "34;;78", ""}) EXPECT_EQ(join(";", split(text, ';')), text);
    EXPECT_EQ(join(";", split("12;", ';')), "12");
}

// Neither trimming nor prefixes count: "7" is not found although "7 " is there, and an empty text
// is found only because the list holds an empty element.
TEST(InArray, MatchesWholeElementsByteForByte) {
    const Texts items = {"12", "", "7 ", "x"};
    EXPECT_TRUE(inArray("12", items));
    EXPECT_TRUE(inArray("", items));
    EXPECT_FALSE(inArray("7", items));
    EXPECT_FALSE(inArray("1", items));
    EXPECT_FALSE(inArray("12 ", items));
    EXPECT_FALSE(inArray("X", items));
    EXPECT_FALSE(inArray("12", {}));
}

// Reading stops at the first character that is not a digit, and a text without a digit after the
// optional sign gives 0. A sign must touch its digits, so "- 3" is 0. Values outside the range of
// int stop at INT_MAX or INT_MIN instead of wrapping.
TEST(LeadingInt, ReadsOptionalSpaceAndSignThenDigits) {
    const struct {
        std::string text;
        int value;
    } cases[] = {
        {"3", 3},
        {"012", 12},
        {"  7", 7},
        {"\t\n-4", -4},
        {"+9", 9},
        {"12abc", 12},
        {"3.9", 3},
        {"", 0},
        {"x", 0},
        {"x3", 0},
        {"-", 0},
        {"- 3", 0},
        {"+-3", 0},
        {"3 4", 3},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(leadingInt(c.text), c.value) << '"' << c.text << '"';
}

// The limit is in bytes and includes the ellipsis, which takes three. With a limit of 10, seven
// bytes are left: "eleven " fits exactly, but the Korean text steps back to six, the end of its
// second character. Stepping back ends after three bytes, so of six stray continuation bytes three
// remain.
TEST(LabelText, CutsLongTextsWithAnEllipsisAtACharacterStart) {
    const std::string hangul = "흑백";  // three bytes a character
    const struct {
        std::string text;
        std::size_t max;
        std::string label;
    } cases[] = {
        {"short", 10, "short"},
        {"exactly10!", 10, "exactly10!"},
        {"eleven byte", 10, "eleven \u2026"},
        {hangul + hangul, 10, hangul + "\u2026"},  // the cut would fall inside the third character
        {hangul + hangul, 11, hangul + "\u2026"},
        {hangul + hangul, 12, hangul + hangul},
        {std::string(12, '\x80'), 9, "\x80\x80\x80\u2026"},  // stray continuation bytes
        {"abcdef", 2, ""},  // no room even for the ellipsis
    };
    for (const auto& c : cases) EXPECT_EQ(labelText(c.text, "test", c.max), c.label) << c.text << " in " << c.max;
}
